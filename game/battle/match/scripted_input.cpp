/*
 * Loads a timed list of input actions from content and plays it into the battle input. Loading
 * checks each event and sorts the list by time. Play then resets the cursor and the start time,
 * and each Update applies the events that have come due before letting the battle input work out
 * movement. Stick actions go directly to the battle input, whereas axis and key actions go through
 * the engine's input, which is handed to that last step.
 */
#include "game/battle/match/scripted_input.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/core/shared/content_file.h"

namespace Ostrik
{

namespace
{
using Kind = InputScriptEvent::Kind;
using Stick = InputScriptEvent::Stick;

// The action member of an event names its kind.
constexpr std::array<std::pair<const char*, Kind>, 7> kKinds{{
    {"Move", Kind::Move},
    {"Press", Kind::Press},
    {"Drag", Kind::Drag},
    {"Release", Kind::Release},
    {"Axis", Kind::Axis},
    {"KeyDown", Kind::KeyDown},
    {"KeyUp", Kind::KeyUp},
}};

// Names are matched exactly, case included. ReadStick's error text repeats them, so a new stick
// has to be added there too.
constexpr std::array<std::pair<const char*, Stick>, 4> kSticks{{
    {"Range", Stick::Range},
    {"Melee", Stick::Melee},
    {"Grenade", Stick::Grenade},
    {"Dash", Stick::Dash},
}};

Stick ReadStick(const ContentReader& file, const Engine::Json& value, const std::string& where)
{
    const std::string name = file.Text(value, where);
    for (const auto& [text, stick] : kSticks)
        if (name == text)
            return stick;
    // Fail throws, so this path needs no return value.
    file.Fail(where, "names no stick: '" + name + "' (Range, Melee, Grenade or Dash)");
}

Engine::KeyCode ReadKey(const ContentReader& file, const Engine::Json& value, const std::string& where)
{
    const std::string name = file.Text(value, where);
    // The search starts at 1, so the key code with value 0 cannot be named in a script.
    for (int i = 1; i < static_cast<int>(Engine::KeyCode::Count); ++i)
        if (Engine::ToString(static_cast<Engine::KeyCode>(i)) == name)
            return static_cast<Engine::KeyCode>(i);
    file.Fail(where, "names no key: '" + name + "'");
}

std::string ReadAxis(const ContentReader& file, const Engine::Json& value, const std::string& where)
{
    const std::string name = file.Text(value, where);
    for (const std::string_view axis : {Engine::Input::Horizontal, Engine::Input::Vertical,
                                        Engine::Input::HorizontalGamepad, Engine::Input::VerticalGamepad})
        if (name == axis)
            return name;
    file.Fail(where, "names no axis: '" + name + "'");
}

// An event has no type member: whichever action member is present decides its kind, and that kind
// decides which other members are required.
InputScriptEvent ReadEvent(const ContentReader& file, const Engine::Json& json, const std::string& where)
{
    InputScriptEvent event;
    const std::string atPath = ContentReader::Path(where, "At");
    const float at = file.Number(file.Member(json, "At", where), atPath);
    if (at < 0.0f)
        file.Fail(atPath, "must not be negative");
    event.at = at;
    const char* action = nullptr;
    // The loop goes through the whole table instead of stopping at the first hit, so that a second
    // action is noticed. An event with both Press and Move fails with "holds both Move and Press",
    // in table order.
    for (const auto& [name, kind] : kKinds)
    {
        if (file.Optional(json, name, where) == nullptr)
            continue;
        if (action != nullptr)
            file.Fail(where, std::string("holds both ") + action + " and " + name + "; one action per event");
        action = name;
        event.kind = kind;
    }
    if (action == nullptr)
        file.Fail(where, "holds no action (Move, Press, Drag, Release, Axis, KeyDown or KeyUp)");
    // The loop above has already found this member, so the pointer is not null.
    const Engine::Json& value = *file.Optional(json, action, where);
    const std::string valuePath = ContentReader::Path(where, action);
    switch (event.kind)
    {
        case Kind::Move:
            event.dir = file.Point(value, valuePath);
            break;
        case Kind::Drag:
            // The action's own value names the stick; the direction comes from a separate Dir
            // member, which is required.
            event.stick = ReadStick(file, value, valuePath);
            event.dir = file.Point(file.Member(json, "Dir", where), ContentReader::Path(where, "Dir"));
            break;
        case Kind::Press:
        case Kind::Release:
            event.stick = ReadStick(file, value, valuePath);
            break;
        case Kind::Axis:
            event.axis = ReadAxis(file, value, valuePath);
            // The axis value travels in dir.x, where ApplyKeys picks it up.
            event.dir.x = file.Number(file.Member(json, "Value", where), ContentReader::Path(where, "Value"));
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            event.key = ReadKey(file, value, valuePath);
            break;
    }
    return event;
}
}  // namespace

InputScript InputScript::Load(const std::string& path)
{
    return Read(ContentReader::Open(path));
}

InputScript InputScript::Read(const ContentReader& file)
{
    const auto& list = file.Array(file.Member(file.Root(), "Events", ""), "Events");
    InputScript script;
    for (std::size_t i = 0; i < list.Size(); ++i)
        script.Events.push_back(ReadEvent(file, list.Items()[i], ContentReader::Index("Events", i)));
    // Update stops at the first event that is not yet due, so the list must be in time order. The
    // sort has to be stable: a Press and a Drag both at 2 would otherwise be free to swap.
    std::stable_sort(script.Events.begin(), script.Events.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.at < b.at; });
    return script;
}

void ScriptedInput::Play(InputScript script)
{
    _script = std::move(script);
    _next = 0;
    // Event times count from this moment, not from the start of the battle.
    _start = time().timeAsDouble();
}

void ScriptedInput::Update()
{
    // A slow frame skips nothing: if one frame ends at 1.9 seconds and the next at 2.3, events at
    // 2 and 2.1 both run now, in order.
    const double elapsed = time().timeAsDouble() - _start;
    // Within a microsecond counts as due: frame times add up with rounding.
    while (_next < _script.Events.size() && _script.Events[_next].at <= elapsed + 1e-6)
        Apply(_script.Events[_next++]);
    // This comes after the due events so that a key or axis changed in this frame already counts
    // for this frame's movement.
    _input.Update(Engine::Input::Of(world()));
}

AimButton& ScriptedInput::StickOf(InputScriptEvent::Stick stick)
{
    switch (stick)
    {
        case Stick::Range:
            return _input.RangeAimingStick();
        case Stick::Melee:
            return _input.MeleeAimingStick();
        case Stick::Grenade:
            return _input.GrenadeStick();
        // Dash leaves the switch for the return below, which gives the function a result on every
        // path.
        case Stick::Dash:
            break;
    }
    return _input.DashButton();
}

void InputScript::ApplyKeys(const InputScriptEvent& event, Engine::Input& input)
{
    if (event.kind == Kind::Axis)
        input.SetAxisValue(event.axis, event.dir.x);
    else if (event.kind == Kind::KeyDown)
        input.PressKey(event.key);
    else if (event.kind == Kind::KeyUp)
        input.ReleaseKey(event.key);
}

void ScriptedInput::Apply(const InputScriptEvent& event)
{
    switch (event.kind)
    {
        case Kind::Move:
            _input.SetMoveStick(event.dir);
            break;
        case Kind::Press:
            StickOf(event.stick).Press();
            break;
        case Kind::Drag:
            StickOf(event.stick).Drag(event.dir);
            break;
        case Kind::Release:
            StickOf(event.stick).Release();
            break;
        case Kind::Axis:
        case Kind::KeyDown:
        case Kind::KeyUp:
            InputScript::ApplyKeys(event, Engine::Input::Of(world()));
            break;
    }
}

}  // namespace Ostrik
