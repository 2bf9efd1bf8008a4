/*
 * Places the hand and, when there is text, the bubble on a target, then starts the tap animation.
 * Each Focus replaces what the previous one showed, and Disable hides both objects. Awake also
 * calls Disable, so a Focus made before it would be undone.
 */
#include "game/tutorial/objects/tutorial_hand_menu.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::Tutorial
{

namespace
{

struct BubblePlace
{
    Engine::Vector2 anchoredPosition;
    Engine::Vector2 pivot;
};

BubblePlace PlaceOf(TutorialHandMenu::TextPosition position)
{
    switch (position)
    {
        case TutorialHandMenu::TextPosition::Bottom:
            return {{0.0f, 0.0f}, {0.7f, 2.5f}};
        case TutorialHandMenu::TextPosition::Top:
            return {{0.0f, 0.0f}, {0.5f, -0.7f}};
        case TutorialHandMenu::TextPosition::Right:
        default:
            return {{300.0f, 0.0f}, {0.0f, 1.0f}};
    }
}

}  // namespace

void TutorialHandMenu::Focus(Engine::RectTransform& target, const std::string& text,
                             TextPosition textPosition)
{
    if (_hand == nullptr)
        return;
    _hand->transform().SetPosition(target.position());
    if (_bubbleWrapper != nullptr)
    {
        if (text.empty())
        {
            // Hides a bubble left over from an earlier Focus that had text.
            _bubbleWrapper->SetActive(false);
        }
        else
        {
            _bubbleWrapper->SetActive(true);
            _bubbleWrapper->transform().SetPosition(target.position());
            if (_textField != nullptr)
                _textField->SetText(text);
            if (_bubble != nullptr)
            {
                const BubblePlace place = PlaceOf(textPosition);
                _bubble->SetAnchoredPosition(place.anchoredPosition);
                _bubble->SetPivot(place.pivot);
                // Rebuilt at once, after the text and pivot are set, so the bubble has the new
                // text's size without waiting for the next layout pass.
                Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_bubble);
            }
        }
    }
    _hand->SetActive(true);
    if (_animator != nullptr)
        _animator->SetTrigger("TapAnimation");
}

void TutorialHandMenu::Disable()
{
    if (_hand != nullptr)
        _hand->SetActive(false);
    if (_bubbleWrapper != nullptr)
        _bubbleWrapper->SetActive(false);
}

void TutorialHandMenu::Load(const UI::LayoutFields& f)
{
    _animator = f.Has("_animator") ? f.Ref<Engine::Animator>("_animator") : nullptr;
    _hand = f.Object("_hand");
    _bubbleWrapper = f.Object("_bubbleWrapper");
    _bubble = f.Ref<Engine::RectTransform>("_bubble");
    _textField = f.Ref<Engine::Text>("_textField");
}

}  // namespace Ostrik::Tutorial
