/*
 * Walks a zombie toward the nearest player with two routines that share _target: one searches the
 * grid at a fixed interval, the other steers the nav agent toward whatever was found. A target's
 * death triggers an extra search at once. The zombie's own death stops both routines, while the
 * battle's finish disables the agent and destroys this component. Construct has to run before
 * Init, because Init starts the routines and subscribes to the observer stored there.
 */
#include "game/battle/match/zombie_ai.h"

#include <limits>

#include "engine/nav/nav_mesh_agent.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/player.h"
#include "game/battle/units/unit_services.h"
#include "game/battle/units/zombie.h"

namespace Ostrik::AI
{

void ZombieAi::Construct(const MapGridService* mapGrid, const IEndBattleObserver* endBattleObserver)
{
    _mapGrid = mapGrid;
    _endBattleObserver = endBattleObserver;
}

// Both bounds are exclusive: a distance of 7 or exactly 10 waits 0.5 s, and exactly 5 already
// waits 0.2 s.
float ZombieAi::ReplanWait(float distance)
{
    if (distance > 10.0f)
        return 1.5f;
    if (distance > 5.0f)
        return 0.5f;
    return 0.2f;
}

void ZombieAi::Init(Zombie& zombie, ZombieAiState state)
{
    _zombie = &zombie;
    _state = state;
    _zombieDeath = zombie.OnDeath.Add([this](const DeathInfo&) { OnZombieDeath(); });
    _searchRoutine = StartRoutine(FindTarget());
    _pathRoutine = StartRoutine(FindPathToTarget());
    if (_endBattleObserver != nullptr)
        _endBattleObserver->OnBattleFinish()
            .Subscribe([this](Engine::Unit) { OnBattleFinish(); })
            .AddTo(_disposables);
}

void ZombieAi::Search()
{
    Zombie* zombie = _zombie.Get();
    if (zombie == nullptr || _mapGrid == nullptr)
        return;
    const Engine::Vector3 at = zombie->transform().position();
    Player* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (Player* player : _mapGrid->GetObjects<Player>(*zombie, SearchRange))
    {
        // Squared distances order the players just as real ones would, without a square root; on a
        // tie the first one found stays.
        const float d = (player->transform().position() - at).sqrMagnitude();
        if (d < best)
        {
            best = d;
            nearest = player;
        }
    }
    if (nearest == nullptr)
    {
        // This must come before _target is cleared, since Unsubscribe reaches the old player
        // through it.
        Unsubscribe();
        _target = nullptr;
        _state = ZombieAiState::Idle;
        return;
    }
    // Subscribing again to the same player would run Search twice on its death.
    if (nearest == _target.Get())
        return;
    Unsubscribe();
    _target = nearest;
    _targetDeath = nearest->OnDeath.Add([this](const DeathInfo&) { Search(); });
}

// A connection of 0 means none is held, so repeated calls do nothing. If the player object is
// gone, only the number is reset.
void ZombieAi::Unsubscribe()
{
    if (Player* old = _target.Get(); old != nullptr && _targetDeath != 0)
        old->OnDeath.Remove(_targetDeath);
    _targetDeath = 0;
}

Engine::Routine ZombieAi::FindTarget()
{
    for (;;)
    {
        Search();
        co_await Engine::Wait(SearchInterval);
    }
}

Engine::Routine ZombieAi::FindPathToTarget()
{
    for (;;)
    {
        Zombie* zombie = _zombie.Get();
        if (zombie == nullptr || zombie->IsDied())
            co_return;
        if (_target.Get() == nullptr)
        {
            // Looping back after the wait repeats the death check, as the zombie may have died
            // while it had no target.
            co_await Engine::WaitUntil([this] { return _target.Get() != nullptr; });
            continue;
        }
        Engine::NavMeshAgent* agent = zombie->NavMeshAgent();
        const Engine::Vector3 target = _target->transform().position();
        const float distance = Engine::Vector3::Distance(zombie->transform().position(), target);
        if (distance < StopDistance)
        {
            // Without the explicit stop the agent would keep walking to its last destination; the
            // branch below lifts the stop once the target moves off.
            if (agent != nullptr)
                agent->SetIsStopped(true);
            co_await Engine::Wait(StandWait);
            continue;
        }
        if (agent != nullptr)
        {
            agent->SetIsStopped(false);
            agent->SetDestination(target);
        }
        co_await Engine::Wait(ReplanWait(distance));
    }
}

void ZombieAi::OnZombieDeath()
{
    if (_removed)
        return;
    Unsubscribe();
    StopRoutine(_searchRoutine);
    StopRoutine(_pathRoutine);
}

void ZombieAi::OnBattleFinish()
{
    if (Zombie* zombie = _zombie.Get(); zombie != nullptr && zombie->NavMeshAgent() != nullptr)
        zombie->NavMeshAgent()->SetEnabled(false);
    // From here on OnZombieDeath returns early, leaving the remaining cleanup to OnDestroy.
    _removed = true;
    Unsubscribe();
    Engine::Destroy(this);
}

void ZombieAi::OnDestroy()
{
    Unsubscribe();
    if (Zombie* zombie = _zombie.Get(); zombie != nullptr && _zombieDeath != 0)
        zombie->OnDeath.Remove(_zombieDeath);
    _zombieDeath = 0;
    _disposables.Dispose();
}

}  // namespace Ostrik::AI
