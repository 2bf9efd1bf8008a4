/*
 * Fills the project-wide container with the device objects, factories for the services, the
 * interface's own parts and the API clients. Registration comes first and construction later: a
 * factory lambda runs when its type is resolved, so a service may depend on one bound further
 * down. Some services and API clients need each other, and those circles are cut by handing over
 * functions that resolve when called instead of finished objects. Such functions hold the
 * container by reference, so it has to outlive them. Interface installers left empty are skipped,
 * except that the tutorial falls back to an inactive service.
 */
#include "game/core/loop/composition.h"

#include "engine/core/calendar.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/io/http/http_client.h"
#include "engine/io/preferences.h"
#include "engine/rx/message_broker.h"
#include "engine/services/ads.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/application.h"
#include "engine/services/games_service.h"
#include "engine/services/store.h"
#include "engine/services/vibration.h"
#include "engine/tween/tweens.h"
#include "game/core/api/battle_api.h"
#include "game/core/api/game_data_api.h"
#include "game/core/api/shop_api.h"
#include "game/core/api/trials_api.h"
#include "game/core/api/trophy_road_api.h"
#include "game/core/api/tutorial_api.h"
#include "game/core/api/user_api.h"
#include "game/core/loop/app_pause_handler.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/hero_passive.h"
#include "game/core/meta/rate_request_service.h"
#include "game/core/meta/shop_service.h"
#include "game/core/meta/trials_service.h"
#include "game/core/meta/trophy_road_service.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/ads_service.h"
#include "game/core/platform/analytics.h"
#include "game/core/platform/audio_service.h"
#include "game/core/platform/game_data_service.h"
#include "game/core/platform/iap_service.h"
#include "game/core/platform/settings_service.h"
#include "game/core/platform/social_service.h"
#include "game/core/platform/time_scale_service.h"
#include "game/core/shared/game_loop_contracts.h"

#ifdef OSTRIK_DEVELOPMENT
#include "game/core/api/debug_api.h"
#endif

namespace Ostrik
{

namespace
{

// A composition without the tutorial layer: nothing to resume, so start-up goes to the menu.
class NoTutorial final : public ITutorialService
{
public:
    // With IsActive fixed at false, InitState does not reach Start, and the rate request hook
    // reports no tutorial.
    void EndTutorial() override {}
    void Init(const std::string&) override {}
    bool IsActive() const override { return false; }
    void Start() override {}
};

template <class T>
void BindInstance(Engine::Container& container, T* instance)
{
    // A null device gets no binding at all, so a service that resolves it needs the device to be
    // set. The object is bound by reference and stays the property of its owner.
    if (instance != nullptr)
    {
        container.Bind<T>().FromInstance(*instance);
    }
}

// The user service is looked up on each call, not here. That matters for UserAPI: UserService is
// built from it, so resolving the service while the API is being made would go round in a circle.
API::Lazy<API::IUserService> UsersOf(Engine::Container& c)
{
    return [&c]() -> API::IUserService& { return c.Resolve<UserService>(); };
}

GameDataSource DataOf(Engine::Container& c)
{
    // The service is resolved now and kept alive by the closure, but GD() is asked on each call. A
    // holder made before the game data has loaded therefore sees the data once it is there.
    auto service = c.ResolveShared<GameDataService>();
    return [service] { return service->GD(); };
}

template <class Api>
void BindApi(Engine::Container& container)
{
    // Fits only API classes whose constructor takes the environment and the user source, in that
    // order; the others are bound by hand in InstallApiServices.
    container.Bind<Api>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<Api>(c.ResolveShared<API::ApiEnvironment>(), UsersOf(c)); });
}

}  // namespace

void GlobalServicesInstaller::InstallBindings(Engine::Container& container, const Devices& devices,
                                              const ProjectReferences& references,
                                              const InterfaceBindings& ui)
{
    using Assets::Scripts::Services::RateRequestHooks;
    using Assets::Scripts::Services::RateRequestService;
    using Assets::Scripts::Services::TimeScaleService;
    using Assets::Scripts::Services::Ads::AdsService;
    using Assets::Scripts::Services::Ads::IAdsService;

    // The world is the project context's own binding.
    BindInstance(container, devices.broker);
    BindInstance(container, devices.preferences);
    BindInstance(container, devices.http);
    BindInstance(container, devices.display);
    BindInstance(container, devices.vibration);
    BindInstance(container, devices.games);
    BindInstance(container, devices.store);
    BindInstance(container, devices.ads);
    // The type to bind is deduced from the pointer. With const left on, the binding would be for
    // const ApplicationInfo, while the settings service resolves the plain type.
    BindInstance(container, const_cast<Engine::ApplicationInfo*>(devices.application));
    // Passed as a shared pointer, unlike the devices above, because the API clients take it with
    // ResolveShared and hold a share of it.
    container.Bind<API::ApiEnvironment>().FromInstance(
        std::const_pointer_cast<API::ApiEnvironment>(devices.api));

    // Static, so that the address given to Connect stays valid after this function returns.
    static const Engine::SystemCalendar calendar;
    // Analytics is used through static calls and not resolved from the container, so it gets its
    // devices directly.
    Analytics::Connect({devices.analytics, devices.preferences, devices.world, &calendar});

    // Bound under both types: the menu state takes the interface, the store service the class.
    // This eager service needs UserService, which is bound further down, so eager objects can be
    // made only once the whole set is registered.
    container.Bind<ShopService>()
        .As<ShopService, IShopService>()
        .FromMethod(
            [](Engine::Container& c)
            {
                // The closure keeps the world pointer, not the container, and reads the clock anew
                // on each call.
                Engine::World* world = &c.Resolve<Engine::World>();
                return std::make_shared<ShopService>(
                    c.ResolveShared<API::ShopAPI>(), c.Resolve<UserService>(), DataOf(c),
                    c.Resolve<Engine::IStore>(), c.Resolve<Engine::MessageBroker>(),
                    [world] { return world->time().realtimeSinceStartupAsDouble(); });
            })
        .NonLazy();
    container.Bind<GameDataService>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<GameDataService>(c.ResolveShared<API::GameDataAPI>(),
                                                     c.ResolveShared<API::ApiEnvironment>(),
                                                     c.Resolve<Engine::World>());
        });
    container.Bind<TimeScaleService>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<TimeScaleService>(c.Resolve<Engine::World>()); });
    container.Bind<SocialService>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<SocialService>(c.Resolve<Engine::IGamesService>()); });
    // One half of the circle with UserAPI: the API is resolved here at once, while the API reaches
    // this service through UsersOf only when it needs it. If both sides resolved at once, neither
    // could be finished.
    container.Bind<UserService>().FromMethod(
        [](Engine::Container& c) {
            return std::make_shared<UserService>(c.Resolve<SocialService>(), c.ResolveShared<API::UserAPI>());
        });
    // GameDataHelper is bound below and itself needs the user service, so resolving this service
    // also brings up the user and game data services.
    container.Bind<TrophiesRoad::TrophyRoadService>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<TrophiesRoad::TrophyRoadService>(c.ResolveShared<API::TrophyRoadAPI>(),
                                                                     DataOf(c), c.Resolve<GameDataHelper>(),
                                                                     c.Resolve<Engine::MessageBroker>());
        });
    // Nothing asks for it: the shop service makes and owns the store service it uses.
    container.Bind<IAPService>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<IAPService>(c.Resolve<ShopService>(), DataOf(c),
                                                c.Resolve<Engine::IStore>(),
                                                c.Resolve<Engine::MessageBroker>());
        });
    container.Bind<TrialsService>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<TrialsService>(c.ResolveShared<API::TrialsAPI>(),
                                                   c.Resolve<Engine::MessageBroker>());
        });
    container.Bind<GameDataHelper>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<GameDataHelper>(c.ResolveShared<GameDataService>(),
                                                    c.ResolveShared<UserService>());
        });
    container.Bind<LocalizationService>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<LocalizationService>(c.ResolveShared<GameDataService>()); });
    // The function is copied into the factory because ui is a reference, by default to a
    // temporary, and may be gone when the factory runs.
    container.Bind<RateRequestService>().FromMethod(
        [showRateModal = ui.showRateModal](Engine::Container& c)
        {
            RateRequestHooks hooks;
            // Both hooks resolve at call time, so making this service does not force the tutorial
            // service or the game loop into existence.
            hooks.isTutorialActive = [&c] { return c.Resolve<ITutorialService>().IsActive(); };
            hooks.mainMenuLoaded = [&c]
            {
                // StateLoaded gives one value and ends, at once if the menu is already current.
                // The state pointer is dropped, as the hook's stream carries only the event.
                return c.Resolve<IGameLoop>().StateLoaded<MainMenuState>().Select([](MainMenuState*)
                                                                                  { return Engine::Unit{}; });
            };
            // Left unset when no modal was supplied. Wrapping an empty std::function would give a
            // hook that looks usable and throws when called.
            if (showRateModal)
            {
                hooks.showRateModal = [&c, showRateModal] { showRateModal(c); };
            }
            return std::make_shared<RateRequestService>(c.Resolve<Engine::Preferences>(),
                                                        c.Resolve<UserService>(), std::move(hooks));
        });
    container.Bind<ScenesService>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<ScenesService>(c.Resolve<Engine::World>()); });
    container.Bind<SettingsService>()
        .FromMethod(
            [](Engine::Container& c)
            {
                return std::make_shared<SettingsService>(
                    c.Resolve<Engine::Preferences>(), c.Resolve<Engine::DisplaySettings>(),
                    c.Resolve<Engine::IVibration>(), c.Resolve<Engine::ApplicationInfo>());
            })
        .NonLazy();
    // An empty std::function tests false; calling it would throw. The global UI, audio and modals
    // keep this order among themselves.
    if (ui.globalUi)
    {
        ui.globalUi(container);
    }
    // Without a template nothing is bound, so AudioService cannot be resolved from this set.
    if (references.audioService)
    {
        container.Bind<AudioService>().FromTemplate(*references.audioService);
    }
    if (ui.modals)
    {
        ui.modals(container);
    }
    // Eager because the component works by receiving pause and quit callbacks: it has to exist
    // even if nothing ever resolves it.
    container.Bind<AppPauseHandler>().FromNewGameObject().NonLazy();
    // Making the loop also makes its four states through the states factory, which pulls in the
    // services they take. startUp is copied, since devices is only a reference parameter.
    container.Bind<GameLoop>()
        .As<GameLoop, IGameLoop>()
        .FromMethod(
            [startUp = devices.startUp](Engine::Container& c)
            {
                return std::make_shared<GameLoop>(c.Resolve<GameLoopStatesFactory>(),
                                                  c.Resolve<Engine::DisplaySettings>(),
                                                  Engine::Tweens::Of(c.Resolve<Engine::World>()), startUp);
            })
        .NonLazy();
    // Only the interface is listed here, while the shop and the game loop list their own class as
    // well.
    container.Bind<AdsService>()
        .As<IAdsService>()
        .FromMethod(
            [](Engine::Container& c)
            {
                return std::make_shared<AdsService>(c.Resolve<Engine::IAdsMediation>(),
                                                    c.Resolve<Engine::MessageBroker>());
            })
        .NonLazy();
    InstallTutorial(container, ui);
    InstallFactories(container, ui);
    InstallApiServices(container);
}

void GlobalServicesInstaller::InstallTutorial(Engine::Container& container, const InterfaceBindings& ui)
{
    // The supplied installer has to bind ITutorialService itself, because InitState, UserAPI and
    // the rate request hooks resolve it. The early return keeps the inactive service from being
    // bound as a second one.
    if (ui.tutorial)
    {
        ui.tutorial(container);
        return;
    }
    container.Bind<ITutorialService>().FromMethod([](Engine::Container&)
                                                  { return std::make_shared<NoTutorial>(); });
}

void GlobalServicesInstaller::InstallFactories(Engine::Container& container, const InterfaceBindings& ui)
{
    container.Bind<HeroPassive::Factory>().FromMethod(
        [](Engine::Container& c)
        {
            // Passives reach the user API through the container once it exists.
            const UserApiSource userApi = [&c] { return c.TryResolve<API::UserAPI>(); };
            return std::make_shared<HeroPassive::Factory>(DataOf(c), userApi);
        });
    // The factories build on one another: users need the hero factory, and heroes need the passive
    // factory.
    container.Bind<Hero::Factory>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<Hero::Factory>(DataOf(c), c.Resolve<HeroPassive::Factory>()); });
    container.Bind<User::Factory>().FromMethod(
        [](Engine::Container& c)
        {
            // Resolving UserAPI right here would recurse, because UserAPI is built from this very
            // factory.
            const UserApiSource userApi = [&c] { return c.TryResolve<API::UserAPI>(); };
            return std::make_shared<User::Factory>(DataOf(c), c.Resolve<Hero::Factory>(), userApi);
        });
    if (ui.factories)
    {
        ui.factories(container);
    }
    // The factory gets the container itself, since each state takes different services.
    container.Bind<GameLoopStatesFactory>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<GameLoopStatesFactory>(c); });
}

void GlobalServicesInstaller::InstallApiServices(Engine::Container& container)
{
    // The user service and the tutorial service are both passed as functions, so creating this
    // client needs neither of them to exist yet.
    container.Bind<API::UserAPI>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<API::UserAPI>(c.ResolveShared<API::ApiEnvironment>(), UsersOf(c),
                                                  UserService::Guarded(c.Resolve<User::Factory>()),
                                                  [&c]() -> API::ITutorialService&
                                                  { return c.Resolve<ITutorialService>(); });
        });
#ifdef OSTRIK_DEVELOPMENT
    container.Bind<API::DebugScripts::DebugAPI>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<API::DebugScripts::DebugAPI>(
                c.ResolveShared<API::ApiEnvironment>(), UsersOf(c),
                [&c]() -> API::ITrophyRoadService& { return c.Resolve<TrophiesRoad::TrophyRoadService>(); });
        });
#endif
    // Bound by hand because its constructor takes no user source, so BindApi does not fit.
    container.Bind<API::GameDataAPI>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<API::GameDataAPI>(c.ResolveShared<API::ApiEnvironment>()); });
    BindApi<API::ShopAPI>(container);
    BindApi<API::TrialsAPI>(container);
    BindApi<API::TrophyRoadAPI>(container);
    BindApi<API::TutorialAPI>(container);
    BindApi<API::BattleAPI>(container);
}

}  // namespace Ostrik
