/*
 * Turns the arguments after "battle" into BattleOptions in one pass from left to right; a repeated
 * option keeps its last value, and an option not given keeps its default.
 */
#include "app/battle_options.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace Ostrik::App
{

BattleOptions BattleOptions::Parse(int argc, const char* const* argv)
{
    BattleOptions options;
    // Moves `i` on to the value, so the loop's own step then passes over it.
    const auto value = [&](int& i, std::string_view name) -> std::string
    {
        if (i + 1 >= argc)
            throw std::invalid_argument(std::string(name) + " needs a value");
        return argv[++i];
    };
    for (int i = 0; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--seed")
        {
            const std::string text = value(i, arg);
            char* end = nullptr;
            errno = 0;
            const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
            // strtoull takes a minus sign and wraps the number round, so a leading sign is refused
            // by hand. "12x" stops at the x, "4294967296" parses but is one past 32 bits, and
            // errno catches what does not fit 64; it was cleared above because success leaves it
            // untouched.
            if (text.empty() || text[0] == '-' || end == text.c_str() || *end != '\0' || errno == ERANGE ||
                seed > 0xffffffffull)
                throw std::invalid_argument("--seed needs a whole number from 0 to 4294967295");
            options.seed = static_cast<std::uint32_t>(seed);
        }
        else if (arg == "--hero")
            options.hero = value(i, arg);
        else if (arg == "--input")
            options.input = value(i, arg);
        else if (arg == "--offline")
            options.offline = true;
        else if (arg == "--data-dir" || arg == "--max-frames")
            ++i;
        else if (arg.starts_with("--data-dir="))
            continue;
        else
            throw std::invalid_argument("unknown battle option: " + std::string(arg));
    }
    return options;
}

}  // namespace Ostrik::App
