/*
 * Fills the project-wide container: the device objects are bound as ready instances, and nearly
 * everything else as a factory that resolves its own needs when it runs. Many factories name types
 * bound further down, so none may run until InstallBindings has returned. The user service and the
 * user API need each other, and that loop is broken by passing callables that resolve on use.
 * Those callables hold the container by reference, so it must outlive every service built here.
 */
#include "game/core/composition.h"

#include "engine/core/calendar.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/io/http/http_client.h"
#include "engine/io/preferences.h"
#include "engine/rx/message_broker.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/application.h"
#include "engine/services/games_service.h"
#include "engine/services/vibration.h"
#include "game/core/analytics.h"
#include "game/core/api/battle_api.h"
#include "game/core/api/game_data_api.h"
#include "game/core/api/shop_api.h"
#include "game/core/api/trials_api.h"
#include "game/core/api/trophy_road_api.h"
#include "game/core/api/tutorial_api.h"
#include "game/core/api/user_api.h"
#include "game/core/app_pause_handler.h"
#include "game/core/game_data_helper.h"
#include "game/core/game_data_service.h"
#include "game/core/game_loop_contracts.h"
#include "game/core/game_loop_states.h"
#include "game/core/hero.h"
#include "game/core/hero_passive.h"
#include "game/core/scenes_service.h"
#include "game/core/settings_service.h"
#include "game/core/social_service.h"
#include "game/core/trials_service.h"
#include "game/core/trophy_road_service.h"
#include "game/core/user.h"
#include "game/core/user_service.h"

#ifdef OSTRIK_DEVELOPMENT
#include "game/core/api/debug_api.h"
#endif

namespace Ostrik
{

namespace
{

// Until the first-run tutorial is built: nothing to resume, so start-up goes to the menu.
class NoTutorialYet final : public ITutorialService
{
public:
    void EndTutorial() override {}
    void Init(const std::string&) override {}
    bool IsActive() const override { return false; }
    void Start() override {}
};

// Until the shop service with its store is built: the menu entry fetches the shop alone.
class ShopFetchOnly final : public IShopService
{
public:
    // Shares ownership of the API, so the request object stays alive as long as this service does.
    explicit ShopFetchOnly(std::shared_ptr<API::ShopAPI> shopApi) : _shopApi(std::move(shopApi)) {}
    Engine::Observable<bool> Init() override
    {
        // The reply's content is dropped and each successful fetch becomes a plain true. Callers
        // learn that the shop answered, not what it holds.
        return _shopApi->FetchData().Select([](const API::ShopDataDto&) { return true; });
    }

private:
    std::shared_ptr<API::ShopAPI> _shopApi;
};

// Binds an object the caller goes on owning. A null pointer leaves the type unbound instead of
// binding a bad reference, so a caller may fill in just the devices it needs; a factory that
// resolves a type left out then has nothing to find.
template <class T>
void BindInstance(Engine::Container& container, T* instance)
{
    if (instance != nullptr)
    {
        container.Bind<T>().FromInstance(*instance);
    }
}

// Returns a callable that looks the user service up at each call, not now. UserService's factory
// resolves UserAPI, and UserAPI's factory calls this, so resolving here at once would send the two
// factories round in a circle.
API::Lazy<API::IUserService> UsersOf(Engine::Container& c)
{
    return [&c]() -> API::IUserService& { return c.Resolve<UserService>(); };
}

// Unlike UsersOf, this resolves the service straight away and keeps a share of it. What stays late
// is GD(): it is read at every call, so objects built before a load, or before a second one, still
// see the newest data set.
GameDataSource DataOf(Engine::Container& c)
{
    auto service = c.ResolveShared<GameDataService>();
    return [service] { return service->GD(); };
}

// Serves the APIs whose constructor takes the environment and the users and nothing more. APIs
// with other arguments have their own binding in InstallApiServices.
template <class Api>
void BindApi(Engine::Container& container)
{
    container.Bind<Api>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<Api>(c.ResolveShared<API::ApiEnvironment>(), UsersOf(c)); });
}

}  // namespace

void GlobalServicesInstaller::InstallBindings(Engine::Container& container, const Devices& devices)
{
    // The world is the project context's own binding.
    BindInstance(container, devices.broker);
    BindInstance(container, devices.preferences);
    BindInstance(container, devices.http);
    BindInstance(container, devices.display);
    BindInstance(container, devices.vibration);
    BindInstance(container, devices.games);
    // The cast makes T plain ApplicationInfo. With the const pointer T would be deduced as const
    // ApplicationInfo, a different type from the one the settings factory below resolves.
    BindInstance(container, const_cast<Engine::ApplicationInfo*>(devices.application));
    // Bound through its shared pointer, since the factories take the environment with
    // ResolveShared and hold on to it. The const is cast away so that the type matches the one
    // they ask for.
    container.Bind<API::ApiEnvironment>().FromInstance(
        std::const_pointer_cast<API::ApiEnvironment>(devices.api));

    // Static because only its address is passed on, and that address has to stay valid after this
    // function returns.
    static const Engine::SystemCalendar calendar;
    // Analytics is connected directly from the devices and not through the container, so the
    // pointers go in as they are, null ones included.
    Analytics::Connect({devices.analytics, devices.preferences, devices.world, &calendar});

    container.Bind<IShopService>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<ShopFetchOnly>(c.ResolveShared<API::ShopAPI>()); });
    container.Bind<GameDataService>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<GameDataService>(c.ResolveShared<API::GameDataAPI>(),
                                                     c.ResolveShared<API::ApiEnvironment>(),
                                                     c.Resolve<Engine::World>());
        });
    container.Bind<SocialService>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<SocialService>(c.Resolve<Engine::IGamesService>()); });
    container.Bind<UserService>().FromMethod(
        [](Engine::Container& c) {
            return std::make_shared<UserService>(c.Resolve<SocialService>(), c.ResolveShared<API::UserAPI>());
        });
    // Resolving this pulls in a long chain: GameDataHelper needs GameDataService and UserService,
    // UserService needs SocialService and UserAPI, and UserAPI needs GameDataService again. The
    // chain ends there because GameDataService asks for nothing that leads back to users.
    container.Bind<TrophiesRoad::TrophyRoadService>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<TrophiesRoad::TrophyRoadService>(c.ResolveShared<API::TrophyRoadAPI>(),
                                                                     DataOf(c), c.Resolve<GameDataHelper>(),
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
    container.Bind<ScenesService>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<ScenesService>(c.Resolve<Engine::World>()); });
    // Non-lazy, so the settings service is built even if nobody resolves it.
    container.Bind<SettingsService>()
        .FromMethod(
            [](Engine::Container& c)
            {
                return std::make_shared<SettingsService>(
                    c.Resolve<Engine::Preferences>(), c.Resolve<Engine::DisplaySettings>(),
                    c.Resolve<Engine::IVibration>(), c.Resolve<Engine::ApplicationInfo>());
            })
        .NonLazy();
    // Lives on a game object of its own to receive the application's pause and quit calls. Nothing
    // in this installer resolves it, so without NonLazy it might never exist.
    container.Bind<AppPauseHandler>().FromNewGameObject().NonLazy();
    // One binding answers to both the class and its interface, so both lead to the same loop. It
    // is non-lazy yet needs GameLoopStatesFactory, which is bound a few lines later: eager objects
    // have to wait for the whole install.
    container.Bind<GameLoop>()
        .As<GameLoop, IGameLoop>()
        .FromMethod([](Engine::Container& c)
                    { return std::make_shared<GameLoop>(c.Resolve<GameLoopStatesFactory>()); })
        .NonLazy();
    InstallTutorial(container);
    InstallFactories(container);
    InstallApiServices(container);
}

void GlobalServicesInstaller::InstallTutorial(Engine::Container& container)
{
    container.Bind<ITutorialService>().FromMethod([](Engine::Container&)
                                                  { return std::make_shared<NoTutorialYet>(); });
}

void GlobalServicesInstaller::InstallFactories(Engine::Container& container)
{
    // The factory is handed the container itself rather than a fixed set of services.
    container.Bind<GameLoopStatesFactory>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<GameLoopStatesFactory>(c); });
}

void GlobalServicesInstaller::InstallApiServices(Engine::Container& container)
{
    container.Bind<API::UserAPI>().FromMethod(
        [](Engine::Container& c)
        {
            // Resolving the game data service while the user API is being built is possible
            // because that service depends on GameDataAPI, the environment and the world, none of
            // which needs a user.
            const GameDataSource data = DataOf(c);
            // The user API reaches itself through the container once it exists.
            const UserApiSource self = [&c] { return c.TryResolve<API::UserAPI>(); };
            // The factories nest from the inside out: passives are made for heroes, and heroes for
            // the user. The passive and user factories receive the self source, the hero factory
            // does not. The tutorial service is reached through a callable, so it is resolved on
            // first use and not here.
            return std::make_shared<API::UserAPI>(
                c.ResolveShared<API::ApiEnvironment>(), UsersOf(c),
                UserService::Guarded(
                    User::Factory(data, Hero::Factory(data, HeroPassive::Factory(data, self)), self)),
                [&c]() -> API::ITutorialService& { return c.Resolve<ITutorialService>(); });
        });
#ifdef OSTRIK_DEVELOPMENT
    // Exists only in builds that define OSTRIK_DEVELOPMENT; elsewhere the type is not even
    // declared. The trophy road service is looked up at each call.
    container.Bind<API::DebugScripts::DebugAPI>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<API::DebugScripts::DebugAPI>(
                c.ResolveShared<API::ApiEnvironment>(), UsersOf(c),
                [&c]() -> API::ITrophyRoadService& { return c.Resolve<TrophiesRoad::TrophyRoadService>(); });
        });
#endif
    // Takes the environment alone and no users, which keeps the data version check independent of
    // the user service.
    container.Bind<API::GameDataAPI>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<API::GameDataAPI>(c.ResolveShared<API::ApiEnvironment>()); });
    BindApi<API::ShopAPI>(container);
    BindApi<API::TrialsAPI>(container);
    BindApi<API::TrophyRoadAPI>(container);
    BindApi<API::TutorialAPI>(container);
    BindApi<API::BattleAPI>(container);
}

// The scene adds no bindings of its own.
void MainMenuInstaller::InstallBindings(Engine::Container&) {}

}  // namespace Ostrik
