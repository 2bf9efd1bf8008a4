/*
 * Implements what single tutorial steps do when entered and left: they start timers, open modals,
 * switch the game loop's state or wait for a change, and announce themselves through commands such
 * as OnInit. Subscriptions go through Watch, which ties them to the step while it is current. Some
 * steps first check whether their scene is loaded, so that resuming inside it does not enter it
 * again. Other steps set no completion of their own here and are ended from elsewhere.
 */
#include "game/tutorial/tutorial_states.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/rx/frame_timers.h"
#include "engine/rx/message_broker.h"
#include "game/core/api/battle_api.h"
#include "game/core/api/tutorial_api.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/time_scale_service.h"
#include "game/core/shared/broker_messages.h"

namespace Ostrik::Tutorial
{

namespace
{

// In seconds. The second timer starts when the first fires, so the start step lasts 1 + 2 = 3
// seconds.
constexpr float StartStepTextDelay = 1.0f;
constexpr float StartStepLength = 2.0f;
constexpr float ShowZombieLength = 1.0f;
constexpr float StopTimeSeconds = 0.5f;
constexpr float StartTimeSeconds = 0.1f;

// Creates the battle and enters it; a battle the backend did not create leaves the player at the
// launch-error modal, whose Retry starts up again and resumes at this step.
Engine::Disposable CreateAndEnterBattle(API::BattleAPI& battleAPI, LazyGameLoop& gameLoop,
                                        Engine::MessageBroker& broker)
{
    // The lambdas keep these pointers until the reply comes, so the loop and the broker must
    // outlive the subscription.
    LazyGameLoop* loop = &gameLoop;
    Engine::MessageBroker* b = &broker;
    const auto refused = [b]
    {
        Engine::Debug::LogWarning("the tutorial's battle was not created");
        b->Publish(ErrorMessage("Launch error", ErrorMessageType::LaunchError));
    };
    // The caller gets the handle, and disposing of it before the reply means that a late answer no
    // longer enters a battle.
    return battleAPI.CreateBattle().Subscribe(
        [loop, refused](const API::BattleConfigDtoPtr& config)
        {
            // A config without an id counts as a refusal, just like a null config or a failed
            // call.
            if (config == nullptr || !config->id)
            {
                refused();
                return;
            }
            (*loop)().Enter<BattleRoyaleState>(*config);
        },
        [refused](std::exception_ptr) { refused(); });
}

}  // namespace

IGameLoop& LazyGameLoop::operator()() const
{
    // Resolved on each call and not cached, so a state can be constructed with this helper before
    // the game loop is needed.
    return _container.Resolve<IGameLoop>();
}

void TutorialState::Watch(Engine::Disposable handle)
{
    // A subscription can fire while it is being made and finish the step before its handle arrives
    // here. Such a handle is disposed of at once, as the step it belongs to has already been left.
    if (IsCurrent())
        handle.AddTo(_watches);
    else
        handle.Dispose();
}

// --- privacy_policy ---

PrivacyPolicyState::PrivacyPolicyState(TutorialStateMachine& machine, ITutorialModals& modalsService)
    : TutorialState(machine, TutorialStep::privacy_policy), _modalsService(modalsService)
{
}

void PrivacyPolicyState::Enter()
{
    // The answer's value is ignored: either true or false completes the step.
    Watch(_modalsService.ShowTermsModal().Take(1).Subscribe([this](bool) { Complete(); }));
}

// --- start_step ---

StartStepState::StartStepState(TutorialStateMachine& machine, ScenesService& scenesService,
                               LazyGameLoop& gameLoop, Engine::World& world)
    : TutorialState(machine, TutorialStep::start_step),
      _scenesService(scenesService),
      _gameLoop(gameLoop),
      _world(world)
{
}

void StartStepState::Enter()
{
    // On a resume inside the tutorial scene the timers start right away; otherwise they wait until
    // the game loop has entered the battle state.
    if (_scenesService.IsSceneLoaded(Scenes::Tutorial))
    {
        StartTimers();
        return;
    }
    Watch(_gameLoop().EnterAndSubscribe<FirstTutorialBattleState>().Take(1).Subscribe([this](bool)
                                                                                      { StartTimers(); }));
}

void StartStepState::StartTimers()
{
    Watch(Engine::Rx::Timer(_world, StartStepTextDelay)
              .Subscribe(
                  [this](std::int64_t)
                  {
                      OnInit.Execute(this);
                      // This timer passes through Watch again, so if a listener of OnInit ended
                      // the step, it is dropped and cannot complete anything later.
                      Watch(Engine::Rx::Timer(_world, StartStepLength)
                                .Subscribe([this](std::int64_t) { Complete(); }));
                  }));
}

// --- show_zombie ---

ShowZombieState::ShowZombieState(TutorialStateMachine& machine, Engine::World& world)
    : TutorialState(machine, TutorialStep::show_zombie), _world(world)
{
}

void ShowZombieState::Enter()
{
    OnInit.Execute();
    // The step needs no action from the player: it completes by itself one second after OnInit.
    Watch(Engine::Rx::Timer(_world, ShowZombieLength).Subscribe([this](std::int64_t) { Complete(); }));
}

// --- use_ability ---

UseAbilityState::UseAbilityState(TutorialStateMachine& machine,
                                 Assets::Scripts::Services::TimeScaleService& timeScaleService)
    : TutorialState(machine, TutorialStep::use_ability), _timeScaleService(timeScaleService)
{
}

void UseAbilityState::Enter()
{
    // Slowing down begins before listeners hear of the step. No completion is set up here, so the
    // time scale is restored only once something else ends the step.
    _timeScaleService.StopTimeSmoothly(StopTimeSeconds);
    OnInit.Execute();
}

void UseAbilityState::Exit()
{
    TutorialState::Exit();
    // Done on exit and not on completion, so time runs again whether the machine moved on through
    // Next or was sent to another step by Enter.
    _timeScaleService.StartTimeSmoothly(StartTimeSeconds);
}

// --- win_screen ---

WinScreenState::WinScreenState(TutorialStateMachine& machine, API::TutorialAPI& tutorialAPI)
    : TutorialState(machine, TutorialStep::win_screen), _tutorialAPI(tutorialAPI)
{
}

// The reward is only passed on to listeners; receiving it does not complete the step.
void WinScreenState::Enter()
{
    // A failed call yields the default reward: the battle still ends for the player.
    Watch(_tutorialAPI.EndTutorialBattle().Take(1).Subscribe([this](const API::BattleRewardDto& reward)
                                                             { OnRewardRecieved.Execute(reward); }));
}

// --- select_drop_area ---

SelectDropAreaState::SelectDropAreaState(TutorialStateMachine& machine, API::BattleAPI& battleAPI,
                                         LazyGameLoop& gameLoop, Engine::MessageBroker& broker)
    : TutorialState(machine, TutorialStep::select_drop_area),
      _battleAPI(battleAPI),
      _gameLoop(gameLoop),
      _broker(broker)
{
}

void SelectDropAreaState::Enter()
{
    // No check for a loaded battle scene here, unlike in first_show_battle: entering this step
    // requests a new battle each time.
    Watch(CreateAndEnterBattle(_battleAPI, _gameLoop, _broker));
}

// --- first_show_battle ---

FirstShowBattle::FirstShowBattle(TutorialStateMachine& machine, API::BattleAPI& battleAPI,
                                 ScenesService& scenesService, LazyGameLoop& gameLoop,
                                 Engine::MessageBroker& broker)
    : TutorialState(machine, TutorialStep::first_show_battle),
      _battleAPI(battleAPI),
      _scenesService(scenesService),
      _gameLoop(gameLoop),
      _broker(broker)
{
}

void FirstShowBattle::Enter()
{
    // With the battle scene already open there is nothing to create. A resume at this step after a
    // restart finds no such scene and has to request a fresh battle.
    if (_scenesService.IsSceneLoaded(Scenes::BattleRoyale))
        return;
    Watch(CreateAndEnterBattle(_battleAPI, _gameLoop, _broker));
}

// --- enter_name ---

EnterNameState::EnterNameState(TutorialStateMachine& machine, UserService& userService,
                               ITutorialModals& modalsService, ScenesService& scenesService,
                               LazyGameLoop& gameLoop, Engine::World& world)
    : TutorialState(machine, TutorialStep::enter_name),
      _userService(userService),
      _modalsService(modalsService),
      _scenesService(scenesService),
      _gameLoop(gameLoop),
      _world(world)
{
}

void EnterNameState::Enter()
{
    if (_scenesService.IsSceneLoaded(Scenes::MainMenu))
    {
        Init();
        return;
    }
    Engine::World* world = &_world;
    // Init waits for the frame after the menu state was entered, as the service does when it
    // resumes at a menu step.
    Watch(_gameLoop()
              .EnterAndSubscribe<MainMenuState>()
              .Take(1)
              .SelectMany([world](bool) { return Engine::Rx::NextFrame(*world); })
              .Subscribe([this](Engine::Unit) { Init(); }));
}

void EnterNameState::Init()
{
    const auto& user = _userService.User();
    if (user == nullptr)
    {
        Engine::Debug::LogError("the name step has no user");
        return;
    }
    // Copied before the next line empties the name, so that the modal can still offer it as the
    // default.
    const std::string defaultName = user->Name().Value();
    user->ChangeName("");
    // The modal closing completes the step too: a Later that leaves the name empty, as it was, would
    // otherwise leave the player with no way on.
    Watch(_modalsService.ShowNicknameInput(false, defaultName)
              .Take(1)
              .Subscribe([this](bool) { Complete(); }, [this](std::exception_ptr) { Complete(); },
                         [this] { Complete(); }));
    // Skip(1) drops the value the property replays on subscribing, so clearing the name has to
    // come first. With "Ann" cleared beforehand, the replayed "" is skipped and "Bob" completes
    // the step; subscribing earlier would skip "Ann" and complete on the "".
    Watch(user->Name().Skip(1).Take(1).Subscribe([this](const std::string&) { Complete(); }));
    // The modal can answer during the subscription and complete the step, in which case listeners
    // must not be told that it begins.
    if (IsCurrent())
        OnInit.Execute(this);
}

void EnterNameState::Exit()
{
    TutorialState::Exit();
    // Listeners hear of the exit only after the base class has done its part.
    OnExit.Execute();
}

// --- claim_trophy_road ---

ClaimTrophyRoadState::ClaimTrophyRoadState(TutorialStateMachine& machine, Engine::MessageBroker& broker)
    : TutorialState(machine, TutorialStep::claim_trophy_road), _broker(broker)
{
}

void ClaimTrophyRoadState::Enter()
{
    OnInit.Execute(this);
    // The first reward message completes the step, whatever rewards it carries.
    Watch(_broker.Receive<RewardItemsMessage>().Take(1).Subscribe([this](const RewardItemsMessage&)
                                                                  { Complete(); }));
}

void ClaimTrophyRoadState::Exit()
{
    TutorialState::Exit();
    OnExit.Execute();
}

// --- tap_upgrade_hero ---

TapUpgradeHeroState::TapUpgradeHeroState(TutorialStateMachine& machine, UserService& userService)
    : TutorialState(machine, TutorialStep::tap_upgrade_hero), _userService(userService)
{
}

void TapUpgradeHeroState::Enter()
{
    // A change of soft currency stands for the upgrade having been paid. Skip(1) drops the current
    // amount: a replayed 500 is ignored and a following 450 completes the step, as a rise would.
    // Watching before OnInit also catches a change made by a listener.
    if (const auto& user = _userService.User())
        Watch(user->SoftCurrency().Skip(1).Take(1).Subscribe([this](int) { Complete(); }));
    OnInit.Execute(this);
}

// --- tap_battle ---

TapBattleState::TapBattleState(TutorialStateMachine& machine, LazyGameLoop& gameLoop)
    : TutorialState(machine, TutorialStep::tap_battle), _gameLoop(gameLoop)
{
}

void TapBattleState::Enter()
{
    OnInit.Execute(this);
    // The cast turns away null and states of other kinds, so only a battle royale state completes
    // the step. As this is the last step of the chain, completing it ends the tutorial.
    Watch(_gameLoop()
              .CurrentState()
              .Where([](IGameLoopBaseState* state)
                     { return dynamic_cast<BattleRoyaleState*>(state) != nullptr; })
              .Take(1)
              .Subscribe([this](IGameLoopBaseState*) { Complete(); }));
}

}  // namespace Ostrik::Tutorial
