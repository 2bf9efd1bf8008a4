#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Ostrik::App
{

// `ostrik battle --seed N [--hero HERO] [--input FILE] [--offline]`: one battle-royale match, headless.
struct BattleOptions
{
    std::uint32_t seed = 1;
    // A HeroId member's name; none: the user's selected hero (offline: the first hero).
    std::optional<std::string> hero;
    // An input script for the user's player; none: it stands still.
    std::optional<std::string> input;
    // The backend's calls answered locally; no start-up against a backend.
    bool offline = false;

    // The arguments after "battle". Options of the whole program (--data-dir, --max-frames) are left
    // to it; anything else unknown, a missing value or a bad number is an std::invalid_argument.
    static BattleOptions Parse(int argc, const char* const* argv);
};

}  // namespace Ostrik::App
