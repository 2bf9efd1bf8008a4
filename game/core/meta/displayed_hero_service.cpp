/*
 * Holds the hero on display and publishes it as a reactive property. The main menu appearing, a
 * request by id and a step to a neighbour all end in Show, which sets the property and handles the
 * first viewing. Each path first checks that there is a user.
 */
#include "game/core/meta/displayed_hero_service.h"

#include "engine/core/debug.h"
#include "game/core/api/user_api.h"
#include "game/core/meta/user_service.h"

#include <algorithm>

namespace Ostrik::Assets::Scripts::Services
{

DisplayedHeroService::DisplayedHeroService(UserService& userService, UserApiSource userApi,
                                           Engine::Observable<Engine::Unit> mainMenuShown)
    : _userService(&userService), _userApi(std::move(userApi))
{
    // Each return to the menu puts the selected hero back on display, whatever was browsed before.
    mainMenuShown
        .Subscribe(
            [this]
            {
                if (const auto& user = _userService->User())
                    Show(user->SelectedHero().Value());
            })
        .AddTo(_subscriptions);
}

void DisplayedHeroService::ShowHero(const std::string& id)
{
    const auto& user = _userService->User();
    if (const auto hero = user ? user->FindHero(id) : nullptr)
        Show(hero);
    else
        Engine::Debug::LogWarning("no hero " + id + " to show");
}

void DisplayedHeroService::Show(const std::shared_ptr<Hero>& hero)
{
    _displayedHero.SetValue(hero);
    // The property is already set, so a null hero clears the display and stops here.
    if (!hero || !hero->IsAvailable().Value() || hero->IsViewed().Value())
        return;
    // Told once, without waiting; the hero counts as viewed here at once.
    if (const API::UserAPI* api = _userApi ? _userApi() : nullptr)
        api->MarkHeroViewed(hero->Id()).Subscribe();
    hero->MarkViewed();
}

void DisplayedHeroService::Step(int step)
{
    const auto& user = _userService->User();
    const auto& shown = _displayedHero.Value();
    if (!user || user->Heroes().empty() || !shown)
        return;
    const auto& heroes = user->Heroes();
    const auto at =
        std::find_if(heroes.begin(), heroes.end(), [&](const auto& h) { return h->Id() == shown->Id(); });
    const auto count = static_cast<long>(heroes.size());
    // Signed, so that a step below the first is visible as -1. With three heroes, index 2 plus 1
    // gives 3 and wraps to 0; index 0 minus 1 wraps to 2. A hero no longer in the list restarts at
    // 0.
    long next = at == heroes.end() ? 0 : static_cast<long>(at - heroes.begin()) + step;
    if (next < 0)
        next = count - 1;
    else if (next >= count)
        next = 0;
    Show(heroes[static_cast<std::size_t>(next)]);
}

}  // namespace Ostrik::Assets::Scripts::Services
