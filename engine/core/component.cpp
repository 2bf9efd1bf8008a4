/*
 * Gives a component its surroundings and forwards its requests. The accessors walk from the owning
 * object to its scene and world on each call, so they need a component that is already attached.
 * Routines go to the world's scheduler, and destruction is queued with the scene.
 */
#include "engine/core/component.h"

#include "engine/core/debug.h"
#include "engine/core/lifecycle.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace Engine
{

Component::~Component() = default;

Transform& Component::transform() const
{
    return _gameObject->transform();
}

const std::string& Component::name() const
{
    return _gameObject->name();
}

Scene& Component::scene() const
{
    return _gameObject->scene();
}

World& Component::world() const
{
    return _gameObject->scene().world();
}

const Time& Component::time() const
{
    return world().time();
}

void Component::SetEnabled(bool value)
{
    if (_enabled == value)
        return;
    // Stored before the hooks run, so a hook that reads enabled() sees the new value. OnDisable is
    // sent only if OnEnable was delivered, which keeps the two paired.
    _enabled = value;
    if (value)
        detail::Lifecycle::Activate(*this);
    else if (_enableDelivered)
        detail::Lifecycle::Disable(*this);
}

bool Component::isActiveAndEnabled() const
{
    return _enabled && _gameObject->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    // Only the object's state counts here: a disabled component on an active object can still
    // start a routine, unlike what isActiveAndEnabled() would suggest.
    if (!_gameObject->activeInHierarchy())
    {
        Debug::LogWarning("A routine cannot start on the inactive object '" + name() + "'.");
        return {};
    }
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle)
{
    world().routines().Stop(handle);
}

void Component::StopAllRoutines()
{
    world().routines().StopAll(*this);
}

GameObject* Component::Instantiate(const Template& objectTemplate, Transform* parent) const
{
    Scene& target = parent != nullptr ? parent->scene() : world().sceneManager().GetActiveScene();
    return target.Instantiate(objectTemplate, parent);
}

GameObject* Component::Instantiate(const Template& objectTemplate, Vector3 position, Quaternion rotation,
                                   Transform* parent) const
{
    Scene& target = parent != nullptr ? parent->scene() : world().sceneManager().GetActiveScene();
    return target.Instantiate(objectTemplate, position, rotation, parent);
}

void Component::RequestDestroy(float delaySeconds)
{
    _gameObject->scene().QueueDestroy(*this, delaySeconds);
}

}  // namespace Engine
