#pragma once

// Internal to engine/core: the one place that calls component callbacks and walks lifecycle state.

#include <exception>

#include "engine/core/debug.h"

namespace Engine
{

class Component;
class GameObject;

namespace detail
{

struct Lifecycle
{
    // Runs a callback; a throw is logged and swallowed so the frame goes on.
    static void Call(Component& component, void (Component::*method)());
    template <class Fn>
    static void Guard(Fn&& fn)
    {
        try
        {
            fn();
        }
        catch (const std::exception& error)
        {
            Debug::LogException(error);
        }
        catch (...)
        {
            Debug::LogError("exception: unknown error in a component callback");
        }
    }

    static void Awaken(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    // Awake then OnEnable, as far as the object's state allows.
    static void Activate(Component& component);
    static bool CanUpdate(const Component& component);
    static bool CanStart(const Component& component);
    static bool IsAwake(const Component& component);

    // OnTransformParentChanged for the subtree, each object before its children.
    static void ParentChanged(GameObject& object);
    // OnDisable / OnDestroy for the subtree, then removal from the scene.
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
};

}  // namespace detail
}  // namespace Engine
