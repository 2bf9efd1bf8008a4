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
};

// Plays a scenario's steps in order through the pointer driver. Each step prints one trace line;
// the first that fails or times out ends the run with a line that names it and the game's state.
class ScenarioRunner
{
public:
    ScenarioRunner(Engine::PointerDriver& pointers, const IScenarioGame& game, std::FILE* trace)
        : _pointers(pointers), _game(game), _trace(trace)
    {
    }

    // True when every step passed.
    bool Run(const Scenario& scenario);
    // The failure of the last run, empty when it passed.
    const std::string& failure() const { return _failure; }

private:
    void Play(const ScenarioStep& step);
    std::string GameState() const;

    Engine::PointerDriver& _pointers;
    const IScenarioGame& _game;
    std::FILE* _trace;
    std::string _failure;
};

}  // namespace Ostrik::UI
