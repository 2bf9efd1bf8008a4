#pragma once

#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class World;

enum class PointerPhase : int
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

// One finger or mouse button held on the screen, in screen pixels from the bottom left.
struct Pointer
{
    int id = 0;
    Vector2 position;
    Vector2 delta;  // moved since the previous frame
    PointerPhase phase = PointerPhase::Began;
};

// The state of keys, axes and pointers for one frame. A driver (a test, or later a window back
// end) feeds events between frames; they show from the next `BeginFrame` on, which the frame
// loop calls once before anything else of the frame.
class Input
{
public:
    // The axes the game reads.
    static constexpr std::string_view Horizontal = "Horizontal";
    static constexpr std::string_view Vertical = "Vertical";
    static constexpr std::string_view HorizontalGamepad = "HorizontalGamepad";
    static constexpr std::string_view VerticalGamepad = "VerticalGamepad";

    Input();

    // The World's input, started at the front of every frame.
    static Input& Of(World& world);

    // An axis in -1 … 1: held keys give ±1, an analogue value its own; the stronger wins.
    // ArgumentException for an axis that is not defined. Nothing is smoothed, so both read alike.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;  // went down this frame
    bool GetKeyUp(KeyCode key) const;    // went up this frame

    // Pointers of this frame, in the order they went down; an ended one is listed for the frame it ended in.
    const std::vector<Pointer>& Pointers() const noexcept { return _pointers; }
    int PointerCount() const noexcept { return static_cast<int>(_pointers.size()); }
    const Pointer& GetPointer(int index) const;
    const Pointer* FindPointer(int id) const;

    // Feeding.
    void DefineAxis(std::string name, KeyCode positive, KeyCode negative, KeyCode altPositive = KeyCode::None,
                    KeyCode altNegative = KeyCode::None);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // An analogue axis value (a gamepad stick), clamped to -1 … 1, kept until changed.
    void SetAxisValue(std::string_view name, float value);
    void PointerDown(int id, Vector2 position);
    void PointerMove(int id, Vector2 position);
    void PointerUp(int id, Vector2 position);
    void PointerCancel(int id);

    // Starts a frame: last frame's edges clear, waiting events apply.
    void BeginFrame();

private:
    enum class EventKind
    {
        KeyDown,
        KeyUp,
        Axis,
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
    };
    struct Event
    {
        EventKind kind;
        KeyCode key = KeyCode::None;
        std::string axis;
        float value = 0.0f;
        int id = 0;
        Vector2 position;
    };
    struct Axis
    {
        std::string name;
        std::array<KeyCode, 2> positive{};
        std::array<KeyCode, 2> negative{};
        float value = 0.0f;  // applied analogue value
    };

    Axis& AxisNamed(std::string_view name);
    const Axis& AxisNamed(std::string_view name) const;
    Pointer* Find(int id);
    // False when the event has to wait for the next frame.
    bool Apply(const Event& e);

    static constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::Count);
    std::array<bool, KeyCount> _held{};
    std::array<bool, KeyCount> _down{};
    std::array<bool, KeyCount> _up{};
    std::vector<Axis> _axes;
    std::vector<Pointer> _pointers;
    std::deque<Event> _waiting;
};

}  // namespace Engine
