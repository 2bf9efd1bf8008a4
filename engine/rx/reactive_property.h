#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "engine/rx/observable.h"

namespace Engine
{

// State others watch. A subscriber gets the current value at once and then every change;
// setting an equal value notifies nobody. A value set while a change is being delivered is
// delivered after it, to everyone, in the order set.
template <class T>
class ReadOnlyReactiveProperty : public Observable<T>
{
public:
    ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
    ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

    const T& Value() const { return _state->value; }

protected:
    struct State
    {
        explicit State(T initial) : value(std::move(initial)) {}

        // Delivers queued changes unless an outer call is already doing so.
        template <class First>
        void Deliver(First first)
        {
            if (delivering)
            {
                first();
                return;
            }
            delivering = true;
            struct Reset
            {
                State& s;
                ~Reset()
                {
                    s.delivering = false;
                    s.queue.clear();
                }
            } reset{*this};
            first();
            while (!queue.empty())
            {
                auto [next, at] = std::move(queue.front());
                queue.pop_front();
                list->OnNext(next, at);
            }
        }

        T value;
        std::uint64_t version = 1;
        std::deque<std::pair<T, std::uint64_t>> queue;
        bool delivering = false;
        std::shared_ptr<detail::ObserverList<T>> list = std::make_shared<detail::ObserverList<T>>();
    };

    explicit ReadOnlyReactiveProperty(std::shared_ptr<State> state)
        : Observable<T>(
              [weak = std::weak_ptr<State>(state)](Subscriber<T> down)
              {
                  auto s = weak.lock();
                  if (!s)
                  {
                      return Disposable();
                  }
                  // A subscriber has seen every change up to the current version.
                  auto handle = s->list->Add(down, s->version);
                  s->Deliver([&] { down.OnNext(s->value); });
                  return handle;
              }),
          _state(std::move(state))
    {
    }

    std::shared_ptr<State> _state;
};

template <class T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T>
{
    using Base = ReadOnlyReactiveProperty<T>;

public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : Base(std::make_shared<typename Base::State>(std::move(initial))) {}

    void SetValue(T value)
    {
        auto& s = *this->_state;
        if constexpr (std::equality_comparable<T>)
        {
            if (s.value == value)
            {
                return;
            }
        }
        s.value = std::move(value);
        ++s.version;
        s.queue.emplace_back(s.value, s.version);
        auto keep = this->_state;  // a handler may destroy the property's owner
        keep->Deliver([] {});
    }

    const ReadOnlyReactiveProperty<T>& AsReadOnly() const { return *this; }
};

}  // namespace Engine
