#pragma once

#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace Engine
{
class Container;
class DisplaySettings;
class Tweens;
}  // namespace Engine

namespace Ostrik
{

class IGameLoopBaseState
{
public:
    virtual ~IGameLoopBaseState() = default;
    // Safe to repeat.
    virtual void Exit() = 0;
};

class IGameLoopState : public IGameLoopBaseState
{
public:
    virtual Engine::Observable<bool> Enter() = 0;
};

template <class Payload>
class IGameLoopPayloadState : public IGameLoopBaseState
{
public:
    virtual Engine::Observable<bool> Enter(const Payload& payload) = 0;
};

// The application's top-level state machine: a state becomes current when its entry yields.
class IGameLoop
{
public:
    virtual ~IGameLoop() = default;

    virtual const Engine::ReadOnlyReactiveProperty<IGameLoopBaseState*>& CurrentState() const = 0;

    template <class T>
    void Enter()
    {
        Subscribe(EnterAndSubscribe<T>());
    }
    template <class T, class Payload>
    void Enter(const Payload& payload)
    {
        Subscribe(EnterAndSubscribe<T>(payload));
    }
    // The entry runs now; its later steps run while the result is subscribed.
    template <class T>
    Engine::Observable<bool> EnterAndSubscribe()
    {
        return EnterErased(typeid(T),
                           [](IGameLoopBaseState& state) { return static_cast<T&>(state).Enter(); });
    }
    template <class T, class Payload>
    Engine::Observable<bool> EnterAndSubscribe(const Payload& payload)
    {
        return EnterErased(typeid(T), [payload](IGameLoopBaseState& state)
                           { return static_cast<T&>(state).Enter(payload); });
    }
    template <class T>
    T& GetState()
    {
        return static_cast<T&>(StateOf(typeid(T)));
    }
    // The state once it is (or already is) current, then the end.
    template <class T>
    Engine::Observable<T*> StateLoaded()
    {
        T* state = &GetState<T>();
        return CurrentState()
            .Where([](IGameLoopBaseState* current)
                   { return current != nullptr && typeid(*current) == typeid(T); })
            .Take(1)
            .Select([state](IGameLoopBaseState*) { return state; });
    }

protected:
    using EnterFunction = std::function<Engine::Observable<bool>(IGameLoopBaseState&)>;
    virtual IGameLoopBaseState& StateOf(std::type_index type) = 0;
    virtual Engine::Observable<bool> EnterErased(std::type_index type, EnterFunction enter) = 0;
    virtual void Subscribe(const Engine::Observable<bool>& entry) = 0;
};

class GameLoop;

// Makes the states through the container; the loop, still under construction, is handed over.
class GameLoopStatesFactory
{
public:
    explicit GameLoopStatesFactory(Engine::Container& container) : _container(container) {}

    template <class T>
    std::shared_ptr<T> Create(IGameLoop& stateMachine);

private:
    Engine::Container& _container;
};

class GameLoop final : public IGameLoop, public Engine::IInitializable
{
public:
    static constexpr int TweensCapacity = 1000;
    static constexpr int SequencesCapacity = 250;

    // The four states, each made once; the screen stays awake for the whole run. Without `startUp`
    // the start enters nothing (a run without a backend makes the first entry itself).
    GameLoop(GameLoopStatesFactory& factory, Engine::DisplaySettings& display, Engine::Tweens& tweens,
             bool startUp = true);
    // States made elsewhere (tests).
    using StateMaker =
        std::function<std::map<std::type_index, std::shared_ptr<IGameLoopBaseState>>(IGameLoop&)>;
    explicit GameLoop(const StateMaker& makeStates);

    // Enters InitState, when there is a start-up.
    void Initialize() override;

    const Engine::ReadOnlyReactiveProperty<IGameLoopBaseState*>& CurrentState() const override
    {
        return _currentState;
    }

protected:
    IGameLoopBaseState& StateOf(std::type_index type) override;
    Engine::Observable<bool> EnterErased(std::type_index type, EnterFunction enter) override;
    void Subscribe(const Engine::Observable<bool>& entry) override;

private:
    Engine::ReactiveProperty<IGameLoopBaseState*> _currentState{nullptr};
    std::map<std::type_index, std::shared_ptr<IGameLoopBaseState>> _states;
    Engine::Disposables _subscriptions;
    bool _startUp = true;
};

}  // namespace Ostrik
