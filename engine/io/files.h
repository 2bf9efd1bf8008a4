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

    // Removes what writes cut off between their temporary file and the rename left in `folder`:
    // regular files named as WriteAtomic names its temporaries (".<name>.XXXXXX"), nothing else and
    // nothing in subfolders. Returns how many went. Call it before anything in the folder writes.
    static int RemoveStrayTemporaries(const std::filesystem::path& folder);
};

}  // namespace Engine
