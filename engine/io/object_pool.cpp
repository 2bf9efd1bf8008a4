/*
 * Hands out copies of templates and takes them back for reuse, with one list of idle copies per
 * template address and scene. Spawn goes through SpawnWith, which takes an idle copy and places
 * it, or else builds a new one and records it. Despawn looks that record up by instance ID and
 * puts the copy on its list. The state belongs to a World, and the Ref in a record tells whether
 * its object still exists.
 */
#include "engine/io/object_pool.h"

#include "engine/core/debug.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine
{
namespace
{
using PoolKey = std::pair<const Template*, const Scene*>;

struct Member
{
    PoolKey key;
    Ref<GameObject> object;
    // True between Spawn and Despawn; it keeps a copy from being put on the idle list twice.
    bool out = false;
    // The template's own local pose, for spawns that ask for it.
    Vector3 localPosition;
    Quaternion localRotation;
};

struct Pool
{
    PoolKey key;
    std::vector<Ref<GameObject>> idle;
};

// One World's pools, kept in the order they first took a copy back, so walking them does not
// depend on where templates and scenes sit in memory.
struct PoolState
{
    std::vector<Pool> pools;
    // Position in `pools` by key. It holds only while `pools` keeps its order, so removing a pool
    // means rebuilding this.
    std::map<PoolKey, std::size_t> index;
    std::unordered_map<std::uint64_t, Member> members;

    Pool* Find(const PoolKey& key)
    {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &pools[it->second];
    }
    Pool& Get(const PoolKey& key)
    {
        // The position passed here is used only for a new key: with two pools stored it is 2,
        // where push_back then puts the new pool. The returned reference lasts until `pools` next
        // changes.
        const auto [it, added] = index.try_emplace(key, pools.size());
        if (added)
        {
            pools.push_back(Pool{key, {}});
        }
        return pools[it->second];
    }
};

PoolState& State(World& world)
{
    return *world.Facility<PoolState>();
}

PoolState& State(const Scene& scene)
{
    return State(scene.world());
}

void Notify(GameObject& object, bool spawned)
{
    for (IPoolable* poolable : object.GetComponentsInChildren<IPoolable>(true))
    {
        try
        {
            spawned ? poolable->OnSpawn() : poolable->OnDespawn();
        }
        catch (const std::exception& error)
        {
            // One component's failure is logged and the remaining ones are still told.
            Debug::LogException(error);
        }
    }
}

// An idle copy, dropping those destroyed meanwhile (their scene or parent went away).
GameObject* TakeIdle(PoolState& state, const PoolKey& key)
{
    Pool* pool = state.Find(key);
    if (pool == nullptr)
    {
        return nullptr;
    }
    auto& list = pool->idle;
    // Takes the copy returned last: after A and then B came back, B goes out first.
    while (!list.empty())
    {
        GameObject* object = list.back().Get();
        list.pop_back();
        if (object != nullptr && !object->IsDestroying())
        {
            return object;
        }
        // There is no object left to ask for its ID, so the record waits for DropDestroyed.
        if (object == nullptr)
        {
            continue;
        }
        state.members.erase(object->GetInstanceID());
    }
    return nullptr;
}

// Forgets the objects destroyed behind the pool's back (a scene unload takes copies that are out).
// Run before each new copy is made, so the records never outgrow the copies alive.
void DropDestroyed(PoolState& state)
{
    std::erase_if(state.members, [](const auto& entry) { return !entry.second.object; });
    for (Pool& pool : state.pools)
    {
        std::erase_if(pool.idle, [](const Ref<GameObject>& ref) { return !ref; });
    }
    std::erase_if(state.pools, [](const Pool& pool) { return pool.idle.empty(); });
    // Removing a pool shifts the later ones: with the middle of three gone, position 2 becomes 1,
    // so the index is rebuilt. A pool removed here is made again, at the end, when a copy with its
    // key comes back.
    state.index.clear();
    for (std::size_t i = 0; i < state.pools.size(); ++i)
    {
        state.index.emplace(state.pools[i].key, i);
    }
}

template <typename Place, typename Build>
GameObject* SpawnWith(const Template& objectTemplate, const Scene& scene, Place&& place, Build&& build)
{
    PoolState& state = State(scene);
    const PoolKey key{&objectTemplate, &scene};
    if (GameObject* reused = TakeIdle(state, key))
    {
        Member& member = state.members.at(reused->GetInstanceID());
        // Placed before it is activated, then marked as out before OnSpawn runs, so a callback may
        // already call Despawn on it.
        place(*reused, member);
        member.out = true;
        reused->SetActive(true);
        Notify(*reused, true);
        return reused;
    }
    DropDestroyed(state);
    GameObject* made = build();
    if (made == nullptr)
    {
        return nullptr;
    }
    Member member{key, Ref<GameObject>(made), true, made->transform().localPosition(),
                  made->transform().localRotation()};
    state.members.insert_or_assign(made->GetInstanceID(), std::move(member));
    Notify(*made, true);
    return made;
}
}  // namespace

GameObject* ObjectPool::Spawn(const Template& objectTemplate, Transform& parent, Vector3 position,
                              Quaternion rotation)
{
    return SpawnWith(
        objectTemplate, parent.gameObject().scene(),
        [&](GameObject& object, const Member&)
        {
            // The parent comes before the pose, so the world pose is worked out under the new
            // parent.
            object.transform().SetParent(&parent, false);
            object.transform().SetPositionAndRotation(position, rotation);
        },
        [&] { return Instantiate(objectTemplate, parent, position, rotation); });
}

GameObject* ObjectPool::Spawn(const Template& objectTemplate, Transform& parent)
{
    return SpawnWith(
        objectTemplate, parent.gameObject().scene(),
        [&](GameObject& object, const Member& member)
        {
            object.transform().SetParent(&parent, false);
            object.transform().SetLocalPosition(member.localPosition);
            object.transform().SetLocalRotation(member.localRotation);
        },
        [&] { return Instantiate(objectTemplate, parent); });
}

GameObject* ObjectPool::Spawn(const Template& objectTemplate, Scene& scene, Vector3 position,
                              Quaternion rotation)
{
    return SpawnWith(
        objectTemplate, scene,
        [&](GameObject& object, const Member&)
        {
            object.transform().SetParent(nullptr, false);
            object.transform().SetPositionAndRotation(position, rotation);
        },
        [&] { return scene.Instantiate(objectTemplate, position, rotation); });
}

void ObjectPool::Despawn(GameObject* object)
{
    if (object == nullptr || object->IsDestroying())
    {
        return;
    }
    PoolState& state = State(object->scene());
    const auto it = state.members.find(object->GetInstanceID());
    // A copy that was out when Clear ran has no record any more and is destroyed here as well.
    if (it == state.members.end() || it->second.object.Get() != object)
    {
        Destroy(object);
        return;
    }
    Member& member = it->second;
    if (!member.out)
    {
        return;
    }
    // Marked first, so an OnDespawn that calls Despawn again returns above. The copy joins the
    // idle list last, so a Spawn made from a callback cannot hand out this one.
    member.out = false;
    Notify(*object, false);
    object->SetActive(false);
    state.Get(member.key).idle.push_back(member.object);
}

int ObjectPool::IdleCount(const Template& objectTemplate, const Scene& scene)
{
    const Pool* pool = State(scene).Find(PoolKey{&objectTemplate, &scene});
    if (pool == nullptr)
    {
        return 0;
    }
    int count = 0;
    for (const auto& ref : pool->idle)
    {
        // Copies destroyed while idle stay listed until a later Spawn drops them, so only live
        // refs count.
        count += ref ? 1 : 0;
    }
    return count;
}

bool ObjectPool::IsSpawned(const GameObject* object)
{
    if (object == nullptr)
    {
        return false;
    }
    const auto& members = State(object->scene()).members;
    const auto it = members.find(object->GetInstanceID());
    return it != members.end() && it->second.out && it->second.object.Get() == object;
}

int ObjectPool::TrackedCount(World& world)
{
    return static_cast<int>(State(world).members.size());
}

void ObjectPool::Clear(World& world)
{
    PoolState& state = State(world);
    for (Pool& pool : state.pools)
    {
        for (auto& ref : pool.idle)
        {
            Destroy(ref.Get());
        }
    }
    state.pools.clear();
    state.index.clear();
    state.members.clear();
}

}  // namespace Engine
