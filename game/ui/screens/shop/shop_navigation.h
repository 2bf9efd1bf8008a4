#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/di/lifecycle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/rx/disposable.h"
#include "engine/tween/sequence.h"

namespace Engine
{
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Engine

namespace Ostrik
{

class Offer;
class ShopService;
namespace UI
{
class LayoutFields;
}

// One tab of the shop: the section it stands for and its title's colours.
class ShopNavigationButton final : public Engine::Component
{
public:
    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    Engine::RectTransform* ScrollTarget() const { return _scrollTarget; }

    void Click() { OnClick.Invoke(); }
    void SetSelection(bool value);
    bool Selected() const { return _selected; }

    Engine::Event<> OnClick;

    void Load(const UI::LayoutFields& f);

private:
    Engine::Text* _title = nullptr;
    Engine::Color _color;
    Engine::Color _selectedColor;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::RectTransform* _scrollTarget = nullptr;
    bool _selected = false;
};

// The tabs above the shop's page: the tab of the section in view is selected as the page scrolls, a
// tapped tab scrolls the page to its section, and an underline slides under the selected tab. The
// first tab is the special offers', gone when there are none.
class ShopNavigation final : public Engine::Component, public Engine::Injectable<ShopNavigation>
{
public:
    // The gap kept before a section scrolled to; twice it at both ends of the page.
    static constexpr float Padding = 164.0f;

    void Cosntruct(std::shared_ptr<ShopService> shopService) { _shopService = std::move(shopService); }

    void OnScrollValueChanged(Engine::Vector2 value);
    void Select(ShopNavigationButton* button, bool withScroll, bool withAnimation, bool fromButton);
    void CheckOffersCount();

    // Where along the page's scroll (0..1) a section `offset` units from the page's left starts to count
    // as in view.
    static float SelectionPoint(float offset, float pageWidth);
    // The page's anchored x that brings a section `offset` units from its left to `Padding` from the
    // view's left, or the page's right end to the view's right end when the section sits too far right.
    static float ScrollTargetX(float offset, float viewWidth, float pageWidth);
    // The tab of the section in view at scroll position `x`: the last whose selection point the scroll
    // has passed, walking in order, else the first (index 0).
    static std::size_t TabInView(const std::vector<float>& offsets, float pageWidth, float x);

    // The template's call on the scroll view's value change: its position now.
    void ScrollViewMoved();

    const std::vector<ShopNavigationButton*>& Buttons() const { return _navigationButtons; }
    bool AnimationActive() const { return _isAnimationActive; }

    void Start() override;
    void OnDestroy() override;
    void Load(const UI::LayoutFields& f);

private:
    Engine::Routine SelectFirstNextFrame();
    void ShowNewOffersLabel();
    float PageOffset(const ShopNavigationButton& button) const;
    // Either marker may sit on a tab that goes away.
    Engine::Ref<Engine::GameObject> _newOffersLabel;
    Engine::Ref<Engine::GameObject> _freeDailyLabel;
    Engine::RectTransform* _selectionUnderline = nullptr;
    std::vector<ShopNavigationButton*> _navigationButtons;
    // The offers tab as the template made it, so that only that tab is ever removed.
    ShopNavigationButton* _offersButton = nullptr;
    Engine::ScrollRect* _scrollView = nullptr;
    float _animationDuration = 0.5f;

    Engine::Sequence _underlineTween;
    std::map<std::shared_ptr<Offer>, bool> _offersViewedStates;
    bool _isAnimationActive = false;

    std::shared_ptr<ShopService> _shopService;
    Engine::Disposables _lifetime;
};

}  // namespace Ostrik
