#include "engine/rx/disposable.h"

#include <utility>

namespace Engine
{

Disposable::Disposable(std::function<void()> onDispose)
    : _state(std::make_shared<State>(State{std::move(onDispose), false}))
{
}

void Disposable::Dispose()
{
    if (!_state || _state->disposed)
    {
        return;
    }
    _state->disposed = true;
    // Moved out first: the action may drop the last reference to whatever holds this handle.
    auto action = std::move(_state->action);
    _state->action = nullptr;
    if (action)
    {
        action();
    }
}

bool Disposable::IsDisposed() const
{
    return _state && _state->disposed;
}

Disposable& Disposable::AddTo(Disposables& owner)
{
    owner.Add(*this);
    return *this;
}

Disposables::~Disposables()
{
    Dispose();
}

void Disposables::Add(Disposable item)
{
    if (_disposed)
    {
        item.Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

void Disposables::Clear()
{
    // Ending one item may add to or clear this owner again.
    auto items = std::move(_items);
    _items.clear();
    for (auto& item : items)
    {
        item.Dispose();
    }
}

void Disposables::Dispose()
{
    _disposed = true;
    Clear();
}

}  // namespace Engine
