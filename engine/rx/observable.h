/*
 * Push streams built as chains of producer functions, with operators that reshape them and
 * factories for simple ones. Subscribing wraps the handlers in a detail::Sink, runs the producer
 * with a Subscriber on that sink, then gives the sink whatever the producer returned as its
 * upstream. An operator returns a new Observable whose producer subscribes to its source, so
 * subscribing climbs the chain while values come down it stage by stage. A terminal call or a
 * dispose stops a sink and disposes its upstream, so the end travels back up. Predicates and
 * selectors run through Guard, which turns a throw into an OnError.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/exceptions.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observer.h"
#include "engine/rx/unit.h"

namespace Engine
{

template <class T>
class Observable;

// Consecutive values of a stream, from its second value on.
template <class T>
struct Pair
{
    T Previous;
    T Current;
};

namespace detail
{
// Matches Observable<X> itself and not a class derived from it, because a partial specialization
// looks at the exact type. A SelectMany selector that returns a derived stream therefore fails the
// static_assert and has to return a plain Observable.
template <class X>
struct IsObservable : std::false_type
{
};
template <class X>
struct IsObservable<Observable<X>> : std::true_type
{
};
}  // namespace detail

// A stream of values. Cold unless it wraps a hot source: the work of the producer starts
// at each Subscribe, once per subscription. Values, the end and failures arrive on the
// thread that produces them (the main thread).
template <class T>
class Observable
{
public:
    using ValueType = T;
    using Producer = std::function<Disposable(Subscriber<T>)>;

    // The producer pushes into the subscriber and returns what ends its work.
    explicit Observable(Producer producer) : _producer(std::make_shared<const Producer>(std::move(producer)))
    {
    }

    // Runs the stream for its side effects alone: the last sink drops the values, and since it has
    // no error handler a failure is rethrown.
    Disposable Subscribe() const { return SubscribeObserver(Observer<T>{}); }

    // onNext takes the value, or nothing (handy for payload-less streams).
    template <class OnNext>
    Disposable Subscribe(OnNext onNext, std::function<void(std::exception_ptr)> onError = {},
                         std::function<void()> onCompleted = {}) const
    {
        Observer<T> observer{{}, std::move(onError), std::move(onCompleted)};
        // The form that takes the value wins when a callable accepts both, such as a variadic
        // generic lambda. Handlers end up in a std::function, so they must be copyable.
        if constexpr (std::is_invocable_v<OnNext&, const T&>)
        {
            observer.onNext = std::move(onNext);
        }
        else
        {
            static_assert(std::is_invocable_v<OnNext&>, "onNext must take the value or nothing");
            observer.onNext = [f = std::move(onNext)](const T&) mutable { f(); };
        }
        return SubscribeObserver(std::move(observer));
    }

    Disposable SubscribeObserver(Observer<T> observer) const
    {
        // After this call the sink is kept alive only by the Subscriber copies the producer
        // stored. A producer that stores none lets it go as soon as Subscribe returns.
        auto sink = std::make_shared<detail::Sink<T>>(std::move(observer));
        // The producer may push values, or even end the stream, before it returns. In that case
        // the sink is already stopped, and SetUpstream disposes the returned handle at once
        // instead of storing it.
        sink->SetUpstream((*_producer)(Subscriber<T>(sink)));
        // The handle holds the sink weakly: keeping or dropping it has no effect on how long the
        // chain lives, and disposing it after the sink is gone does nothing.
        std::weak_ptr<detail::Sink<T>> weak = sink;
        return Disposable(
            [weak]
            {
                if (auto s = weak.lock())
                {
                    s->Dispose();
                }
            });
    }

    // Copies the producer into a plain Observable, so a holder of the result can't reach the
    // members of a derived class such as Execute or SetValue.
    Observable<T> AsObservable() const { return Observable<T>(*_producer); }

    // --- operators ---

    template <class Pred>
    Observable<T> Where(Pred pred) const
    {
        return Lift<T>(
            [pred](const Subscriber<T>& down) mutable
            {
                return [down, pred](const T& value) mutable
                {
                    // Guard gives an empty optional when pred threw and a filled one otherwise.
                    // Both empty and false drop the value, but in the empty case down has already
                    // received the error.
                    if (Guard(down, [&] { return pred(value); }).value_or(false))
                    {
                        down.OnNext(value);
                    }
                };
            });
    }

    template <class F, class U = std::decay_t<std::invoke_result_t<F&, const T&>>>
    Observable<U> Select(F selector) const
    {
        return Lift<U>(
            [selector](const Subscriber<U>& down) mutable
            {
                return [down, selector](const T& value) mutable
                {
                    if (auto mapped = Guard(down, [&] { return selector(value); }))
                    {
                        down.OnNext(*mapped);
                    }
                };
            });
    }

    // The first value (that matches), then the end; ending without one is an error.
    Observable<T> First() const
    {
        return First([](const T&) { return true; });
    }

    // The match is sent first and the end after it, since down ignores values once it has
    // completed. That end also disposes the subscription to the source. When the source itself
    // completes after a match, the handler below still calls OnError, which has no effect because
    // down has stopped.
    template <class Pred>
    Observable<T> First(Pred pred) const
    {
        auto source = *this;
        return Observable<T>(
            [source, pred](Subscriber<T> down) mutable
            {
                return source.Subscribe(
                    [down, pred](const T& value) mutable
                    {
                        if (Guard(down, [&] { return pred(value); }).value_or(false))
                        {
                            down.OnNext(value);
                            down.OnCompleted();
                        }
                    },
                    [down](std::exception_ptr e) { down.OnError(e); },
                    [down] {
                        down.OnError(std::make_exception_ptr(
                            InvalidOperationException("Sequence contains no elements.")));
                    });
            });
    }

    Observable<T> Take(int count) const
    {
        // A count of zero needs its own path: the handler below counts after it delivers, so it
        // would let one value through and never meet the test.
        if (count <= 0)
        {
            return EmptyOf();
        }
        return Lift<T>(
            [count](const Subscriber<T>& down)
            {
                return [down, count, taken = 0](const T& value) mutable
                {
                    down.OnNext(value);
                    // The last value and the end come from the same call, without waiting for
                    // another value. With count 2, the first value makes taken 1, and the second
                    // makes it 2 and completes.
                    if (++taken == count)
                    {
                        down.OnCompleted();
                    }
                };
            });
    }

    Observable<T> Skip(int count) const
    {
        return Lift<T>(
            [count](const Subscriber<T>& down)
            {
                // The counter lives in the handler, which is built anew for each subscription, so
                // every subscriber skips its own first values. A count of zero or less skips
                // nothing.
                return [down, count, skipped = 0](const T& value) mutable
                {
                    if (skipped < count)
                    {
                        ++skipped;
                        return;
                    }
                    down.OnNext(value);
                };
            });
    }

    template <class Pred>
    Observable<T> TakeWhile(Pred pred) const
    {
        return Lift<T>(
            [pred](const Subscriber<T>& down) mutable
            {
                return [down, pred](const T& value) mutable
                {
                    // Three outcomes: empty means pred threw and down has the error, true passes
                    // the value on, and false ends the stream without delivering the value that
                    // failed the test.
                    auto keep = Guard(down, [&] { return pred(value); });
                    if (!keep)
                    {
                        return;
                    }
                    if (*keep)
                    {
                        down.OnNext(value);
                    }
                    else
                    {
                        down.OnCompleted();
                    }
                };
            });
    }

    Observable<T> DistinctUntilChanged() const
    {
        return Lift<T>(
            [](const Subscriber<T>& down)
            {
                return [down, last = std::optional<T>()](const T& value) mutable
                {
                    // Compares with the previous value only, so 1, 1, 2, 1 comes out as 1, 2, 1.
                    // The empty optional lets the first value through whatever it is.
                    if (last && *last == value)
                    {
                        return;
                    }
                    // Stored before delivery, so a value that arrives while the handler is still
                    // running is compared with this one.
                    last = value;
                    down.OnNext(value);
                };
            });
    }

    Observable<Pair<T>> Pairwise() const
    {
        return Lift<Pair<T>>(
            [](const Subscriber<Pair<T>>& down)
            {
                return [down, previous = std::optional<T>()](const T& value) mutable
                {
                    // The first value is only remembered, so a stream of one value yields no pair.
                    // The values 1, 2, 3 give {1, 2} and then {2, 3}.
                    if (previous)
                    {
                        Pair<T> pair{*previous, value};
                        // Moves on before delivery, so a value pushed from inside the handler is
                        // paired with this one and not with the older one.
                        previous = value;
                        down.OnNext(pair);
                        return;
                    }
                    previous = value;
                };
            });
    }

    // Side effects on the way through; a throwing effect becomes the stream's error.
    template <class OnNext>
    Observable<T> Do(OnNext onNext, std::function<void(std::exception_ptr)> onError = {},
                     std::function<void()> onCompleted = {}) const
    {
        auto source = *this;
        return Observable<T>(
            [source, onNext, onError, onCompleted](Subscriber<T> down) mutable
            {
                return source.Subscribe(
                    [down, onNext](const T& value) mutable
                    {
                        // The effect runs before the value goes further down, and a throw holds
                        // that value back. The lambda returns true because Guard wraps the result
                        // in an optional, which can't hold void.
                        if (Guard(down,
                                  [&]
                                  {
                                      onNext(value);
                                      return true;
                                  }))
                        {
                            down.OnNext(value);
                        }
                    },
                    [down, onError](std::exception_ptr e)
                    {
                        if (onError)
                        {
                            onError(e);
                        }
                        down.OnError(e);
                    },
                    [down, onCompleted]
                    {
                        if (onCompleted)
                        {
                            onCompleted();
                        }
                        down.OnCompleted();
                    });
            });
    }

    // Every value opens an inner stream; their values are merged. Ends when this stream
    // and every inner stream have ended.
    template <class F, class Inner = std::decay_t<std::invoke_result_t<F&, const T&>>>
    Inner SelectMany(F selector) const
    {
        static_assert(detail::IsObservable<Inner>::value,
                      "SelectMany needs a selector returning an Observable");
        using U = typename Inner::ValueType;
        auto source = *this;
        return Inner(
            [source, selector](Subscriber<U> down) mutable
            {
                struct State
                {
                    Disposables inner;
                    // Counts the streams still running and starts at 1 for the outer one. Without
                    // that 1, an inner stream that ends at once would complete the whole while the
                    // outer stream still has values to send.
                    int open = 1;
                };
                auto state = std::make_shared<State>();
                // Shared by the outer stream and each inner one as their completion handler. With
                // two inner streams that end at once, open goes 1, 2, 1, 2, 1, and the end of the
                // outer stream brings it to 0.
                auto closeOne = [down, state]
                {
                    if (--state->open == 0)
                    {
                        down.OnCompleted();
                    }
                };
                auto outer = source.Subscribe(
                    [down, state, selector, closeOne](const T& value) mutable
                    {
                        auto inner = Guard(down, [&] { return selector(value); });
                        if (!inner)
                        {
                            return;
                        }
                        // Counted before subscribing, because an inner stream may complete inside
                        // Subscribe and call closeOne straight away.
                        ++state->open;
                        inner
                            ->Subscribe([down](const U& v) { down.OnNext(v); },
                                        [down](std::exception_ptr e) { down.OnError(e); }, closeOne)
                            .AddTo(state->inner);
                    },
                    [down](std::exception_ptr e) { down.OnError(e); }, closeOne);
                return Disposable(
                    [outer, state]() mutable
                    {
                        // The outer subscription goes first so that it opens no more inner streams
                        // while the existing ones are being ended.
                        outer.Dispose();
                        state->inner.Dispose();
                    });
            });
    }

    Observable<T> Merge(const Observable<T>& other) const;

    // The selector's result over the latest value of each, once both have one.
    template <class U, class F, class R = std::decay_t<std::invoke_result_t<F&, const T&, const U&>>>
    Observable<R> CombineLatest(const Observable<U>& other, F selector) const
    {
        auto left = *this;
        return Observable<R>(
            [left, other, selector](Subscriber<R> down) mutable
            {
                struct State
                {
                    std::optional<T> left;
                    std::optional<U> right;
                    int completed = 0;
                };
                auto state = std::make_shared<State>();
                // Does nothing until both sides have a value. Left 1, right 10, left 2 gives
                // selector(1, 10) and then selector(2, 10).
                auto emit = [down, state, selector]() mutable
                {
                    if (!state->left || !state->right)
                    {
                        return;
                    }
                    if (auto r = Guard(down, [&] { return selector(*state->left, *state->right); }))
                    {
                        down.OnNext(*r);
                    }
                };
                auto onError = [down](std::exception_ptr e) { down.OnError(e); };
                auto onCompleted = [down, state]
                {
                    // One side ending is not enough, because the other can still combine new
                    // values with its last one. An error from either side fails the result at
                    // once.
                    if (++state->completed == 2)
                    {
                        down.OnCompleted();
                    }
                };
                // Left is subscribed first. If both sides send their values during Subscribe, left
                // runs through all of its own before right has any, so only its last value is
                // combined.
                auto a = left.Subscribe(
                    [state, emit](const T& v) mutable
                    {
                        state->left = v;
                        emit();
                    },
                    onError, onCompleted);
                auto b = other.Subscribe(
                    [state, emit](const U& v) mutable
                    {
                        state->right = v;
                        emit();
                    },
                    onError, onCompleted);
                return Disposable(
                    [a, b]() mutable
                    {
                        a.Dispose();
                        b.Dispose();
                    });
            });
    }

    // Runs f and hands back its result; a throw fails the subscriber instead.
    template <class U, class F>
    static auto Guard(const Subscriber<U>& down, F&& f)
        -> std::optional<std::decay_t<std::invoke_result_t<F&>>>
    {
        // Only f runs inside the try. Callers deliver the result outside it, so an exception from
        // a handler further down is not caught here and reported as a failure of f.
        try
        {
            return f();
        }
        catch (...)
        {
            // If down has no error handler this call rethrows, and the exception leaves Guard
            // instead of becoming an empty result.
            down.OnError(std::current_exception());
            return std::nullopt;
        }
    }

private:
    // Builds an operator from a per-subscription onNext; the end and errors pass through.
    template <class U, class MakeOnNext>
    Observable<U> Lift(MakeOnNext makeOnNext) const
    {
        // The copy shares the producer, so the new stream keeps working after the Observable it
        // was built from is gone.
        auto source = *this;
        return Observable<U>(
            [source, makeOnNext](Subscriber<U> down) mutable
            {
                // makeOnNext runs at each subscription, which gives every subscriber fresh
                // counters and remembered values. State kept outside the handler it returns would
                // be shared between subscribers.
                return source.Subscribe(
                    makeOnNext(down), [down](std::exception_ptr e) { down.OnError(e); },
                    [down] { down.OnCompleted(); });
            });
    }

    // Needed inside the class because the Rx factories are declared only after it.
    static Observable<T> EmptyOf()
    {
        return Observable<T>(
            [](Subscriber<T> down)
            {
                down.OnCompleted();
                return Disposable();
            });
    }

    // Copies of an Observable share one producer, so copying is cheap and everything the producer
    // captured lives until the last copy is gone.
    std::shared_ptr<const Producer> _producer;
};

// Factories of simple streams.
namespace Rx
{

template <class T>
Observable<T> Create(typename Observable<T>::Producer producer)
{
    return Observable<T>(std::move(producer));
}

template <class T>
Observable<std::decay_t<T>> Return(T value)
{
    using V = std::decay_t<T>;
    // Value and end are both sent inside Subscribe, and each subscription gets them again from the
    // captured copy, so there is no work left for the returned handle to end.
    return Observable<V>(
        [value = V(std::move(value))](Subscriber<V> down)
        {
            down.OnNext(value);
            down.OnCompleted();
            return Disposable();
        });
}

inline Observable<Unit> Return()
{
    return Return(Unit{});
}

template <class T>
Observable<T> Empty()
{
    return Observable<T>(
        [](Subscriber<T> down)
        {
            down.OnCompleted();
            return Disposable();
        });
}

template <class T>
Observable<T> Throw(std::exception_ptr error)
{
    return Observable<T>(
        [error](Subscriber<T> down)
        {
            down.OnError(error);
            return Disposable();
        });
}

// E is the static type of the argument, so an exception passed through a reference to its base is
// stored as that base. T can't be deduced and has to be named.
template <class T, class E>
requires std::derived_from<E, std::exception> Observable<T> Throw(E error)
{
    return Throw<T>(std::make_exception_ptr(std::move(error)));
}

// Values of every source as they come; ends when all have ended.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources)
{
    // Sends the sources themselves as values, so SelectMany does the merging and the counting of
    // ends. With two sources still open, the end of this outer stream lowers open from 3 to 2. An
    // empty vector completes at once.
    auto all = Observable<Observable<T>>(
        [sources = std::move(sources)](Subscriber<Observable<T>> down)
        {
            for (const auto& source : sources)
            {
                if (down.IsStopped())
                {
                    break;
                }
                down.OnNext(source);
            }
            down.OnCompleted();
            return Disposable();
        });
    return all.SelectMany([](const Observable<T>& source) { return source; });
}

template <class T, class... More>
Observable<T> Merge(const Observable<T>& first, const More&... more)
{
    return Merge(std::vector<Observable<T>>{first, Observable<T>(more)...});
}

}  // namespace Rx

// Defined down here because it calls Rx::Merge, which itself needs the complete class. This stream
// is subscribed before other.
template <class T>
Observable<T> Observable<T>::Merge(const Observable<T>& other) const
{
    return Rx::Merge(std::vector<Observable<T>>{*this, other});
}

}  // namespace Engine
