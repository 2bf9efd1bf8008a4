#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace Engine
{
class GameObject;
class Image;
class RectTransform;
}  // namespace Engine

namespace Ostrik::UI
{
class LayoutFields;
}

namespace Ostrik::Tutorial
{

// Darkens the screen but for a hole around the control to press; the hole closes in on its target
// in real time, so it does so while the game is slowed to a stop.
class UiBlocker final : public Engine::Component
{
public:
    enum class UiBlockerShape : int
    {
        Circle = 0,
        Rectangle = 1,
    };

    // How far the hole reaches beyond its target on each axis, and how long it takes to get there.
    static constexpr float HoleMargin = 30.0f;
    static constexpr float HoleSeconds = 1.0f;
    // A hole that starts from nothing starts as a square this many times the blocker's width.
    static constexpr float StartSizeFactor = 1.7f;

    void Focus(Engine::RectTransform& target, UiBlockerShape shape);
    void Disable();
    bool IsDisabled() const { return _disabled; }

    void Awake() override;
    void Load(const UI::LayoutFields& f);

private:
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::RectTransform* _holeRect = nullptr;
    Engine::RectTransform* _blockerRect = nullptr;
    std::vector<Engine::GameObject*> _cirlcleBlockers;
    Engine::Image* _holeImage = nullptr;
    Engine::SpritePtr _circleSprite;
    Engine::SpritePtr _rectangleSprite;
    bool _disabled = true;
};

}  // namespace Ostrik::Tutorial
