/*
 * Turns a trophy rating and an ordered list of steps into bar positions, reward plates and cards.
 * The home button and the screen both follow the road service's reactive values, but map the
 * rating differently: the button by StepPosition within one step, the screen by RoadPosition over
 * the whole road. The screen makes a card for each step, and the card passes the step to the
 * content view for its reward kind. Layout decides where things stand, so the screen subscribes
 * and scrolls a frame late. Load supplies widgets and Construct supplies services, and both must
 * run before Start.
 */
#include "game/ui/screens/trophy_road/trophy_road.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_format.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/screen_widgets.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

using Widgets::Show;
using Widgets::Write;

namespace
{
// Under the default rounding mode halves go to the even neighbour: 12.5 gives 12 and 37.5 gives
// 38.
int Nearest(float value)
{
    return static_cast<int>(std::nearbyint(value));
}
// Copies the points in road order. A missing step list gives an empty vector, which both position
// functions turn into 0.
std::vector<int> PointsOf(const TrophiesRoad::TrophyRoadService& service)
{
    std::vector<int> points;
    if (const auto steps = service.Steps())
        for (int i = 0; i < steps->Count(); ++i)
            points.push_back((*steps)[i]->Points());
    return points;
}
}  // namespace

// Picks the first step above the rating and measures from the step before it. With points 10, 30,
// 60, a rating of 40 lies between 30 and 60 and gives 33. A rating of 30 has already moved on to
// the last step and gives 0, while 60 gives 100.
int StepPosition(const std::vector<int>& points, int rating)
{
    if (points.empty())
        return 0;
    const int n = static_cast<int>(points.size());
    // Ratings beyond the last step count as the last step. The inner max keeps the upper bound
    // from falling below 0, which std::clamp requires.
    const int r = std::clamp(rating, 0, std::max(0, points.back()));
    // Stays on the last step when no step lies above the rating, which is how a finished road
    // comes to 100.
    int k = n - 1;
    for (int i = 0; i < n; ++i)
        if (points[static_cast<std::size_t>(i)] > r)
        {
            k = i;
            break;
        }
    // The first step has no predecessor, so it is measured from 0.
    const int lower = k == 0 ? 0 : points[static_cast<std::size_t>(k - 1)];
    const int upper = points[static_cast<std::size_t>(k)];
    // A step of no width (equal points, or a single step at 0) is reached, not divided by.
    if (upper <= lower)
        return 100;
    const float fraction = static_cast<float>(r - lower) / static_cast<float>(upper - lower);
    return Nearest(fraction * 100.0f);
}

// Gives every step the same width however many points it spans, so the bar can line up with
// equally spaced cards. With points 10, 30, 60, a rating of 40 is a third of the way into the
// third share: 10000 / 3 * (2 + 1/3) gives 7778.
int RoadPosition(const std::vector<int>& points, int rating)
{
    if (points.empty())
        return 0;
    const int n = static_cast<int>(points.size());
    const int r = std::clamp(rating, 0, std::max(0, points.back()));
    // Stops at the first step at or above the rating, where StepPosition looks for one strictly
    // above. A rating of 30 on 10, 30, 60 therefore fills the second share and gives 6667 instead
    // of opening the third.
    int k = 0;
    while (k < n - 1 && points[static_cast<std::size_t>(k)] < r)
        ++k;
    // Every step with exactly this many points is reached: the bar ends the last one's share.
    while (k < n - 1 && points[static_cast<std::size_t>(k)] == r &&
           points[static_cast<std::size_t>(k + 1)] == r)
        ++k;
    const int lower = k == 0 ? 0 : points[static_cast<std::size_t>(k - 1)];
    const int upper = points[static_cast<std::size_t>(k)];
    // A step without width counts as full, which also avoids dividing by zero. With points 0 and
    // 50, a rating of 0 fills the first of two shares and gives 5000.
    const float fraction =
        upper <= lower ? 1.0f : static_cast<float>(r - lower) / static_cast<float>(upper - lower);
    return Nearest(10000.0f / static_cast<float>(n) * (fraction + static_cast<float>(k)));
}

// Characters, currencies and boxes are resolved through the helper by item id, while a card
// carries its own icon. A failed lookup leaves the switch and reaches the shared empty return, so
// callers need only one check.
std::string ItemIconAddress(const GameDataHelper& helper, const Data::Item& item)
{
    const std::string id = item.id.value_or("");
    switch (item.Type())
    {
        case Data::ItemType::Character:
            if (const Data::Hero* hero = helper.HeroDataFromItemId(id))
                if (const Data::Portrait* portrait = hero->Portrait())
                    return portrait->address.value_or("");
            break;
        case Data::ItemType::Currency:
            if (const Data::Currency* currency = helper.CurrencyFromItemId(id))
                if (const Data::Icon* icon = currency->Icon())
                    return icon->address.value_or("");
            break;
        case Data::ItemType::Card:
            if (const Data::Icon* icon = item.Icon())
                return icon->address.value_or("");
            break;
        case Data::ItemType::Box:
            if (const Data::Box* box = helper.BoxFromItemId(id))
                if (const Data::Icon* icon = box->Icon())
                    return icon->address.value_or("");
            break;
        default:
            break;
    }
    return {};
}

// --- TrophiesRoadButton ---

void TrophiesRoadButton::Construct(TrophiesRoad::TrophyRoadService& trophyRoadService,
                                   UserService& userService, GameDataHelper& gameDataHelper,
                                   MainMenuScreensService& screensService, Engine::MessageBroker& broker)
{
    // Only addresses are kept, so the services must outlive this component.
    _trophyRoadService = &trophyRoadService;
    _userService = &userService;
    _gameDataHelper = &gameDataHelper;
    _screensService = &screensService;
    _broker = &broker;
}

int TrophiesRoadButton::FindBarPosition(int rating) const
{
    return _trophyRoadService != nullptr ? StepPosition(PointsOf(*_trophyRoadService), rating) : 0;
}

// Needs Construct first: without the road service it subscribes to nothing.
void TrophiesRoadButton::Start()
{
    if (_trophyRoadService == nullptr)
        return;
    // The reward plate is refreshed by this message as well as by a rating change, since a claim
    // need not alter the rating.
    if (_broker != nullptr)
        _broker->Receive<RewardItemsMessage>()
            .Subscribe([this](const RewardItemsMessage&) { UpdateReward(); })
            .AddTo(_subscriptions);
    // The name is followed only if a user exists at this moment.
    if (_userService != nullptr && _userService->User())
        _userService->User()
            ->Name()
            .Subscribe([this](const std::string& name) { Write(_usernameText, name); })
            .AddTo(_subscriptions);
    _trophyRoadService->CurrentRating()
        .Subscribe(
            [this](int rating)
            {
                // FindBarPosition answers on a 0 to 100 scale, so _barMax has to stay 100 to match
                // it.
                if (_progressBar != nullptr)
                    _progressBar->SetValues(FindBarPosition(rating), _barMax, false);
                Write(_raitingValue, std::to_string(rating));
                UpdateReward();
            })
        .AddTo(_subscriptions);
}

// Chooses between three looks: a reward ready to claim, progress towards the next one, or nothing
// left. The first unclaimed step in road order decides, even if a later one is already unlocked.
void TrophiesRoadButton::UpdateReward()
{
    if (_trophyRoadService == nullptr)
        return;
    // Doubles as the loop's stop flag: the search ends as soon as it is set.
    std::shared_ptr<TrophiesRoad::TrophyRoadStep> next;
    if (const auto steps = _trophyRoadService->Steps())
        for (int i = 0; i < steps->Count() && !next; ++i)
            if (!(*steps)[i]->Claimed().Value())
                next = (*steps)[i];
    // False when no step is left, so the default background, the bar and the name then stay up
    // beside _comingSoon.
    const bool claimable = next && !next->Locked().Value();
    if (_background != nullptr)
        _background->SetSprite(claimable ? _claimBg : _defaultBg);
    Show(_progressBar, !claimable);
    Show(_usernameText, !claimable);
    Show(_claimText, claimable);
    Show(_rewardIcon, next != nullptr);
    Show(_comingSoon, next == nullptr);
    // Comes after the visibility changes on purpose: the plate must show the right state even when
    // there is no item to picture.
    if (!next || next->Item == nullptr || _rewardIcon == nullptr || _gameDataHelper == nullptr)
        return;
    // An empty address means no picture was found, and the icon is then left as it is.
    const std::string address = ItemIconAddress(*_gameDataHelper, *next->Item);
    if (!address.empty())
        _rewardIcon->SetImage(address);
}

void TrophiesRoadButton::OnClick()
{
    if (_screensService != nullptr)
        _screensService->ShowTrophiesRoadScreen();
}

// The keys are plain strings, so the compiler cannot catch a mismatch with the layout. Unusual
// spellings such as _raitingValue are part of the key.
void TrophiesRoadButton::Load(const LayoutFields& f)
{
    _usernameText = f.Ref<Engine::Text>("_usernameText");
    _claimText = f.Ref<Engine::Text>("_claimText");
    _raitingValue = f.Ref<Engine::Text>("_raitingValue");
    _progressBar = f.Ref<ProgressBar>("_progressBar");
    _rewardIcon = f.Ref<AsyncImage>("_rewardIcon");
    _background = f.Ref<Engine::Image>("_background");
    _defaultBg = f.Sprite("_defaultBg");
    _claimBg = f.Sprite("_claimBg");
    _button = f.Ref<OstrikButton>("_button");
    _comingSoon = f.Object("_comingSoon");
}

}  // namespace Ostrik::UI

namespace Ostrik::UI::Trophies
{

// --- RaitingBar ---

void RaitingBar::SetMaxRaitingValue(int value)
{
    // Expects a position on the bar's own scale, not a raw rating; the screen converts with
    // FindBarPosition first.
    SetFillView(_maxRaitngRect, static_cast<float>(value), false);
}

void RaitingBar::Load(const LayoutFields& f)
{
    // The base bar loads its own fields here; the line below adds only the second fill.
    LoadBar(f);
    _maxRaitngRect = f.Ref<Engine::RectTransform>("_maxRaitngRect");
}

// --- Reward views ---

void TrophyCardBoxContent::Init(const TrophiesRoad::TrophyRoadStep& step)
{
    if (_gameDataHelper == nullptr || step.Item == nullptr)
        return;
    // Title and icon change only when the id resolves to a box.
    if (const Data::Box* box = _gameDataHelper->BoxFromItemId(step.Item->id.value_or("")))
    {
        Write(_title, box->Title().value_or(""));
        if (_icon != nullptr)
            if (const Data::Icon* icon = box->Icon())
                _icon->SetImage(icon->address.value_or(""));
    }
}

void TrophyCardBoxContent::Load(const LayoutFields& f)
{
    _icon = f.Ref<AsyncImage>("_icon");
    _title = f.Ref<Engine::Text>("_title");
}

void TrophyCardCurrencyContent::Init(const TrophiesRoad::TrophyRoadStep& step)
{
    if (_gameDataHelper == nullptr || step.Item == nullptr)
        return;
    if (const Data::Currency* currency = _gameDataHelper->CurrencyFromItemId(step.Item->id.value_or("")))
    {
        // The amount belongs to the step, not to the currency, so the same currency can appear on
        // several cards with different amounts.
        Write(_quantity, std::to_string(step.Quantity));
        if (_icon != nullptr)
            if (const Data::Icon* icon = currency->Icon())
                _icon->SetImage(icon->address.value_or(""));
    }
}

void TrophyCardCurrencyContent::Load(const LayoutFields& f)
{
    _icon = f.Ref<AsyncImage>("_icon");
    _quantity = f.Ref<Engine::Text>("_quantity");
}

// The step must not be null; TrophyCard::Init checks that before calling.
void TrophyCardHeroContent::Init(const std::shared_ptr<TrophiesRoad::TrophyRoadStep>& step)
{
    // Drops the link to an earlier step, which could otherwise still change this view. Clear
    // leaves the collection usable for the subscription below.
    _subscriptions.Clear();
    if (_gameDataHelper == nullptr || step->Item == nullptr)
        return;
    if (const auto hero = _gameDataHelper->HeroFromItemId(step->Item->id.value_or("")))
    {
        Write(_name, hero->Name());
        if (_portrait != nullptr)
            if (const Data::Portrait* image = hero->Data().FullHeightImage())
                _portrait->SetImage(image->address.value_or(""));
        // The rarity's numeric value indexes the sprites in the order Load pushes them, so 1 picks
        // _rareBg. A value past the end, or a negative one turned huge by the cast, leaves the
        // background alone.
        const auto rarity = static_cast<std::size_t>(hero->Rarity().Value());
        if (_bg != nullptr && rarity < _rarityBgs.size())
            _bg->SetSprite(_rarityBgs[rarity]);
    }
    step->Claimed()
        .Subscribe(
            [this](bool claimed)
            {
                if (!claimed)
                    return;
                // Dims both lights to a tenth of full opacity. The colour is set to white
                // outright, unlike the card's images, which keep their own.
                for (Engine::Image* light : {_backlight1, _backlight2})
                    if (light != nullptr)
                        light->SetColor({1.0f, 1.0f, 1.0f, 0.1f});
            })
        .AddTo(_subscriptions);
}

void TrophyCardHeroContent::Load(const LayoutFields& f)
{
    _name = f.Ref<Engine::Text>("_name");
    _bg = f.Ref<Engine::Image>("_bg");
    _backlight1 = f.Ref<Engine::Image>("_backlight1");
    _backlight2 = f.Ref<Engine::Image>("_backlight2");
    _portrait = f.Ref<AsyncImage>("_portrait");
    // Without this a second Load would append another set of sprites behind the first.
    _rarityBgs.clear();
    // The order here must follow the rarity values, because Init uses them as indexes.
    for (const char* key : {"_commonBg", "_rareBg", "_epicBg", "_legendaryBg", "_cromaticBg"})
        _rarityBgs.push_back(f.Sprite(key));
}

// --- TrophyCard ---

void TrophyCard::Init(const std::shared_ptr<TrophiesRoad::TrophyRoadStep>& step)
{
    // Ends the subscriptions to any previous step before the new one is stored, so two steps never
    // drive the same card.
    _subscriptions.Clear();
    _step = step;
    if (!step)
        return;
    Write(_pointsField, std::to_string(step->Points()));
    // All three contents are hidden first, so a card given another step cannot show two rewards at
    // once.
    Show(_heroContent, false);
    Show(_currencyContent, false);
    Show(_boxContent, false);
    // A step without an item is treated as None and lands in the default branch, which leaves
    // every content hidden.
    switch (step->Item != nullptr ? step->Item->Type() : Data::ItemType::None)
    {
        case Data::ItemType::Character:
            Show(_heroContent, true);
            if (_heroContent != nullptr)
                _heroContent->Init(step);
            break;
        case Data::ItemType::Currency:
            Show(_currencyContent, true);
            if (_currencyContent != nullptr)
                _currencyContent->Init(*step);
            break;
        case Data::ItemType::Box:
            Show(_boxContent, true);
            if (_boxContent != nullptr)
                _boxContent->Init(*step);
            break;
        default:
            break;
    }
    // The callbacks hold the step weakly. A strong copy kept inside the step's own property could
    // make the step keep itself alive.
    const std::weak_ptr<TrophiesRoad::TrophyRoadStep> weak = step;
    step->Locked()
        .Subscribe(
            [this, weak](bool locked)
            {
                const auto s = weak.lock();
                // The claim button depends on both flags, but each callback receives only one, so
                // it reads the other from the step. The button shows only when the step is
                // unlocked and unclaimed.
                const bool claimed = s && s->Claimed().Value();
                Show(_lockedPointsBg, locked);
                Show(_claimBtn, !locked && !claimed);
                Show(_claimedImg, !locked);
                Show(_lockedImg, locked);
            })
        .AddTo(_subscriptions);
    step->Claimed()
        .Subscribe(
            [this, weak](bool claimed)
            {
                const auto s = weak.lock();
                const bool locked = s && s->Locked().Value();
                Show(_claimBtn, !claimed && !locked);
                Show(_claimedImg, claimed);
                Show(_lockedImg, !claimed);
                for (Engine::Image* image : _imagesAffectedByClaimed)
                {
                    // Changes only the alpha and keeps each image's tint. Writing 1 for an
                    // unclaimed step restores a card that was faded before.
                    Engine::Color colour = image->color();
                    colour.a = claimed ? 0.5f : 1.0f;
                    image->SetColor(colour);
                }
            })
        .AddTo(_subscriptions);
}

// Does nothing until Init has supplied a step.
void TrophyCard::Claim()
{
    if (!_step || _claimBtn == nullptr)
        return;
    // Disabled until the claim ends: a second tap meanwhile is a disabled click and sends nothing.
    _claimBtn->SetDisabled(true);
    // The button is enabled again on a value, an error or completion, so a claim that fails or
    // ends without a value does not leave it locked. Keeping the subscription in _subscriptions
    // stops these callbacks once the card is destroyed.
    _step->Claim()
        .Subscribe([this](bool) { _claimBtn->SetDisabled(false); },
                   [this](std::exception_ptr) { _claimBtn->SetDisabled(false); },
                   [this] { _claimBtn->SetDisabled(false); })
        .AddTo(_subscriptions);
}

void TrophyCard::Load(const LayoutFields& f)
{
    _pointsField = f.Ref<Engine::Text>("_pointsField");
    _lockedPointsBg = f.Object("_lockedPointsBg");
    _claimedImg = f.Object("_claimedImg");
    _lockedImg = f.Object("_lockedImg");
    _claimBtn = f.Ref<OstrikButton>("_claimBtn");
    _imagesAffectedByClaimed = f.Refs<Engine::Image>("_imagesAffectedByClaimed");
    _boxContent = f.Ref<TrophyCardBoxContent>("_boxContent");
    _currencyContent = f.Ref<TrophyCardCurrencyContent>("_currencyContent");
    _heroContent = f.Ref<TrophyCardHeroContent>("_heroContent");
}

// --- TrophiesRoadScreen ---

void TrophiesRoadScreen::Construct(TrophiesRoad::TrophyRoadService& trophyRoadService,
                                   TrophyCard::Factory& cardFactory)
{
    _trophyRoadService = &trophyRoadService;
    // Must outlive the screen, because the list view's creation callback goes through it whenever
    // a card is needed.
    _cardFactory = &cardFactory;
}

int TrophiesRoadScreen::FindBarPosition(int rating) const
{
    return _trophyRoadService != nullptr ? RoadPosition(PointsOf(*_trophyRoadService), rating) : 0;
}

// Builds the cards, sets the bar's scale, and leaves ratings and scrolling to a routine. If a
// required part is missing it returns early, and _initialized stays false, so Show does not scroll
// either.
void TrophiesRoadScreen::Init()
{
    if (_trophyRoadService == nullptr || _cardFactory == nullptr || !_cardTemplate || _stepsParent == nullptr)
        return;
    // Kept as a member because the list view is built on this collection. It is declared before
    // _cards, so it is destroyed after them.
    _steps = _trophyRoadService->Steps();
    _cards.emplace(_stepsParent->transform(), *_steps,
                   [this] { return _cardFactory->Create(*_cardTemplate, &_stepsParent->transform()); });
    // The factory makes cards without a step; this handler gives each one its own.
    _cards->OnAdd([](const std::shared_ptr<TrophiesRoad::TrophyRoadStep>& step, TrophyCard& card)
                  { card.Init(step); });
    // The maximum has to match the 0 to 10000 range of RoadPosition and is set before the first
    // rating is followed.
    if (_trophiesBar != nullptr)
        _trophiesBar->SetMaxValue(_barMax);
    // Lays the cards out now, so their sizes are known when the routine continues.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_stepsParent);
    // Everything after the routine's first wait runs on a later frame, so the content rebuild
    // below still happens before it.
    StartRoutine(FollowRatingsNextFrame());
    if (_contentRect != nullptr)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_contentRect);
}

// Waits a frame, then connects both fills and asks for the first scroll.
Engine::Routine TrophiesRoadScreen::FollowRatingsNextFrame()
{
    co_await Engine::SkipFrame();
    _trophyRoadService->CurrentRating()
        .Subscribe(
            [this](int rating)
            {
                Write(_currentRaitingField, std::to_string(rating));
                if (_trophiesBar != nullptr)
                    _trophiesBar->SetValue(FindBarPosition(rating), false);
                // Runs after the text is written, since a longer number, such as 1000 after 999,
                // can need more width.
                if (_pointsCountRect != nullptr)
                    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_pointsCountRect);
            })
        .AddTo(_subscriptions);
    _trophyRoadService->MaxRating()
        .Subscribe(
            [this](int rating)
            {
                // The best rating goes through the same mapping as the current one, so the two
                // fills can be compared directly.
                if (_trophiesBar != nullptr)
                    _trophiesBar->SetMaxRaitingValue(FindBarPosition(rating));
            })
        .AddTo(_subscriptions);
    // Scroll waits one more frame before it measures, which leaves time for the bar to take its
    // position.
    Scroll();
    // From here on each Show scrolls again; before this, the call above does the first scroll.
    _initialized = true;
}

void TrophiesRoadScreen::OnEnable()
{
    // May run before Init, so the routine touches only the points rect and checks it for null.
    StartRoutine(RebuildPointsNextFrame());
}

Engine::Routine TrophiesRoadScreen::RebuildPointsNextFrame()
{
    co_await Engine::SkipFrame();
    if (_pointsCountRect != nullptr)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_pointsCountRect);
}

void TrophiesRoadScreen::Show(float appearStartAlpha, float fadeDuration)
{
    // The base class shows the screen first, because the scroll measures rects that should be in
    // their shown state.
    UIScreen::Show(appearStartAlpha, fadeDuration);
    if (_initialized)
        Scroll();
}

void TrophiesRoadScreen::Scroll()
{
    StartRoutine(ScrollNextFrame());
}

// The current rating's marker at the view's origin, unless the road's ends stop it.
Engine::Routine TrophiesRoadScreen::ScrollNextFrame()
{
    co_await Engine::SkipFrame();
    if (_scrollRect == nullptr || _pointLabel == nullptr)
        co_return;
    Engine::RectTransform* content = _scrollRect->content();
    if (content == nullptr)
        co_return;
    // Converts the label's world position into the scroll view's local space, giving its distance
    // from the view's origin.
    const float marker =
        _scrollRect->transform().InverseTransformPoint(_pointLabel->transform().position()).x;
    // Moves the content back by that distance: at -200 with the marker at 350, the target is -550
    // and the marker lands on 0.
    float x = content->anchoredPosition().x - marker;
    const float view = Engine::EnsureRect(_scrollRect->gameObject()).rect().width;
    const float padding =
        _contentLayoutGroup != nullptr ? static_cast<float>(_contentLayoutGroup->padding().right) : 0.0f;
    // The furthest left the content may go. A view of 1000, content of 3000 and padding of 50 give
    // -1950, so a target of -2500 stops there. For content narrower than the view, min holds the
    // limit at 0, which pins the content and keeps the clamp bounds in order.
    const float low = std::min(0.0f, view - content->rect().width + padding);
    x = std::clamp(x, low, 0.0f);
    // Only the horizontal position is changed.
    content->SetAnchoredPosition({x, content->anchoredPosition().y});
}

void TrophiesRoadScreen::Load(const LayoutFields& f)
{
    // Loads the base screen's own fields; the rest belong to this class.
    LoadScreen(f);
    _stepsParent = f.Ref<Engine::RectTransform>("_stepsParent");
    // Init does not build the road without this template.
    _cardTemplate = f.Template("_cardTemplate");
    _currentRaitingField = f.Ref<Engine::Text>("_currentRaitingField");
    _trophiesBar = f.Ref<RaitingBar>("_trophiesBar");
    _contentRect = f.Ref<Engine::RectTransform>("_contentRect");
    _pointsCountRect = f.Ref<Engine::RectTransform>("_pointsCountRect");
    _pointLabel = f.Ref<Engine::RectTransform>("_pointLabel");
    _scrollRect = f.Ref<Engine::ScrollRect>("_scrollRect");
    _contentLayoutGroup = f.Ref<Engine::HorizontalLayoutGroup>("_contentLayoutGroup");
}

}  // namespace Ostrik::UI::Trophies

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::TrophiesRoadButton>;
// Only classes deriving from Injectable are listed. TrophyCard is a plain component made by its
// factory, and RaitingBar has nothing injected.
template class Engine::Injectable<Ostrik::UI::Trophies::TrophyCardBoxContent>;
template class Engine::Injectable<Ostrik::UI::Trophies::TrophyCardCurrencyContent>;
template class Engine::Injectable<Ostrik::UI::Trophies::TrophyCardHeroContent>;
template class Engine::Injectable<Ostrik::UI::Trophies::TrophiesRoadScreen>;
