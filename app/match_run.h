#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/battle/match/battle_watch.h"
#include "game/core/api/records.h"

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

class IBattleBackend;
class IBattleUser;

// One battle-royale battle run headless in the game's own assembly, without a backend: the game loop
// enters its battle state with a configuration, which shows the battle loading screen (no press: its
// countdown reports a drawn drop point) and loads the battle scene; the user's participant (driven by
// an input script, or standing still), the bots with their AI, the zone and the zombies play on real
// physics and navigation and the world's virtual clock, started, watched and ended by the battle's own
// services, until the battle is over for the user. The same options give the same battle.
class MatchRun
{
public:
    struct Options
    {
        std::uint32_t seed = 1;
        std::string contentDir;
        std::shared_ptr<const Data::GameData> data;
        // A HeroId member's name or a hero document's id, at level 1; none: the user's selected hero,
        // or the first hero without a user.
        std::optional<std::string> hero;
        // An input script file for the user's participant.
        std::optional<std::string> input;
        // The match is called off (not finished) after this much game time.
        double maxSeconds = 3600.0;
        // The backend's battle calls; none: answered at once here (a started battle, an empty reward).
        IBattleBackend* backend = nullptr;
        // The signed-in user; none: "Player", with no battles played.
        IBattleUser* user = nullptr;
        // The backend's configuration of this battle; none: one with no level offsets.
        std::optional<API::BattleConfigDto> config;
        // Plays on after the user's end, as the bots fight on, until the battle is over for everyone.
        bool playToEnd = false;
        // False: the units' looks and sounds and the markers are left out of the battle's content. The
        // match plays the same either way.
        bool presentation = true;
    };

    using Result = BattleResult;

    // Up to the battle state's load: the loading screen has ended and the battle has started.
    explicit MatchRun(const Options& options);
    ~MatchRun();
    MatchRun(const MatchRun&) = delete;
    MatchRun& operator=(const MatchRun&) = delete;

    // One frame of a fixed physics step; false once the battle is over for the user (for everyone with
    // playToEnd) or called off.
    bool Frame();
    bool Finished() const;
    bool BattleOver() const;
    // The user's result has come back with its reward.
    bool Announced() const;
    Result GetResult() const;
    Engine::World& World();
    int Frames() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Ostrik
