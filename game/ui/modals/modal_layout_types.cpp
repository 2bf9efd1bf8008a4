/*
 * Makes the general modals, their service and root, the error banner and the loading screen known
 * to the layout system by name, together with the handlers their buttons can call. It ends by
 * running the menu's registration, so one call covers both groups.
 */
#include "game/ui/ui_layout_types.h"

#include "game/ui/modals/base_modal.h"
#include "game/ui/modals/error_modals.h"
#include "game/ui/modals/loading_screen.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

// The modals' component types by the names the layouts use, with their handlers.
void RegisterModalLayoutTypes()
{
    LayoutTypes::Register<ModalsRoot>("ModalsRoot");
    LayoutTypes::Register<ModalsService>("ModalsService");
    LayoutTypes::Register<BaseModal>("BaseModal");
    // ModalsService refers to these modals by the same strings. Its IsOpen looks the name up in
    // this registry and answers false for one that isn't there, so a rename has to be made in both
    // places.
    LayoutTypes::Register<LaunchErrorModal>("LaunchErrorModal");
    LayoutTypes::Register<NoConnectionModal>("NoConnectionModal");
    LayoutTypes::Register<ServerMaintenanceModal>("ServerMaintenanceModal");
    LayoutTypes::Register<UpdateVersionModal>("UpdateVersionModal");
    LayoutTypes::Register<TermsModal>("TermsModal");
    LayoutTypes::Register<ErrorNotification>("ErrorNotification");
    LayoutTypes::Register<LoadingScreen>("LoadingScreen");

    // Every modal closes and cancels from its buttons; the error modals retry.
    for (const char* modal : {"BaseModal", "LaunchErrorModal", "NoConnectionModal", "ServerMaintenanceModal",
                              "UpdateVersionModal", "TermsModal"})
    {
        LayoutTypes::RegisterHandler<BaseModal>(modal, "Close", &BaseModal::Close);
        LayoutTypes::RegisterHandler<BaseModal>(modal, "Cancel", &BaseModal::Cancel);
    }
    // Retry lives in RetryModal, the shared base of these three; the other modals in the list
    // above don't have it.
    for (const char* modal : {"LaunchErrorModal", "NoConnectionModal", "ServerMaintenanceModal"})
        LayoutTypes::RegisterHandler<RetryModal>(modal, "Retry", &RetryModal::Retry);
    LayoutTypes::RegisterHandler<UpdateVersionModal>("UpdateVersionModal", "GoToStore",
                                                     &UpdateVersionModal::GoToStore);
    LayoutTypes::RegisterHandler<TermsModal>("TermsModal", "OpenTerms", &TermsModal::OpenTerms);
    LayoutTypes::RegisterHandler<TermsModal>("TermsModal", "OpenPrivacy", &TermsModal::OpenPrivacy);
    LayoutTypes::RegisterHandler<LoadingScreen>("LoadingScreen", "CopyGameInfo",
                                                &LoadingScreen::CopyGameInfo);
    RegisterMenuModalLayoutTypes();
}

}  // namespace Ostrik::UI
