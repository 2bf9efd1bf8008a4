/*
 * Makes the game loop's four states and runs each entry as a chain of asynchronous steps.
 * InitState loads the game data and the user, then hands over to a battle, the tutorial or the
 * menu; the menu prepares its services and loads its scene; the battle comes up behind its own
 * loading screen. Errors go one of two ways: start-up and the menu publish a launch error and
 * yield false, while the two battle states publish it, enter the menu and yield nothing. Loading
 * steps and launch errors travel over the message broker.
 */
#include "game/core/loop/game_loop_states.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/math/mathf.h"
#include "engine/rx/frame_timers.h"
#include "engine/rx/message_broker.h"
#include "engine/services/application.h"
#include "engine/tween/tweens.h"
#include "game/core/api/battle_api.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/trials_service.h"
#include "game/core/meta/trophy_road_service.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/analytics.h"
#include "game/core/platform/game_data_service.h"
#include "game/core/platform/social_service.h"
#include "game/core/shared/broker_messages.h"
#include "game/core/shared/game_loop_contracts.h"

#include <exception>

namespace Ostrik
{

namespace
{

constexpr const char* LaunchErrorText = "Launch error";

// An exception_ptr gives access to its exception only by rethrowing it. The last handler covers
// thrown objects that do not derive from std::exception.
void LogError(std::exception_ptr error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogException(e);
    }
    catch (...)
    {
        Engine::Debug::LogError("a game state failed with an unknown error");
    }
}

void PublishLaunchError(Engine::MessageBroker& broker)
{
    broker.Publish(ErrorMessage(LaunchErrorText, ErrorMessageType::LaunchError));
}

// The source's values; an error is handed to `handler`, whose stream takes over.
template <class T>
Engine::Observable<T> Catch(const Engine::Observable<T>& source,
                            std::function<Engine::Observable<T>(std::exception_ptr)> handler)
{
    // The source is subscribed only when the result is, and values sent before an error are not
    // taken back. An error from the handler's own stream goes straight down and is not handled a
    // second time.
    return Engine::Observable<T>(
        [source, handler](Engine::Subscriber<T> down)
        {
            // Shared between the error callback, which fills it, and the returned handle, which
            // empties it; the error may come during Subscribe or long after it.
            auto fallback = std::make_shared<Engine::Disposables>();
            auto main = source.Subscribe([down](const T& value) { down.OnNext(value); },
                                         [down, handler, fallback](std::exception_ptr error)
                                         {
                                             handler(error)
                                                 .Subscribe([down](const T& value) { down.OnNext(value); },
                                                            [down](std::exception_ptr e) { down.OnError(e); },
                                                            [down] { down.OnCompleted(); })
                                                 .AddTo(*fallback);
                                         },
                                         [down] { down.OnCompleted(); });
            return Engine::Disposable(
                [main, fallback]() mutable
                {
                    // Either stream may be the one running by now, so both are stopped.
                    main.Dispose();
                    fallback->Dispose();
                });
        });
}

// A launch error for the loading screen's modal, and `false`, so the state still becomes current.
Engine::Observable<bool> AsLaunchError(const Engine::Observable<bool>& chain, Engine::MessageBroker& broker)
{
    Engine::MessageBroker* b = &broker;
    return Catch<bool>(chain,
                       [b](std::exception_ptr error)
                       {
                           // The loop makes a state current on any value, so false is enough here;
                           // an empty stream would leave the state not current.
                           LogError(error);
                           PublishLaunchError(*b);
                           return Engine::Rx::Return(false);
                       });
}

// Once real time since start-up has passed `seconds`, tested at once and then once per frame.
Engine::Observable<Engine::Unit> RealTimePast(Engine::World& world, float seconds)
{
    Engine::World* w = &world;
    return Engine::Observable<Engine::Unit>(
        [w, seconds](Engine::Subscriber<Engine::Unit> down)
        {
            // The test is strict: with a limit of 12, a clock reading exactly 12 waits for a later
            // frame. If the limit has already passed, the value arrives inside Subscribe and no
            // frame callback is set up.
            const auto passed = [w, seconds] { return w->time().realtimeSinceStartup() > seconds; };
            if (passed())
            {
                down.OnNext(Engine::Unit{});
                down.OnCompleted();
                return Engine::Disposable();
            }
            // The callback has to end its own registration, but the handle exists only once
            // EveryFrame has returned. The shared slot is where the callback finds it.
            auto ticker = std::make_shared<Engine::Disposable>();
            *ticker = Engine::Rx::detail::EveryFrame(*w,
                                                     [down, passed, ticker]
                                                     {
                                                         if (!passed() || down.IsStopped())
                                                         {
                                                             return;
                                                         }
                                                         // Ended before the value goes out, so the steps that
                                                         // follow cannot be started a second time on the next
                                                         // frame.
                                                         ticker->Dispose();
                                                         down.OnNext(Engine::Unit{});
                                                         down.OnCompleted();
                                                     });
            return Engine::Disposable([ticker] { ticker->Dispose(); });
        });
}

Analytics::UserFigures FiguresOf(const User& user)
{
    const auto& hero = user.SelectedHero().Value();
    // A user without a selected hero is reported with level 0; the other three figures come from
    // the user and do not need a hero.
    return {hero != nullptr ? hero->Level().Value() : 0, user.SoftReceived().Value(),
            user.HardReceived().Value(), user.HardSpent().Value()};
}

}  // namespace

// --- the loop's own states ---

template <class T>
std::shared_ptr<T> GameLoopStatesFactory::Create(IGameLoop& stateMachine)
{
    // The template's body is visible only in this source file, so Create works for the calls made
    // below; a call from another source file would not link without an explicit instantiation
    // here.
    return _container.Instantiate<T>(stateMachine);
}

GameLoop::GameLoop(GameLoopStatesFactory& factory, Engine::DisplaySettings& display, Engine::Tweens& tweens,
                   bool startUp)
    : GameLoop(
          [&factory](IGameLoop& loop)
          {
              // Each key has to be the exact type of its state: lookups go by typeid, and the
              // result is cast to that type without a check. A new state needs its own entry here,
              // or entering it throws out_of_range.
              return std::map<std::type_index, std::shared_ptr<IGameLoopBaseState>>{
                  {typeid(InitState), factory.Create<InitState>(loop)},
                  {typeid(MainMenuState), factory.Create<MainMenuState>(loop)},
                  {typeid(BattleRoyaleState), factory.Create<BattleRoyaleState>(loop)},
                  {typeid(FirstTutorialBattleState), factory.Create<FirstTutorialBattleState>(loop)},
              };
          })
{
    // A constructor that delegates cannot initialise members itself, so the flag is set after the
    // other constructor has finished and the states exist.
    _startUp = startUp;
    display.SetKeepScreenAwake(true);
    tweens.SetCapacity(TweensCapacity, SequencesCapacity);
}

void GameLoop::Initialize()
{
    // Entered here and not in the constructor: by now the loop is complete, so InitState can enter
    // the next state from inside its own chain.
    if (_startUp)
        Enter<InitState>();
}

// --- InitState ---

InitState::InitState(IGameLoop& loop, ScenesService& scenesService, GameDataService& gameDataService,
                     SocialService& socialService, UserService& userService, API::BattleAPI& battleAPI,
                     ITutorialService& tutorialService, Engine::MessageBroker& broker)
    : _loop(loop),
      _scenesService(scenesService),
      _gameDataService(gameDataService),
      _socialService(socialService),
      _userService(userService),
      _battleAPI(battleAPI),
      _tutorialService(tutorialService),
      _broker(broker)
{
}

// The steps run strictly one after another, each started by the value of the one before: game
// data, social service, user, analytics. Load is called right away; the later steps wait until the
// chain is subscribed.
Engine::Observable<bool> InitState::Enter()
{
    // The loading screen is asked for only from one of these two scenes. A run that begins
    // directly in another scene, such as the battle, gets none here.
    if (_scenesService.IsSceneLoaded(Scenes::GameStarter) ||
        _scenesService.IsSceneLoaded(Scenes::LoadingScreen))
    {
        _scenesService.ShowLoadingScreen(true);
    }
    // A load that fails reports itself and ends without a value: then the chain ends with no value.
    const auto chain = _gameDataService.Load()
                           .SelectMany(
                               [this](const GameDataPtr&)
                               {
                                   _broker.Publish(LoadingStepMessage("Auth"));
                                   return _socialService.Init();
                               })
                           .SelectMany([this](bool) { return _userService.Auth(); })
                           .Select(
                               [this](bool)
                               {
                                   // Checked before FiguresOf, which dereferences the user. The
                                   // throw also keeps OnInitialized from running, so no further
                                   // state is entered without a user.
                                   const auto& user = _userService.User();
                                   if (user == nullptr)
                                   {
                                       throw Engine::InvalidOperationException("the user fetch gave no user");
                                   }
                                   // Comes before OnInitialized, so analytics has the user's
                                   // figures when the next state begins.
                                   Analytics::Init(FiguresOf(*user));
                                   OnInitialized();
                                   return true;
                               });
    return AsLaunchError(chain, _broker);
}

void InitState::OnInitialized()
{
    // The order of the tests decides: a battle scene that is already open wins even over an active
    // tutorial. The battle is entered when the backend answers, which may be after this function
    // has returned.
    if (_scenesService.IsSceneLoaded(Scenes::BattleRoyale))
    {
        IGameLoop* loop = &_loop;
        _battleAPI.CreateBattle().Subscribe(
            [loop](const API::BattleConfigDtoPtr& config)
            {
                // A failed call has said so; a battle without its configuration is never entered.
                if (config == nullptr || !config->id)
                {
                    Engine::Debug::LogWarning("no battle was created; the battle is not entered");
                    return;
                }
                // The payload is captured by value on the way in, so the entry does not depend on
                // the callback's pointer.
                loop->Enter<BattleRoyaleState>(*config);
            },
            [](std::exception_ptr error) { LogError(error); });
        return;
    }
    if (_tutorialService.IsActive())
    {
        // From here the tutorial service takes over; this function enters no state of its own in
        // that case.
        _tutorialService.Start();
        return;
    }
    _loop.Enter<MainMenuState>();
}

// --- MainMenuState ---

MainMenuState::MainMenuState(IGameLoop& loop, ScenesService& scenesService, IShopService& shopService,
                             TrialsService& trialsService, TrophiesRoad::TrophyRoadService& trophyRoadService,
                             Engine::World& world, Engine::MessageBroker& broker)
    : _loop(loop),
      _scenesService(scenesService),
      _shopService(shopService),
      _trialsService(trialsService),
      _trophyRoadService(trophyRoadService),
      _world(world),
      _broker(broker)
{
}

float MainMenuState::EstimatedLoadTime(float realtimeAtEntry)
{
    // The result is a point on the clock that counts from start-up, not a duration. Halves go to
    // the even number, so a sum of 12.5 gives 12 and 13.5 gives 14; rounding can shorten or
    // lengthen the wait by up to half a second.
    return Engine::Mathf::RoundHalfEven(realtimeAtEntry + MinimumLoadSeconds);
}

Engine::Observable<bool> MainMenuState::Enter()
{
    // If the menu scene is already open, there is no scene change to cover.
    if (!_scenesService.IsSceneLoaded(Scenes::MainMenu))
    {
        _scenesService.ShowLoadingScreen(false);
    }
    // Taken at entry, so the time the services need counts towards the minimum. With an estimate
    // of 8, services ready at 5.2 wait until the clock passes 8; services ready at 9 go on at
    // once.
    const float estimate = EstimatedLoadTime(_world.time().realtimeSinceStartup());
    const auto chain =
        Engine::Observable<bool>(
            [this](Engine::Subscriber<bool> down)
            {
                // Wrapped in an Observable so that neither the message nor the shop call happens
                // before the chain is subscribed. As in the steps below, the message goes out
                // before the work it names begins.
                _broker.Publish(LoadingStepMessage("Shop"));
                return _shopService.Init().Subscribe([down](bool value) { down.OnNext(value); },
                                                     [down](std::exception_ptr e) { down.OnError(e); },
                                                     [down] { down.OnCompleted(); });
            })
            .SelectMany(
                [this](bool)
                {
                    _broker.Publish(LoadingStepMessage("Trials"));
                    return _trialsService.Init();
                })
            .SelectMany(
                [this](bool)
                {
                    _broker.Publish(LoadingStepMessage("Trophies road"));
                    return _trophyRoadService.Init();
                })
            .SelectMany(
                [this, estimate](bool)
                {
                    _broker.Publish(LoadingStepMessage("Load scene"));
                    // The wait comes before the scene load, so the time that load takes is added
                    // to the minimum and not hidden in it.
                    return RealTimePast(_world, estimate);
                })
            .SelectMany([this](Engine::Unit) { return _scenesService.LoadMainMenu(); })
            .Select([](Engine::Unit) { return true; });
    return AsLaunchError(chain, _broker);
}

// --- BattleRoyaleState ---

BattleRoyaleState::BattleRoyaleState(IGameLoop& loop, ScenesService& scenesService,
                                     Engine::MessageBroker& broker)
    : _loop(loop), _scenesService(scenesService), _broker(broker)
{
}

Engine::Observable<bool> BattleRoyaleState::Enter(const API::BattleConfigDto& config)
{
    // A copy, because the callback below reads it after the parameter has gone. It is stored at
    // the call itself, before anyone subscribes to the chain.
    _battleConfig = config;
    const auto chain =
        _scenesService.ShowBattleRoyaleLoadingScreen()
            .SelectMany(
                [this](IBattleLoadingScreen* screen)
                {
                    // With the battle scene already open there is nothing to load, so the screen
                    // is only told of the case.
                    if (_scenesService.IsSceneLoaded(Scenes::BattleRoyale))
                    {
                        screen->SetDebug();
                    }
                    else
                    {
                        // Runs beside the chain: the entry is finished by the screen's Loaded, not
                        // by this stream.
                        _scenesService.StartBattleRoyale().Subscribe();
                    }
                    screen->OneSecondLeft().Subscribe(
                        [this](const Engine::Vector2& point)
                        {
                            // The point can arrive when no configuration is held; then nothing is
                            // prepared.
                            if (_battleConfig)
                            {
                                OnBattlePrepare.Execute(BattlePrepareData(*_battleConfig, point));
                            }
                        });
                    return screen->Loaded();
                })
            .Select(
                [this](Engine::Unit)
                {
                    // Done before the value goes down, so the request to hide the screen precedes
                    // the state becoming current.
                    _scenesService.HideBattleLoadingScreen();
                    return true;
                });
    // A battle that fails to come up sends the player back to the menu instead of a dead screen.
    IGameLoop* loop = &_loop;
    Engine::MessageBroker* broker = &_broker;
    return Catch<bool>(chain,
                       [loop, broker](std::exception_ptr error)
                       {
                           LogError(error);
                           PublishLaunchError(*broker);
                           // This starts a newer entry, and the empty stream gives the loop no
                           // value, so the failed battle does not become current. Yielding false,
                           // as start-up does, would make it so.
                           loop->Enter<MainMenuState>();
                           return Engine::Rx::Empty<bool>();
                       });
}

// --- FirstTutorialBattleState ---

FirstTutorialBattleState::FirstTutorialBattleState(IGameLoop& loop, ScenesService& scenesService,
                                                   Engine::MessageBroker& broker)
    : _loop(loop), _scenesService(scenesService), _broker(broker)
{
}

Engine::Observable<bool> FirstTutorialBattleState::Enter()
{
    IGameLoop* loop = &_loop;
    Engine::MessageBroker* broker = &_broker;
    // The load is requested at the call, and its Unit is turned into the bool the loop's entries
    // carry.
    return Catch<bool>(_scenesService.LoadTutorial().Select([](Engine::Unit) { return true; }),
                       [loop, broker](std::exception_ptr error)
                       {
                           LogError(error);
                           PublishLaunchError(*broker);
                           loop->Enter<MainMenuState>();
                           // Ends without a value for the same reason as a failed battle: the menu
                           // entry made just above is the one to become current.
                           return Engine::Rx::Empty<bool>();
                       });
}

}  // namespace Ostrik
