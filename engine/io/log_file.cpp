/*
 * Puts a sink in front of the one Debug has, so each message goes first to the earlier receiver
 * and then to the file. Open installs the sink and keeps the one it replaced in the static
 * FileState; Close hands that one back and releases the file.
 */
#include "engine/io/log_file.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace Engine
{
namespace
{
struct FileState
{
    std::shared_ptr<std::ofstream> file;
    Debug::Sink previous;
};

FileState& State()
{
    static FileState state;
    return state;
}
}  // namespace

std::string LogFile::FormatLine(LogLevel level, const std::string& message)
{
    static const char* const names[] = {"info", "warning", "error"};
    const int index = static_cast<int>(level);
    std::string line = "[";
    line += index >= 0 && index < 3 ? names[index] : "log";
    line += "] ";
    for (char c : message)
    {
        if (c == '\n')
        {
            line += "\\n";
        }
        else if (c == '\r')
        {
            line += "\\r";
        }
        else
        {
            line += c;
        }
    }
    return line;
}

bool LogFile::Open(const std::filesystem::path& file)
{
    // Without this, a second Open would store our own earlier sink as `previous`, and that sink
    // would then call itself without end.
    Close();
    auto stream = std::make_shared<std::ofstream>(file, std::ios::out | std::ios::app);
    if (!stream->is_open())
    {
        return false;
    }
    FileState& state = State();
    state.file = stream;
    // The sink shares ownership of the stream, so the stream lives as long as the sink does.
    state.previous = Debug::SetSink(
        [stream](LogLevel level, const std::string& message)
        {
            const std::string line = FormatLine(level, message);
            if (const auto& before = State().previous)
            {
                before(level, message);
            }
            else
            {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
            *stream << line << '\n';
            stream->flush();
        });
    return true;
}

void LogFile::Close()
{
    FileState& state = State();
    if (!state.file)
    {
        return;
    }
    Debug::SetSink(std::move(state.previous));
    state.previous = nullptr;
    state.file.reset();
}

bool LogFile::IsOpen()
{
    return State().file != nullptr;
}

}  // namespace Engine
