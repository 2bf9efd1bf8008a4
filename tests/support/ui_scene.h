#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/exceptions.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace OstrikTest
{

// A small UI tree for tests: builds elements, plays them through the engine's pointer driver on
// a runner of its own (frames at a fixed time on the world's virtual clock), and reads them back.
// Reading finds the first object with a name, inactive ones included, so a test can look at what a
// player cannot reach; pressing an element by name goes through the driver's checks.
class UiScene
{
public:
    explicit UiScene(Engine::World& world, double frameSeconds = 1.0 / 60.0)
        : _world(world), _runner(world, frameSeconds), _pointers(world, _runner)
    {
        Engine::Tweens::Of(world);
    }
    UiScene(const UiScene&) = delete;
    UiScene& operator=(const UiScene&) = delete;

    Engine::World& world() { return _world; }
    Engine::PointerDriver& pointers() { return _pointers; }
    Engine::HeadlessRunner& runner() { return _runner; }

    // The scene new elements go to (the active scene, made when there is none).
    Engine::Scene& scene()
    {
        Engine::SceneManager& scenes = _world.sceneManager();
        if (Engine::Scene* active = scenes.activeScene())
            return *active;
        return scenes.CreateScene("UiTest");
    }

    // --- Building ---
    void SetScreenSize(int width, int height)
    {
        Engine::Screen::Of(_world).SetResolution(width, height);
        Engine::UiSystem::Of(_world).Update();
    }
    // A root canvas; with a reference resolution it scales with the screen.
    Engine::Canvas& AddCanvas(std::string name, Engine::Vector2 referenceResolution = {},
                              Engine::RenderMode mode = Engine::RenderMode::ScreenSpaceOverlay)
    {
        Engine::GameObject* object = scene().CreateGameObject(std::move(name));
        Engine::EnsureRect(*object);
        auto* canvas = object->AddComponent<Engine::Canvas>();
        if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)
        {
            auto* scaler = object->AddComponent<Engine::CanvasScaler>();
            scaler->SetUiScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
            scaler->SetReferenceResolution(referenceResolution);
        }
        canvas->SetRenderMode(mode);
        return *canvas;
    }
    // A rectangle under `parent` (a scene root without one), centred on its parent's centre.
    Engine::RectTransform& AddRect(std::string name, Engine::GameObject* parent, Engine::Vector2 size,
                                   Engine::Vector2 anchoredPosition = {})
    {
        Engine::GameObject* object =
            scene().CreateGameObject(std::move(name), parent != nullptr ? &parent->transform() : nullptr);
        Engine::RectTransform& rect = Engine::EnsureRect(*object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(anchoredPosition);
        return rect;
    }
    Engine::RectTransform& AddRect(std::string name, std::string_view parent, Engine::Vector2 size,
                                   Engine::Vector2 anchoredPosition = {})
    {
        return AddRect(std::move(name), &Get(parent), size, anchoredPosition);
    }
    Engine::Image& AddImage(std::string name, std::string_view parent, Engine::Vector2 size,
                            Engine::Vector2 anchoredPosition = {})
    {
        return *AddRect(std::move(name), parent, size, anchoredPosition)
                    .gameObject()
                    .AddComponent<Engine::Image>();
    }
    Engine::Text& AddText(std::string name, std::string_view parent, std::string text,
                          Engine::Vector2 size = {160.0f, 30.0f}, Engine::Vector2 anchoredPosition = {})
    {
        auto* component = AddRect(std::move(name), parent, size, anchoredPosition)
                              .gameObject()
                              .AddComponent<Engine::Text>();
        component->SetText(std::move(text));
        return *component;
    }
    // An image that pointers hit with a Button on it.
    Engine::Button& AddButton(std::string name, std::string_view parent, Engine::Vector2 size,
                              Engine::Vector2 anchoredPosition = {})
    {
        Engine::Image& image = AddImage(std::move(name), parent, size, anchoredPosition);
        return *image.gameObject().AddComponent<Engine::Button>();
    }

    // --- Finding by first name, inactive ones included ---
    Engine::GameObject* Find(std::string_view name) const
    {
        for (const auto& scene : _world.sceneManager().scenes())
            for (Engine::GameObject* root : scene->GetRootGameObjects())
                if (Engine::GameObject* found = FindIn(*root, name))
                    return found;
        return nullptr;
    }
    Engine::GameObject& Get(std::string_view name) const
    {
        Engine::GameObject* object = Find(name);
        if (object == nullptr)
            throw Engine::KeyNotFoundException("No UI element named '" + std::string(name) + "'.");
        return *object;
    }
    template <class T>
    T& Get(std::string_view name) const
    {
        T* component = Get(name).GetComponent<T>();
        if (component == nullptr)
            throw Engine::KeyNotFoundException("No UI element named '" + std::string(name) +
                                               "' with that component.");
        return *component;
    }
    Engine::RectTransform& Rect(std::string_view name) const { return Get<Engine::RectTransform>(name); }

    // --- Pointers: elements by path through the driver's checks, bare points unchecked ---
    void Press(Engine::Vector2 screen, int pointerId = 0) { _pointers.HoldAt(screen, pointerId); }
    void Press(std::string_view path, int pointerId = 0) { _pointers.Hold(path, pointerId); }
    void DragTo(Engine::Vector2 screen, int pointerId = 0) { _pointers.DragTo(pointerId, screen); }
    void DragTo(std::string_view name, int pointerId = 0) { _pointers.DragTo(pointerId, ScreenCenter(name)); }
    void DragBy(Engine::Vector2 delta, int pointerId = 0) { _pointers.DragBy(pointerId, delta); }
    void Release(int pointerId = 0) { _pointers.Release(pointerId); }
    void Tap(std::string_view path, int pointerId = 0) { _pointers.Tap(path, {}, pointerId); }
    void Tap(Engine::Vector2 screen, int pointerId = 0) { _pointers.TapAt(screen, pointerId); }

    // --- Frames ---
    void RunFrames(int count = 1) { _runner.RunFrames(count); }
    // Frames at the frame time until `seconds` of real time have passed.
    void RunFor(double seconds) { _pointers.Wait(seconds); }
    void SetFrameTime(double seconds) { _runner.SetFrameTime(seconds); }
    double frameTime() const { return _runner.frameTime(); }

    // --- Reading back ---
    // The screen pixel of the rectangle's centre and of its pivot.
    Engine::Vector2 ScreenCenter(std::string_view name) const
    {
        const Engine::RectTransform& rect = Rect(name);
        const auto corners = rect.GetWorldCorners();
        return Engine::RectTransformUtility::WorldToScreenPoint(rect, (corners[0] + corners[2]) * 0.5f);
    }
    Engine::Vector2 ScreenPosition(std::string_view name) const
    {
        const Engine::RectTransform& rect = Rect(name);
        return Engine::RectTransformUtility::WorldToScreenPoint(rect, rect.position());
    }
    Engine::Vector2 AnchoredPosition(std::string_view name) const { return Rect(name).anchoredPosition(); }
    std::string TextOf(std::string_view name) const { return Get<Engine::Text>(name).text(); }
    // A graphic's visible alpha (colour times groups), else the groups' product alone.
    float AlphaOf(std::string_view name) const
    {
        const Engine::GameObject& object = Get(name);
        if (const Engine::Graphic* graphic = object.GetComponent<Engine::Graphic>())
            return graphic->visibleAlpha();
        return Engine::CanvasGroup::EffectiveAlpha(object);
    }
    bool IsActive(std::string_view name) const { return Get(name).activeInHierarchy(); }
    int SiblingIndex(std::string_view name) const { return Get(name).transform().GetSiblingIndex(); }
    float FillAmount(std::string_view name) const { return Get<Engine::Image>(name).fillAmount(); }

private:
    static Engine::GameObject* FindIn(Engine::GameObject& object, std::string_view name)
    {
        if (object.name() == name)
            return &object;
        for (Engine::GameObject* child : object.children())
            if (Engine::GameObject* found = FindIn(*child, name))
                return found;
        return nullptr;
    }

    Engine::World& _world;
    Engine::HeadlessRunner _runner;
    Engine::PointerDriver _pointers;
};

}  // namespace OstrikTest
