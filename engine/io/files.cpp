/*
 * Reads whole files, replaces files in one step and clears up temporaries left by interrupted
 * writes. WriteAtomic fills a hidden temporary beside the target, flushes it and renames it over
 * the target, so a reader finds either the old content or the new. RemoveStrayTemporaries
 * recognises leftovers by the name pattern WriteAtomic uses, so the two must change together.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine
{
namespace
{
// Returns false so that callers can report and leave in one statement. The code is a parameter
// because cleanup calls may overwrite errno first.
bool Fail(std::string* error, const std::string& what, int code)
{
    if (error != nullptr)
    {
        *error = what + ": " + std::strerror(code);
    }
    return false;
}

// mkstemp's pattern: the six X become letters and digits.
constexpr std::string_view TemporarySuffix = ".XXXXXX";

// Accepts ".save.json.a1B2c3": the last seven characters are a dot and six letters or digits. The
// shortest match has 2 + 7 = 9 characters, such as ".a.b1c2d3".
bool IsTemporaryName(std::string_view name)
{
    // "." + a name of at least one character + "." + six letters or digits.
    if (name.size() < 2 + TemporarySuffix.size() || name.front() != '.')
    {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - TemporarySuffix.size());
    if (tail.front() != '.')
    {
        return false;
    }
    for (const char c : tail.substr(1))
    {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric)
        {
            return false;
        }
    }
    return true;
}

bool WriteFully(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        // write may take fewer bytes than offered: if 4 of 10 are written, the loop goes on with
        // the other 6. An interrupted call is simply repeated.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}
}  // namespace

std::optional<std::string> Files::ReadAll(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
    {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    try
    {
        // In large reads rather than a character at a time: start-up reads every content file.
        std::string bytes;
        // The size is only a hint for reserving memory; if it can't be had, reading goes on.
        if (const auto size = std::filesystem::file_size(file, ec); !ec)
            bytes.reserve(static_cast<std::size_t>(size));
        char chunk[1 << 16];
        for (;;)
        {
            in.read(chunk, sizeof(chunk));
            const std::streamsize got = in.gcount();
            // Append before testing the stream, since the last short read sets the fail bit yet
            // delivers data: 70,000 bytes arrive as 65,536 and then 4,464. An empty file gives an
            // empty string, not nullopt.
            if (got > 0)
                bytes.append(chunk, static_cast<std::size_t>(got));
            if (!in)
                break;
        }
        // Reaching the end also stops the loop; only bad() marks a real read error.
        if (in.bad())
        {
            return std::nullopt;
        }
        return bytes;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

bool Files::WriteAtomic(const std::filesystem::path& file, std::string_view bytes, std::string* error)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
    {
        return Fail(error, "cannot create " + folder.string(), ec.value());
    }

    // Built by appending: GCC 12 misreads `"." + std::string&&` as an overlapping copy (-Wrestrict).
    std::string name = ".";
    name += file.filename().string();
    name += TemporarySuffix;
    // The temporary sits in the target's folder because rename can't cross file systems. mkstemp
    // writes the chosen name back into `temp`.
    std::string temp = (folder / name).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
    {
        return Fail(error, "cannot create a temporary file in " + folder.string(), errno);
    }
    // Flushed before the rename, so that after a crash the target's name does not lead to data
    // that never reached the disk.
    if (!WriteFully(fd, bytes) || ::fsync(fd) != 0)
    {
        // Saved first, because close and unlink may change errno.
        const int code = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "cannot write " + temp, code);
    }
    if (::close(fd) != 0)
    {
        const int code = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot write " + temp, code);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0)
    {
        const int code = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot replace " + file.string(), code);
    }
    // The rename itself must reach the disk too.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The target is already replaced here, so failing to open or flush the folder does not turn
    // the result into a failure.
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Returns how many files were removed, 0 when the folder can't be read. Call it while no
// WriteAtomic is busy in the folder, as a temporary in use matches too.
int Files::RemoveStrayTemporaries(const std::filesystem::path& folder)
{
    int removed = 0;
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    for (const std::filesystem::directory_iterator end; !ec && entries != end; entries.increment(ec))
    {
        const std::filesystem::directory_entry& entry = *entries;
        // Kept apart from `ec`, which ends the loop, so one entry that can't be examined or
        // removed does not stop the rest. is_regular_file follows links, hence the separate
        // symlink test.
        std::error_code statusError;
        if (!IsTemporaryName(entry.path().filename().string()) || !entry.is_regular_file(statusError) ||
            entry.is_symlink(statusError))
        {
            continue;
        }
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError))
        {
            ++removed;
        }
    }
    return removed;
}

}  // namespace Engine
