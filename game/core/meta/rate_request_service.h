#pragma once

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"

#include <functional>

namespace Engine
{
class Preferences;
}

namespace Ostrik
{
class UserService;
}

namespace Ostrik::Assets::Scripts::Services
{

// What the rate request needs of the tutorial, the game loop and the modals.
struct RateRequestHooks
{
    std::function<bool()> isTutorialActive;                            // TutorialService.IsActive
    std::function<Engine::Observable<Engine::Unit>()> mainMenuLoaded;  // the main-menu state has loaded
    std::function<void()> showRateModal;                               // ModalsService.ShowRateModal
};

// Asks the player to rate the game at the 2nd, 5th and 11th won battle, unless already rated.
class RateRequestService
{
public:
    RateRequestService(Engine::Preferences& preferences, UserService& userService, RateRequestHooks hooks);

    // Called for every won battle-royale battle the result screen shows.
    void TryShowRateRequest();

private:
    Engine::Preferences* _preferences;
    UserService* _userService;
    RateRequestHooks _hooks;
    Engine::Disposables _waits;
};

}  // namespace Ostrik::Assets::Scripts::Services
