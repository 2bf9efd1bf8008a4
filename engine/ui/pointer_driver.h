#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/exceptions.h"
#include "engine/core/game_object.h"
#include "engine/math/vector2.h"

namespace Engine
{

class HeadlessRunner;
class World;

// A tap, a hold or a look-up that a player could not have made, or a wait that ran out. The text
// names the path and what stood in the way (the nearest match, the covering element).
class PointerDriverException : public InvalidOperationException
{
public:
    using InvalidOperationException::InvalidOperationException;
};

class WaitTimeoutException : public PointerDriverException
{
public:
    using PointerDriverException::PointerDriverException;
};

// Plays a World the way a player's fingers do: every press, move and release goes through the
// input facility and the event system, one frame each, on the frames of the one runner that also
// steps everything else (so the world keeps waiting on whatever it waits on between taps).
//
// Elements are found by path: names from parent to child separated by '/', the first one at any
// depth, each with an optional sibling index among its active namesakes ("Daily/ShopLot[1]/Buy").
// Only active elements count; a path that matches nothing or more than one element is an error
// naming the path and the nearest match.
//
// A tap or a hold on an element is checked first: the element must take input (its own
// selectable and the canvas groups above) and must be what the event system's ray hits at that
// point, else it fails naming what covers it. A kit button that is only "disabled" still takes
// the tap, as it does under a finger. Taps at a bare screen point are not checked.
//
// Points inside an element are fractions of its size from its centre: (0, 0) the centre,
// (0.5, 0.5) the top right corner.
class PointerDriver
{
public:
    PointerDriver(World& world, HeadlessRunner& frames);
    PointerDriver(const PointerDriver&) = delete;
    PointerDriver& operator=(const PointerDriver&) = delete;

    World& world() { return _world; }
    HeadlessRunner& frames() { return _frames; }

    // --- Finding ---
    // The one active element at the path, or null when there is none. PointerDriverException
    // when the path is malformed or more than one element matches.
    GameObject* Find(std::string_view path) const;
    // PointerDriverException naming the nearest match when there is none.
    GameObject& Get(std::string_view path) const;
    template <class T>
    T& Get(std::string_view path) const
    {
        GameObject& object = Get(path);
        T* component = object.GetComponent<T>();
        if (component == nullptr)
            ThrowMissingComponent(path);
        return *component;
    }
    // The object's path from its scene root, with a sibling index where active names repeat.
    static std::string PathOf(const GameObject& object);

    // --- Where ---
    // The screen point at `at` inside the element's rectangle; ArgumentException outside it.
    Vector2 ScreenPoint(const GameObject& element, Vector2 at = {}) const;
    // Why a press on the element at the screen point would not reach it, or empty when it would.
    std::string WhyNotHit(const GameObject& element, Vector2 screen) const;

    // --- Pointers (each press, move and release runs one frame) ---
    void Tap(std::string_view path, Vector2 at = {}, int pointerId = 0);
    void TapAt(Vector2 screen, int pointerId = 0);
    // A pointer held down until `Release`; each id on its own, so two can be held at once.
    void Hold(std::string_view path, int pointerId, Vector2 at = {});
    void HoldAt(Vector2 screen, int pointerId);
    // Moves a held pointer in `steps` equal moves, one frame each.
    void DragTo(int pointerId, Vector2 screen, int steps = 1);
    void DragBy(int pointerId, Vector2 delta, int steps = 1);
    void Release(int pointerId);
    bool IsHeld(int pointerId) const { return _held.contains(pointerId); }
    // PointerDriverException when the pointer is not held.
    Vector2 PointerPosition(int pointerId) const;
    // Taps the input field, then types one character (UTF-8 code point) a frame, so each change
    // reaches the field's listeners on its own.
    void Type(std::string_view path, std::string_view text);

    // --- Frames and waits ---
    void RunFrames(int count);
    // Frames until `seconds` of the clock have passed.
    void Wait(double seconds);
    // Frames until the predicate holds (checked first); WaitTimeoutException naming `what` when
    // `limitSeconds` pass first. Returns the seconds waited.
    double WaitUntil(const std::function<bool()>& predicate, double limitSeconds, std::string_view what);
    // Frames until an active element is at the path.
    GameObject& WaitFor(std::string_view path, double limitSeconds);

private:
    [[noreturn]] static void ThrowMissingComponent(std::string_view path);
    GameObject& Checked(std::string_view path, Vector2 at, Vector2& screen) const;
    int FramesFor(double seconds) const;

    World& _world;
    HeadlessRunner& _frames;
    std::map<int, Vector2> _held;
};

}  // namespace Engine
