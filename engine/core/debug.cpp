/*
 * Sends each log call through Emit to one process-wide sink, or to stderr when none is set.
 * ScopedLogCapture swaps its own sink in and puts the old one back, so nested captures must end in
 * reverse order.
 */
#include "engine/core/debug.h"

#include <cstdio>

namespace Engine
{

namespace
{
Debug::Sink& CurrentSink()
{
    // Built on first use, so static initialisers elsewhere can already log.
    static Debug::Sink sink;
    return sink;
}

void Emit(LogLevel level, const std::string& message)
{
    if (const auto& sink = CurrentSink())
    {
        sink(level, message);
        return;
    }
    // Indexed by LogLevel's value: Warning is 1 and prints "[warning] ...".
    static const char* const names[] = {"info", "warning", "error"};
    std::fprintf(stderr, "[%s] %s\n", names[static_cast<int>(level)], message.c_str());
}
}  // namespace

void Debug::Log(const std::string& message)
{
    Emit(LogLevel::Info, message);
}
void Debug::LogWarning(const std::string& message)
{
    Emit(LogLevel::Warning, message);
}
void Debug::LogError(const std::string& message)
{
    Emit(LogLevel::Error, message);
}
void Debug::LogException(const std::exception& error)
{
    Emit(LogLevel::Error, std::string("exception: ") + error.what());
}

Debug::Sink Debug::SetSink(Sink sink)
{
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

ScopedLogCapture::ScopedLogCapture()
{
    // The sink holds this object's address, so the capture has to stay where it was built.
    _previous = Debug::SetSink(
        [this](LogLevel level, const std::string& message) {
            _entries.push_back({level, message});
        });
}

ScopedLogCapture::~ScopedLogCapture()
{
    Debug::SetSink(std::move(_previous));
}

int ScopedLogCapture::Count(LogLevel level) const
{
    int n = 0;
    for (const auto& e : _entries)
        n += e.level == level ? 1 : 0;
    return n;
}

}  // namespace Engine
