/*
 * Counts wins down in the preferences and, when the counter stands at zero, sets the next interval
 * and shows the rating modal once the main menu has loaded.
 */
#include "game/core/meta/rate_request_service.h"

#include "engine/io/preferences.h"
#include "game/core/api/config.h"
#include "game/core/meta/user_service.h"

#include <climits>

namespace Ostrik::Assets::Scripts::Services
{

RateRequestService::RateRequestService(Engine::Preferences& preferences, UserService& userService,
                                       RateRequestHooks hooks)
    : _preferences(&preferences), _userService(&userService), _hooks(std::move(hooks))
{
}

void RateRequestService::TryShowRateRequest()
{
    // Wins during the tutorial leave the counter untouched.
    if (_hooks.isTutorialActive && _hooks.isTutorialActive())
        return;
    const int left = _preferences->GetInt(Config::RATE_US_WINS_LEFT, 1);
    const int views = _preferences->GetInt(Config::RATE_US_WINS_VIEWS, 0);
    const auto& user = _userService->User();
    // For a rated user the counter passes zero here, so no request comes due later. A missing user
    // counts as not rated.
    if (left != 0 || (user && user->Rated().Value()))
    {
        // Counting on below zero once no request is due; held there rather than wrapping.
        _preferences->SetInt(Config::RATE_US_WINS_LEFT, left == INT_MIN ? left : left - 1);
        return;
    }
    // From the defaults the counter runs 1, 0 and asks, then 2, 1, 0 and asks, then 5 down to 0
    // and asks; -1 ends it.
    switch (views)
    {
        case 0:
            _preferences->SetInt(Config::RATE_US_WINS_VIEWS, 1);
            _preferences->SetInt(Config::RATE_US_WINS_LEFT, 2);
            break;
        case 1:
            _preferences->SetInt(Config::RATE_US_WINS_VIEWS, 2);
            _preferences->SetInt(Config::RATE_US_WINS_LEFT, 5);
            break;
        default:
            _preferences->SetInt(Config::RATE_US_WINS_LEFT, -1);
            break;
    }
    if (!_hooks.mainMenuLoaded || !_hooks.showRateModal)
        return;
    // Take(1) limits this to one main-menu load, and the lambda holds its own copy of the hook.
    _hooks.mainMenuLoaded().Take(1).Subscribe([show = _hooks.showRateModal] { show(); }).AddTo(_waits);
}

}  // namespace Ostrik::Assets::Scripts::Services
