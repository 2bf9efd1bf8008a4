/*
 * Runs the tutorial around a chain of step states: Init chooses the resume step and builds a new
 * state machine, Start enters the step that suits the loaded scene, and EndTutorial switches the
 * tutorial off after a backend call. Init has to come before Start and Next, which do nothing
 * without a machine. Each step the machine reports as left is passed to the backend and to
 * analytics.
 */
#include "game/tutorial/tutorial_service.h"

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/rx/frame_timers.h"
#include "game/core/api/tutorial_api.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/platform/analytics.h"

namespace Ostrik::Tutorial
{

TutorialService::TutorialService(API::TutorialAPI& tutorialAPI, ScenesService& scenesService,
                                 TutorialStatesFactory& statesFactory, LazyGameLoop& gameLoop,
                                 Engine::World& world)
    : _tutorialAPI(tutorialAPI),
      _scenesService(scenesService),
      _statesFactory(statesFactory),
      _gameLoop(gameLoop),
      _world(world),
      _lastEventTime(world.time().realtimeSinceStartup())
{
}

TutorialService::~TutorialService()
{
    // These subscriptions call back into this object and its machine, so they end before the
    // members are destroyed.
    _machineSubscriptions.Dispose();
}

void TutorialService::Init(const std::string& tutorialStep)
{
    // The step from an earlier Init is handed in as well, so it takes part in the choice on a
    // retry.
    _initialStep = ResumeStep(tutorialStep, _initialStep);
    // A start-up retry fetches the user again: the old chain goes with everything that watched it.
    _machineSubscriptions.Clear();
    _stateMachine.reset();
    _stateMachine = std::make_unique<TutorialStateMachine>(*this, _statesFactory);
    // Set only once the machine exists: GetStateMachine reads the pointer when this turns true and
    // takes just the first active value.
    _isActive.SetValue(true);
    _stateMachine->OnStateExit()
        .Subscribe([this](TutorialStep step) { OnStepEnded(step); })
        .AddTo(_machineSubscriptions);
}

void TutorialService::Start()
{
    if (_stateMachine == nullptr)
        return;
    // The tutorial battle's own steps replay from its start; a resume step past it (a start-up retry
    // from its result screen) goes on from there.
    if (_scenesService.IsSceneLoaded(Scenes::Tutorial) &&
        ValueOf(_initialStep) < ValueOf(TutorialStep::select_drop_area))
    {
        _stateMachine->Enter(TutorialStep::start_step);
        return;
    }
    if (_scenesService.IsSceneLoaded(Scenes::MainMenu))
    {
        // In the menu, a step up to and including win_screen_battle cannot be continued, so
        // enter_name takes its place: win_screen becomes enter_name, while open_box stays
        // open_box.
        EnterAfterMenu(ValueOf(_initialStep) > ValueOf(TutorialStep::win_screen_battle)
                           ? _initialStep
                           : TutorialStep::enter_name);
        return;
    }
    // Steps before enter_name are entered directly; those from enter_name on need the menu opened
    // first.
    if (ValueOf(_initialStep) < ValueOf(TutorialStep::enter_name))
        _stateMachine->Enter(_initialStep);
    else
        EnterAfterMenu(_initialStep);
}

void TutorialService::EnterAfterMenu(TutorialStep step)
{
    // The step is entered on the frame after the menu state was entered, not from within that
    // notification.
    Engine::World* world = &_world;
    _gameLoop()
        .EnterAndSubscribe<MainMenuState>()
        .Take(1)
        .SelectMany([world](bool) { return Engine::Rx::NextFrame(*world); })
        .Subscribe(
            [this, step](Engine::Unit)
            {
                if (_stateMachine != nullptr)
                    _stateMachine->Enter(step);
            })
        .AddTo(_machineSubscriptions);
}

void TutorialService::EndTutorial()
{
    // A failed call answers false: the tutorial ends here all the same.
    _tutorialAPI.SetTutorialPassed().Take(1).Subscribe([this](bool) { _isActive.SetValue(false); },
                                                       [this](std::exception_ptr)
                                                       { _isActive.SetValue(false); });
}

Engine::Observable<TutorialStateMachine*> TutorialService::GetStateMachine() const
{
    // A subscriber gets one machine at most; after a later Init it has to subscribe again to get
    // the new one.
    const TutorialService* self = this;
    return _isActive.Where([](bool active) { return active; })
        .Take(1)
        .Select([self](bool) { return self->_stateMachine.get(); })
        .Where([](TutorialStateMachine* machine) { return machine != nullptr; });
}

std::string TutorialService::CurrentStep() const
{
    return _stateMachine == nullptr ? std::string() : std::string(StepName(_stateMachine->CurrentState()));
}

void TutorialService::Next()
{
    if (_stateMachine != nullptr)
        _stateMachine->Next();
}

void TutorialService::OnStepEnded(TutorialStep step)
{
    _tutorialAPI.EndTutorialStep(StepName(step)).Subscribe();
    // The first report counts from the service's construction, and Init does not reset the mark.
    const float now = _world.time().realtimeSinceStartup();
    // Halves go to the even second: 12.5 is reported as 12, and 13.5 as 14.
    const int time = static_cast<int>(Engine::Mathf::RoundHalfEven(now - _lastEventTime));
    _lastEventTime = now;
    // The number sent is one above the step's value, so a step with value 4 is sent with the
    // prefix "5_".
    Analytics::EndTutorialStep(std::to_string(ValueOf(step) + 1) + "_" + std::string(StepName(step)), time);
}

}  // namespace Ostrik::Tutorial
