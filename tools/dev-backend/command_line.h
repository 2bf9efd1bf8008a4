#pragma once

#include "tools/dev-backend/dev_backend.h"

#include <filesystem>
#include <string>

namespace Ostrik::DevBackend
{

struct CommandLine
{
    Options options;
    bool help = false;
};

constexpr const char* Usage =
    "usage: ostrik-dev-backend [--port N] [--data GameData.gdjs] [--state users.json] [--seed N]"
    " [--data-dir DIR] [--development]";

// Reads the stand-in's options; an unknown option, a missing value or a value out of its range
// throws std::invalid_argument naming it. "--data-dir" is left to the folders.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::filesystem::path defaultData);

}  // namespace Ostrik::DevBackend
