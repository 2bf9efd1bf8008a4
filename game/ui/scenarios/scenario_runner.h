#pragma once

#include <cstdio>
#include <string>

#include "game/ui/scenarios/scenario.h"

namespace Engine
{
class PointerDriver;
}

namespace Ostrik::UI
{

// What a scenario waits on and names when a step fails: the game as a player would describe it.
class IScenarioGame
{
public:
    virtual ~IScenarioGame() = default;
    // The game loop's current state by type name; "none" before the first.
    virtual std::string GameLoopState() const = 0;
    // The displayed menu screen's type name; "none" when no menu screen is displayed.
    virtual std::string DisplayedScreen() const = 0;
    // The type name of the modal on top; "none" when no modal is open.
    virtual std::string TopModal() const = 0;
    // Plays the battle that the battle state brings up with the script's fingers on the battle HUD
    // (see HudInputPlayer), from when its controls can be reached until the battle is over for the
    // user and its result is on the screen; a summary of the battle for the trace. Throws an
    // Engine::PointerDriverException when no battle comes or it does not end within the limit.
    virtual std::string PlayBattle(const InputScript& script, double limitSeconds) = 0;
};

// Plays a scenario's steps in order through the pointer driver. Each step prints one trace line;
// the first that fails or times out ends the run with a line that names it and the game's state.
class ScenarioRunner
{
public:
    ScenarioRunner(Engine::PointerDriver& pointers, IScenarioGame& game, std::FILE* trace)
        : _pointers(pointers), _game(game), _trace(trace)
    {
    }

    // True when every step passed.
    bool Run(const Scenario& scenario);
    // The failure of the last run, empty when it passed.
    const std::string& failure() const { return _failure; }

private:
    // What the step saw, for its trace line: a text it matched, how a battle went; else empty.
    std::string Play(const ScenarioStep& step);
    std::string GameState() const;

    Engine::PointerDriver& _pointers;
    IScenarioGame& _game;
    std::FILE* _trace;
    std::string _failure;
};

}  // namespace Ostrik::UI
