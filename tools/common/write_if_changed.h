#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Tools
{

// Leaves a file that already holds `text` untouched, so its timestamp does not trigger rebuilds.
inline bool WriteIfChanged(const std::filesystem::path& path, const std::string& text)
{
    {
        std::ifstream existing(path, std::ios::binary);
        if (existing)
        {
            std::stringstream old;
            old << existing.rdbuf();
            if (old.str() == text)
                return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace Tools
