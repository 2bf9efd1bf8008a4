/*
 * Switches the application from one state to the next. An entry exits the current state and calls
 * the new state's Enter at once, but the new state becomes current only when its stream yields,
 * whether true or false. Entries are numbered so that an older one does not overwrite the pending
 * slot of a newer one.
 */
#include "game/core/loop/game_loop.h"

#include "engine/core/debug.h"

#include <exception>

namespace Ostrik
{

// The maker may keep the loop but not enter a state yet: _subscriptions is constructed after
// _states.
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
        // The old state stays current until the new one yields, so a second entry before then
        // exits it again.
        current->Exit();
    }
    IGameLoopBaseState* target = &StateOf(type);
    // A newer entry wins: whatever an older one still had to do is dropped.
    _pending.Dispose();
    const std::uint64_t entry = ++_entries;
    const Engine::Observable<bool> source = enter(*target);
    return Engine::Observable<bool>(
        [this, source, target, entry](Engine::Subscriber<bool> down)
        {
            auto subscription = source.Subscribe(
                [this, target, entry, down](bool value)
                {
                    if (entry == _entries)
                    {
                        _pending = Engine::Disposable();
                    }
                    // Set before the value is passed on, so the receiver already finds the state
                    // current.
                    _currentState.SetValue(target);
                    down.OnNext(value);
                },
                [down](std::exception_ptr error) { down.OnError(error); }, [down] { down.OnCompleted(); });
            // If a listener entered another state during Subscribe, the slot belongs to that
            // entry.
            if (entry == _entries)
            {
                _pending = subscription;
            }
            return subscription;
        });
}

void GameLoop::Subscribe(const Engine::Observable<bool>& entry)
{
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
