/*
 * Ends the analytics session with the user's current currency balances when the app is paused or
 * quits.
 */
#include "game/core/app_pause_handler.h"

#include "game/core/analytics.h"
#include "game/core/user.h"
#include "game/core/user_service.h"

namespace Ostrik
{

void AppPauseHandler::OnApplicationPause(bool paused)
{
    if (paused)
    {
        EndSession();
    }
}

void AppPauseHandler::OnApplicationQuit()
{
    EndSession();
}

void AppPauseHandler::EndSession() const
{
    // The app can be paused before a user is loaded; nothing is reported then.
    if (_userService == nullptr || _userService->User() == nullptr)
    {
        return;
    }
    const auto& user = *_userService->User();
    Analytics::EndSession(user.SoftCurrency().Value(), user.HardCurrency().Value());
}

}  // namespace Ostrik
