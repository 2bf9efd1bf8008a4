/*
 * Carries activation and component attachment through the object tree. SetActive combines the
 * object's own flag with its parent's state, and RefreshActive takes a change to the components
 * first, then to the children. Attach activates a new component at once or queues it while the
 * scene is building.
 */
#include "engine/core/game_object.h"

#include "engine/core/lifecycle.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace Engine
{

GameObject::GameObject(Key, Scene& scene, std::string name) : _scene(&scene), _name(std::move(name))
{
    // Added by hand rather than through Attach, so the owner and the awoken flag are set here and
    // no activation runs.
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    transform->_awoken = true;
    // A transform takes part in no frame phase and is never started.
    transform->_phases = 0;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value)
{
    if (_activeSelf == value)
        return;
    _activeSelf = value;
    RefreshActive(_parent == nullptr || _parent->_activeInHierarchy);
}

void GameObject::RefreshActive(bool parentActive)
{
    // Under an inactive parent, SetActive(true) still yields false here, so only the stored flag
    // changes and no hook runs.
    const bool active = parentActive && _activeSelf;
    if (active == _activeInHierarchy)
        return;
    _activeInHierarchy = active;
    // Walked by index because a hook may add a component and make the vector reallocate, which
    // would break iterators.
    for (std::size_t i = 0; i < _components.size(); ++i)
    {
        Component& c = *_components[i];
        if (active)
        {
            detail::Lifecycle::Activate(c);
        }
        else
        {
            _scene->world().routines().StopAll(c);
            if (c._enableDelivered)
                detail::Lifecycle::Disable(c);
        }
    }
    // Copied, since hooks further down may change the child list. The member is passed on, not the
    // local, so children get the state as it is now.
    const auto children = _children;
    for (GameObject* child : children)
        child->RefreshActive(_activeInHierarchy);
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    _scene->Touch();
    if (_scene->building())
    {
        c._awakePending = true;
        _scene->_pendingAwake.push_back(&c);
        return;
    }
    detail::Lifecycle::Activate(c);
}

std::vector<Component*> GameObject::GetAllComponents() const
{
    std::vector<Component*> result;
    for (const auto& c : _components)
        result.push_back(c.get());
    return result;
}

void GameObject::SendTriggerEnter(Collider& other)
{
    if (!_activeInHierarchy)
        return;
    // Loops over a snapshot: a component added by a handler does not hear this event.
    for (Component* c : GetAllComponents())
        detail::Lifecycle::Guard([&] { c->OnTriggerEnter(other); });
}

void GameObject::SendTriggerExit(Collider& other)
{
    // No active check, unlike SendTriggerEnter: an object that has become inactive still hears the
    // exit.
    for (Component* c : GetAllComponents())
        detail::Lifecycle::Guard([&] { c->OnTriggerExit(other); });
}

void GameObject::RequestDestroy(float delaySeconds)
{
    _scene->QueueDestroy(*this, delaySeconds);
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out)
{
    out.push_back(this);
    for (GameObject* child : _children)
        child->CollectSubtree(out);
}

}  // namespace Engine
