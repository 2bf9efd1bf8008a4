/*
 * Binds the interface's services, views and factories into the containers that build them.
 * InstallerReferences::Load turns the names in the installers file into templates,
 * ProjectInterface packs the project-wide bindings into functions to be run later on a container,
 * and MainMenuInstaller binds the menu scene's own set. The FromMethod bindings are recipes: their
 * lambdas resolve what they need when the object is made, so the core services must be bound by
 * then.
 */
#include "game/ui/ui_installers.h"

#include "engine/core/exceptions.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/di/container.h"
#include "engine/io/asset_catalog.h"
#include "engine/rx/unit.h"
#include "engine/services/clipboard.h"
#include "engine/services/links.h"
#include "engine/services/review.h"
#include "engine/services/vibration.h"
#include "engine/services/web_view.h"
#include "game/core/api/battle_api.h"
#include "game/core/api/user_api.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/meta/displayed_hero_service.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/rate_request_service.h"
#include "game/core/meta/shop_service.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/audio_service.h"
#include "game/core/platform/game_data_service.h"
#include "game/core/platform/settings_service.h"
#include "game/core/shared/content_file.h"
#include "game/ui/battle_result/core_battle_end.h"
#include "game/ui/core_ports.h"
#include "game/ui/modals/modal_factory.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/heroes/heroes_screen.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/offers/main_screen_offers.h"
#include "game/ui/screens/reward/reward_card.h"
#include "game/ui/screens/reward/reward_items.h"
#include "game/ui/screens/reward/reward_screen.h"
#include "game/ui/screens/shop/offer_view.h"
#include "game/ui/screens/shop/shop_lot_view.h"
#include "game/ui/screens/trophy_road/trophy_road.h"
#include "game/ui/screens/ui_screen.h"
#include "game/ui/screens/web_view_controller.h"

namespace Ostrik
{

namespace UI
{

// Each context's own: its modals are built through that context.
void BindModalFactory(Engine::Container& container)
{
    container.Bind<ModalFactory>().As<IModalFactory>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<ModalFactory>(c); });
}

// Each context's own, like the modal factory: its cards are built through that context.
void BindRewardCardFactory(Engine::Container& container)
{
    container.Bind<RewardCard::Factory>().FromMethod([](Engine::Container& c)
                                                     { return std::make_shared<RewardCard::Factory>(c); });
}

void BindRewardPageFactory(Engine::Container& container)
{
    container.Bind<RewardPage::Factory>().FromMethod([](Engine::Container& c)
                                                     { return std::make_shared<RewardPage::Factory>(c); });
}

// Both factories are bound into the battle's own container, so that its reward pages and cards are
// built with that scene's bindings.
void BattleInterface(Engine::Container& container)
{
    BindRewardPageFactory(container);
    BindRewardCardFactory(container);
}

InstallerReferences InstallerReferences::Load(const std::filesystem::path& file)
{
    // The reader is a temporary. That is enough, as the result holds shared pointers to templates
    // and nothing that refers back to the reader.
    return Load(ContentReader::Open(file, file.parent_path()));
}

InstallerReferences InstallerReferences::Load(const ContentReader& installers)
{
    const ContentValues root(installers, installers.Root(), "");
    const ContentValues global = root.Object("GlobalServicesInstaller");
    InstallerReferences references;
    references.project.audioService = global.RequiredTemplate("audioService");
    references.globalUi = global.RequiredTemplate("globalUi");
    references.modalsService = global.RequiredTemplate("modalsService");
    // The menu has a modals service template of its own. The key is the same as the project's, and
    // only the section it is read from tells them apart.
    references.menuModalsService = root.Object("MainMenuInstaller").RequiredTemplate("modalsService");
    return references;
}

// Nothing is bound here. The returned functions run after this one has ended, so they capture the
// references and settings by value, and the shared pointers inside keep the templates alive.
InterfaceBindings ProjectInterface(const InstallerReferences& references, UiSettings settings)
{
    InterfaceBindings bindings;
    bindings.globalUi = [references, settings](Engine::Container& container)
    {
        // The seams first: the interface's components ask for these.
        container.Bind<UiSettings>().FromInstance(std::make_shared<UiSettings>(settings));
        // From here on, core services are wrapped in adapters and bound under the interface types.
        // Interface code asks for IUiSound and does not need to know AudioService.
        container.Bind<CoreSound>().As<IUiSound>().FromMethod(
            [](Engine::Container& c) { return std::make_shared<CoreSound>(c.Resolve<AudioService>()); });
        container.Bind<CoreAnalytics>().As<IUiAnalytics>().FromMethod(
            [](Engine::Container&) { return std::make_shared<CoreAnalytics>(); });
        container.Bind<CoreGameData>().As<IUiGameData>().FromMethod(
            [](Engine::Container& c)
            { return std::make_shared<CoreGameData>(c.Resolve<GameDataService>()); });
        container.Bind<CoreUser>().As<IUiUser>().FromMethod(
            [](Engine::Container& c) { return std::make_shared<CoreUser>(c.Resolve<UserService>()); });
        container.Bind<CoreGameLoop>().As<IUiGameLoop>().FromMethod(
            [](Engine::Container& c) { return std::make_shared<CoreGameLoop>(c.Resolve<IGameLoop>()); });
        container.Bind<CoreCardsApi>().As<IUiCardsApi>().FromMethod(
            [](Engine::Container& c)
            { return std::make_shared<CoreCardsApi>(c.ResolveShared<API::UserAPI>()); });
        container.Bind<CoreBattleApi>().As<IUiBattleApi>().FromMethod(
            [](Engine::Container& c)
            { return std::make_shared<CoreBattleApi>(c.ResolveShared<API::BattleAPI>()); });
        container.Bind<CoreShop>().As<IUiShop>().FromMethod(
            [](Engine::Container& c) { return std::make_shared<CoreShop>(c.Resolve<ShopService>()); });
        container.Bind<CoreBattleEnd>().As<IUiBattleEnd>().FromMethod(
            [](Engine::Container& c)
            {
                // The battle API is passed as a shared pointer and stays alive with this object.
                // The other services are plain pointers, so they must outlive it.
                return std::make_shared<CoreBattleEnd>(CoreBattleEnd::Services{
                    &c.Resolve<IGameLoop>(), c.ResolveShared<API::BattleAPI>(), &c.Resolve<UserService>(),
                    &c.Resolve<Assets::Scripts::Services::RateRequestService>(), &c.Resolve<ScenesService>(),
                    &c.Resolve<SettingsService>(), &c.Resolve<Engine::IVibration>()});
            });
        container.Bind<CoreRewardItems>().As<IUiRewardItems>().FromMethod(
            [](Engine::Container& c)
            {
                // The cast throws std::bad_cast if IUiUser is bound to something other than
                // CoreUser. Whoever replaces that binding, in a test for example, has to replace
                // this one as well.
                return std::make_shared<CoreRewardItems>(c.ResolveShared<GameDataHelper>(),
                                                         dynamic_cast<const CoreUser&>(c.Resolve<IUiUser>()));
            });

        // Headless, the links the interface opens are kept, not handed to a browser.
        container.Bind<Engine::LinkOpener>().FromMethod(
            [](Engine::Container&) {
                return std::make_shared<Engine::LinkOpener>(
                    std::make_shared<Engine::RecordingProcessLauncher>());
            });

        // Headless too: the clipboard keeps its text in the process, the review flow answers at once.
        container.Bind<Engine::LocalClipboard>().As<Engine::IClipboard>().FromMethod(
            [](Engine::Container&) { return std::make_shared<Engine::LocalClipboard>(); });
        container.Bind<Engine::LocalReviewManager>().As<Engine::IReviewManager>().FromMethod(
            [](Engine::Container&) { return std::make_shared<Engine::LocalReviewManager>(); });

        // The template is dereferenced as soon as this function runs, so globalUi must be set by
        // then; InstallerReferences::Load sets it. NonLazy makes the interface root without
        // waiting for a request.
        container.Bind<GlobalUi>().FromTemplate(*references.globalUi).NonLazy();
    };
    // Kept apart from globalUi so that the caller decides when the modals service is bound in
    // relation to the interface root.
    bindings.modals = [references](Engine::Container& container)
    { container.Bind<ModalsService>().FromTemplate(*references.modalsService).NonLazy(); };
    // These serve the project's container. The menu binds its own pair again, so that what it
    // builds sees the menu's bindings.
    bindings.factories = [](Engine::Container& container)
    {
        BindRewardCardFactory(container);
        BindModalFactory(container);
    };
    // Subscribed without a handler, so the modal's result is not passed on to the caller.
    bindings.showRateModal = [](Engine::Container& c)
    { c.Resolve<ModalsService>().ShowRateModal().Subscribe(); };
    return bindings;
}

}  // namespace UI

// Binds into the menu scene's container. The order of the bindings matters little, because the
// lambdas resolve one another only when an object is made.
void MainMenuInstaller::InstallBindings(Engine::Container& container,
                                        const UI::InstallerReferences& references)
{
    using Assets::Scripts::Services::DisplayedHeroService;
    using UI::MainMenuScreensService;
    // Made at the scene's start, as a startable service is: it follows the menu from then on.
    container.Bind<DisplayedHeroService>()
        .FromMethod(
            [](Engine::Container& c)
            {
                // This service is bound further down. That works because the lambda runs after the
                // bindings are in place, not while they are being written.
                MainMenuScreensService* screens = &c.Resolve<MainMenuScreensService>();
                // Turns screen changes into a plain signal. When the menu state has loaded, the
                // stream of displayed screens is followed; null and other screen types are
                // dropped, and the screen itself is replaced by a Unit. Going from another screen
                // to the main menu therefore gives one signal, and leaving it gives none.
                auto shown =
                    c.Resolve<IGameLoop>()
                        .StateLoaded<MainMenuState>()
                        .SelectMany([screens](MainMenuState*)
                                    { return Engine::Observable<UIScreen*>(screens->DisplayedScreen()); })
                        .Where([](UIScreen* screen)
                               { return screen != nullptr && screen->Type() == UIMenuScreen::MainMenu; })
                        .Select([](UIScreen*) { return Engine::Unit{}; });
                // Asks the container at each call instead of holding on to the API, so the service
                // can be made while no UserAPI is bound. The lambda refers to the container, which
                // must outlive the service.
                const UserApiSource userApi = [&c] { return c.TryResolve<API::UserAPI>(); };
                return std::make_shared<DisplayedHeroService>(c.Resolve<UserService>(), userApi,
                                                              std::move(shown));
            })
        .NonLazy();
    // The scene's own; a scene without one is misconfigured, and its first request says so.
    if (Engine::Scene* scene = container.scene())
        if (auto* screens = scene->FindObjectOfType<UI::MainMenuScreensService>(true))
            container.Bind<UI::MainMenuScreensService>().FromInstance(*screens);
    // The web view lives with the scene; headless, it keeps what a device's would show.
    container.Bind<Engine::LocalWebView>().As<Engine::LocalWebView, Engine::IWebView>().FromMethod(
        [](Engine::Container&) { return std::make_shared<Engine::LocalWebView>(); });
    // The controller belongs to the scene, so the existing object is bound and no new one is made.
    // Without a scene, or in a scene that has no controller, the type stays unbound here.
    if (Engine::Scene* scene = container.scene())
        if (auto* webView = scene->FindObjectOfType<WebViewController>(true))
            container.Bind<WebViewController>().FromInstance(*webView);
    // Not marked NonLazy, unlike the project's modals service, so it is made when first asked for.
    container.Bind<UI::ModalsService>().FromTemplate(*references.menuModalsService);
    // Gives the menu a modal factory that holds this container, so modals it makes can receive the
    // menu's own services.
    UI::BindModalFactory(container);
    // The menu's view factories: each makes its view from a template through this context.
    container.Bind<UI::Trophies::TrophyCard::Factory>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<UI::Trophies::TrophyCard::Factory>(c); });
    container.Bind<UI::HeroCard::Factory>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<UI::HeroCard::Factory>(c); });
    container.Bind<OfferView::Factory>().FromMethod([](Engine::Container& c)
                                                    { return std::make_shared<OfferView::Factory>(c); });
    container.Bind<ShopLotView::Factory>().FromMethod([](Engine::Container& c)
                                                      { return std::make_shared<ShopLotView::Factory>(c); });
    container.Bind<UI::SmallOfferView::Factory>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<UI::SmallOfferView::Factory>(c); });
    // The same helpers serve battle scenes; here they bind the factories to the menu's container.
    UI::BindRewardPageFactory(container);
    UI::BindRewardCardFactory(container);
}

}  // namespace Ostrik
