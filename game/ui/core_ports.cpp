/*
 * Passes the interface's calls on to the core's services and hands their results back in the
 * interface's own types. Most methods are a single forward; the logic sits with the user and the
 * game loop. The user is looked up on each call, with a zero property or an empty result while
 * there is none, and heroes go out as cached views. Game loop states are reduced to a plain Unit
 * signal.
 */
#include "game/ui/core_ports.h"

#include "game/core/api/battle_api.h"
#include "game/core/api/user_api.h"
#include "game/core/loop/game_loop.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/shop_service.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/analytics.h"
#include "game/core/platform/audio_service.h"
#include "game/core/platform/game_data_service.h"

namespace Ostrik::UI
{

void CoreSound::Play(SoundId id)
{
    _audioService.Play(id);
}

void CoreAnalytics::SetCurrentScreen(const std::string& name)
{
    Analytics::SetCurrentScreen(name);
}

void CoreAnalytics::ScreenVisited(UIMenuScreen type, int seconds)
{
    Analytics::ScreenVisited(NameOf(type), seconds);
}

const Engine::ReadOnlyReactiveProperty<std::shared_ptr<const Data::GameData>>& CoreGameData::GD() const
{
    return _gameDataService.GameDataStream();
}

std::string CoreHero::Id() const
{
    return _hero->Id();
}
const Engine::ReadOnlyReactiveProperty<int>& CoreHero::Level() const
{
    return _hero->Level();
}
const Engine::ReadOnlyReactiveProperty<int>& CoreHero::Cards() const
{
    return _hero->Cards();
}
const Engine::ReadOnlyReactiveProperty<bool>& CoreHero::IsAvailable() const
{
    return _hero->IsAvailable();
}
const Engine::ReadOnlyReactiveProperty<int>& CoreHero::NextEvolutionCardsCost() const
{
    return _hero->NextEvolutionCardsCost();
}
bool CoreHero::IsMaxLevel() const
{
    return _hero->IsMaxLevel();
}
bool CoreHero::IsRarityUpgradeLevel() const
{
    return _hero->IsRarityUpgradeLevel();
}

// The return is a reference, so the fallback has to be a member: a local zero would be gone once
// the call returns. A caller that asked before the user existed holds _none, which stays at 0, and
// must ask again later to follow the real amount. The three methods below work the same way.
const Engine::ReadOnlyReactiveProperty<int>& CoreUser::UpgradeCards() const
{
    const auto& user = _userService.User();
    return user ? user->UpgradeCards() : _none;
}

const Engine::ReadOnlyReactiveProperty<int>& CoreUser::SoftCurrency() const
{
    const auto& user = _userService.User();
    return user ? user->SoftCurrency() : _none;
}

const Engine::ReadOnlyReactiveProperty<int>& CoreUser::HardCurrency() const
{
    const auto& user = _userService.User();
    return user ? user->HardCurrency() : _none;
}

const Engine::ReadOnlyReactiveProperty<int>& CoreUser::Energy() const
{
    const auto& user = _userService.User();
    return user ? user->Energy() : _none;
}

std::shared_ptr<IUiHero> CoreUser::ViewOf(const std::shared_ptr<Ostrik::Hero>& hero) const
{
    // On a first request operator[] inserts a null entry, which is filled at once. The view owns
    // its hero, so the address cannot pass to another hero while the entry stands.
    auto& view = _views[hero.get()];
    if (!view || view->Source() != hero)
        view = std::make_shared<CoreHero>(hero);
    return view;
}

// Keeps the order of the user's own list and is empty while there is no user.
std::vector<std::shared_ptr<IUiHero>> CoreUser::Heroes() const
{
    std::vector<std::shared_ptr<IUiHero>> heroes;
    if (const auto& user = _userService.User())
        for (const auto& hero : user->Heroes())
            heroes.push_back(ViewOf(hero));
    return heroes;
}

const Engine::ReadOnlyReactiveProperty<bool>& CoreUser::IsUserSet() const
{
    return _userService.IsUserSet();
}

std::string CoreUser::UserId() const
{
    const auto& user = _userService.User();
    return user ? user->Id() : std::string();
}

Engine::Observable<Engine::Unit> CoreGameLoop::MainMenuLoaded()
{
    return _gameLoop.StateLoaded<MainMenuState>().Select([](MainMenuState*) { return Engine::Unit{}; });
}

Engine::Observable<Engine::Unit> CoreGameLoop::MainMenuEntered()
{
    // The null test must come first, as typeid on a dereferenced null pointer throws. Comparing
    // typeid matches MainMenuState itself and not a class derived from it. Take(1) ends the stream
    // at the first match, a limit that MainMenuLoaded does not set.
    return _gameLoop.CurrentState()
        .Where([](IGameLoopBaseState* state)
               { return state != nullptr && typeid(*state) == typeid(MainMenuState); })
        .Take(1)
        .Select([](IGameLoopBaseState*) { return Engine::Unit{}; });
}

void CoreGameLoop::EnterInitState()
{
    _gameLoop.Enter<InitState>();
}

void CoreGameLoop::EnterBattle(const API::BattleConfigDto& configuration)
{
    _gameLoop.Enter<BattleRoyaleState>(configuration);
}

Engine::Observable<API::BattleConfigDtoPtr> CoreBattleApi::CreateBattle()
{
    return _battleApi->CreateBattle();
}

Engine::Observable<API::UserDtoPtr> CoreCardsApi::UseCommonCards(const std::string& heroId)
{
    return _userApi->UseCommonCards(heroId);
}

void CoreShop::SetShopOpenSource(const std::string& source)
{
    _shopService.SetShopOpenSource(source);
}

}  // namespace Ostrik::UI
