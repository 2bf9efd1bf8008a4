/*
 * Shows tooltips from the object pool beside the element that was tapped, and sets their arrows. A
 * tap goes through ShowFromTap, which spawns and places the tooltip and then tells it which side
 * its target is on. The target keeps a Ref to the shown tooltip, which is how the next tap finds
 * the old one and returns it first.
 */
#include "game/ui/kit/tooltips.h"

#include "engine/io/object_pool.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_layout.h"

namespace Ostrik
{

// Sets both flags from one side, so exactly one arrow is on afterwards; the flags read by Load are
// independent of each other.
void StatsTooltip::Init(bool isLeftSide)
{
    _leftArrow = isLeftSide;
    _rightArrow = !isLeftSide;
    if (_leftArrowImage != nullptr)
        _leftArrowImage->gameObject().SetActive(_leftArrow);
    if (_rightArrowImage != nullptr)
        _rightArrowImage->gameObject().SetActive(_rightArrow);
}

void StatsTooltip::Load(const UI::LayoutFields& f)
{
    _leftArrow = f.Bool("_leftArrow", _leftArrow);
    _rightArrow = f.Bool("_rightArrow", _rightArrow);
    _leftArrowImage = f.Ref<Engine::Image>("_leftArrowImage");
    _rightArrowImage = f.Ref<Engine::Image>("_rightArrowImage");
    // The editor shows each arrow exactly when its flag is set.
    if (_leftArrowImage != nullptr)
        _leftArrowImage->gameObject().SetActive(_leftArrow);
    if (_rightArrowImage != nullptr)
        _rightArrowImage->gameObject().SetActive(_rightArrow);
}

namespace UI
{

void TooltipTarget::TryHideTooltip()
{
    if (Tooltip* shown = _tooltip.Get())
        Engine::ObjectPool::Despawn(shown);
    _tooltip.Reset();
}

void TooltipTarget::ShowTooltip(Engine::RectTransform& parent)
{
    // Done before the template check, so the old tooltip goes away even if no new one can be
    // shown.
    TryHideTooltip();
    if (!_tooltipTemplate)
        return;
    Tooltip* tooltip = Engine::ObjectPool::Spawn<Tooltip>(*_tooltipTemplate, parent.transform());
    if (tooltip == nullptr)
        return;
    _tooltip = tooltip;
    Engine::RectTransform& rect = Engine::EnsureRect(tooltip->gameObject());
    const float width = rect.sizeDelta().x;
    Engine::Vector2 position = rect.anchoredPosition();
    // The two sides mirror each other: with a width of 300 and an offset of 20 the tooltip moves
    // by -280 or +280, so a larger offset brings it closer to the target.
    position.x += _isLeftSideSpawn ? _offsetX - width : width - _offsetX;
    rect.SetAnchoredPosition(position);
    // Moved to the other parent only after it is placed, since the position is relative to the
    // tapped element; passing true keeps it at the same spot on screen.
    if (_parent != nullptr)
        tooltip->transform().SetParent(&_parent->transform(), true);
}

void TooltipTarget::ShowFromTap()
{
    ShowTooltip(Engine::EnsureRect(gameObject()));
    // Empty if there is no template or the spawn failed. The arrow's side is a separate setting
    // from the side the tooltip is placed on.
    if (Tooltip* tooltip = _tooltip.Get())
        tooltip->Init(_isLeftSideTooltip);
}

// One tap can bring both a pointer-up and a click; the second call replaces the tooltip of the
// first, because ShowTooltip hides the old one before it spawns.
void TooltipTarget::OnPointerUp(const Engine::PointerEventData&)
{
    ShowFromTap();
}

void TooltipTarget::OnPointerClick(const Engine::PointerEventData&)
{
    ShowFromTap();
}

void TooltipTarget::Load(const LayoutFields& f)
{
    _tooltipTemplate = f.Template("_tooltip");
    _isLeftSideTooltip = f.Bool("_isLeftSideTooltip", _isLeftSideTooltip);
    _isLeftSideSpawn = f.Bool("_isLeftSideSpawn", _isLeftSideSpawn);
    _offsetX = f.Float("_offsetX", _offsetX);
    _parent = f.Ref<Engine::RectTransform>("_parent");
}

}  // namespace UI

}  // namespace Ostrik
