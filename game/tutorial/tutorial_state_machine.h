#pragma once

#include <map>
#include <memory>
#include <typeinfo>

#include "engine/rx/reactive_command.h"
#include "engine/rx/reactive_property.h"
#include "game/tutorial/tutorial_step.h"

namespace Engine
{
class Container;
}

namespace Ostrik::Tutorial
{

class TutorialService;
class TutorialStateMachine;

class ITutorialState
{
public:
    virtual ~ITutorialState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

// Makes the step states through the container, handing each the machine it belongs to.
class TutorialStatesFactory
{
public:
    explicit TutorialStatesFactory(Engine::Container& container) : _container(container) {}

    template <class T>
    std::shared_ptr<ITutorialState> Create(TutorialStateMachine& machine);

private:
    Engine::Container& _container;
};

// The chain of steps, one state per step, made once in step order.
class TutorialStateMachine
{
public:
    TutorialStateMachine(TutorialService& tutorialService, TutorialStatesFactory& statesFactory);
    ~TutorialStateMachine();
    TutorialStateMachine(const TutorialStateMachine&) = delete;
    TutorialStateMachine& operator=(const TutorialStateMachine&) = delete;

    // `empty` before the first Enter.
    TutorialStep CurrentState() const { return _currentState.Value(); }
    const Engine::ReadOnlyReactiveProperty<TutorialStep>& CurrentStateProperty() const
    {
        return _currentState;
    }
    // Each step left, except the last one, which ends the tutorial instead.
    const Engine::Observable<TutorialStep>& OnStateExit() const { return _onStateExit; }

    void Enter(TutorialStep step);
    // The step after the current one; past the last step the tutorial ends.
    void Next();
    // Next, but only while `from` is still the current step: a completion that arrives after its
    // step was left never skips the step after it. False when it did nothing.
    bool CompleteFrom(TutorialStep from);

    // The state whose class is exactly T.
    template <class T>
    T& GetState()
    {
        for (const auto& [step, state] : _states)
            if (typeid(*state) == typeid(T))
                return static_cast<T&>(*state);
        throw std::bad_cast();
    }

private:
    Engine::ReactiveProperty<TutorialStep> _currentState{TutorialStep::empty};
    std::map<TutorialStep, std::shared_ptr<ITutorialState>> _states;
    TutorialService& _tutorialService;
    Engine::ReactiveCommand<TutorialStep> _onStateExit;
};

}  // namespace Ostrik::Tutorial

#include "engine/di/container.h"

template <class T>
std::shared_ptr<Ostrik::Tutorial::ITutorialState> Ostrik::Tutorial::TutorialStatesFactory::Create(
    TutorialStateMachine& machine)
{
    return _container.Instantiate<T>(machine);
}
