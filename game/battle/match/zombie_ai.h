#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"

namespace Ostrik
{
class IEndBattleObserver;
class MapGridService;
class Player;
class Zombie;
}  // namespace Ostrik

namespace Ostrik::AI
{

enum class ZombieAiState : int
{
    Idle = 0,
    Attack = 1,
};

// Sends a zombie after the nearest player around it. Attacking is left to its weapon and target
// controllers; this only walks it there.
class ZombieAi : public Engine::Component
{
public:
    static constexpr float SearchInterval = 2.0f;
    static constexpr float SearchRange = 20.0f;
    static constexpr float StopDistance = 1.5f;
    static constexpr float StandWait = 0.2f;

    void Construct(const MapGridService* mapGrid, const IEndBattleObserver* endBattleObserver);
    void Init(Zombie& zombie, ZombieAiState state);

    // Seconds until the next re-plan at this distance from the target; closer re-plans sooner.
    static float ReplanWait(float distance);

    Player* Target() const { return _target.Get(); }
    ZombieAiState State() const noexcept { return _state; }

    void OnDestroy() override;

private:
    Engine::Routine FindTarget();
    Engine::Routine FindPathToTarget();
    void Search();
    void Unsubscribe();
    void OnZombieDeath();
    void OnBattleFinish();

    ZombieAiState _state = ZombieAiState::Idle;
    Engine::Ref<Player> _target;
    Engine::EventConnection _targetDeath = 0;
    Engine::Ref<Zombie> _zombie;
    Engine::EventConnection _zombieDeath = 0;
    const MapGridService* _mapGrid = nullptr;
    const IEndBattleObserver* _endBattleObserver = nullptr;
    Engine::RoutineHandle _searchRoutine;
    Engine::RoutineHandle _pathRoutine;
    bool _removed = false;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik::AI
