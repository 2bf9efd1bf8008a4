#include "tools/dev-backend/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace Ostrik::DevBackend
{

namespace
{

std::uint64_t Whole(std::string_view option, const char* text, std::uint64_t max)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || *text == '-' || *text == '+' || errno == ERANGE || value > max)
    {
        throw std::invalid_argument(std::string(option) + " needs a whole number from 0 to " +
                                    std::to_string(max));
    }
    return value;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, std::filesystem::path defaultData)
{
    CommandLine line;
    line.options.dataFile = std::move(defaultData);
    line.options.developmentEndpoints = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
        {
            line.help = true;
            continue;
        }
        if (arg.starts_with("--data-dir="))
        {
            continue;
        }
        if (arg == "--development")
        {
            line.options.developmentEndpoints = true;
            continue;
        }
        const bool known =
            arg == "--port" || arg == "--data" || arg == "--state" || arg == "--seed" || arg == "--data-dir";
        if (!known)
        {
            throw std::invalid_argument("unknown option " + std::string(arg));
        }
        if (i + 1 >= argc || *argv[i + 1] == '\0')
        {
            throw std::invalid_argument(std::string(arg) + " needs a value");
        }
        const char* value = argv[++i];
        if (arg == "--port")
        {
            line.options.port = static_cast<int>(Whole(arg, value, 65535));
        }
        else if (arg == "--seed")
        {
            line.options.seed = Whole(arg, value, std::numeric_limits<std::uint64_t>::max());
        }
        else if (arg == "--data")
        {
            line.options.dataFile = value;
        }
        else if (arg == "--state")
        {
            line.options.stateFile = value;
        }
    }
    return line;
}

}  // namespace Ostrik::DevBackend
