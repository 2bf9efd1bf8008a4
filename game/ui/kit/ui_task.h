/*
 * Gives UI code a small handle for waiting on asynchronous work. Copies of a handle share one
 * state, so whoever holds a copy can finish the step and the other copies see it. The first
 * Complete or Fail settles that state and tells the current subscribers through a subject, while
 * AsObservable answers later subscribers from the stored outcome. AllSettled builds on this to
 * fold several steps into one.
 */
#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"

namespace Ostrik::UI
{

// The end of one asynchronous step: it completes or fails once, and a late subscriber learns the
// outcome at once.
class UiTask
{
public:
    UiTask() : _state(std::make_shared<State>()) {}

    static UiTask Done()
    {
        UiTask task;
        task.Complete();
        return task;
    }

    // Completes once every task is done, whether it completed or failed.
    static UiTask AllSettled(const std::vector<UiTask>& tasks)
    {
        UiTask all;
        // The count is shared because each handler below holds its own copy of the lambda. With
        // three tasks of which two are already done, the loop takes it from 3 to 1, and the last
        // task later brings it to 0 and completes the result.
        auto left = std::make_shared<std::size_t>(tasks.size());
        if (*left == 0)
            all.Complete();
        for (const UiTask& task : tasks)
        {
            auto settle = [all, left]() mutable
            {
                if (--*left == 0)
                    all.Complete();
            };
            task.AsObservable().Subscribe([settle](const Engine::Unit&) mutable { settle(); },
                                          [settle](std::exception_ptr) mutable { settle(); });
        }
        return all;
    }

    bool IsCompleted() const { return _state->done && !_state->error; }
    bool IsFaulted() const { return static_cast<bool>(_state->error); }
    bool IsDone() const { return _state->done; }

    void Complete()
    {
        if (_state->done)
            return;
        // Set before notifying, so a subscriber that calls Complete or Fail again returns at once.
        _state->done = true;
        _state->subject.OnNext(Engine::Unit{});
        _state->subject.OnCompleted();
    }
    // The error must not be null: IsFaulted and late subscribers tell a failure from a completion
    // by it alone.
    void Fail(std::exception_ptr error)
    {
        if (_state->done)
            return;
        _state->done = true;
        _state->error = error;
        _state->subject.OnError(error);
    }

    // Yields once when the step completes; fails with the step's error.
    Engine::Observable<Engine::Unit> AsObservable() const
    {
        return Engine::Observable<Engine::Unit>(
            [state = _state](Engine::Subscriber<Engine::Unit> down)
            {
                if (state->done)
                {
                    if (state->error)
                        down.OnError(state->error);
                    else
                    {
                        down.OnNext(Engine::Unit{});
                        down.OnCompleted();
                    }
                    return Engine::Disposable();
                }
                return state->subject.SubscribeObserver(
                    Engine::Observer<Engine::Unit>{[down](const Engine::Unit& u) mutable { down.OnNext(u); },
                                                   [down](std::exception_ptr e) mutable { down.OnError(e); },
                                                   [down]() mutable { down.OnCompleted(); }});
            });
    }

private:
    struct State
    {
        bool done = false;
        std::exception_ptr error;
        Engine::Subject<Engine::Unit> subject;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Ostrik::UI
