/*
 * Switches between game states that are kept in a map by type. A switch exits the current state at
 * once, but the target becomes current only when its entry yields.
 */
#include "game/core/game_loop.h"

#include "engine/core/debug.h"

#include <exception>

namespace Ostrik
{

// The maker receives this loop while it is still being constructed, so it may keep the reference
// but not use the loop yet.
GameLoop::GameLoop(const StateMaker& makeStates) : _states(makeStates(*this)) {}

IGameLoopBaseState& GameLoop::StateOf(std::type_index type)
{
    const auto found = _states.find(type);
    if (found == _states.end())
    {
        throw std::out_of_range("the game loop has no such state");
    }
    return *found->second;
}

Engine::Observable<bool> GameLoop::EnterErased(std::type_index type, EnterFunction enter)
{
    if (IGameLoopBaseState* current = _currentState.Value())
    {
        current->Exit();
    }
    IGameLoopBaseState* target = &StateOf(type);
    // Nothing cancels an earlier entry: each sets its own state when it yields, the last one wins.
    const Engine::Observable<bool> source = enter(*target);
    // The state is recorded only when the subscribed entry yields, so a failed entry leaves the
    // earlier state recorded.
    return source.Do([this, target](bool) { _currentState.SetValue(target); });
}

void GameLoop::Subscribe(const Engine::Observable<bool>& entry)
{
    // Errors end in the log.
    entry
        .Subscribe([](bool) {},
                   [](std::exception_ptr error)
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
                           Engine::Debug::LogError("a game state failed");
                       }
                   })
        .AddTo(_subscriptions);
}

}  // namespace Ostrik
