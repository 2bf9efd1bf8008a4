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
    " [--data-dir DIR] [--development] [--new-user MEMBER=VALUE] [--trace]"
    " [--fail ROUTE=STATUS] [--reply ROUTE=STATUS:BODY] [--delay ROUTE=MS] [--truncate-download BYTES]";

// Reads the stand-in's options; an unknown option, a missing value or a value out of its range
// throws std::invalid_argument naming it. "--data-dir" is left to the folders. The scripting options
// (repeatable) answer one route otherwise, for end-to-end tests: "--fail" with an error status (0
// closes the connection without one), "--reply" with a status and body, "--delay" after a wait, and
// "--truncate-download" with the first bytes of the data file. "--new-user" (repeatable, with
// "--development" only) sets what each new user starts with.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::filesystem::path defaultData);

}  // namespace Ostrik::DevBackend
