#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "game/tutorial/objects/scene_reference.h"

namespace Ostrik
{
class Zombie;
}

namespace Ostrik::Tutorial
{

// A zombie of the course: it walks its patrol points from its first showing until its step hands
// it to its AI, which hunts the nearest player; whatever it runs ends with its death.
class TutorialZombie final : public Engine::Component, public Engine::IInjectable
{
public:
    static constexpr float PatrolSeconds = 0.75f;

    // The zombie unit of this object, set on it.
    Ostrik::Zombie* Zombie() const { return _zombie; }
    void SetZombie(Ostrik::Zombie* zombie) { _zombie = zombie; }
    void SetMovePoints(std::vector<SceneReference> points) { _movePointNames = std::move(points); }
    int CurrentMovePointIndex() const { return _currentMovePointIndex; }
    bool IsPatrolling() const { return static_cast<bool>(_patrol); }

    void StartAi();

    // The unit takes the battle's services as the zombie factory's zombies do.
    void InjectFrom(Engine::Container& container) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override { _subscriptions.Dispose(); }

private:
    void Begin();
    Engine::Routine Patrol();

    Ostrik::Zombie* _zombie = nullptr;
    std::vector<SceneReference> _movePointNames;
    std::vector<Engine::Transform*> _movePoints;
    int _currentMovePointIndex = 0;
    Engine::RoutineHandle _patrol;
    bool _injected = false;
    bool _begun = false;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik::Tutorial
