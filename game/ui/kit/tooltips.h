#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/pointer_events.h"

namespace Engine
{
class Image;
class RectTransform;
}  // namespace Engine

namespace Ostrik
{

namespace UI
{
class LayoutFields;
}

// The base of every tooltip; told which side its target is on.
class Tooltip : public Engine::Component
{
public:
    virtual void Init(bool isLeftSide) { (void)isLeftSide; }
    void Load(const UI::LayoutFields&) {}
};

class StatsTooltip final : public Tooltip
{
public:
    // A pooled tooltip comes back with the arrow of its last use: the other arrow is hidden.
    void Init(bool isLeftSide) override;
    bool LeftArrow() const { return _leftArrow; }
    bool RightArrow() const { return _rightArrow; }

    void Load(const UI::LayoutFields& f);

private:
    bool _leftArrow = false;
    bool _rightArrow = false;
    Engine::Image* _leftArrowImage = nullptr;
    Engine::Image* _rightArrowImage = nullptr;
};

namespace UI
{

// A tap on it shows its tooltip beside it, taken from the object pool; never two at once.
class TooltipTarget final : public Engine::Component,
                            public Engine::IPointerUpHandler,
                            public Engine::IPointerClickHandler
{
public:
    void ShowTooltip(Engine::RectTransform& parent);
    // Returns the shown tooltip to the pool.
    void TryHideTooltip();
    void Init() {}
    Tooltip* Shown() const { return _tooltip.Get(); }

    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;

    void Load(const LayoutFields& f);

private:
    void ShowFromTap();

    std::shared_ptr<const Engine::Template> _tooltipTemplate;
    bool _isLeftSideTooltip = false;
    bool _isLeftSideSpawn = false;
    float _offsetX = 0.0f;
    Engine::RectTransform* _parent = nullptr;
    Engine::Ref<Tooltip> _tooltip;
};

}  // namespace UI

}  // namespace Ostrik
