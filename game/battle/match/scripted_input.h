#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/key_code.h"
#include "engine/math/vector2.h"
#include "game/battle/units/battle_input.h"

namespace Engine
{
class Input;
}

namespace Ostrik
{

class ContentReader;

// One timed action of an input script: the move stick, one of the four sticks, or the engine's keys
// and axes (which reach the movement the way a keyboard or gamepad does).
struct InputScriptEvent
{
    enum class Kind : int
    {
        Move = 0,
        Press = 1,
        Drag = 2,
        Release = 3,
        Axis = 4,
        KeyDown = 5,
        KeyUp = 6,
    };
    enum class Stick : int
    {
        Range = 0,
        Melee = 1,
        Grenade = 2,
        Dash = 3,
    };

    // Seconds of game time after the script starts.
    double at = 0.0;
    Kind kind = Kind::Move;
    Stick stick = Stick::Range;
    // Move and Drag; Axis keeps its value in x.
    Engine::Vector2 dir;
    std::string axis;
    Engine::KeyCode key = Engine::KeyCode::None;
};

// A script of stick and button actions that drives the user's player in place of a person, as content
// authors it:
//   {"Events": [{"At": 0, "Move": [1, 0]}, {"At": 2, "Press": "Grenade"},
//               {"At": 2.1, "Drag": "Grenade", "Dir": [0, 1]}, {"At": 2.5, "Release": "Grenade"},
//               {"At": 3, "Axis": "Horizontal", "Value": -1}, {"At": 4, "KeyDown": "W"}]}
// Sticks are "Range", "Melee", "Grenade" and "Dash". Events run in time order, those at one time in
// file order. Every problem is a ContentException naming the file and the member.
class InputScript
{
public:
    static InputScript Load(const std::string& path);
    static InputScript Read(const ContentReader& file);

    std::vector<InputScriptEvent> Events;
    // An axis or key event to the engine's input, as a keyboard or gamepad would; others do nothing.
    static void ApplyKeys(const InputScriptEvent& event, Engine::Input& input);
    // The time of the last event.
    double Length() const { return Events.empty() ? 0.0 : Events.back().at; }
};

// The battle HUD's input worked by a script instead of fingers: each frame it applies the actions that
// are due, then works out the movement direction like the HUD does.
class ScriptedInput : public Engine::Component, public IBattleInput
{
public:
    // Starts the script now; a script already playing is dropped.
    void Play(InputScript script);
    bool Finished() const noexcept { return _next >= _script.Events.size(); }

    Engine::Event<Engine::Vector2>& LeftStickDirectionChanged() override
    {
        return _input.LeftStickDirectionChanged();
    }
    AimButton& RangeAimingStick() override { return _input.RangeAimingStick(); }
    AimButton& MeleeAimingStick() override { return _input.MeleeAimingStick(); }
    AimButton& GrenadeStick() override { return _input.GrenadeStick(); }
    AimButton& DashButton() override { return _input.DashButton(); }
    void Init(Participant&) override {}

    void Update() override;

private:
    void Apply(const InputScriptEvent& event);
    AimButton& StickOf(InputScriptEvent::Stick stick);

    BattleInput _input;
    InputScript _script;
    std::size_t _next = 0;
    double _start = 0.0;
};

}  // namespace Ostrik
