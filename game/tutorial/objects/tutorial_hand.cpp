/*
 * Moves the hand onto a control, shows it and fires the animator trigger of the requested gesture.
 * Load supplies the hand and an optional animator. Without the animator the hand still appears;
 * without the hand, Focus and Disable do nothing.
 */
#include "game/tutorial/objects/tutorial_hand.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::Tutorial
{

const char* TutorialHand::TriggerOf(TutorialHandAnimationType type)
{
    switch (type)
    {
        case TutorialHandAnimationType::Tap:
            return "TapAnimation";
        case TutorialHandAnimationType::SwipeRight:
            return "SwipeRight";
        case TutorialHandAnimationType::SwipeUp:
            return "SwipeUp";
        case TutorialHandAnimationType::SwipeLeft:
            return "SwipeLeft";
    }
    // Reached by a number outside 0 to 3 cast to the enum; Focus then shows the hand without
    // setting a trigger.
    return nullptr;
}

void TutorialHand::Focus(Engine::RectTransform& target, TutorialHandAnimationType type)
{
    if (_hand == nullptr)
        return;
    // The position is taken once, so the hand does not follow a target that moves later.
    _hand->transform().SetPosition(target.position());
    _hand->SetActive(true);
    if (const char* trigger = TriggerOf(type); trigger != nullptr && _animator != nullptr)
        _animator->SetTrigger(trigger);
}

void TutorialHand::Disable()
{
    if (_hand != nullptr)
        _hand->SetActive(false);
}

void TutorialHand::Load(const UI::LayoutFields& f)
{
    _animator = f.Has("_animator") ? f.Ref<Engine::Animator>("_animator") : nullptr;
    _hand = f.Object("_hand");
}

}  // namespace Ostrik::Tutorial
