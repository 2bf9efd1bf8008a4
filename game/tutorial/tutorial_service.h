#pragma once

#include <memory>
#include <string>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/core/shared/game_loop_contracts.h"
#include "game/tutorial/tutorial_state_machine.h"
#include "game/tutorial/tutorial_states.h"
#include "game/ui/battle_result/win_screen.h"

namespace Engine
{
class World;
}

namespace Ostrik
{
class ScenesService;
namespace API
{
class TutorialAPI;
}
}  // namespace Ostrik

namespace Ostrik::Tutorial
{

// The first-run tutorial: where it resumes, which step is current, and what the backend and
// analytics hear of each step left.
class TutorialService final : public ITutorialService, public UI::IUiTutorial
{
public:
    TutorialService(API::TutorialAPI& tutorialAPI, ScenesService& scenesService,
                    TutorialStatesFactory& statesFactory, LazyGameLoop& gameLoop, Engine::World& world);
    ~TutorialService() override;

    bool IsActive() const override { return _isActive.Value(); }
    // Null until Init; a new one at every Init.
    TutorialStateMachine* StateMachine() const { return _stateMachine.get(); }
    TutorialStep InitialStep() const { return _initialStep; }

    // Resumes at the backend's step with a fresh chain; the previous chain and what watched it end.
    void Init(const std::string& tutorialStep) override;
    // The first step for the scene that is open.
    void Start() override;
    // Tells the backend the tutorial is passed; inactive once it has answered.
    void EndTutorial() override;

    // The chain once the tutorial is active; nothing while it is not.
    Engine::Observable<TutorialStateMachine*> GetStateMachine() const;
    template <class T>
    Engine::Observable<T*> GetState() const
    {
        return GetStateMachine().Select([](TutorialStateMachine* machine)
                                        { return &machine->GetState<T>(); });
    }

    // As the result screen reads the tutorial.
    std::string CurrentStep() const override;
    void Next() override;

private:
    void OnStepEnded(TutorialStep step);
    void EnterAfterMenu(TutorialStep step);

    API::TutorialAPI& _tutorialAPI;
    ScenesService& _scenesService;
    TutorialStatesFactory& _statesFactory;
    LazyGameLoop& _gameLoop;
    Engine::World& _world;
    float _lastEventTime = 0.0f;
    std::unique_ptr<TutorialStateMachine> _stateMachine;
    Engine::ReactiveProperty<bool> _isActive{false};
    TutorialStep _initialStep = TutorialStep::privacy_policy;
    // What watches the current chain: its step reports and Start's wait for the menu.
    Engine::Disposables _machineSubscriptions;
};

}  // namespace Ostrik::Tutorial
