/*
 * Places two rects over a target control: the blocker rect snaps onto it at once, while the hole
 * rect glides and resizes towards it. Load fills the references from layout fields, and Awake
 * looks up the object's own rect if there is none yet. Focus and Disable then show and hide the
 * pair, sharing a flag that tells Focus whether the hole starts afresh.
 */
#include "game/tutorial/objects/ui_blocker.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::Tutorial
{

void UiBlocker::Awake()
{
    if (_rectTransform == nullptr)
        _rectTransform = gameObject().GetComponent<Engine::RectTransform>();
}

void UiBlocker::Focus(Engine::RectTransform& target, UiBlockerShape shape)
{
    if (_holeRect == nullptr || _blockerRect == nullptr)
        return;
    // Only a hole that was disabled restarts large; a Focus while it is showing lets it glide on
    // from where it is. With an own rect 1000 wide, the hole starts 1700 on each side.
    if (_disabled && _rectTransform != nullptr)
    {
        const float s = StartSizeFactor * _rectTransform->rect().width;
        for (Engine::RectTransform* rect : {_holeRect, _blockerRect})
        {
            rect->SetSizeDelta({s, s});
            rect->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
    }
    for (Engine::GameObject* circle : _cirlcleBlockers)
        circle->SetActive(shape == UiBlockerShape::Circle);
    if (_holeImage != nullptr)
        _holeImage->SetSprite(shape == UiBlockerShape::Rectangle ? _rectangleSprite : _circleSprite);
    _disabled = false;
    _holeRect->gameObject().SetActive(true);
    _blockerRect->gameObject().SetActive(true);

    const float w = target.rect().width;
    // A circle uses the target's width on both axes: a 200 by 80 target gets a 200 by 200 blocker
    // and a hole that ends at 230 by 230.
    const float h = shape == UiBlockerShape::Rectangle ? target.rect().height : w;
    _blockerRect->SetPosition(target.position());
    _blockerRect->SetSizeDelta({w, h});
    Engine::Tweens::Move(_holeRect->transform(), target.position(), HoleSeconds)
        .SetRealTime()
        .SetLink(gameObject());
    Engine::UiTweens::SizeDelta(*_holeRect, {w + HoleMargin, h + HoleMargin}, HoleSeconds)
        .SetRealTime()
        .SetLink(gameObject());
}

void UiBlocker::Disable()
{
    _disabled = true;
    if (_holeRect != nullptr)
        _holeRect->gameObject().SetActive(false);
    if (_blockerRect != nullptr)
        _blockerRect->gameObject().SetActive(false);
}

void UiBlocker::Load(const UI::LayoutFields& f)
{
    // The one optional reference; a null left here is what Awake tests for.
    _rectTransform = f.Has("_rectTransform") ? f.Ref<Engine::RectTransform>("_rectTransform") : nullptr;
    _holeRect = f.Ref<Engine::RectTransform>("_holeRect");
    _blockerRect = f.Ref<Engine::RectTransform>("_blockerRect");
    _cirlcleBlockers = f.Objects("_cirlcleBlockers");
    _holeImage = f.Ref<Engine::Image>("_holeImage");
    _circleSprite = f.Sprite("_circleSprite");
    _rectangleSprite = f.Sprite("_rectangleSprite");
}

}  // namespace Ostrik::Tutorial
