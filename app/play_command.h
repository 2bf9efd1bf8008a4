#pragma once

#include <string>

#include "game/ui/scenarios/scenario.h"

namespace Engine
{
class HeadlessRunner;
class ProjectContext;
}  // namespace Engine

namespace Ostrik::App
{

// `ostrik play --script FILE`: the game starts up as usual and a scenario plays it.
struct PlayOptions
{
    std::string script;

    // The arguments after `play`; std::invalid_argument for a bad or missing one.
    static PlayOptions Parse(int argc, char** argv);
};

// The names a scenario may wait for, as the game has them.
UI::ScenarioNames GameScenarioNames();

class BattleRequests;

// Plays the scenario on the running game: 0 when every step passed, 4 when one failed. Its battles
// are followed through `battles`, which the game's battle services were given.
int RunScenario(const UI::Scenario& scenario, Engine::ProjectContext& context, Engine::HeadlessRunner& frames,
                const BattleRequests& battles);

}  // namespace Ostrik::App
