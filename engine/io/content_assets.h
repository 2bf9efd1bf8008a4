#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{

// The pictures and sounds content ships, as content/Assets.json lists them for the headless
// devices: {"Sprites": [{"Address", optional "Size": [w, h] in pixels}], "AudioClips": [{"Address",
// "Length" in seconds}]}. Each goes into the AssetCatalog under its address.
class ContentAssets
{
public:
    // Registers every entry of the file and returns their addresses; a file that cannot be read, a
    // missing or mistyped member or an address given twice throws InvalidOperationException naming
    // the file and the entry, and then nothing is registered.
    static std::vector<std::string> Register(const std::filesystem::path& file);
};

}  // namespace Engine
