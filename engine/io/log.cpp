/*
 * Turns each log call into one line and hands it to stderr, an open file and the added sinks, in
 * that order. Settings, file and sinks sit in one process-wide state that the Log methods share
 * through State(). The level is checked before a line is formatted, so a dropped record costs
 * little. LogCapture changes that shared state for its lifetime and puts it back, and its
 * MemoryLogSink holds what came through.
 */
#include "engine/io/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace Engine
{
namespace
{
struct LogState
{
    LogLevel minimum = LogLevel::Info;
    bool stderrEnabled = true;
    std::ofstream file;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

// Built on the first call, so code that logs while other statics are still being initialized finds
// it ready.
LogState& State()
{
    static LogState state;
    return state;
}

bool Matches(const LogRecord& record, std::string_view text)
{
    return text.empty() || record.message.find(text) != std::string::npos;
}
}  // namespace

std::string_view LogLevelName(LogLevel level)
{
    switch (level)
    {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum, such as a cast from 7.
    return "log";
}

void MemoryLogSink::Write(const LogRecord& record, std::string_view line)
{
    _records.push_back(record);
    _lines.emplace_back(line);
}

std::size_t MemoryLogSink::Count(std::string_view text) const
{
    return static_cast<std::size_t>(
        std::count_if(_records.begin(), _records.end(), [&](const LogRecord& r) { return Matches(r, text); }));
}

std::size_t MemoryLogSink::Count(LogLevel level, std::string_view text) const
{
    return static_cast<std::size_t>(std::count_if(_records.begin(), _records.end(), [&](const LogRecord& r)
                                                  { return r.level == level && Matches(r, text); }));
}

void MemoryLogSink::Clear()
{
    _records.clear();
    _lines.clear();
}

std::string Log::FormatLine(const LogRecord& record)
{
    std::string line;
    // The longest prefix, "[warning] ", is 10 characters, so 12 covers it; each escaped line break
    // adds one more.
    line.reserve(record.message.size() + 12);
    line += '[';
    line += LogLevelName(record.level);
    line += "] ";
    for (char c : record.message)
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

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    if (level < state.minimum)
    {
        return;
    }
    const LogRecord record{level, std::string(message)};
    const std::string line = FormatLine(record);
    if (state.stderrEnabled)
    {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (state.file.is_open())
    {
        state.file << line << '\n';
        state.file.flush();
    }
    // A sink may add or remove sinks while it writes.
    const auto sinks = state.sinks;
    // The copy holds shared pointers, so a sink removed during the loop stays alive and still gets
    // this record; one added now starts with the next.
    for (const auto& sink : sinks)
    {
        sink->Write(record, line);
    }
}

void Log::Exception(std::string_view context, const std::exception& error)
{
    std::string message(context);
    message += ": ";
    message += error.what();
    Write(LogLevel::Error, message);
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }
LogLevel Log::MinimumLevel() { return State().minimum; }
void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }
bool Log::StderrEnabled() { return State().stderrEnabled; }

bool Log::OpenFile(const std::filesystem::path& file)
{
    LogState& state = State();
    // close() on a stream without an open file sets failbit, which clear() removes before the next
    // open. The old file is closed even when the new one cannot be opened.
    state.file.close();
    state.file.clear();
    state.file.open(file, std::ios::out | std::ios::app);
    return state.file.is_open();
}

void Log::CloseFile() { State().file.close(); }

void Log::AddSink(std::shared_ptr<LogSink> sink)
{
    if (sink)
    {
        State().sinks.push_back(std::move(sink));
    }
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink)
{
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

LogCapture::LogCapture(bool keepStderr)
    : _sink(std::make_shared<MemoryLogSink>()), _stderrWas(Log::StderrEnabled()), _levelWas(Log::MinimumLevel())
{
    // With keepStderr true the earlier setting still rules: a stderr that was off stays off.
    Log::SetStderrEnabled(keepStderr && _stderrWas);
    Log::SetMinimumLevel(LogLevel::Debug);
    Log::AddSink(_sink);
}

// Nested captures must end in reverse order, as each puts back the values it found.
LogCapture::~LogCapture()
{
    Log::RemoveSink(_sink);
    Log::SetStderrEnabled(_stderrWas);
    Log::SetMinimumLevel(_levelWas);
}

}  // namespace Engine
