#pragma once

#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/core/meta/hero.h"

#include <memory>
#include <string>

namespace Ostrik
{
class UserService;
}

namespace Ostrik::Assets::Scripts::Services
{

// The hero the main menu and the hero screens show; steps through the user's heroes and marks a
// newly owned hero as viewed.
class DisplayedHeroService final : public Engine::IDisposable
{
public:
    // `mainMenuShown` fires whenever the main-menu screen becomes the displayed screen once the
    // main-menu state has loaded; `userApi` tells the backend of viewed heroes (may give null).
    DisplayedHeroService(UserService& userService, UserApiSource userApi,
                         Engine::Observable<Engine::Unit> mainMenuShown);

    const Engine::ReadOnlyReactiveProperty<std::shared_ptr<Hero>>& DisplayedHero() const noexcept
    {
        return _displayedHero;
    }
    void ShowHero(const std::string& id);
    // Ends following the menu and the user: the menu scene is going.
    void Dispose() override { _subscriptions.Dispose(); }
    void ShowNextHero() { Step(1); }
    void ShowPrewHero() { Step(-1); }

private:
    void Show(const std::shared_ptr<Hero>& hero);
    void Step(int step);

    UserService* _userService;
    UserApiSource _userApi;
    Engine::ReactiveProperty<std::shared_ptr<Hero>> _displayedHero;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik::Assets::Scripts::Services
