#pragma once

#include "engine/core/debug.h"

#include <string>

// Whether any captured log line holds `text`.
inline bool LogContains(const Engine::ScopedLogCapture& log, const std::string& text)
{
    for (const auto& entry : log.entries())
    {
        if (entry.message.find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}
