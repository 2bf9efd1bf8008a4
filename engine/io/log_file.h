#pragma once

#include "engine/core/debug.h"

#include <filesystem>
#include <string>

namespace Engine
{

// Copies the engine's log (Debug) into a file, one line per record, while whatever received it
// before (stderr, or a capture) keeps receiving it.
class LogFile
{
public:
    // Appends to `file`; false (and no file) when it cannot be opened. Opening again switches files.
    static bool Open(const std::filesystem::path& file);
    // Stops copying and gives the log back to what it went to before Open.
    static void Close();
    static bool IsOpen();

    // "[warning] text"; line breaks inside the text are written as \n so a record stays one line.
    static std::string FormatLine(LogLevel level, const std::string& message);
};

}  // namespace Engine
