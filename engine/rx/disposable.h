#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

class Disposables;

// A handle to something that can be ended once: a subscription, a timer, a routine.
// Copies share one state; dropping a handle does not end anything, so fire-and-forget
// subscriptions keep running. Whoever owns the work keeps it in a `Disposables`.
class Disposable
{
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose);

    // Runs the action the first time only; later calls and empty handles do nothing.
    void Dispose();
    bool IsDisposed() const;

    // Hands the handle to an owner; returns it for chaining.
    Disposable& AddTo(Disposables& owner);

private:
    struct State
    {
        std::function<void()> action;
        bool disposed = false;
    };
    std::shared_ptr<State> _state;
};

// Composite owner: ends everything it holds when it is cleared, disposed or destroyed.
class Disposables
{
public:
    Disposables() = default;
    Disposables(const Disposables&) = delete;
    Disposables& operator=(const Disposables&) = delete;
    ~Disposables();

    // After Dispose() every added handle is ended at once.
    void Add(Disposable item);
    // Ends what it holds and stays usable.
    void Clear();
    // Ends what it holds, and whatever is added later.
    void Dispose();

    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

}  // namespace Engine
