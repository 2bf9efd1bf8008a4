#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace Engine
{

enum class LogLevel : int
{
    Info = 0,
    Warning = 1,
    Error = 2,
};

// The engine's log. Goes to stderr unless a sink is installed (tests capture it).
class Debug
{
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogException(const std::exception& error);
    // Returns the previous sink; an empty sink restores stderr.
    static Sink SetSink(Sink sink);
};

// Collects log lines while alive; restores the previous sink after.
class ScopedLogCapture
{
public:
    struct Entry
    {
        LogLevel level;
        std::string message;
    };

    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<Entry>& entries() const { return _entries; }
    int Count(LogLevel level) const;

private:
    std::vector<Entry> _entries;
    Debug::Sink _previous;
};

}  // namespace Engine
