/*
 * Ties the type and handler names used in the menu's layouts to C++ classes and member functions.
 * First each class is registered under its name, then handlers are added under that name plus a
 * handler name. RegisterModalLayoutTypes calls this as its last step. The names are plain strings,
 * so the compiler can't notice when a spelling here stops matching a layout.
 */
#include "game/ui/modals/menu_modals.h"
#include "game/ui/modals/nickname_modal.h"
#include "game/ui/modals/settings_modal.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"

namespace Ostrik::UI
{

// The menu's own modals and the settings pages, with the handlers their buttons are bound to.
void RegisterMenuModalLayoutTypes()
{
    LayoutTypes::Register<SettingsModal>("SettingsModal");
    LayoutTypes::Register<ProfilePage>("ProfilePage");
    LayoutTypes::Register<GameplayPage>("GameplayPage");
    LayoutTypes::Register<NicknameModal>("NicknameModal");
    LayoutTypes::Register<RateUsModal>("RateUsModal");
    LayoutTypes::Register<SurveyModal>("SurveyModal");

    // The two pages are not in this list: they are switched by the SetActive handler below, not
    // closed or cancelled.
    for (const char* modal : {"SettingsModal", "NicknameModal", "RateUsModal", "SurveyModal"})
    {
        // Close is virtual, so this one pointer reaches the override in a modal that has its own
        // Close. Cancel is not virtual and runs the base version.
        LayoutTypes::RegisterHandler<BaseModal>(modal, "Close", &BaseModal::Close);
        LayoutTypes::RegisterHandler<BaseModal>(modal, "Cancel", &BaseModal::Cancel);
    }
    // The handlers from here on belong to a single class, so they are bound through it and not
    // through BaseModal.
    LayoutTypes::RegisterHandler<SettingsModal>("SettingsModal", "CopyPlayerId",
                                                &SettingsModal::CopyPlayerId);
    LayoutTypes::RegisterHandler<ProfilePage>("ProfilePage", "ShowNicknameModal",
                                              &ProfilePage::ShowNicknameModal);
    LayoutTypes::RegisterHandler<ProfilePage>("ProfilePage", "ShowSurveyModal",
                                              &ProfilePage::ShowSurveyModal);
    LayoutTypes::RegisterHandler<ProfilePage>("ProfilePage", "SendMail", &ProfilePage::SendMail);
    LayoutTypes::RegisterHandler<ProfilePage>("ProfilePage", "ShowTerms", &ProfilePage::ShowTerms);
    LayoutTypes::RegisterHandler<ProfilePage>("ProfilePage", "ShowPrivacy", &ProfilePage::ShowPrivacy);
    LayoutTypes::RegisterHandler<ProfilePage>("ProfilePage", "RestorePurchase",
                                              &ProfilePage::RestorePurchase);
    // The tabs show one page and hide the other, as the editor binds an object's activation.
    for (const char* page : {"ProfilePage", "GameplayPage"})
        LayoutTypes::AddValueHandler(
            page, "SetActive", [](Engine::Component& c, int value) { c.gameObject().SetActive(value != 0); });
    LayoutTypes::RegisterHandler<NicknameModal>("NicknameModal", "Submit", &NicknameModal::Submit);
    LayoutTypes::RegisterHandler<NicknameModal>("NicknameModal", "Later", &NicknameModal::Later);
    LayoutTypes::RegisterHandler<RateUsModal>("RateUsModal", "Rate", &RateUsModal::Rate);
    LayoutTypes::RegisterHandler<SurveyModal>("SurveyModal", "ShowWebPage", &SurveyModal::ShowWebPage);
}

}  // namespace Ostrik::UI
