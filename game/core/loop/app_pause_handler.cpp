/*
 * Ends the analytics session with the user's two currency balances when the application pauses or
 * quits; resuming does nothing here.
 */
#include "game/core/loop/app_pause_handler.h"

#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/analytics.h"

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
    // Before a user exists there are no balances to report.
    if (_userService == nullptr || _userService->User() == nullptr)
    {
        return;
    }
    const auto& user = *_userService->User();
    Analytics::EndSession(user.SoftCurrency().Value(), user.HardCurrency().Value());
}

}  // namespace Ostrik
