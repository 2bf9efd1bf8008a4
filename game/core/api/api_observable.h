#pragma once

#include "engine/io/log.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>

// The cold single-value stream every backend call returns: nothing is sent until it is subscribed,
// each subscription sends its own request, and a disposed subscription hears nothing more.
// Kept to what the backend client needs until the engine's reactive streams are in place.
namespace Ostrik::API
{

template <typename T>
class ApiObserver
{
public:
    struct Handlers
    {
        std::function<void(const T&)> onNext;
        std::function<void(std::exception_ptr)> onError;
        std::function<void()> onCompleted;
    };

    ApiObserver(std::shared_ptr<const Handlers> handlers, std::shared_ptr<bool> active)
        : _handlers(std::move(handlers)), _active(std::move(active))
    {
    }

    bool IsActive() const { return *_active; }

    void OnNext(const T& value) const
    {
        if (*_active && _handlers->onNext)
        {
            _handlers->onNext(value);
        }
    }

    void OnError(std::exception_ptr error) const
    {
        if (!*_active)
        {
            return;
        }
        *_active = false;
        if (_handlers->onError)
        {
            _handlers->onError(error);
            return;
        }
        // Nobody handles it: log it and let the step end here.
        try
        {
            std::rethrow_exception(error);
        }
        catch (const std::exception& e)
        {
            Engine::Log::Exception("unhandled backend call error", e);
        }
        catch (...)
        {
            Engine::Log::Error("unhandled backend call error");
        }
    }

    void OnCompleted() const
    {
        if (!*_active)
        {
            return;
        }
        *_active = false;
        if (_handlers->onCompleted)
        {
            _handlers->onCompleted();
        }
    }

private:
    std::shared_ptr<const Handlers> _handlers;
    std::shared_ptr<bool> _active;
};

class ApiSubscription
{
public:
    ApiSubscription() = default;
    ApiSubscription(std::shared_ptr<bool> active, std::function<void()> cancel)
        : _active(std::move(active)), _cancel(std::move(cancel))
    {
    }

    // Ends the subscription: whatever is under way is dropped and nothing more is delivered.
    void Dispose()
    {
        if (_active)
        {
            *_active = false;
        }
        if (auto cancel = std::exchange(_cancel, nullptr))
        {
            cancel();
        }
    }
    bool IsDisposed() const { return !_active || !*_active; }

private:
    std::shared_ptr<bool> _active;
    std::function<void()> _cancel;
};

template <typename T>
class ApiObservable
{
public:
    using ValueType = T;
    // Starts the work for one subscriber and returns how to cancel it.
    using OnSubscribe = std::function<std::function<void()>(const ApiObserver<T>&)>;

    explicit ApiObservable(OnSubscribe onSubscribe) : _onSubscribe(std::move(onSubscribe)) {}

    // One value and completion.
    static ApiObservable Return(T value)
    {
        return ApiObservable([value = std::move(value)](const ApiObserver<T>& observer) {
            observer.OnNext(value);
            observer.OnCompleted();
            return std::function<void()>{};
        });
    }

    ApiSubscription Subscribe(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError = {},
                              std::function<void()> onCompleted = {}) const
    {
        auto handlers = std::make_shared<typename ApiObserver<T>::Handlers>();
        handlers->onNext = std::move(onNext);
        handlers->onError = std::move(onError);
        handlers->onCompleted = std::move(onCompleted);
        auto active = std::make_shared<bool>(true);
        auto cancel = _onSubscribe(ApiObserver<T>(std::move(handlers), active));
        return ApiSubscription(std::move(active), std::move(cancel));
    }

    // A step on each value that decides what goes on downstream: a value, an error, or nothing.
    template <typename U, typename Step>
    ApiObservable<U> Then(Step step) const
    {
        return ApiObservable<U>([source = *this, step](const ApiObserver<U>& downstream) {
            auto subscription = std::make_shared<ApiSubscription>(source.Subscribe(
                [downstream, step](const T& value) { step(value, downstream); },
                [downstream](std::exception_ptr error) { downstream.OnError(error); },
                [downstream] { downstream.OnCompleted(); }));
            return std::function<void()>([subscription] { subscription->Dispose(); });
        });
    }

    template <typename F>
    auto Select(F selector) const
    {
        using U = std::decay_t<std::invoke_result_t<F, const T&>>;
        return Then<U>([selector](const T& value, const ApiObserver<U>& downstream) { downstream.OnNext(selector(value)); });
    }

private:
    OnSubscribe _onSubscribe;
};

} // namespace Ostrik::API
