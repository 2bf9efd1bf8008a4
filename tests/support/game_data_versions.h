#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace OstrikTest
{

// The shipped data set of `file` under another change number.
inline std::string DataWithVersion(const std::filesystem::path& file, int version)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string marker = "\"ChangeNumber\": ";
    const auto at = text.find(marker);
    const auto end = text.find(',', at);
    return text.substr(0, at + marker.size()) + std::to_string(version) + text.substr(end);
}

}  // namespace OstrikTest
