/*
 * Puts the game together in two steps. The constructor registers the content, reads the
 * installers' references, loads the start scene and binds the headless devices; Start then builds
 * the project context from installers that use those members. The installers capture the assembly
 * itself, so it must stay in place while the context lives. Options decide whether the HUD, the
 * units' presentation and the start-up are part of it.
 */
#include "app/game_assembly.h"

#include <set>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/di/context.h"
#include "engine/io/content_assets.h"
#include "engine/io/http/http_client.h"
#include "engine/io/preferences.h"
#include "engine/rx/message_broker.h"
#include "game/core/api/api_service.h"
#include "game/core/api/config.h"
#include "game/core/loop/composition.h"
#include "game/core/loop/scene_content.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/shared/content_file.h"
#include "game/tutorial/tutorial_installer.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"

namespace Ostrik::App
{

namespace
{

constexpr const char* StartScene = "GameStarter";
constexpr const char* MenuScene = "MainMenu";

}  // namespace

GameAssembly::GameAssembly(Engine::World& world, Engine::HttpClient& http, Engine::Preferences& preferences,
                           Options options)
    : _world(world), _options(std::move(options))
{
    // Read from `_options`, since the `options` parameter has been moved from.
    const std::filesystem::path& content = _options.content;
    // The pictures and sounds the headless devices stand in for, by address.
    Engine::ContentAssets::Register(content / "Assets.json");
    // The battle's templates first: the battle scene and its installers refer to them by name.
    RegisterBattleContent(content,
                          _options.presentation ? std::set<std::string>{} : BattlePresentation::Components());
    Tutorial::RegisterTutorialSceneTypes();
    SceneContent::Register(world.sceneCatalog(), content);
    // The interface's templates; the scenes and the installers refer to them by name.
    UI::RegisterUiLayoutTypes();
    Tutorial::RegisterTutorialLayoutTypes();
    UI::UiLayouts::RegisterFolder(content / "ui", nullptr);
    // The installers' references, read once for the interface's, the battle's and the HUD's sets.
    const ContentReader installers = ContentReader::Open(content / "installers.json", content);
    _references = UI::InstallerReferences::Load(installers);
    _menuTutorial = Tutorial::MenuTutorialTemplate(installers);
    _battleReferences = BattleReferences::Load(installers);
    // The second half of leaving presentation out: the component types were given to
    // RegisterBattleContent above, and here the markers go from the player factory's references.
    if (!_options.presentation)
        BattlePresentation::LeaveOutMarkers(_battleReferences->playerFactory);
    // Left empty without a HUD, which is how Start knows not to add the HUD's installer.
    if (_options.hud)
        _hudReferences = UI::HudReferences::Load(installers);
    // The project's scene objects (the pause handler) need a scene to be made in.
    world.sceneManager().LoadScene(StartScene);

    Engine::MessageBroker& broker = Engine::MessageBroker::Of(world);
    auto api = std::make_shared<API::ApiEnvironment>();
    // The environment keeps plain pointers to the client, the preferences and the broker, so they
    // must outlive it. The address and key are functions, read when called instead of being fixed
    // here.
    api->http = &http;
    api->preferences = &preferences;
    api->broker = &broker;
    api->baseUrl = [] { return Config::BaseUrl(); };
    api->apiKey = [] { return Config::API_KEY_VALUE(); };
    api->developmentBuild = Config::IsDevelopmentBuild();
    _devices = _local.Bind(world, broker, preferences, http, api);
    _local.StockStore(content);
    // Set after Bind, whose result replaces the whole of `_devices`.
    _devices.startUp = _options.startUp;
}

// Defaulted here, where ProjectContext is a complete type.
GameAssembly::~GameAssembly() = default;

void GameAssembly::Start()
{
    _context = std::make_unique<Engine::ProjectContext>(_world);
    _context->AddInstaller(
        [this](Engine::Container& container)
        {
            UI::UiSettings settings;
            settings.surveyFormUrl = Config::Settings().surveyFormUrl;
            GlobalServicesInstaller::InstallBindings(
                container, _devices, _references->project,
                Tutorial::WithTutorial(UI::ProjectInterface(*_references, settings)));
            // Gets the caller's hooks; the caller's own bindings follow last, after the global and
            // the battle services.
            BattleServicesInstaller::InstallBindings(container, _options.battle);
            if (_options.project)
                _options.project(container);
        });
    // A scene may have more than one installer: the menu gets its own set and the tutorial's, the
    // battle three, or four with the HUD.
    _context->AddSceneInstaller(MenuScene, [this](Engine::Container& container)
                                { MainMenuInstaller::InstallBindings(container, *_references); });
    _context->AddSceneInstaller(MenuScene, [this](Engine::Container& container)
                                { Tutorial::InstallMenuTutorial(container, *_menuTutorial); });
    const std::string battle(ScenesService::BattleSceneName);
    _context->AddSceneInstaller(battle, [this](Engine::Container& container)
                                { BattleInstaller::InstallBindings(container, *_battleReferences); });
    _context->AddSceneInstaller(battle, [this](Engine::Container& container)
                                { BattleRoyaleInstaller::InstallBindings(container, *_battleReferences); });
    _context->AddSceneInstaller(battle, [](Engine::Container& container) { UI::BattleInterface(container); });
    if (_hudReferences)
        _context->AddSceneInstaller(battle, [this](Engine::Container& container)
                                    { UI::BattleHudInstaller::InstallBindings(container, *_hudReferences); });
    // Comes after the last AddSceneInstaller, since with a start-up the game loop begins to run in
    // here.
    _context->Start();
}

// Needs Start first: until then `_context` is null and there is nothing to refer to.
Engine::ProjectContext& GameAssembly::Context()
{
    return *_context;
}

// As with Context(), not before Start.
Engine::Container& GameAssembly::Project()
{
    return _context->container();
}

}  // namespace Ostrik::App
