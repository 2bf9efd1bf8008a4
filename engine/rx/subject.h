#pragma once

#include <exception>
#include <memory>

#include "engine/rx/observable.h"

namespace Engine
{

namespace detail
{
// A hot source: its observable reaches the subscriber list while the source lives;
// after the source is gone a subscription receives nothing.
template <class T>
Observable<T> HotObservable(const std::shared_ptr<ObserverList<T>>& list)
{
    std::weak_ptr<ObserverList<T>> weak = list;
    return Observable<T>(
        [weak](Subscriber<T> down)
        {
            auto strong = weak.lock();
            return strong ? strong->Add(down) : Disposable();
        });
}
}  // namespace detail

// Hot, no replay: subscribers see what is pushed after they arrive. After the end, a new
// subscriber is told the end at once.
template <class T>
class Subject : public Observable<T>
{
public:
    Subject() : Subject(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value)
    {
        if (!_state->ended)
        {
            _state->list->OnNext(value);
        }
    }

    void OnError(std::exception_ptr error)
    {
        if (End(error))
        {
            _state->list->OnError(error);
        }
    }

    void OnCompleted()
    {
        if (End(nullptr))
        {
            _state->list->OnCompleted();
        }
    }

    bool HasObservers() const { return _state->list->Count() > 0; }

private:
    struct State
    {
        std::shared_ptr<detail::ObserverList<T>> list = std::make_shared<detail::ObserverList<T>>();
        bool ended = false;
        std::exception_ptr error;
    };

    explicit Subject(std::shared_ptr<State> state)
        : Observable<T>(
              [weak = std::weak_ptr<State>(state)](Subscriber<T> down)
              {
                  auto s = weak.lock();
                  if (!s)
                  {
                      return Disposable();
                  }
                  if (s->ended)
                  {
                      s->error ? down.OnError(s->error) : down.OnCompleted();
                      return Disposable();
                  }
                  return s->list->Add(down);
              }),
          _state(std::move(state))
    {
    }

    bool End(std::exception_ptr error)
    {
        if (_state->ended)
        {
            return false;
        }
        _state->ended = true;
        _state->error = std::move(error);
        return true;
    }

    std::shared_ptr<State> _state;
};

}  // namespace Engine
