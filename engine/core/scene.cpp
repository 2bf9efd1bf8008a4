/*
 * Owns the game objects of a scene and takes them from building to release in batches. Components
 * queued while a BuildScope is open awake when the outermost scope closes. Destruction goes in
 * stages: QueueDestroy records the request, ProcessDestroys runs the callbacks through Lifecycle,
 * which marks the objects dead, and Compact frees them. Between the last two stages a dead game
 * object still occupies its memory, although Refs to it already read null.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/lifecycle.h"
#include "engine/core/world.h"

namespace Engine
{

Scene::Scene(Key, World& world, std::string name) : _world(world), _name(std::move(name)) {}

Scene::~Scene()
{
    // Children before parents, so no destructor sees a freed parent.
    _roots.clear();
    while (!_objects.empty())
        _objects.pop_back();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent)
{
    // The object is created in the parent's scene, so that parent and child share one scene.
    if (parent != nullptr && &parent->scene() != this)
        return parent->scene().CreateGameObject(std::move(name), parent);
    auto object = std::make_unique<GameObject>(GameObject::Key{}, *this, std::move(name));
    GameObject* raw = object.get();
    _objects.push_back(std::move(object));
    Touch();
    if (parent != nullptr)
    {
        GameObject& parentObject = parent->gameObject();
        raw->_parent = &parentObject;
        raw->_activeInHierarchy = parentObject._activeInHierarchy;
        parentObject._children.push_back(raw);
    }
    else
    {
        AddRoot(*raw);
    }
    return raw;
}

GameObject* Scene::Instantiate(const Template& objectTemplate, Transform* parent)
{
    return objectTemplate.Build(*this, parent);
}

GameObject* Scene::Instantiate(const Template& objectTemplate, Vector3 position, Quaternion rotation,
                               Transform* parent)
{
    Scene& target = parent != nullptr ? parent->scene() : *this;
    // Keeps the queued components from awaking until the pose is set, so their Awake sees the
    // final position and rotation.
    BuildScope scope(target);
    GameObject* root = objectTemplate.Build(target, parent);
    root->transform().SetPositionAndRotation(position, rotation);
    return root;
}

// Depth-first search in sibling order; the reversed pushes make the first child come off the stack
// first. If root 1 has children 3 and 4 and root 2 has none, the order is 1, 3, 4, 2. An inactive
// object hides its whole subtree.
GameObject* Scene::Find(std::string_view name) const
{
    std::vector<const GameObject*> stack(_roots.rbegin(), _roots.rend());
    while (!stack.empty())
    {
        const GameObject* at = stack.back();
        stack.pop_back();
        if (!at->_activeInHierarchy)
            continue;
        if (at->name() == name)
            return const_cast<GameObject*>(at);
        for (auto it = at->_children.rbegin(); it != at->_children.rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

Scene::BuildScope::BuildScope(Scene& scene) : _scene(scene)
{
    ++_scene._buildDepth;
}

Scene::BuildScope::~BuildScope()
{
    // Scopes nest: closing the inner of two takes the depth from 2 to 1 and flushes nothing.
    if (--_scene._buildDepth == 0)
        _scene.FlushPendingAwake();
}

void Scene::FlushPendingAwake()
{
    // Awake may build more templates; their components land in a fresh list and run after.
    while (!_pendingAwake.empty())
    {
        std::vector<Component*> pending;
        pending.swap(_pendingAwake);
        // All flags are cleared before the first Activate, so an Awake that activates another
        // component of the batch is not turned away by its pending flag.
        for (Component* c : pending)
            c->_awakePending = false;
        for (Component* c : pending)
            detail::Lifecycle::Activate(*c);
    }
}

void Scene::QueueDestroy(Object& object, float delaySeconds)
{
    if (delaySeconds > 0.0f)
    {
        // _destroyRequested stays false until the delay is over, so an immediate Destroy can still
        // overtake this one. The shared life flag outlives the object and shows later whether the
        // raw pointer may be used.
        _delayedDestroys.push_back({_world.time().timeAsDouble() + delaySeconds, &object, object._life});
        return;
    }
    object._destroyRequested = true;
    _destroyQueue.push_back({&object, object._life});
}

void Scene::ProcessDestroys()
{
    const double now = _world.time().timeAsDouble();
    for (std::size_t i = 0; i < _delayedDestroys.size();)
    {
        DelayedDestroy& d = _delayedDestroys[i];
        if (!d.life->alive)
        {
            _delayedDestroys.erase(_delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (d.due <= now + 1e-9)
        {
            // Copied before the erase, which invalidates the reference d. The index stays put
            // after an erase, as the next element has moved into this slot.
            Object* object = d.object;
            _delayedDestroys.erase(_delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            if (!object->_destroyRequested)
            {
                object->_destroyRequested = true;
                _destroyQueue.push_back({object, object->_life});
            }
            continue;
        }
        ++i;
    }

    while (!_destroyQueue.empty())
    {
        std::vector<QueuedDestroy> queue;
        // Callbacks may queue further destroys; these go into the emptied queue and are handled by
        // another round of the outer loop.
        queue.swap(_destroyQueue);
        for (const QueuedDestroy& q : queue)
        {
            // Already gone, for instance as a child of an object destroyed earlier in this batch.
            if (!q.life->alive)
                continue;
            if (auto* go = dynamic_cast<GameObject*>(q.object))
                detail::Lifecycle::DestroyNow(*go);
            else if (auto* component = dynamic_cast<Component*>(q.object))
                detail::Lifecycle::DestroyNow(*component);
        }
    }
}

void Scene::Compact()
{
    if (!_needsCompact)
        return;
    _needsCompact = false;
    Touch();
    // Children go before parents so destructors never see a freed parent.
    std::vector<std::unique_ptr<GameObject>> dead;
    // The stable partition keeps the relative order, so a parent that stood before its children
    // still does, and popping from the back frees the children first. The dead leave _objects
    // before any of their destructors run.
    auto keep = std::stable_partition(_objects.begin(), _objects.end(),
                                      [](const auto& o) { return o->_life->alive; });
    std::move(keep, _objects.end(), std::back_inserter(dead));
    _objects.erase(keep, _objects.end());
    while (!dead.empty())
        dead.pop_back();
}

void Scene::DestroyAll()
{
    // A copy, because DestroyNow takes roots out of _roots while this loop runs.
    const auto roots = _roots;
    for (GameObject* root : roots)
        if (root->_life->alive)
            detail::Lifecycle::DestroyNow(*root);
    ProcessDestroys();
    Compact();
}

void Scene::AddRoot(GameObject& object, int index)
{
    // An index outside the list appends: with 3 roots, both -1 and 4 do, while 3 inserts at the
    // end.
    if (index < 0 || index > static_cast<int>(_roots.size()))
        _roots.push_back(&object);
    else
        _roots.insert(_roots.begin() + index, &object);
}

void Scene::RemoveRoot(GameObject& object)
{
    _roots.erase(std::remove(_roots.begin(), _roots.end(), &object), _roots.end());
}

// Hands over ownership and the _scene pointers only; the root lists of both scenes and the parent
// link are left to the caller. Both scenes keep the relative order of their objects.
void Scene::MoveSubtreeTo(GameObject& root, Scene& target)
{
    std::vector<GameObject*> subtree;
    root.CollectSubtree(subtree);
    const std::unordered_set<GameObject*> moving(subtree.begin(), subtree.end());
    auto stay = std::stable_partition(_objects.begin(), _objects.end(),
                                      [&](const auto& o) { return moving.count(o.get()) == 0; });
    std::move(stay, _objects.end(), std::back_inserter(target._objects));
    _objects.erase(stay, _objects.end());
    Touch();
    target.Touch();
    for (GameObject* go : subtree)
        go->_scene = &target;
}

}  // namespace Engine
