/*
 * Implements what the error modals and the terms modal do when their buttons are pressed.
 * Construct stores the addresses of the services, which must therefore outlive the modal, and the
 * actions check those pointers before use, so a modal without its services can still be shown and
 * closed. Animation and ending are left to BaseModal.
 */
#include "game/ui/modals/error_modals.h"

#include "engine/di/container.h"
#include "engine/io/preferences.h"
#include "engine/services/links.h"
#include "engine/ui/graphic.h"
#include "game/core/api/config.h"
#include "game/data/registry/game_data.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

void RetryModal::Retry()
{
    // Closing comes second because it runs the close callback and destroys this object. Without a
    // game loop the button just closes the modal.
    if (_gameLoop != nullptr)
        _gameLoop->EnterInitState();
    Close();
}

void LaunchErrorModal::Construct(IUiGameLoop& gameLoop, const UiSettings& settings,
                                 Engine::Preferences& preferences)
{
    // This Construct hides the base one, so the game loop has to be passed on here, or Retry would
    // only close.
    RetryModal::Construct(gameLoop);
    _settings = &settings;
    _preferences = &preferences;
}

std::string LaunchErrorModal::Description(const std::string& supportMail, const std::string& userId)
{
    return "Try to restart the game, if this does not help, write us an email to technical support\r\n" +
           supportMail + "\r\nor write on discord.\r\nYour id - " + userId;
}

Engine::Observable<bool> LaunchErrorModal::Show(Callback onClose, Callback onCancel)
{
    if (_description != nullptr)
    {
        // The text is built at each Show from the user id stored at that moment; a missing service
        // leaves its part empty.
        const std::string userId =
            _preferences != nullptr ? _preferences->GetString(Config::USER_ID_KEY) : std::string();
        _description->SetText(
            Description(_settings != nullptr ? _settings->supportMail : std::string(), userId));
    }
    return BaseModal::Show(std::move(onClose), std::move(onCancel));
}

void LaunchErrorModal::Load(const LayoutFields& f)
{
    // Load is not virtual and hides the base one, so the shared fields must be read here too.
    LoadModal(f);
    _description = f.Ref<Engine::Text>("_description");
}

void UpdateVersionModal::Construct(Engine::LinkOpener& links, const UiSettings& settings)
{
    _links = &links;
    _settings = &settings;
}

void UpdateVersionModal::GoToStore()
{
    if (_links != nullptr && _settings != nullptr)
        _links->OpenURL(Engine::LinkOpener::StorePageLink(_settings->applicationId));
}

void TermsModal::Construct(IUiGameData& gameDataService, Engine::LinkOpener& links)
{
    _gameDataService = &gameDataService;
    _links = &links;
}

void TermsModal::Open(bool terms)
{
    if (_gameDataService == nullptr || _links == nullptr)
        return;
    // The game data can still be null and each link is optional; in both cases the press does
    // nothing.
    const auto& gd = _gameDataService->GD().Value();
    if (!gd)
        return;
    const Data::ProjectData& project = gd->ProjectData();
    const auto& link = terms ? project.termsOfUseLink : project.privacyPolicyLink;
    if (link)
        _links->OpenURL(*link);
}

void TermsModal::OpenTerms()
{
    Open(true);
}

void TermsModal::OpenPrivacy()
{
    Open(false);
}

}  // namespace Ostrik::UI

// Injected wherever their vtables are emitted: a modal made from its template gets its services.
template class Engine::Injectable<Ostrik::UI::NoConnectionModal>;
template class Engine::Injectable<Ostrik::UI::ServerMaintenanceModal>;
template class Engine::Injectable<Ostrik::UI::LaunchErrorModal>;
template class Engine::Injectable<Ostrik::UI::TermsModal>;
template class Engine::Injectable<Ostrik::UI::UpdateVersionModal>;
