#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

enum class LogLevel : int
{
    Debug = 0,
    Info = 1,
    Warning = 2,
    Error = 3,
};

// "debug", "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);

struct LogRecord
{
    LogLevel level = LogLevel::Info;
    std::string message;
};

class LogSink
{
public:
    virtual ~LogSink() = default;
    // `line` is the record already formatted as one line, without the line feed.
    virtual void Write(const LogRecord& record, std::string_view line) = 0;
};

// Keeps every record it receives; tests read it.
class MemoryLogSink : public LogSink
{
public:
    void Write(const LogRecord& record, std::string_view line) override;

    const std::vector<LogRecord>& Records() const { return _records; }
    const std::vector<std::string>& Lines() const { return _lines; }
    // Records at `level` whose message contains `text` (any level when `level` is omitted).
    std::size_t Count(std::string_view text = {}) const;
    std::size_t Count(LogLevel level, std::string_view text = {}) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    std::vector<LogRecord> _records;
    std::vector<std::string> _lines;
};

// The process-wide log: one line per record, to stderr and optionally a file, plus any added sinks.
// Records below the minimum level are dropped before they reach any sink.
class Log
{
public:
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    // An error record "<context>: <what()>".
    static void Exception(std::string_view context, const std::exception& error);
    static void Write(LogLevel level, std::string_view message);

    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();
    // Appends to the file; false (and stays without a file) when it cannot be opened.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);

    // "[warning] message"; line breaks inside the message are written as \n so a record stays one line.
    static std::string FormatLine(const LogRecord& record);
};

// Captures the log for the scope of a test: adds a memory sink, keeps stderr quiet unless asked,
// and lets debug records through; everything is put back on destruction.
class LogCapture
{
public:
    explicit LogCapture(bool keepStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    MemoryLogSink& Sink() { return *_sink; }
    const MemoryLogSink* operator->() const { return _sink.get(); }

private:
    std::shared_ptr<MemoryLogSink> _sink;
    bool _stderrWas;
    LogLevel _levelWas;
};

}  // namespace Engine
