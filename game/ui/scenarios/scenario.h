#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/services/ads.h"
#include "game/battle/match/scripted_input.h"

namespace Ostrik::UI
{

// One step of a scenario, as its file had it. Which members mean something depends on the kind;
// the reader refuses members that the kind does not take.
struct ScenarioStep
{
    enum class Kind
    {
        Tap,
        Hold,
        Drag,
        Release,
        Type,
        Wait,
        WaitState,
        WaitScreen,
        WaitModal,
        WaitElement,
        WaitText,
        ExpectText,
        PlayBattle,
        ExpectSwitch,
    };

    Kind kind = Kind::Wait;
    int number = 0;       // 1-based place in the file
    std::string summary;  // the kind and its main value, for the trace
    std::string path;     // element path (Tap, Hold, Type, WaitElement, WaitText, ExpectText, ExpectSwitch)
    std::string name;     // state, screen or modal waited for; empty for "no modal"
    std::string text;     // Type
    Engine::Vector2 at;   // point inside the element (Tap, Hold)
    Engine::Vector2 by;   // Drag, screen pixels
    int pointer = 0;
    int moves = 1;         // Drag
    double seconds = 0.0;  // Wait: how long; waits: the limit
    std::string pattern;
    std::optional<std::regex> matches;
    // PlayBattle: the input script its fingers play on the battle HUD.
    std::shared_ptr<const InputScript> battle;
    bool on = false;  // ExpectSwitch
};

// The names the reader accepts for a game-loop state.
struct ScenarioNames
{
    std::vector<std::string> states;
    // Where the battle input scripts that a scenario names are found.
    std::filesystem::path contentFolder;
};

// Steps played in order against the running game, the way a player would (see
// content/scenarios/README.md for the format).
struct Scenario
{
    std::string file;
    std::string description;
    std::vector<ScenarioStep> steps;
    // How the device's adverts end for the whole run ("Device": {"Ads": ...}); unset, as they do.
    std::optional<Engine::AdOutcome> adverts;

    // A missing file, bad JSON, an unknown step or member, or a value of the wrong type is a
    // ContentException naming the file, the step and the member.
    static Scenario Load(const std::string& file, const ScenarioNames& names);
};

const char* NameOf(ScenarioStep::Kind kind);

}  // namespace Ostrik::UI
