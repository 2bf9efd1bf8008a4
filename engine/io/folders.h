#pragma once

#include <filesystem>
#include <string_view>

namespace Engine
{

// The two folders the game reads and writes.
class Folders
{
public:
    // Read-only shipped files: the folder set with SetContent, else the installed copy
    // (<executable>/../share/ostrik/content) when it exists, else the source tree's content/.
    static std::filesystem::path Content();

    // Writable data: the folder set with SetData or --data-dir, else $XDG_DATA_HOME/ostrik,
    // else ~/.local/share/ostrik. Created on first use.
    static std::filesystem::path Data();

    static void SetContent(const std::filesystem::path& folder);
    static void SetData(const std::filesystem::path& folder);

    // Takes "--data-dir PATH" or "--data-dir=PATH" from the command line; other arguments are left alone.
    static void ParseArguments(int argc, const char* const* argv);

    // Forgets both choices (tests).
    static void Reset();
};

}  // namespace Engine
