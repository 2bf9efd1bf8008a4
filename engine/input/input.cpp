/*
 * Turns input events into a steady picture of keys, axes and pointers for one frame. Presses,
 * releases, axis values and pointer events are appended to `_waiting`; BeginFrame clears the
 * previous frame's edges and drains that queue through Apply, which writes the state the getters
 * read. An event that would hide a pointer's press or end stops the drain and waits, with
 * everything behind it, for the next frame.
 */
#include "engine/input/input.h"

#include "engine/core/exceptions.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine
{
namespace
{

// Guards the key arrays: None and values from Count upward throw instead of indexing.
std::size_t Index(KeyCode key)
{
    auto i = static_cast<std::size_t>(key);
    if (key == KeyCode::None || i >= static_cast<std::size_t>(KeyCode::Count))
        throw ArgumentOutOfRangeException("key");
    return i;
}

}  // namespace

Input::Input()
{
    DefineAxis(std::string(Horizontal), KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::D, KeyCode::A);
    DefineAxis(std::string(Vertical), KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::W, KeyCode::S);
    DefineAxis(std::string(HorizontalGamepad), KeyCode::None, KeyCode::None);
    DefineAxis(std::string(VerticalGamepad), KeyCode::None, KeyCode::None);
}

Input& Input::Of(World& world)
{
    return *world.Facility<Input>(
        [](World& w)
        {
            auto made = std::make_shared<Input>();
            // The system captures a plain pointer, so the Input has to live as long as this system
            // can run; the owning pointer goes back to Facility.
            w.AddSystem(
                FramePhase::Input, [input = made.get()] { input->BeginFrame(); }, -1000);
            return made;
        });
}

void Input::DefineAxis(std::string name, KeyCode positive, KeyCode negative, KeyCode altPositive,
                       KeyCode altNegative)
{
    // The search has to come before `name` is moved into the new axis. Defining a name again
    // replaces the axis in place and resets its analogue value to 0.
    auto it = std::find_if(_axes.begin(), _axes.end(), [&](const Axis& a) { return a.name == name; });
    Axis axis{std::move(name), {positive, altPositive}, {negative, altNegative}, 0.0f};
    if (it != _axes.end())
        *it = std::move(axis);
    else
        _axes.push_back(std::move(axis));
}

Input::Axis& Input::AxisNamed(std::string_view name)
{
    auto it = std::find_if(_axes.begin(), _axes.end(), [&](const Axis& a) { return a.name == name; });
    if (it == _axes.end())
        throw ArgumentException("Input Axis " + std::string(name) + " is not setup.", "axisName");
    return *it;
}

const Input::Axis& Input::AxisNamed(std::string_view name) const
{
    return const_cast<Input*>(this)->AxisNamed(name);
}

float Input::GetAxisRaw(std::string_view name) const
{
    const Axis& axis = AxisNamed(name);
    auto held = [this](const std::array<KeyCode, 2>& keys)
    {
        return std::any_of(keys.begin(), keys.end(),
                           [this](KeyCode k)
                           { return k != KeyCode::None && _held[static_cast<std::size_t>(k)]; });
    };
    // Opposite keys cancel: with D and A held, "Horizontal" gives 1 - 1 = 0. The analogue value
    // wins only when strictly stronger: 0.3 with no key held gives 0.3, but -1 with D held gives
    // 1.
    float keys = (held(axis.positive) ? 1.0f : 0.0f) - (held(axis.negative) ? 1.0f : 0.0f);
    return std::fabs(axis.value) > std::fabs(keys) ? axis.value : keys;
}

float Input::GetAxis(std::string_view name) const
{
    return GetAxisRaw(name);
}

bool Input::GetKey(KeyCode key) const
{
    return _held[Index(key)];
}

bool Input::GetKeyDown(KeyCode key) const
{
    return _down[Index(key)];
}

bool Input::GetKeyUp(KeyCode key) const
{
    return _up[Index(key)];
}

const Pointer& Input::GetPointer(int index) const
{
    if (index < 0 || index >= PointerCount())
        throw ArgumentOutOfRangeException("index");
    // The reference points into `_pointers`, which BeginFrame changes, so don't keep it across
    // frames.
    return _pointers[static_cast<std::size_t>(index)];
}

const Pointer* Input::FindPointer(int id) const
{
    auto it = std::find_if(_pointers.begin(), _pointers.end(), [id](const Pointer& p) { return p.id == id; });
    return it == _pointers.end() ? nullptr : &*it;
}

Pointer* Input::Find(int id)
{
    auto it = std::find_if(_pointers.begin(), _pointers.end(), [id](const Pointer& p) { return p.id == id; });
    return it == _pointers.end() ? nullptr : &*it;
}

void Input::PressKey(KeyCode key)
{
    // Called for its check alone: a bad key throws here, at the feeder, so Apply can index the
    // arrays unchecked.
    Index(key);
    _waiting.push_back({EventKind::KeyDown, key});
}

void Input::ReleaseKey(KeyCode key)
{
    Index(key);
    _waiting.push_back({EventKind::KeyUp, key});
}

void Input::SetAxisValue(std::string_view name, float value)
{
    // An unknown name throws now rather than in the middle of BeginFrame.
    AxisNamed(name);
    _waiting.push_back({EventKind::Axis, KeyCode::None, std::string(name), std::clamp(value, -1.0f, 1.0f)});
}

void Input::PointerDown(int id, Vector2 position)
{
    _waiting.push_back({EventKind::PointerDown, KeyCode::None, {}, 0.0f, id, position});
}

void Input::PointerMove(int id, Vector2 position)
{
    _waiting.push_back({EventKind::PointerMove, KeyCode::None, {}, 0.0f, id, position});
}

void Input::PointerUp(int id, Vector2 position)
{
    _waiting.push_back({EventKind::PointerUp, KeyCode::None, {}, 0.0f, id, position});
}

void Input::PointerCancel(int id)
{
    _waiting.push_back({EventKind::PointerCancel, KeyCode::None, {}, 0.0f, id, {}});
}

void Input::BeginFrame()
{
    _down.fill(false);
    _up.fill(false);
    // Finished pointers must go before the drain; otherwise a waiting PointerDown with the same id
    // would be refused again.
    std::erase_if(_pointers, [](const Pointer& p)
                  { return p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled; });
    for (auto& p : _pointers)
    {
        p.phase = PointerPhase::Stationary;
        p.delta = Vector2::zero();
    }
    // An event leaves the queue only once applied, which keeps the order. Down, up and down for
    // one new id, fed together, show as Began, Ended and Began on three successive frames.
    while (!_waiting.empty() && Apply(_waiting.front()))
        _waiting.pop_front();
}

bool Input::Apply(const Event& e)
{
    switch (e.kind)
    {
        case EventKind::KeyDown:
        {
            auto i = static_cast<std::size_t>(e.key);
            // Pressing a key that is already held makes no new edge. A press and release in the
            // same drain leave both `_down` and `_up` set with `_held` false, so a quick tap is
            // still seen.
            if (!_held[i])
                _down[i] = true;
            _held[i] = true;
            return true;
        }
        case EventKind::KeyUp:
        {
            auto i = static_cast<std::size_t>(e.key);
            if (_held[i])
                _up[i] = true;
            _held[i] = false;
            return true;
        }
        case EventKind::Axis:
            AxisNamed(e.axis).value = e.value;
            return true;
        case EventKind::PointerDown:
        {
            Pointer* p = Find(e.id);
            // A pointer that ends and comes down again before a frame shows its end first.
            if (p && (p->phase == PointerPhase::Ended || p->phase == PointerPhase::Canceled))
                return false;
            if (p)
                *p = {e.id, e.position, {}, PointerPhase::Began};
            else
                _pointers.push_back({e.id, e.position, {}, PointerPhase::Began});
            return true;
        }
        case EventKind::PointerMove:
        {
            Pointer* p = Find(e.id);
            if (!p || p->phase == PointerPhase::Ended || p->phase == PointerPhase::Canceled)
                return true;
            // Moves within one frame add up: x going from 10 to 14 to 20 gives a delta of 4 + 6 =
            // 10. A pointer still in Began keeps that phase, so its press stays visible.
            p->delta += e.position - p->position;
            p->position = e.position;
            if (p->phase != PointerPhase::Began)
                p->phase = PointerPhase::Moved;
            return true;
        }
        case EventKind::PointerUp:
        case EventKind::PointerCancel:
        {
            Pointer* p = Find(e.id);
            if (!p)
                return true;
            // A press released before any frame saw it is shown for one frame first.
            if (p->phase == PointerPhase::Began)
                return false;
            // A release brings a last position that counts as movement; a cancel is queued without
            // a real one, so position and delta stay as they were.
            if (e.kind == EventKind::PointerUp)
            {
                p->delta += e.position - p->position;
                p->position = e.position;
                p->phase = PointerPhase::Ended;
            }
            else
            {
                p->phase = PointerPhase::Canceled;
            }
            return true;
        }
    }
    return true;
}

}  // namespace Engine
