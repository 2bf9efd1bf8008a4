/*
 * Declares the adapters through which the interface reaches the core by way of its own abstract
 * classes. Core types are only forward-declared, so including this header does not pull in theirs.
 * Most adapters hold one service and forward to it. CoreUser also keeps state of its own: a zero
 * property and a cache of the CoreHero views it hands out.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/ui_services.h"

namespace Ostrik
{
class AudioService;
class GameDataService;
class IGameLoop;
class Hero;
class ShopService;
class UserService;
namespace API
{
class BattleAPI;
class UserAPI;
}  // namespace API
}  // namespace Ostrik

// The application core's services behind the interface's seams; the containers bind these.
namespace Ostrik::UI
{

class CoreSound final : public IUiSound
{
public:
    explicit CoreSound(AudioService& audioService) : _audioService(audioService) {}
    void Play(SoundId id) override;

private:
    // Not owned: the service has to outlive this adapter, and the same goes for the other adapters
    // here that keep a reference.
    AudioService& _audioService;
};

// The process-wide analytics.
class CoreAnalytics final : public IUiAnalytics
{
public:
    void SetCurrentScreen(const std::string& name) override;
    void ScreenVisited(UIMenuScreen type, int seconds) override;
};

class CoreGameData final : public IUiGameData
{
public:
    explicit CoreGameData(GameDataService& gameDataService) : _gameDataService(gameDataService) {}
    const Engine::ReadOnlyReactiveProperty<std::shared_ptr<const Data::GameData>>& GD() const override;

private:
    GameDataService& _gameDataService;
};

// Shares ownership of the hero, so a screen that keeps the view can go on reading its properties
// by reference even after the user's list has changed.
class CoreHero final : public IUiHero
{
public:
    explicit CoreHero(std::shared_ptr<Ostrik::Hero> hero) : _hero(std::move(hero)) {}
    std::string Id() const override;
    const Engine::ReadOnlyReactiveProperty<int>& Level() const override;
    const Engine::ReadOnlyReactiveProperty<int>& Cards() const override;
    const Engine::ReadOnlyReactiveProperty<bool>& IsAvailable() const override;
    const Engine::ReadOnlyReactiveProperty<int>& NextEvolutionCardsCost() const override;
    bool IsMaxLevel() const override;
    bool IsRarityUpgradeLevel() const override;
    // ViewOf compares this with the hero it is asked for before it reuses a cached view.
    const std::shared_ptr<Ostrik::Hero>& Source() const { return _hero; }

private:
    std::shared_ptr<Ostrik::Hero> _hero;
};

// The signed-in user; before the user is fetched it has no heroes and no common cards.
class CoreUser final : public IUiUser
{
public:
    explicit CoreUser(UserService& userService) : _userService(userService) {}
    const Engine::ReadOnlyReactiveProperty<int>& UpgradeCards() const override;
    const Engine::ReadOnlyReactiveProperty<int>& SoftCurrency() const override;
    const Engine::ReadOnlyReactiveProperty<int>& HardCurrency() const override;
    const Engine::ReadOnlyReactiveProperty<int>& Energy() const override;
    std::vector<std::shared_ptr<IUiHero>> Heroes() const override;
    const Engine::ReadOnlyReactiveProperty<bool>& IsUserSet() const override;
    std::string UserId() const override;
    // One view per hero, the same each time it is asked for.
    std::shared_ptr<IUiHero> ViewOf(const std::shared_ptr<Ostrik::Hero>& hero) const;

private:
    UserService& _userService;
    // Returned by reference for the four amounts while there is no user. Nothing writes to it, so
    // it reads 0 for as long as this object lives.
    Engine::ReactiveProperty<int> _none{0};
    // Keyed by the hero's address, and mutable because const methods fill it on demand. Entries
    // are not removed, so a hero once asked for lives at least as long as this object. The map has
    // no lock: const does not mean here that two threads may call Heroes() at once.
    mutable std::map<const Ostrik::Hero*, std::shared_ptr<CoreHero>> _views;
};

// The game loop's main-menu and start-up states.
class CoreGameLoop final : public IUiGameLoop
{
public:
    explicit CoreGameLoop(IGameLoop& gameLoop) : _gameLoop(gameLoop) {}
    Engine::Observable<Engine::Unit> MainMenuLoaded() override;
    Engine::Observable<Engine::Unit> MainMenuEntered() override;
    void EnterInitState() override;
    void EnterBattle(const API::BattleConfigDto& configuration) override;

private:
    IGameLoop& _gameLoop;
};

class CoreBattleApi final : public IUiBattleApi
{
public:
    explicit CoreBattleApi(std::shared_ptr<const API::BattleAPI> battleApi) : _battleApi(std::move(battleApi))
    {
    }
    Engine::Observable<API::BattleConfigDtoPtr> CreateBattle() override;

private:
    // Shared ownership, unlike the service references above: the API object stays alive as long as
    // this adapter does.
    std::shared_ptr<const API::BattleAPI> _battleApi;
};

class CoreCardsApi final : public IUiCardsApi
{
public:
    explicit CoreCardsApi(std::shared_ptr<const API::UserAPI> userApi) : _userApi(std::move(userApi)) {}
    Engine::Observable<API::UserDtoPtr> UseCommonCards(const std::string& heroId) override;

private:
    std::shared_ptr<const API::UserAPI> _userApi;
};

class CoreShop final : public IUiShop
{
public:
    explicit CoreShop(ShopService& shopService) : _shopService(shopService) {}
    void SetShopOpenSource(const std::string& source) override;

private:
    ShopService& _shopService;
};

}  // namespace Ostrik::UI
