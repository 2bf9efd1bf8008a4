/*
 * Keeps the shop's tab row and its scrolling page in step. Taps and scroll movements both end in
 * Select, which recolours the tabs, moves the underline and, for a tap, scrolls the page. While a
 * tapped tab's scroll runs, _isAnimationActive makes the scroll handler ignore movement, and the
 * underline's sequence clears it at the end. Start also subscribes the new-offer and free-lot
 * markers and removes the offers tab when no offers are left. Load has to run before Start, which
 * walks the tabs it bound.
 */
#include "game/ui/screens/shop/shop_navigation.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/meta/shop_item.h"
#include "game/core/meta/shop_service.h"
#include "game/core/shared/ui_extensions.h"
#include "game/ui/ui_layout.h"

namespace Ostrik
{

void ShopNavigationButton::SetSelection(bool value)
{
    _selected = value;
    if (_title != nullptr)
        _title->SetColor(value ? _selectedColor : _color);
}

void ShopNavigationButton::Load(const UI::LayoutFields& f)
{
    _title = f.Ref<Engine::Text>("_title");
    _color = f.ColorOf("_color", _color);
    _selectedColor = f.ColorOf("_selectedColor", _selectedColor);
    _rectTransform = f.Ref<Engine::RectTransform>("_rectTransform");
    _scrollTarget = f.Ref<Engine::RectTransform>("_scrollTarget");
}

// Requires a page wider than 2 * Padding, which TabInView checks first. On a page 2328 wide, a
// section at 1164 gives (1164 - 164) / (2328 - 328) = 0.5.
float ShopNavigation::SelectionPoint(float offset, float pageWidth)
{
    return (offset - Padding) / (pageWidth - 2.0f * Padding);
}

float ShopNavigation::ScrollTargetX(float offset, float viewWidth, float pageWidth)
{
    // The paddings cancel out in the second term, leaving viewWidth - pageWidth, the page's right
    // end. With a view of 1000 and a page of 2328, offset 1164 gives max(-1000, -1328) = -1000,
    // while offset 1764 gives max(-1600, -1328) = -1328.
    return std::max(Padding - offset, (viewWidth - 2.0f * Padding) - (pageWidth - 2.0f * Padding));
}

std::size_t ShopNavigation::TabInView(const std::vector<float>& offsets, float pageWidth, float x)
{
    // A page no wider than its two gaps does not scroll: the first section is the one in view.
    if (pageWidth <= 2.0f * Padding)
        return 0;
    std::size_t candidate = 0;
    for (std::size_t i = 0; i < offsets.size(); ++i)
    {
        // Stops at the first section not yet passed, so the offsets must rise from left to right.
        // With points 0, 0.5 and 0.8, x = 0.6 gives index 1; at x = 0 not even the first is
        // passed, and the initial 0 stands.
        if (!(SelectionPoint(offsets[i], pageWidth) < x))
            break;
        candidate = i;
    }
    return candidate;
}

void ShopNavigation::Start()
{
    // Runs before the click handlers are attached, so a removed offers tab is not wired up.
    CheckOffersCount();
    if (_shopService != nullptr)
    {
        for (const auto& offer : _shopService->Offers())
            offer->IsNew()
                .Subscribe(
                    [this, offer](bool isNew)
                    {
                        _offersViewedStates[offer] = isNew;
                        ShowNewOffersLabel();
                    })
                .AddTo(_lifetime);
        // The marker follows the first free lot; a shop without one shows no marker.
        if (Engine::GameObject* label = _freeDailyLabel.Get())
            label->SetActive(false);
        for (const auto& lot : _shopService->Lots())
            if (lot->Data().isFree)
            {
                lot->Received()
                    .Subscribe(
                        [this](bool received)
                        {
                            if (Engine::GameObject* label = _freeDailyLabel.Get())
                                label->SetActive(!received);
                        })
                    .AddTo(_lifetime);
                break;
            }
        // The shared pointer is captured by the disposable, so the shop still exists when the
        // handler is taken off. The handler uses this and must not outlast the component.
        std::shared_ptr<ShopService> shop = _shopService;
        const Engine::EventConnection connection = shop->OnOfferRemoved.Add([this] { CheckOffersCount(); });
        Engine::Disposable([shop, connection] { shop->OnOfferRemoved.Remove(connection); }).AddTo(_lifetime);
    }
    for (ShopNavigationButton* button : _navigationButtons)
        button->OnClick.Add([this, button] { Select(button, true, true, true); });
    StartRoutine(SelectFirstNextFrame());
}

Engine::Routine ShopNavigation::SelectFirstNextFrame()
{
    // Select reads the tabs' widths and positions, so it waits a frame after Start. The first tab
    // is looked up after the wait, in case the offers tab was removed meanwhile.
    co_await Engine::SkipFrame();
    if (!_navigationButtons.empty())
        Select(_navigationButtons.front(), false, false, false);
}

void ShopNavigation::ShowNewOffersLabel()
{
    // Null once the tab carrying the marker has been destroyed.
    Engine::GameObject* label = _newOffersLabel.Get();
    if (label == nullptr)
        return;
    const bool anyNew = std::any_of(_offersViewedStates.begin(), _offersViewedStates.end(),
                                    [](const auto& entry) { return entry.second; });
    label->SetActive(anyNew);
}

void ShopNavigation::CheckOffersCount()
{
    if (_shopService == nullptr || !_shopService->Offers().empty() || _offersButton == nullptr)
        return;
    // Removed by identity and once: the tab now first is the daily one, and it stays.
    ShopNavigationButton* offers = std::exchange(_offersButton, nullptr);
    // Leaves the list before it is destroyed, because Select and the scroll handler walk these
    // plain pointers.
    std::erase(_navigationButtons, offers);
    // Out of the row at once, not only when the object goes at the end of the frame.
    offers->gameObject().SetActive(false);
    Engine::Destroy(&offers->gameObject());
}

// Horizontal distance of the tab's section within the page's content, or 0 when either end of the
// measurement is missing.
float ShopNavigation::PageOffset(const ShopNavigationButton& button) const
{
    if (button.ScrollTarget() == nullptr || _scrollView == nullptr)
        return 0.0f;
    return UiExtensions::GetRelativePostion(*button.ScrollTarget(), _scrollView->content()).x;
}

void ShopNavigation::ScrollViewMoved()
{
    if (_scrollView != nullptr)
        OnScrollValueChanged(_scrollView->normalizedPosition());
}

void ShopNavigation::OnScrollValueChanged(Engine::Vector2 value)
{
    // During a tapped tab's scroll the page passes other sections; without this check each of them
    // would take the selection in turn.
    if (_isAnimationActive || _navigationButtons.empty() || _scrollView == nullptr ||
        _scrollView->content() == nullptr)
        return;
    std::vector<float> offsets;
    offsets.reserve(_navigationButtons.size());
    // Measured afresh in tab order, so the index TabInView returns fits _navigationButtons.
    for (const ShopNavigationButton* button : _navigationButtons)
        offsets.push_back(PageOffset(*button));
    const float pageWidth = _scrollView->content()->rect().width;
    Select(_navigationButtons[TabInView(offsets, pageWidth, value.x)], false, true, false);
}

void ShopNavigation::Select(ShopNavigationButton* button, bool withScroll, bool withAnimation,
                            bool fromButton)
{
    for (ShopNavigationButton* tab : _navigationButtons)
    {
        if (tab != button)
        {
            tab->SetSelection(false);
            continue;
        }
        if (fromButton)
            _isAnimationActive = true;
        tab->SetSelection(true);
        const float duration = withAnimation ? _animationDuration : 0.0f;
        // The earlier sequence may still hold the callback that clears _isAnimationActive. Left
        // running, it could clear the flag in the middle of the new scroll.
        _underlineTween.Kill(false);
        Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
        if (_selectionUnderline != nullptr && tab->RectTransform() != nullptr)
        {
            Engine::RectTransform& underline = *_selectionUnderline;
            const Engine::Vector3 at = underline.transform().localPosition();
            // The tab's local x is used directly as the underline's, so the two need the same
            // parent space. A tab at 200 puts the underline at 205.
            const float tabX = tab->RectTransform()->transform().localPosition().x;
            sequence
                .Append(Engine::UiTweens::SizeDelta(
                    underline, {tab->RectTransform()->rect().width, underline.sizeDelta().y}, duration))
                .Join(Engine::Tweens::MoveLocal(underline.transform(), {tabX + 5.0f, at.y, 0.0f}, duration));
        }
        else
        {
            // With nothing to move, an equal pause keeps the flag's timing the same.
            sequence.AppendInterval(duration);
        }
        // The flag outlasts the page's scroll by this pause: with the default duration of 0.5,
        // scroll input is ignored for 1.0 in total. The callback uses this, hence the link to the
        // game object.
        _underlineTween = sequence.AppendInterval(0.5f)
                              .AppendCallback([this] { _isAnimationActive = false; })
                              .SetLink(gameObject());
        if (withScroll && _scrollView != nullptr && _scrollView->content() != nullptr)
        {
            Engine::RectTransform& page = *_scrollView->content();
            const float target =
                ScrollTargetX(PageOffset(*tab), Engine::EnsureRect(_scrollView->gameObject()).rect().width,
                              page.rect().width);
            Engine::UiTweens::AnchorPosX(page, target, _animationDuration);
        }
    }
}

void ShopNavigation::OnDestroy()
{
    // Stops the pending callback and then the subscriptions, all of which refer to this component.
    _underlineTween.Kill(false);
    _lifetime.Dispose();
}

void ShopNavigation::Load(const UI::LayoutFields& f)
{
    _newOffersLabel = Engine::Ref<Engine::GameObject>(f.Object("_newOffersLabel"));
    _freeDailyLabel = Engine::Ref<Engine::GameObject>(f.Object("_freeDailyLabel"));
    _selectionUnderline = f.Ref<Engine::RectTransform>("_selectionUnderline");
    _navigationButtons = f.Refs<ShopNavigationButton>("_navigationButtons");
    // Taken while the row is still complete, so the first tab is the offers one.
    _offersButton = _navigationButtons.empty() ? nullptr : _navigationButtons.front();
    _scrollView = f.Ref<Engine::ScrollRect>("_scrollView");
    _animationDuration = f.Float("_animationDuration", _animationDuration);
}

}  // namespace Ostrik

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::ShopNavigation>;
