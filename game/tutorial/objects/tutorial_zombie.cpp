/*
 * Walks a zombie round its patrol points until StartAi or its death ends the patrol. Begin runs
 * from Awake if injection came first, otherwise from Start, and _begun keeps Start from running it
 * twice. It resolves the point names, initialises the unit and starts the Patrol routine, whose
 * handle also answers IsPatrolling.
 */
#include "game/tutorial/objects/tutorial_zombie.h"

#include "engine/core/debug.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/battle/match/battle_installers.h"
#include "game/battle/match/zombie_ai.h"
#include "game/battle/units/unit_events.h"
#include "game/battle/units/zombie.h"

namespace Ostrik::Tutorial
{

void TutorialZombie::InjectFrom(Engine::Container& container)
{
    if (_zombie != nullptr)
        InjectZombie(container, _zombie->gameObject());
    _injected = true;
}

void TutorialZombie::Awake()
{
    // A zombie shown before its scene's context injected it (it wakes as the scene is built) waits
    // for its first frame.
    if (_injected)
        Begin();
}

void TutorialZombie::Start()
{
    if (!_begun)
        Begin();
}

void TutorialZombie::Begin()
{
    _begun = true;
    if (_zombie == nullptr)
        return;
    for (const SceneReference& point : _movePointNames)
        _movePoints.push_back(&point.In(*this));
    _zombie->Init("Zombie");
    // Patrol indexes the list without checking for an empty one, so it must not start without
    // points.
    if (_movePoints.empty())
        return;
    _patrol = StartRoutine(Patrol());
    Listen(*_zombie, _zombie->OnDeath,
           [this](const DeathInfo&)
           {
               StopAllRoutines();
               // Cleared by hand so that IsPatrolling turns false and StartAi finds nothing to
               // stop.
               _patrol = {};
           })
        .AddTo(_subscriptions);
}

void TutorialZombie::StartAi()
{
    if (_patrol)
    {
        // Left running, the patrol would send the agent to its next point within 0.75 seconds,
        // overriding the AI's destination.
        StopRoutine(_patrol);
        _patrol = {};
    }
    if (_zombie == nullptr || _zombie->AI() == nullptr)
    {
        Engine::Debug::LogError("tutorial zombie '" + name() + "' has no zombie AI to start");
        return;
    }
    _zombie->AI()->Init(*_zombie, AI::ZombieAiState::Idle);
}

Engine::Routine TutorialZombie::Patrol()
{
    for (;;)
    {
        // Advances before use, so with three points the order is 1, 2, 0, 1; a single point wraps
        // straight back to 0.
        _currentMovePointIndex += 1;
        if (_currentMovePointIndex >= static_cast<int>(_movePoints.size()))
            _currentMovePointIndex = 0;
        if (Engine::NavMeshAgent* agent = _zombie->NavMeshAgent())
            agent->SetDestination(_movePoints[static_cast<std::size_t>(_currentMovePointIndex)]->position());
        // Waits for time, not arrival, so the zombie may turn to the next point before reaching
        // this one.
        co_await Engine::Wait(PatrolSeconds);
    }
}

}  // namespace Ostrik::Tutorial
