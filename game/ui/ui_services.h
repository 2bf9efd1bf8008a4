#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/unit.h"
#include "game/core/api/records.h"
#include "game/data/id_enums.h"
#include "game/ui/ui_menu_screen.h"

namespace Ostrik::Data
{
class GameData;
}

// What the interface needs of the application core, one narrow seam per service. The core's
// services are bound behind these in the containers; tests hand in small fakes.
namespace Ostrik::UI
{

// `AudioService.Play(SoundId)` on the service's own source.
class IUiSound
{
public:
    virtual ~IUiSound() = default;
    virtual void Play(SoundId id) = 0;
};

// `Analytics.CurrentScreen` and `Analytics.ScreenVisited`.
class IUiAnalytics
{
public:
    virtual ~IUiAnalytics() = default;
    virtual void SetCurrentScreen(const std::string& name) = 0;
    virtual void ScreenVisited(UIMenuScreen type, int seconds) = 0;
};

// The game-loop operations the menu and the error modals use.
class IUiGameLoop
{
public:
    virtual ~IUiGameLoop() = default;
    // `StateLoaded<MainMenuState>()`: yields once the main-menu state is current (at once when it is).
    virtual Engine::Observable<Engine::Unit> MainMenuLoaded() = 0;
    // The first `CurrentState` that is exactly `MainMenuState`.
    virtual Engine::Observable<Engine::Unit> MainMenuEntered() = 0;
    // `Enter<InitState>()`: start-up again from the game-data step.
    virtual void EnterInitState() = 0;
    // `Enter<BattleRoyaleState>(configuration)`: the loop owns the entry, so it runs on after the
    // menu scene that asked for it has gone.
    virtual void EnterBattle(const API::BattleConfigDto& configuration) = 0;
};

// `BattleAPI.CreateBattle`: yields the configuration, or null after a failure (already published).
class IUiBattleApi
{
public:
    virtual ~IUiBattleApi() = default;
    virtual Engine::Observable<API::BattleConfigDtoPtr> CreateBattle() = 0;
};

// A user's hero as the bars follow it.
class IUiHero
{
public:
    virtual ~IUiHero() = default;
    virtual std::string Id() const = 0;
    virtual const Engine::ReadOnlyReactiveProperty<int>& Level() const = 0;
    virtual const Engine::ReadOnlyReactiveProperty<int>& Cards() const = 0;
    virtual const Engine::ReadOnlyReactiveProperty<bool>& IsAvailable() const = 0;
    virtual const Engine::ReadOnlyReactiveProperty<int>& NextEvolutionCardsCost() const = 0;
    virtual bool IsMaxLevel() const = 0;
    virtual bool IsRarityUpgradeLevel() const = 0;
};

// The signed-in user as the widgets read it.
class IUiUser
{
public:
    virtual ~IUiUser() = default;
    // The common cards (`User.UpgradeCards`).
    virtual const Engine::ReadOnlyReactiveProperty<int>& UpgradeCards() const = 0;
    virtual const Engine::ReadOnlyReactiveProperty<int>& SoftCurrency() const = 0;
    virtual const Engine::ReadOnlyReactiveProperty<int>& HardCurrency() const = 0;
    virtual const Engine::ReadOnlyReactiveProperty<int>& Energy() const = 0;
    virtual std::vector<std::shared_ptr<IUiHero>> Heroes() const = 0;
    // `UserService.IsUserSet` and the user's id (empty before the user is set).
    virtual const Engine::ReadOnlyReactiveProperty<bool>& IsUserSet() const = 0;
    virtual std::string UserId() const = 0;
};

// `UserAPI.UseCommonCards`: merges the returned record and yields it (null after a failure).
class IUiCardsApi
{
public:
    virtual ~IUiCardsApi() = default;
    virtual Engine::Observable<API::UserDtoPtr> UseCommonCards(const std::string& heroId) = 0;
};

// `GameDataService.GD`: the current registry, null before the first load.
class IUiGameData
{
public:
    virtual ~IUiGameData() = default;
    virtual const Engine::ReadOnlyReactiveProperty<std::shared_ptr<const Data::GameData>>& GD() const = 0;
};

// `ShopService.SetShopOpenSource`.
class IUiShop
{
public:
    virtual ~IUiShop() = default;
    virtual void SetShopOpenSource(const std::string& source) = 0;
};

}  // namespace Ostrik::UI

namespace Ostrik::UI
{

// Configuration the interface shows or links to.
struct UiSettings
{
    std::string supportMail = "support@example.com";
    // The application's id in the platform store, for its store page.
    std::string applicationId = "com.ostrik.battleroyale";
    std::string version = "0.1.0";
    // The chat server's invite, opened from the home screen.
    std::string chatInviteLink = "https://discord.gg/ostrik";
    // Where the survey's form is posted (configuration); empty: the survey is sent nowhere.
    std::string surveyFormUrl;
    // Real seconds the survey waits for the form service before it goes home anyway.
    double surveyTimeLimit = 10.0;
};

}  // namespace Ostrik::UI
