/*
 * Handles two menu modals, one leading to the platform's review flow and one to the survey screen.
 * The review takes two asynchronous steps, a request made by Show and a launch made by Rate, and
 * _request and _reviewInfo carry the result of the first to the second. Either callback may come
 * after the modal is gone, so it reaches the modal through an Engine::Ref and stops when that
 * yields null.
 */
#include "game/ui/modals/menu_modals.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/ref.h"
#include "engine/di/container.h"
#include "game/core/meta/user_service.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/main_menu_screens_service.h"

namespace Ostrik
{

void RateUsModal::Construct(UserService& userService, Engine::IReviewManager& reviewManager)
{
    _userService = &userService;
    _reviewManager = &reviewManager;
}

Engine::Observable<bool> RateUsModal::Show(Callback onClose, Callback onCancel)
{
    if (_reviewManager != nullptr)
    {
        Engine::Ref<RateUsModal> self(this);
        // Set before the request, because a callback that ran at once would otherwise have its
        // result overwritten.
        _request = Request::Pending;
        _reviewManager->RequestReviewFlow(
            [self](Engine::ReviewErrorCode error, std::optional<Engine::ReviewInfo> info)
            {
                RateUsModal* modal = self.Get();
                if (modal == nullptr)
                    return;
                // A reply with no error but no info counts as a failure too, so Granted goes with
                // a stored info.
                if (error != Engine::ReviewErrorCode::NoError || !info)
                {
                    Engine::Debug::LogError(std::string(Engine::ToString(error)));
                    modal->_request = Request::Failed;
                    return;
                }
                modal->_request = Request::Granted;
                modal->_reviewInfo = info;
            });
    }
    return BaseModal::Show(std::move(onClose), std::move(onCancel));
}

void RateUsModal::Rate()
{
    // A failed request leaves nothing to launch, so the button only closes the modal and SendRate
    // isn't called.
    if (_request == Request::Failed || _reviewManager == nullptr)
    {
        Close();
        return;
    }
    auto info = std::move(_reviewInfo);
    // Moving out of an optional leaves it engaged, so the reset is what empties it.
    _reviewInfo.reset();
    Engine::Ref<RateUsModal> self(this);
    _reviewManager->LaunchReviewFlow(info,
                                     [self](Engine::ReviewErrorCode error)
                                     {
                                         RateUsModal* modal = self.Get();
                                         if (modal == nullptr)
                                             return;
                                         if (error != Engine::ReviewErrorCode::NoError)
                                         {
                                             // After a launch error the modal stays open and no
                                             // rating is sent.
                                             Engine::Debug::LogError(std::string(Engine::ToString(error)));
                                             return;
                                         }
                                         if (modal->_userService != nullptr)
                                             modal->_userService->SendRate();
                                         modal->Close();
                                     });
}

}  // namespace Ostrik

namespace Ostrik::UI
{

void SurveyModal::Construct(MainMenuScreensService& screensService, ModalsService& modalsService)
{
    _screensService = &screensService;
    _modalsService = &modalsService;
}

void SurveyModal::ShowWebPage()
{
    if (_screensService != nullptr)
        _screensService->ShowSurvey();
    // This destroys the survey modal along with the others, so it comes last.
    if (_modalsService != nullptr)
        _modalsService->DestroyAllModals();
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::RateUsModal>;
template class Engine::Injectable<Ostrik::UI::SurveyModal>;
