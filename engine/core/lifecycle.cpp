/*
 * Delivers component callbacks and keeps the flags that record which of them a component has had.
 * Activate brings a component up through Awake and OnEnable, while DestroyNow sends OnDisable and
 * OnDestroy only to components that had the matching first half. Destroying an object runs the
 * callbacks over its whole subtree, then detaches it and marks it dead; the memory stays until
 * Scene::Compact.
 */
#include "engine/core/lifecycle.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace Engine::detail
{

void Lifecycle::Call(Component& component, void (Component::*method)())
{
    Guard([&] { (component.*method)(); });
}

void Lifecycle::Awaken(Component& component)
{
    // Set before the call, so an Activate reached from inside Awake does not run it twice, and an
    // Awake that throws still counts as done.
    component._awoken = true;
    Call(component, &Component::Awake);
}

void Lifecycle::Enable(Component& component)
{
    component._enableDelivered = true;
    // Only an enable makes a component due to start: the frame walks its list of those waiting
    // to start only after one came.
    if (!component._started)
        component._gameObject->_scene->world()._startsDue = true;
    Call(component, &Component::OnEnable);
}

void Lifecycle::Disable(Component& component)
{
    // Cleared first, so a DestroyNow of this component from within OnDisable does not deliver
    // OnDisable again.
    component._enableDelivered = false;
    Call(component, &Component::OnDisable);
}

void Lifecycle::Activate(Component& component)
{
    // A component still waiting in its scene's _pendingAwake is left alone here;
    // Scene::FlushPendingAwake clears the flag and calls Activate again.
    if (component._awakePending || component._destroyRequested || !component._gameObject->_activeInHierarchy)
        return;
    if (!component._awoken)
        Awaken(component);
    // Awake may have deactivated the object or disabled the component.
    if (component._enabled && !component._enableDelivered && component._gameObject->_activeInHierarchy)
        Enable(component);
}

// While its enable is delivered, a component passes exactly one of CanUpdate and CanStart,
// depending on _started, so it is not due for updates before it has started.
bool Lifecycle::CanUpdate(const Component& component)
{
    return component._enableDelivered && component._started;
}

bool Lifecycle::CanStart(const Component& component)
{
    return component._enableDelivered && !component._started;
}

bool Lifecycle::IsAwake(const Component& component)
{
    return component._awoken && component._gameObject->_activeInHierarchy;
}

void Lifecycle::ParentChanged(GameObject& object)
{
    // By index: a callback may add components or children.
    for (std::size_t i = 0; i < object._components.size(); ++i)
    {
        Component& component = *object._components[i];
        Guard([&] { component.OnTransformParentChanged(); });
    }
    for (std::size_t i = 0; i < object._children.size(); ++i)
        ParentChanged(*object._children[i]);
}

void Lifecycle::DestroyNow(GameObject& object)
{
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    Scene& scene = *object._scene;
    RoutineScheduler& routines = scene.world().routines();

    // The first pass delivers OnDisable across the collected subtree before the second delivers
    // any OnDestroy.
    for (GameObject* go : subtree)
    {
        go->_destroyRequested = true;
        for (std::size_t i = 0; i < go->_components.size(); ++i)
        {
            Component& c = *go->_components[i];
            routines.StopAll(c);
            if (c._enableDelivered)
                Disable(c);
        }
    }
    for (GameObject* go : subtree)
        for (std::size_t i = 0; i < go->_components.size(); ++i)
        {
            Component& c = *go->_components[i];
            // Stopped again, since a callback may have started a routine after the first pass.
            routines.StopAll(c);
            if (c._awoken)
                Call(c, &Component::OnDestroy);
        }

    // The subtree may have been moved by a callback; detach from wherever it is now.
    Scene& owner = *object._scene;
    if (object._parent != nullptr)
    {
        auto& siblings = object._parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object._parent = nullptr;
        // Without its parent the subtree stands elsewhere in the world.
        object.transform().Touch();
    }
    else
    {
        owner.RemoveRoot(object);
    }
    // From here on Refs to the subtree read null, and the alive flag cleared here is what
    // Scene::Compact goes by when it picks the objects to free.
    for (GameObject* go : subtree)
    {
        for (auto& c : go->_components)
            c->MarkDead();
        go->MarkDead();
    }
    owner._needsCompact = true;
    (void)scene;
}

void Lifecycle::DestroyNow(Component& component)
{
    GameObject& go = *component._gameObject;
    RoutineScheduler& routines = go._scene->world().routines();
    component._destroyRequested = true;
    routines.StopAll(component);
    if (component._enableDelivered)
        Disable(component);
    if (component._awoken)
        Call(component, &Component::OnDestroy);
    routines.StopAll(component);
    auto& pending = go._scene->_pendingAwake;
    // The pending list holds raw pointers, so the component has to leave it before the erase below
    // lets go of it. No MarkDead is needed here, because ~Object clears the life flag.
    pending.erase(std::remove(pending.begin(), pending.end(), &component), pending.end());
    auto& list = go._components;
    go._scene->Touch();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }),
               list.end());
}

}  // namespace Engine::detail
