/*
 * Answers the taps on the home screen by passing them to the services for screens, modals, links
 * and battles. Only the battle takes several steps: StartBattle disables its button, asks for a
 * battle, and either enters it with the configuration received or enables the button again.
 * Construct supplies the services and Load the button; the handlers test these pointers, so a tap
 * does nothing while its service is missing.
 */
#include "game/ui/screens/home/main_menu_screen.h"

#include "engine/core/debug.h"
#include "engine/di/container.h"
#include "engine/services/links.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

void MainMenuScreen::Construct(ModalsService& modalsService, MainMenuScreensService& screensService,
                               IUiGameLoop& gameLoop, IUiBattleApi& battleApi, Engine::LinkOpener& links,
                               const UiSettings& settings)
{
    _modalsService = &modalsService;
    _screensService = &screensService;
    _gameLoop = &gameLoop;
    _battleApi = &battleApi;
    _links = &links;
    _settings = &settings;
}

void MainMenuScreen::EnableBattleButton()
{
    if (_startBattleButton != nullptr)
        _startBattleButton->SetDisabled(false);
}

void MainMenuScreen::StartBattle()
{
    if (_battleApi == nullptr || _gameLoop == nullptr)
        return;
    // Disabled before the request goes out, so a second tap cannot ask for another battle and an
    // answer that comes at once can still enable the button afterwards.
    if (_startBattleButton != nullptr)
        _startBattleButton->SetDisabled(true);
    _battleApi->CreateBattle()
        .Subscribe(
            [this](const API::BattleConfigDtoPtr& configuration)
            {
                // An empty answer counts as a failure and has to be caught here, since EnterBattle
                // is given the dereferenced pointer.
                if (!configuration)
                {
                    EnableBattleButton();
                    return;
                }
                _gameLoop->EnterBattle(*configuration);
            },
            [this](std::exception_ptr error)
            {
                // An exception_ptr cannot be read directly, so it is rethrown and caught to be
                // logged.
                try
                {
                    std::rethrow_exception(error);
                }
                catch (const std::exception& e)
                {
                    Engine::Debug::LogException(e);
                }
                EnableBattleButton();
            })
        .AddTo(_subscriptions);
}

void MainMenuScreen::ShowHeroesScreen()
{
    if (_screensService != nullptr)
        _screensService->ShowHeroesScreen();
}

void MainMenuScreen::ShowShopScreen()
{
    if (_screensService != nullptr)
        _screensService->ShowShopScreen("main_screen");
}

void MainMenuScreen::ShowSurveyModal()
{
    // This is the modal, not MainMenuScreensService::ShowSurvey, which would replace the displayed
    // screen and write history.
    if (_modalsService != nullptr)
        _modalsService->ShowSurvey().Subscribe();
}

void MainMenuScreen::OpenDiscord()
{
    if (_links != nullptr && _settings != nullptr)
        _links->OpenURL(_settings->chatInviteLink);
}

void MainMenuScreen::Load(const LayoutFields& f)
{
    LoadScreen(f);
    _startBattleButton = f.Ref<OstrikButton>("_startBattleButton");
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::MainMenuScreen>;
