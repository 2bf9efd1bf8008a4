#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

// Whole-file reads and crash-safe writes.
class Files
{
public:
    // The file's bytes, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> ReadAll(const std::filesystem::path& file);

    // Writes through a temporary file in the same folder, flushed to the disk and renamed over
    // `file`, so a crash leaves either the old or the new contents, never a torn file. Creates
    // missing folders. On failure the old file is untouched, `error` says why and false is returned.
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view bytes,
                            std::string* error = nullptr);
};

}  // namespace Engine
