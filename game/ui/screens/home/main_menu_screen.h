#pragma once

#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "game/ui/screens/ui_screen.h"

namespace Engine
{
class LinkOpener;
}

namespace Ostrik
{
class OstrikButton;
}

namespace Ostrik::UI
{

class IUiBattleApi;
class IUiGameLoop;
class MainMenuScreensService;
class ModalsService;
struct UiSettings;

// The home screen: the battle button and the links to the heroes, the shop, the survey and the
// chat server. Each handler is bound to its button in the content.
class MainMenuScreen final : public UIScreen, public Engine::Injectable<MainMenuScreen>
{
public:
    void Construct(ModalsService& modalsService, MainMenuScreensService& screensService,
                   IUiGameLoop& gameLoop, IUiBattleApi& battleApi, Engine::LinkOpener& links,
                   const UiSettings& settings);

    // Disabled from the tap until the battle state takes over, or enabled again when no battle
    // could be created (the failed call has shown its own error).
    void StartBattle();
    void ShowHeroesScreen();
    void ShowShopScreen();
    void ShowSurveyModal();
    void OpenDiscord();

    OstrikButton* StartBattleButton() const { return _startBattleButton; }

    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const LayoutFields& f);

private:
    void EnableBattleButton();

    OstrikButton* _startBattleButton = nullptr;
    ModalsService* _modalsService = nullptr;
    MainMenuScreensService* _screensService = nullptr;
    IUiGameLoop* _gameLoop = nullptr;
    IUiBattleApi* _battleApi = nullptr;
    Engine::LinkOpener* _links = nullptr;
    const UiSettings* _settings = nullptr;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik::UI
