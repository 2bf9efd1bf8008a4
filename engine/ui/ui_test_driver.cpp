/*
 * Builds small interfaces in a World and plays a user on them, so that tests can check the outcome
 * by element name. The Add methods create objects in the active scene; the pointer methods feed
 * Input and then run a frame; the query methods look an element up and read its state. The last
 * position of each pressed pointer is remembered, so that later drags and releases can refer to
 * it.
 */
#include "engine/ui/ui_test_driver.h"

#include <cmath>

#include "engine/core/exceptions.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine
{

namespace
{
// Depth first, the object itself before its children, so with duplicate names the first in
// hierarchy order wins and hides the others.
GameObject* FindIn(GameObject& object, std::string_view name)
{
    if (object.name() == name)
        return &object;
    for (GameObject* child : object.children())
        if (GameObject* found = FindIn(*child, name))
            return found;
    return nullptr;
}
}  // namespace

UiTestDriver::UiTestDriver(World& world, double frameSeconds) : _world(world), _runner(world, frameSeconds)
{
    // UiSystem is made on first use; asking for it here hooks it into the frame loop before the
    // first frame runs.
    UiSystem::Of(world);
    Tweens::Of(world);
}

void UiTestDriver::ThrowMissing(std::string_view name)
{
    throw KeyNotFoundException("No UI element named '" + std::string(name) + "' with that component.");
}

Scene& UiTestDriver::scene()
{
    SceneManager& scenes = _world.sceneManager();
    if (Scene* active = scenes.activeScene())
        return *active;
    return scenes.CreateScene("UiTest");
}

void UiTestDriver::SetScreenSize(int width, int height)
{
    Screen::Of(_world).SetResolution(width, height);
    // Updates the interface without running a frame, so positions read right after the call
    // already fit the new size.
    UiSystem::Of(_world).Update();
}

Canvas& UiTestDriver::AddCanvas(std::string name, Vector2 referenceResolution, RenderMode mode)
{
    GameObject* object = scene().CreateGameObject(std::move(name));
    EnsureRect(*object);
    auto* canvas = object->AddComponent<Canvas>();
    // The scaler is optional: a reference resolution with a zero or negative side leaves the
    // canvas without one.
    if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)
    {
        auto* scaler = object->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(referenceResolution);
    }
    canvas->SetRenderMode(mode);
    return *canvas;
}

RectTransform& UiTestDriver::AddRect(std::string name, GameObject* parent, Vector2 size,
                                     Vector2 anchoredPosition)
{
    GameObject* object =
        scene().CreateGameObject(std::move(name), parent != nullptr ? &parent->transform() : nullptr);
    RectTransform& rect = EnsureRect(*object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
}

RectTransform& UiTestDriver::AddRect(std::string name, std::string_view parent, Vector2 size,
                                     Vector2 anchoredPosition)
{
    // The parent must already exist, as Get throws for an unknown name.
    return AddRect(std::move(name), &Get(parent), size, anchoredPosition);
}

Image& UiTestDriver::AddImage(std::string name, std::string_view parent, Vector2 size,
                              Vector2 anchoredPosition)
{
    return *AddRect(std::move(name), parent, size, anchoredPosition).gameObject().AddComponent<Image>();
}

Text& UiTestDriver::AddText(std::string name, std::string_view parent, std::string text, Vector2 size,
                            Vector2 anchoredPosition)
{
    auto* component =
        AddRect(std::move(name), parent, size, anchoredPosition).gameObject().AddComponent<Text>();
    component->SetText(std::move(text));
    return *component;
}

Button& UiTestDriver::AddButton(std::string name, std::string_view parent, Vector2 size,
                                Vector2 anchoredPosition)
{
    Image& image = AddImage(std::move(name), parent, size, anchoredPosition);
    return *image.gameObject().AddComponent<Button>();
}

// Goes through the scenes in order and returns null when no object matches; Get is the variant
// that throws.
GameObject* UiTestDriver::Find(std::string_view name) const
{
    for (const auto& scene : _world.sceneManager().scenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (GameObject* found = FindIn(*root, name))
                return found;
    return nullptr;
}

GameObject& UiTestDriver::Get(std::string_view name) const
{
    GameObject* object = Find(name);
    if (object == nullptr)
        throw KeyNotFoundException("No UI element named '" + std::string(name) + "'.");
    return *object;
}

RectTransform& UiTestDriver::Rect(std::string_view name) const
{
    return Get<RectTransform>(name);
}

void UiTestDriver::Press(Vector2 screen, int pointerId)
{
    Input::Of(_world).PointerDown(pointerId, screen);
    _pointerAt[pointerId] = screen;
    // Input only records the event here. The frame lets the interface process it, so its effects
    // can be checked as soon as the call returns.
    RunFrames(1);
}

void UiTestDriver::Press(std::string_view name, int pointerId)
{
    Press(ScreenCenter(name), pointerId);
}

void UiTestDriver::DragTo(Vector2 screen, int pointerId)
{
    Input::Of(_world).PointerMove(pointerId, screen);
    _pointerAt[pointerId] = screen;
    RunFrames(1);
}

void UiTestDriver::DragTo(std::string_view name, int pointerId)
{
    DragTo(ScreenCenter(name), pointerId);
}

void UiTestDriver::DragBy(Vector2 delta, int pointerId)
{
    // Builds on the position left by the last Press or DragTo of the same pointer, so one of them
    // has to come first. Steps add up: two calls by (10, 0) end 20 to the right.
    DragTo(_pointerAt[pointerId] + delta, pointerId);
}

void UiTestDriver::Release(int pointerId)
{
    // The position is passed by value, so the other overload can erase the map entry and still use
    // it.
    Release(_pointerAt[pointerId], pointerId);
}

void UiTestDriver::Release(Vector2 screen, int pointerId)
{
    Input::Of(_world).PointerUp(pointerId, screen);
    _pointerAt.erase(pointerId);
    RunFrames(1);
}

void UiTestDriver::Tap(std::string_view name, int pointerId)
{
    // The centre is measured once, before the press. An element that moves or shrinks when pressed
    // still gets its release at the original point.
    Tap(ScreenCenter(name), pointerId);
}

void UiTestDriver::Tap(Vector2 screen, int pointerId)
{
    Press(screen, pointerId);
    // Press and release each run a frame, so a tap takes two.
    Release(screen, pointerId);
}

void UiTestDriver::RunFrames(int count)
{
    _runner.RunFrames(count);
}

void UiTestDriver::RunFor(double seconds)
{
    // Rounds up so that at least the requested time passes: 0.25 s at 0.1 s a frame runs 3 frames.
    // The small subtraction absorbs division noise, so a quotient of 3.0000000000000004 gives 3
    // frames and not 4.
    const int frames = static_cast<int>(std::ceil(seconds / _runner.frameTime() - 1e-9));
    _runner.RunFrames(frames);
}

Vector2 UiTestDriver::ScreenCenter(std::string_view name) const
{
    const RectTransform& rect = Rect(name);
    // The midpoint of two opposite corners is the middle of the rectangle wherever its pivot lies,
    // which makes it a fitting spot to press.
    const auto corners = rect.GetWorldCorners();
    return RectTransformUtility::WorldToScreenPoint(rect, (corners[0] + corners[2]) * 0.5f);
}

Vector2 UiTestDriver::ScreenPosition(std::string_view name) const
{
    const RectTransform& rect = Rect(name);
    // Uses the transform's own position, which differs from ScreenCenter when that point is not in
    // the middle of the rectangle.
    return RectTransformUtility::WorldToScreenPoint(rect, rect.position());
}

Vector2 UiTestDriver::AnchoredPosition(std::string_view name) const
{
    return Rect(name).anchoredPosition();
}

std::string UiTestDriver::TextOf(std::string_view name) const
{
    return Get<Text>(name).text();
}

float UiTestDriver::AlphaOf(std::string_view name) const
{
    const GameObject& object = Get(name);
    // An object without a graphic has no alpha of its own to show, so the value its canvas groups
    // give it is returned instead.
    if (const Graphic* graphic = object.GetComponent<Graphic>())
        return graphic->visibleAlpha();
    return CanvasGroup::EffectiveAlpha(object);
}

bool UiTestDriver::IsActive(std::string_view name) const
{
    return Get(name).activeInHierarchy();
}

int UiTestDriver::SiblingIndex(std::string_view name) const
{
    return Get(name).transform().GetSiblingIndex();
}

float UiTestDriver::FillAmount(std::string_view name) const
{
    return Get<Image>(name).fillAmount();
}

}  // namespace Engine
