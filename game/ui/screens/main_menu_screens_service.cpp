/*
 * Moves between the main-menu screens, one at a time. Every change goes through ShowScreen, which
 * hides the old screen, publishes the new one in `_displayedScreen`, where the panels listen, and
 * shows it. `_history` holds the screens to go back to, and `_pendingRewards` the reward batches
 * that came while another was displayed. ShowScreen and ShowRewardScreen call each other, so
 * leaving the reward screen brings up the next waiting batch.
 */
#include "game/ui/screens/main_menu_screens_service.h"

#include "engine/di/container.h"
#include "engine/rx/message_broker.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/screens/passive_upgrade/upgrade_passive_screen.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

void MainMenuScreensService::Construct(IUiShop& shopService, IUiGameLoop& gameLoop, IUiAnalytics& analytics,
                                       Engine::MessageBroker& broker)
{
    _broker = &broker;
    _shopService = &shopService;
    _gameLoop = &gameLoop;
    _analytics = &analytics;
    // Reaches only the screens already in `_screens`, so Load has to come before Construct for
    // them to get the analytics here.
    for (UIScreen* screen : _screens)
        screen->SetAnalytics(_analytics);
}

void MainMenuScreensService::Start()
{
    if (_gameLoop == nullptr)
        return;
    _gameLoop->MainMenuLoaded()
        .First()
        .Subscribe([this](const Engine::Unit&) { Init(); })
        .AddTo(_subscriptions);
}

void MainMenuScreensService::OnDestroy()
{
    _subscriptions.Dispose();
}

void MainMenuScreensService::Init()
{
    // The main menu comes first, so a reward that arrives later puts it in the history and Back
    // can return to it.
    ShowScreen(UIMenuScreen::MainMenu, true);
    if (_broker == nullptr)
        return;
    _broker->Receive<RewardItemsMessage>()
        .Subscribe([this](const RewardItemsMessage& message) { ShowRewardScreen(message.Items()); })
        .AddTo(_subscriptions);
}

UIScreen* MainMenuScreensService::Find(UIMenuScreen type) const
{
    for (UIScreen* screen : _screens)
        if (screen->Type() == type)
            return screen;
    return nullptr;
}

UIScreen* MainMenuScreensService::ShowScreen(UIMenuScreen screen, bool writeHistory)
{
    UIScreen* displayed = _displayedScreen.Value();
    if (displayed != nullptr && displayed->Type() == screen)
        return nullptr;
    if (_analytics != nullptr)
        _analytics->SetCurrentScreen(NameOf(screen));
    // Going from MainMenu to Heroes and on to UpgradeHero leaves MainMenu, Heroes in the history.
    // MainMenu is the root, so showing it clears the list.
    if (writeHistory)
    {
        if (screen == UIMenuScreen::MainMenu)
            _history.clear();
        else if (displayed != nullptr)
            _history.push_back(displayed);
    }
    if (displayed != nullptr)
        displayed->Hide(_hideScreenFadeDuration);
    UIScreen* next = Find(screen);
    _displayedScreen.SetValue(next);
    if (next != nullptr)
        next->Show(_screenAppearStartAlpha, _showScreenFadeDuration);
    // Skipped for the reward screen itself, or a waiting batch would be popped while it is
    // displayed and queued again at the back. When a batch does follow, the reward screen replaces
    // `next`, yet `next` is still what the caller gets.
    if (screen != UIMenuScreen::Reward)
        ShowPendingReward();
    return next;
}

void MainMenuScreensService::Back()
{
    UIScreen* displayed = _displayedScreen.Value();
    if (displayed != nullptr && displayed->Type() == UIMenuScreen::MainMenu)
        return;
    if (_history.empty())
    {
        ShowScreen(UIMenuScreen::MainMenu, true);
        return;
    }
    UIScreen* previous = _history.back();
    _history.pop_back();
    // Written without history, or the screen being left would be pushed and the next Back would
    // return to it.
    ShowScreen(previous->Type(), false);
}

void MainMenuScreensService::ShowShopScreen(const std::string& from)
{
    // Set before the switch, so the source is in place when the shop appears.
    if (_shopService != nullptr)
        _shopService->SetShopOpenSource(from);
    ShowScreen(UIMenuScreen::Shop, true);
}

void MainMenuScreensService::ShowUpgradePassiveScreen(const std::shared_ptr<HeroPassive>& passive)
{
    if (auto* screen = ShowScreen<UpgradePassives::UpgradePassiveScreen>(UIMenuScreen::UpgradePassive, true))
        screen->Init(passive);
}

void MainMenuScreensService::ShowRewardScreen(const std::vector<API::ItemInfoDto>& items)
{
    UIScreen* displayed = _displayedScreen.Value();
    if (displayed != nullptr && displayed->Type() == UIMenuScreen::Reward)
    {
        _pendingRewards.push_back(items);
        return;
    }
    if (auto* rewards = dynamic_cast<IRewardScreen*>(ShowScreen(UIMenuScreen::Reward, true)))
        rewards->ShowRewards(items, false);
}

void MainMenuScreensService::ShowPendingReward()
{
    if (_pendingRewards.empty())
        return;
    // Moved into a local and popped before the call, which takes the items by reference and may
    // itself add to the queue.
    std::vector<API::ItemInfoDto> items = std::move(_pendingRewards.front());
    _pendingRewards.pop_front();
    ShowRewardScreen(items);
}

void MainMenuScreensService::Load(const LayoutFields& f)
{
    _screenAppearStartAlpha = f.Float("_screenAppearStartAlpha", _screenAppearStartAlpha);
    _showScreenFadeDuration = f.Float("_showScreenFadeDuration", _showScreenFadeDuration);
    _hideScreenFadeDuration = f.Float("_hideScreenFadeDuration", _hideScreenFadeDuration);
    _screens = f.Refs<UIScreen>("_screens");
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::MainMenuScreensService>;
