#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/world.h"
#include "engine/math/vector2.h"
#include "engine/ui/canvas.h"

namespace Engine
{

class Button;
class Image;
class RectTransform;
class Text;

// Drives a UI tree headless: builds elements, presses and drags pointers through the input
// facility (each pointer action is one frame, so events take the same road as on a device), runs
// frames at a fixed frame time on the world's virtual clock (real time advances with every frame,
// scaled time only by the time scale), and reads the tree back. Elements are found by name: the
// first object with that name among the loaded scenes, inactive ones included.
class UiTestDriver
{
public:
    // InvalidOperationException when the world's clock is not virtual. Attaches the tween runner.
    explicit UiTestDriver(World& world, double frameSeconds = 1.0 / 60.0);
    UiTestDriver(const UiTestDriver&) = delete;
    UiTestDriver& operator=(const UiTestDriver&) = delete;

    World& world() { return _world; }
    // The scene new elements go to (the active scene, made when there is none).
    Scene& scene();

    // --- Building ---
    void SetScreenSize(int width, int height);
    // A root canvas; with a reference resolution it scales with the screen.
    Canvas& AddCanvas(std::string name, Vector2 referenceResolution = {},
                      RenderMode mode = RenderMode::ScreenSpaceOverlay);
    // A rectangle under `parent` (a scene root without one), centred on its parent's centre.
    RectTransform& AddRect(std::string name, GameObject* parent, Vector2 size, Vector2 anchoredPosition = {});
    RectTransform& AddRect(std::string name, std::string_view parent, Vector2 size,
                           Vector2 anchoredPosition = {});
    Image& AddImage(std::string name, std::string_view parent, Vector2 size, Vector2 anchoredPosition = {});
    Text& AddText(std::string name, std::string_view parent, std::string text, Vector2 size = {160.0f, 30.0f},
                  Vector2 anchoredPosition = {});
    // An image that pointers hit with a Button on it.
    Button& AddButton(std::string name, std::string_view parent, Vector2 size, Vector2 anchoredPosition = {});

    // --- Finding ---
    GameObject* Find(std::string_view name) const;
    // KeyNotFoundException when nothing has the name.
    GameObject& Get(std::string_view name) const;
    RectTransform& Rect(std::string_view name) const;
    template <class T>
    T& Get(std::string_view name) const
    {
        T* component = Get(name).GetComponent<T>();
        if (component == nullptr)
            ThrowMissing(name);
        return *component;
    }

    // --- Pointers (each action runs one frame) ---
    void Press(Vector2 screen, int pointerId = 0);
    void Press(std::string_view name, int pointerId = 0);
    void DragTo(Vector2 screen, int pointerId = 0);
    void DragTo(std::string_view name, int pointerId = 0);
    void DragBy(Vector2 delta, int pointerId = 0);
    // Where the pointer is now.
    void Release(int pointerId = 0);
    void Release(Vector2 screen, int pointerId = 0);
    void Tap(std::string_view name, int pointerId = 0);
    void Tap(Vector2 screen, int pointerId = 0);

    // --- Frames ---
    void RunFrames(int count = 1);
    // Frames at the frame time until `seconds` of real time have passed.
    void RunFor(double seconds);
    void SetFrameTime(double seconds) { _runner.SetFrameTime(seconds); }
    double frameTime() const { return _runner.frameTime(); }

    // --- Reading back ---
    // The screen pixel of the rectangle's centre and of its pivot.
    Vector2 ScreenCenter(std::string_view name) const;
    Vector2 ScreenPosition(std::string_view name) const;
    Vector2 AnchoredPosition(std::string_view name) const;
    std::string TextOf(std::string_view name) const;
    // A graphic's visible alpha (colour times groups), else the groups' product alone.
    float AlphaOf(std::string_view name) const;
    bool IsActive(std::string_view name) const;
    int SiblingIndex(std::string_view name) const;
    float FillAmount(std::string_view name) const;

private:
    [[noreturn]] static void ThrowMissing(std::string_view name);

    World& _world;
    HeadlessRunner _runner;
    std::map<int, Vector2> _pointerAt;
};

}  // namespace Engine
