#pragma once

#include "engine/core/component.h"

namespace Engine
{
class Animator;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Ostrik::UI
{
class LayoutFields;
}

namespace Ostrik::Tutorial
{

enum class TutorialHandAnimationType : int
{
    Tap = 0,
    SwipeRight = 1,
    SwipeUp = 2,
    SwipeLeft = 3,
};

// The tutorial battle's pointing hand: it shows on a control and plays the gesture to make there.
class TutorialHand final : public Engine::Component
{
public:
    void Focus(Engine::RectTransform& target, TutorialHandAnimationType type);
    void Disable();
    // The trigger that plays a gesture; null for a value that names none.
    static const char* TriggerOf(TutorialHandAnimationType type);

    void Load(const UI::LayoutFields& f);

private:
    Engine::Animator* _animator = nullptr;
    Engine::GameObject* _hand = nullptr;
};

}  // namespace Ostrik::Tutorial
