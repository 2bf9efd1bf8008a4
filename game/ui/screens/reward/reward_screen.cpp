/*
 * Plays back a list of granted items one page at a time and ends with a summary page.
 * RewardScreen::ShowRewards drops items without a document, builds the pages up front as a stack
 * and calls Next once the first page is ready. Next hides the current page, pops another and shows
 * it when its delay has passed and its task is done; with the stack empty it closes the screen. A
 * RewardPage is filled by Init, animated in by Show and destroyed by Hide. _closed and
 * _transitionPending gate Next, and _run marks callbacks of an earlier ShowRewards as stale.
 */
#include "game/ui/screens/reward/reward_screen.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/registry/game_data.h"
#include "game/ui/screens/reward/reward_contents.h"
#include "game/ui/screens/reward/reward_items.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

namespace
{

// Boxes get a page of their own but count as no reward: they are left out of the summary, of the
// "left" numbers and of _rewardsCount.
bool IsBox(const API::ItemInfoDto& item)
{
    return item.type == Data::ItemType::Box;
}

// A currency type without a case gives an empty title, not an error.
const char* CurrencyTitle(Data::CurrencyType type)
{
    switch (type)
    {
        case Data::CurrencyType::Soft:
            return "Coins";
        case Data::CurrencyType::Hard:
            return "Bucks";
        case Data::CurrencyType::Energy:
            return "Energy";
        case Data::CurrencyType::CommonCards:
            return "Cards";
        default:
            return "";
    }
}

}  // namespace

// Only addresses are kept, so both services must outlive the page. The single-item Init needs
// _items and shows no content without it.
void RewardPage::Construct(IUiRewardItems& items, IUiSound& audioService)
{
    _items = &items;
    _audioService = &audioService;
}

// Returns nothing when the item can be shown, otherwise a text for the log. The lookups match
// those in the single-item Init, so an item that passes here finds its document there too; a new
// item type has to be added to both switches.
std::optional<std::string> RewardPage::Problem(const API::ItemInfoDto& itemInfo, const IUiRewardItems& items)
{
    const std::string id = itemInfo.itemId.value_or("");
    bool found = false;
    switch (itemInfo.type)
    {
        case Data::ItemType::Character:
            found = items.HeroDataFromItemId(id) != nullptr;
            break;
        case Data::ItemType::Currency:
            found = items.CurrencyFromItemId(id) != nullptr;
            break;
        case Data::ItemType::Card:
            found = items.HeroDataFromCardItemId(id) != nullptr;
            break;
        case Data::ItemType::Box:
            found = items.BoxFromItemId(id) != nullptr;
            break;
        // An unknown type returns at once, which keeps its message apart from the one for a known
        // type whose document is absent.
        default:
            return "the reward item '" + id + "' is of the unknown type " +
                   std::to_string(static_cast<int>(itemInfo.type));
    }
    if (found)
        return std::nullopt;
    return "no document carries the reward item '" + id + "' of type " +
           std::to_string(static_cast<int>(itemInfo.type));
}

// Puts the page in its starting state: no content active and fully transparent, so that Show can
// fade it in. Both Init overloads call it before activating a block, or the chosen block would be
// switched off again.
void RewardPage::HideContents()
{
    // The element type is spelled out because the five pointers have different types and convert
    // to Component only when told to.
    for (Engine::Component* content : std::initializer_list<Engine::Component*>{
             _heroRewardContent, _currencyRewardContent, _cardsRewardContent, _boxRewardContent,
             _summaryRewardContent})
        if (content != nullptr)
            content->gameObject().SetActive(false);
    if (_canvasGroup != nullptr)
        _canvasGroup->SetAlpha(0.0f);
}

// Remembers the block as well as activating it, since Show later starts the entry animation of
// _content. Null is accepted and leaves the page without a block.
void RewardPage::Use(RewardContent* content)
{
    _content = content;
    if (content != nullptr)
        content->gameObject().SetActive(true);
}

// Fills the page as the closing summary. The returned task is that of the summary cards, or an
// already finished one when the layout has no summary block.
UiTask RewardPage::Init(const std::vector<API::ItemInfoDto>& items)
{
    _openSound = SoundId::Menu_items_recieved;
    HideContents();
    Use(_summaryRewardContent);
    if (_titleText != nullptr)
        _titleText->SetText("Received:");
    if (_bottomRightText != nullptr)
        _bottomRightText->SetText("Tap to close");
    if (_summaryRewardContent == nullptr)
        return UiTask::Done();
    std::vector<API::ItemInfoDto> shown;
    for (const auto& item : items)
        if (!IsBox(item))
            shown.push_back(item);
    return _summaryRewardContent->Init(shown);
}

// Fills the page for one item. left is the number of rewards still to come, and -1 means no count
// is shown: 2 gives "2 left", -1 gives an empty text. The returned task finishes when the chosen
// block is ready; currency amounts have nothing to wait for.
UiTask RewardPage::Init(const API::ItemInfoDto& itemInfo, int left)
{
    if (!IsBox(itemInfo) && _bottomRightText != nullptr)
        _bottomRightText->SetText(left == -1 ? std::string() : std::to_string(left) + " left");
    // The hero block has a name text of its own, so the page title is hidden for heroes.
    if (_title != nullptr)
        _title->SetActive(itemInfo.type != Data::ItemType::Character);
    HideContents();
    const std::string id = itemInfo.itemId.value_or("");
    UiTask ready = UiTask::Done();
    if (_items == nullptr)
        return ready;
    const auto setTitle = [this](const std::string& text)
    {
        if (_titleText != nullptr)
            _titleText->SetText(text);
    };
    switch (itemInfo.type)
    {
        case Data::ItemType::Character:
            _openSound = SoundId::Menu_chest_skip;
            if (const Data::Hero* heroData = _items->HeroDataFromItemId(id); heroData && _heroRewardContent)
            {
                // The hero block is activated before it is filled; the other blocks are filled
                // while inactive and activated by the Use call after the switch.
                Use(_heroRewardContent);
                ready = _heroRewardContent->Init(*heroData);
            }
            break;
        case Data::ItemType::Currency:
            _openSound = SoundId::Menu_chest_skip;
            if (const Data::Currency* currency = _items->CurrencyFromItemId(id))
            {
                setTitle(CurrencyTitle(currency->currencyType));
                // Common cards are stored as a currency but shown with the cards block, using its
                // overload that takes no hero.
                if (currency->currencyType == Data::CurrencyType::CommonCards)
                {
                    _content = _cardsRewardContent;
                    if (_cardsRewardContent != nullptr)
                        ready = _cardsRewardContent->Init(itemInfo.quantity);
                }
                else
                {
                    _content = _currencyRewardContent;
                    if (_currencyRewardContent != nullptr)
                        _currencyRewardContent->Init(currency->currencyType, itemInfo.quantity);
                }
            }
            break;
        case Data::ItemType::Card:
            _openSound = SoundId::Menu_chest_skip;
            _content = _cardsRewardContent;
            if (const Data::Hero* heroData = _items->HeroDataFromCardItemId(id))
            {
                setTitle(heroData->name.value_or(""));
                if (_cardsRewardContent != nullptr)
                    ready = _cardsRewardContent->Init(*heroData, itemInfo.quantity);
            }
            break;
        case Data::ItemType::Box:
            _openSound = SoundId::Menu_chest;
            _content = _boxRewardContent;
            if (const Data::Box* box = _items->BoxFromItemId(id))
            {
                setTitle(box->Title().value_or(""));
                if (_bottomRightText != nullptr)
                    _bottomRightText->SetText("");
                if (_boxRewardContent != nullptr)
                    ready = _boxRewardContent->Init(*box);
            }
            break;
        default:
            break;
    }
    Use(_content);
    return ready;
}

// Needs a preceding Init, which picks the sound and the block and sets the alpha to 0. The two
// title bars slide in from opposite sides, and the corner text is fully visible at 1.0, after a
// delay of 0.6 and a fade of 0.4.
RewardPage& RewardPage::Show()
{
    if (_audioService != nullptr)
        _audioService->Play(_openSound);
    if (_canvasGroup != nullptr)
        Engine::UiTweens::Fade(*_canvasGroup, 1.0f, ShowAnimationDuration).SetLink(gameObject());
    if (_bottomRightText != nullptr)
        Engine::UiTweens::Fade(*_bottomRightText, 1.0f, 0.4f).From(0.0f).SetDelay(0.6f).SetLink(gameObject());
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    if (_bottomTitleBg != nullptr)
        sequence.Join(Engine::UiTweens::AnchorPosX(*_bottomTitleBg, -37.0f, ShowAnimationDuration)
                          .From(-1000.0f)
                          .SetEase(Engine::Ease::OutBack));
    if (_upperTitleBg != nullptr)
        sequence.Join(Engine::UiTweens::AnchorPosX(*_upperTitleBg, 0.0f, ShowAnimationDuration)
                          .From(1000.0f)
                          .SetEase(Engine::Ease::OutBack));
    if (_titleText != nullptr)
        sequence.Insert(TitleTextAnimationDelay, Engine::UiTweens::Fade(*_titleText, 1.0f, 0.1f).From(0.0f));
    if (_titleTransform != nullptr)
        sequence.Insert(TitleTextAnimationDelay,
                        Engine::Tweens::Scale(_titleTransform->transform(), 1.0f, 0.1f)
                            .From(Engine::Vector3(1.1f, 1.1f, 1.1f)));
    sequence.SetLink(gameObject());
    if (_content != nullptr)
        _content->Show();
    return *this;
}

// Ends the page's life: the callback destroys the page's game object once the joined animations
// have run. Callers must drop their reference and not show the page again.
void RewardPage::Hide()
{
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    if (_canvasGroup != nullptr)
        sequence.Join(Engine::UiTweens::Fade(*_canvasGroup, 0.0f, HideAnimationDuration));
    if (_contentWrapper != nullptr)
        sequence.Join(Engine::Tweens::Scale(_contentWrapper->transform(), HideScale, HideAnimationDuration)
                          .SetEase(Engine::Ease::InBack));
    if (_bottomTextWrapper != nullptr)
        sequence.Join(Engine::Tweens::Scale(_bottomTextWrapper->transform(), 1.25f, HideAnimationDuration));
    // The callback is appended, not joined, so it comes after the fade and scaling; it is also
    // reached when the layout has none of the three animated parts.
    sequence.AppendInterval(0.0f);
    Engine::GameObject* page = &gameObject();
    sequence.AppendCallback([page] { Engine::Destroy(page); }).SetLink(gameObject());
}

void RewardPage::Load(const LayoutFields& f)
{
    _canvasGroup = f.Ref<Engine::CanvasGroup>("_canvasGroup");
    _contentWrapper = f.Ref<Engine::RectTransform>("_contentWrapper");
    _bottomTextWrapper = f.Ref<Engine::RectTransform>("_bottomTextWrapper");
    _title = f.Object("_title");
    _titleText = f.Ref<Engine::Text>("_titleText");
    _titleTransform = f.Ref<Engine::RectTransform>("_titleTransform");
    _upperTitleBg = f.Ref<Engine::RectTransform>("_upperTitleBg");
    _bottomTitleBg = f.Ref<Engine::RectTransform>("_bottomTitleBg");
    _bottomRightText = f.Ref<Engine::Text>("_bottomRightText");
    _heroRewardContent = f.Ref<HeroRewardContent>("_heroRewardContent");
    _currencyRewardContent = f.Ref<CurrencyRewardContent>("_currencyRewardContent");
    _cardsRewardContent = f.Ref<CardsRewardContent>("_cardsRewardContent");
    _boxRewardContent = f.Ref<BoxRewardContent>("_boxRewardContent");
    _summaryRewardContent = f.Ref<SummaryRewardContent>("_summaryRewardContent");
}

void RewardScreen::Construct(RewardPage::Factory& rewardPageFactory, IUiRewardItems& items,
                             MainMenuScreensService* screensService)
{
    _rewardPageFactory = &rewardPageFactory;
    _items = &items;
    _screensService = screensService;
}

// Drops the wait on the first page, so its callback does not start a destroyed screen.
void RewardScreen::OnDestroy()
{
    _subscriptions.Dispose();
}

// May be called again on a screen that is still showing rewards: the new run number disables
// pending callbacks, and the old pages are destroyed before new ones are made. _transitionPending
// starts out true, so taps do nothing until the first page is ready.
void RewardScreen::ShowRewards(const std::vector<API::ItemInfoDto>& items, bool fromGameScene)
{
    const std::uint64_t run = ++_run;
    DiscardPages();
    _fromGameScene = fromGameScene;
    _closed = false;
    _transitionPending = true;
    if (_middleButton != nullptr)
        _middleButton->SetActive(true);

    std::vector<API::ItemInfoDto> shown;
    for (const auto& item : items)
    {
        const auto problem = _items != nullptr
                                 ? RewardPage::Problem(item, *_items)
                                 : std::optional<std::string>("the reward screen has no game data");
        if (problem)
            Engine::Debug::LogError("The reward screen leaves out an item: " + *problem + ".");
        else
            shown.push_back(item);
    }
    if (shown.empty() || _rewardPageFactory == nullptr || _pageTemplate == nullptr)
    {
        // Nothing to tap through: the screen must not stay up without a way on.
        Close();
        return;
    }
    const Engine::Ref<Engine::Component> self(this);
    // The reference is tested before _run is read, as _run belongs to the screen. The flag must be
    // cleared before Next, which returns at once while it is set.
    const auto start = [this, self, run]
    {
        if (self.Get() == nullptr || run != _run)
            return;
        _transitionPending = false;
        Next();
    };
    // Success and failure both lead to start, so a first page whose loading fails does not leave
    // the screen stuck.
    PreparePages(shown)
        .AsObservable()
        .Subscribe([start](const Engine::Unit&) { start(); }, [start](std::exception_ptr) { start(); })
        .AddTo(_subscriptions);
}

// Builds the stack in reverse, because Next takes pages from the back: for items A, B, C it holds
// summary, C, B, A. Only the first page's task is returned; the others load meanwhile and are
// awaited when their turn comes. The list must not be empty, which ShowRewards ensures.
UiTask RewardScreen::PreparePages(const std::vector<API::ItemInfoDto>& items)
{
    RewardPage* summary = CreatePage();
    _rewardPages.push_back({summary, summary->Init(items)});
    _rewardsCount = 0;
    for (const auto& item : items)
        if (!IsBox(item))
            ++_rewardsCount;
    int left = 0;
    // Counts down to 1 and leaves item 0 for after the loop, so the unsigned index never wraps.
    // With A, B, C and no boxes, C gets 0 left, B gets 1 and A gets 2.
    for (std::size_t index = items.size() - 1; index >= 1; --index)
    {
        RewardPage* page = CreatePage();
        _rewardPages.push_back({page, page->Init(items[index], left)});
        if (!IsBox(items[index]))
            ++left;
    }
    RewardPage* first = CreatePage();
    // A lone reward passes -1, so it does not read "0 left".
    UiTask ready = first->Init(items[0], _rewardsCount == 1 ? -1 : left);
    _rewardPages.push_back({first, ready});
    return ready;
}

RewardPage* RewardScreen::CreatePage()
{
    RewardPage* page = _rewardPageFactory->Create(*_pageTemplate, _pagesParent);
    page->transform().SetLocalPosition(Engine::Vector3());
    page->transform().SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    // Zero offsets put the page's edges on its anchors, whatever the template had.
    if (auto* rect = page->GetComponent<Engine::RectTransform>())
    {
        rect->SetOffsetMin(Engine::Vector2());
        rect->SetOffsetMax(Engine::Vector2());
    }
    return page;
}

// Destroys the waiting pages and the current one at once, without the hide animation. A page
// already hiding is no longer referenced here and removes itself.
void RewardScreen::DiscardPages()
{
    for (const Prepared& prepared : _rewardPages)
        if (RewardPage* page = prepared.page.Get())
            Engine::Destroy(&page->gameObject());
    _rewardPages.clear();
    if (RewardPage* current = _currentPage.Get())
        Engine::Destroy(&current->gameObject());
    _currentPage = nullptr;
}

void RewardScreen::Next()
{
    if (_closed || _transitionPending)
        return;
    if (RewardPage* current = _currentPage.Get())
        current->Hide();
    _currentPage = nullptr;
    if (_rewardPages.empty())
    {
        Close();
        return;
    }
    Prepared next = _rewardPages.back();
    _rewardPages.pop_back();
    // An empty stack after the pop means the summary is next. With many rewards the middle button
    // is switched off for it; ShowRewards switches it on again.
    if (_rewardPages.empty() && _rewardsCount > MaxRewardsWithMiddleButton && _middleButton != nullptr)
        _middleButton->SetActive(false);
    _currentPage = next.page;
    _currentReady = next.ready;
    _transitionPending = true;
    // If the routine cannot be started, the page is shown immediately, so the screen does not stay
    // locked.
    if (!StartRoutine(ShowWhenReady(_run)))
    {
        _transitionPending = false;
        if (RewardPage* page = _currentPage.Get())
            page->Show();
    }
}

Engine::Routine RewardScreen::ShowWhenReady(std::uint64_t run)
{
    co_await Engine::Wait(PageDelay);
    co_await Engine::WaitUntil([this] { return _currentReady.IsDone(); });
    // A newer ShowRewards may have taken over during the waits. The flag then belongs to that run
    // and is left alone.
    if (run != _run)
        co_return;
    _transitionPending = false;
    if (RewardPage* page = _currentPage.Get())
        page->Show();
}

// Setting _closed makes further taps do nothing until ShowRewards reopens the screen. Outside the
// game scene the menu goes back one screen; otherwise, or without a screens service, this screen
// hides itself.
void RewardScreen::Close()
{
    _closed = true;
    _transitionPending = false;
    if (!_fromGameScene && _screensService != nullptr)
        _screensService->Back();
    else
        Hide(0.2f);
}

void RewardScreen::Load(const LayoutFields& f)
{
    LoadScreen(f);
    _pageTemplate = f.Template("_pageTemplate");
    Engine::GameObject* parent = f.Object("_pagesParent");
    _pagesParent = parent != nullptr ? &parent->transform() : nullptr;
    _middleButton = f.Object("_middleButton");
}

}  // namespace Ostrik::UI

// Injected wherever their vtables are emitted.
template class Engine::Injectable<Ostrik::UI::RewardPage>;
template class Engine::Injectable<Ostrik::UI::RewardScreen>;
