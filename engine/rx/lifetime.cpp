/*
 * Ties a handle to a game object by storing it in the object's DisposeOnDestroy component, which
 * is added when there is none yet.
 */
#include "engine/rx/lifetime.h"

namespace Engine
{

Disposable AddTo(Disposable handle, GameObject& owner)
{
    if (owner.IsDestroying())
    {
        handle.Dispose();
        return handle;
    }
    auto* keeper = owner.GetComponent<DisposeOnDestroy>();
    if (keeper == nullptr)
    {
        keeper = owner.AddComponent<DisposeOnDestroy>();
    }
    // The keeper gets a copy that shares its state with the returned handle, so the caller can
    // still end the work earlier.
    keeper->disposables().Add(handle);
    return handle;
}

Disposable AddTo(Disposable handle, Component& owner)
{
    return AddTo(std::move(handle), owner.gameObject());
}

}  // namespace Engine
