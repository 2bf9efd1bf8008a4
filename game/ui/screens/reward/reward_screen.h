#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "game/core/api/records.h"
#include "game/data/id_enums.h"
#include "game/ui/kit/ui_task.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/ui_screen.h"

namespace Engine
{
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Ostrik::UI
{

class BoxRewardContent;
class CardsRewardContent;
class CurrencyRewardContent;
class HeroRewardContent;
class IUiRewardItems;
class IUiSound;
class RewardContent;
class SummaryRewardContent;

// One page of the reward screen: a granted item, or the summary of all that are not boxes.
class RewardPage final : public Engine::Component, public Engine::Injectable<RewardPage>
{
public:
    class Factory : public Engine::TemplateFactory<RewardPage>
    {
    public:
        using Engine::TemplateFactory<RewardPage>::TemplateFactory;
    };

    static constexpr float ShowAnimationDuration = 0.2f;
    static constexpr float HideAnimationDuration = 0.4f;
    static constexpr float HideScale = 2.5f;
    static constexpr float TitleTextAnimationDelay = 0.1f;

    void Construct(IUiRewardItems& items, IUiSound& audioService);

    // The summary page; completes when its cards are made.
    UiTask Init(const std::vector<API::ItemInfoDto>& items);
    // The page of one item with the number of rewards after it (-1: no counter); completes when its
    // pictures are shown. The item is expected to pass `Problem`.
    UiTask Init(const API::ItemInfoDto& itemInfo, int left);
    RewardPage& Show();
    // Fades and grows away, then goes.
    void Hide();

    // Why the item cannot have a page (an unknown type, no document for its id); empty when it can.
    static std::optional<std::string> Problem(const API::ItemInfoDto& itemInfo, const IUiRewardItems& items);

    void Load(const LayoutFields& f);

private:
    void HideContents();
    void Use(RewardContent* content);

    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::RectTransform* _contentWrapper = nullptr;
    Engine::RectTransform* _bottomTextWrapper = nullptr;
    Engine::GameObject* _title = nullptr;
    Engine::Text* _titleText = nullptr;
    Engine::RectTransform* _titleTransform = nullptr;
    Engine::RectTransform* _upperTitleBg = nullptr;
    Engine::RectTransform* _bottomTitleBg = nullptr;
    Engine::Text* _bottomRightText = nullptr;
    HeroRewardContent* _heroRewardContent = nullptr;
    CurrencyRewardContent* _currencyRewardContent = nullptr;
    CardsRewardContent* _cardsRewardContent = nullptr;
    BoxRewardContent* _boxRewardContent = nullptr;
    SummaryRewardContent* _summaryRewardContent = nullptr;
    RewardContent* _content = nullptr;
    SoundId _openSound = SoundId::Menu_chest_skip;
    IUiRewardItems* _items = nullptr;
    IUiSound* _audioService = nullptr;
};

// Shows granted items one page each and then a summary; a tap moves on, and after the summary the
// screen closes: back to the previous menu screen, or, in battle, hidden for the result screen.
class RewardScreen final : public UIScreen, public IRewardScreen, public Engine::Injectable<RewardScreen>
{
public:
    static constexpr float PageDelay = 0.3f;
    static constexpr int MaxRewardsWithMiddleButton = 8;

    // The battle's context has no screen service: there the screen only hides itself.
    void Construct(RewardPage::Factory& rewardPageFactory, IUiRewardItems& items,
                   MainMenuScreensService* screensService);

    // Items that cannot be shown are logged and left out; with none left the screen closes at once.
    void ShowRewards(const std::vector<API::ItemInfoDto>& items, bool fromGameScene) override;
    // The tap controls' action. Ignored while a page is on its way and once the screen has closed.
    void Next();

    bool IsTransitionPending() const { return _transitionPending; }
    // The page on view or on its way; null before the first and after the last.
    RewardPage* CurrentPage() const { return _currentPage.Get(); }
    int RewardsCount() const { return _rewardsCount; }

    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    struct Prepared
    {
        Engine::Ref<RewardPage> page;
        UiTask ready;
    };

    UiTask PreparePages(const std::vector<API::ItemInfoDto>& items);
    RewardPage* CreatePage();
    void DiscardPages();
    void Close();
    Engine::Routine ShowWhenReady(std::uint64_t run);

    std::shared_ptr<const Engine::Template> _pageTemplate;
    Engine::Transform* _pagesParent = nullptr;
    Engine::GameObject* _middleButton = nullptr;
    std::vector<Prepared> _rewardPages;
    Engine::Ref<RewardPage> _currentPage;
    UiTask _currentReady;
    int _rewardsCount = 0;
    bool _fromGameScene = false;
    bool _transitionPending = false;
    bool _closed = true;
    std::uint64_t _run = 0;
    Engine::Disposables _subscriptions;
    RewardPage::Factory* _rewardPageFactory = nullptr;
    IUiRewardItems* _items = nullptr;
    MainMenuScreensService* _screensService = nullptr;
};

}  // namespace Ostrik::UI
