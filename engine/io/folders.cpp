/*
 * Works out the content and data folders on first request and remembers them for the life of the
 * process. Both live in one shared FolderChoice that the setters, the command line parser and
 * Reset all change. An explicit choice wins because the getters look for a default only while
 * their slot is empty. Nothing here locks, so calls from several threads need ordering by the
 * caller.
 */
#include "engine/io/folders.h"

#include "engine/core/debug.h"

#include <cstdlib>
#include <optional>
#include <string>

#ifndef OSTRIK_SOURCE_CONTENT_DIR
#define OSTRIK_SOURCE_CONTENT_DIR "content"
#endif

namespace Engine
{
namespace
{
// An empty slot means "not decided yet", which differs from a folder chosen as an empty path.
struct FolderChoice
{
    std::optional<std::filesystem::path> content;
    std::optional<std::filesystem::path> data;
};

FolderChoice& Choice()
{
    static FolderChoice choice;
    return choice;
}

std::optional<std::filesystem::path> InstalledContent()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
    {
        return std::nullopt;
    }
    // Two steps up from the executable: /opt/game/bin/run gives /opt/game/share/ostrik/content.
    auto folder = exe.parent_path().parent_path() / "share" / "ostrik" / "content";
    if (std::filesystem::is_directory(folder, ec))
    {
        return folder;
    }
    return std::nullopt;
}

std::filesystem::path DefaultData()
{
    // Relative values are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
    {
        return std::filesystem::path(xdg) / "ostrik";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
    {
        return std::filesystem::path(home) / ".local" / "share" / "ostrik";
    }
    return std::filesystem::current_path() / "ostrik-data";
}
}  // namespace

std::filesystem::path Folders::Content()
{
    FolderChoice& choice = Choice();
    if (!choice.content)
    {
        choice.content = InstalledContent().value_or(std::filesystem::path(OSTRIK_SOURCE_CONTENT_DIR));
    }
    return *choice.content;
}

std::filesystem::path Folders::Data()
{
    FolderChoice& choice = Choice();
    if (!choice.data)
    {
        choice.data = DefaultData();
    }
    // Tried on each call, so a folder removed meanwhile comes back. A failure is only logged and
    // the path is still returned.
    std::error_code ec;
    std::filesystem::create_directories(*choice.data, ec);
    if (ec)
    {
        Debug::LogError("cannot create the data folder " + choice.data->string() + ": " + ec.message());
    }
    return *choice.data;
}

void Folders::SetContent(const std::filesystem::path& folder)
{
    Choice().content = folder;
}
void Folders::SetData(const std::filesystem::path& folder)
{
    Choice().data = folder;
}

void Folders::ParseArguments(int argc, const char* const* argv)
{
    constexpr std::string_view option = "--data-dir";
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        // The option as the very last argument has no value and is skipped. The extra ++i keeps
        // the value from being read as an option.
        if (arg == option && i + 1 < argc)
        {
            SetData(argv[++i]);
        }
        else if (arg.size() > option.size() && arg.substr(0, option.size()) == option &&
                 arg[option.size()] == '=')
        {
            SetData(std::string(arg.substr(option.size() + 1)));
        }
    }
}

void Folders::Reset()
{
    Choice() = FolderChoice{};
}

}  // namespace Engine
