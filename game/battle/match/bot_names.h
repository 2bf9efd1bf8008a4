#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Engine
{
class Random;
}

namespace Ostrik
{

// Bot nicknames. The pool and the recent names live as long as the program, so a name does not come
// back within ten draws even across battles.
class BotNames
{
public:
    static constexpr std::size_t NamesCount = 145;
    static constexpr std::size_t RecentCount = 10;

    static const std::array<std::string_view, NamesCount>& Names();

    // The next name: from a shuffled pool of every name not handed out in the last ten draws.
    static std::string GetRandomName(Engine::Random& random);

    // Back to the state of a fresh process: no pool, no recent names (tests).
    static void Reset();
};

}  // namespace Ostrik
