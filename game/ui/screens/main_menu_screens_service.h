#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/core/api/records.h"
#include "game/ui/screens/ui_screen.h"

namespace Engine
{
class MessageBroker;
}

namespace Ostrik
{
class HeroPassive;
}

namespace Ostrik::UI
{

class IUiAnalytics;
class IUiGameLoop;
class IUiShop;
class LayoutFields;

// What the navigation needs of the reward screen.
class IRewardScreen
{
public:
    virtual ~IRewardScreen() = default;
    virtual void ShowRewards(const std::vector<API::ItemInfoDto>& items, bool fromBattle) = 0;
};

// Shows one main-menu screen at a time by type, keeps the way back, and answers every reward
// message with the reward screen once the main-menu state has loaded.
class MainMenuScreensService final : public Engine::Component,
                                     public Engine::Injectable<MainMenuScreensService>
{
public:
    // `broker`: the one the core's services publish their rewards on.
    void Construct(IUiShop& shopService, IUiGameLoop& gameLoop, IUiAnalytics& analytics,
                   Engine::MessageBroker& broker);

    const Engine::ReadOnlyReactiveProperty<UIScreen*>& DisplayedScreen() const { return _displayedScreen; }

    // The screen now displayed, or null when that type was displayed already.
    UIScreen* ShowScreen(UIMenuScreen screen, bool writeHistory);
    template <class T>
    T* ShowScreen(UIMenuScreen screen, bool writeHistory)
    {
        return dynamic_cast<T*>(ShowScreen(screen, writeHistory));
    }
    void Back();

    void ShowMainMenuScreen() { ShowScreen(UIMenuScreen::MainMenu, true); }
    void ShowHeroesScreen() { ShowScreen(UIMenuScreen::Heroes, true); }
    void ShowUpgradeHeroScreen() { ShowScreen(UIMenuScreen::UpgradeHero, true); }
    void ShowTrophiesRoadScreen() { ShowScreen(UIMenuScreen::TrophiesRoad, true); }
    void ShowSurvey() { ShowScreen(UIMenuScreen::Survey, true); }
    void ShowShopScreen(const std::string& from);
    void ShowUpgradePassiveScreen(const std::shared_ptr<HeroPassive>& passive);
    // Items that arrive while the reward screen is displayed wait until it has gone.
    void ShowRewardScreen(const std::vector<API::ItemInfoDto>& items);
    void ShowLeagueScreen() {}

    int HistoryDepth() const { return static_cast<int>(_history.size()); }
    int PendingRewards() const { return static_cast<int>(_pendingRewards.size()); }

    void Start() override;
    void OnDestroy() override;

    void Load(const LayoutFields& f);

private:
    void Init();
    UIScreen* Find(UIMenuScreen type) const;
    void ShowPendingReward();

    float _screenAppearStartAlpha = 0.5f;
    float _showScreenFadeDuration = 0.2f;
    float _hideScreenFadeDuration = 0.3f;
    std::vector<UIScreen*> _screens;
    Engine::ReactiveProperty<UIScreen*> _displayedScreen{nullptr};
    std::vector<UIScreen*> _history;
    std::deque<std::vector<API::ItemInfoDto>> _pendingRewards;
    IUiShop* _shopService = nullptr;
    IUiGameLoop* _gameLoop = nullptr;
    IUiAnalytics* _analytics = nullptr;
    Engine::MessageBroker* _broker = nullptr;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik::UI
