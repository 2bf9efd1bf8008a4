#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class World;
}

namespace Ostrik
{

namespace Data
{
class GameData;
}

// One battle-royale match run headless on the shipped arena: the user's player (driven by an input
// script, or standing still), the bots of the data set with their AI, the zone and the zombies, on
// real physics and navigation and the world's virtual clock. The same options give the same match.
class MatchRun
{
public:
    struct Options
    {
        std::uint32_t seed = 1;
        std::string contentDir;
        std::shared_ptr<const Data::GameData> data;
        // A HeroId member's name or a hero document's id; none: the first hero.
        std::optional<std::string> hero;
        // An input script file for the user's player.
        std::optional<std::string> input;
        // The match is called off (not finished) after this much game time.
        double maxSeconds = 3600.0;
    };

    struct Result
    {
        bool finished = false;
        bool win = false;
        // 1 on a win; on a loss the players still alive plus one.
        int place = 0;
        int kills = 0;
        double seconds = 0.0;
        // Zone shrinks completed, participants alive.
        int waves = 0;
        int playersLeft = 0;
        std::uint64_t hash = 0;
    };

    explicit MatchRun(const Options& options);
    ~MatchRun();
    MatchRun(const MatchRun&) = delete;
    MatchRun& operator=(const MatchRun&) = delete;

    // One frame of a fixed physics step; false once the match is over.
    bool Frame();
    bool Finished() const;
    Result GetResult() const;
    Engine::World& World();
    int Frames() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Ostrik
