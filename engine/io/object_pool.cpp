#include "engine/io/object_pool.h"

#include "engine/core/debug.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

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
    bool out = false;
    // The template's own local pose, for spawns that ask for it.
    Vector3 localPosition;
    Quaternion localRotation;
};

struct PoolState
{
    std::map<PoolKey, std::vector<Ref<GameObject>>> idle;
    std::unordered_map<std::uint64_t, Member> members;
};

PoolState& State()
{
    static PoolState state;
    return state;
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
            Debug::LogException(error);
        }
    }
}

// An idle copy, dropping those destroyed meanwhile (their scene or parent went away).
GameObject* TakeIdle(PoolState& state, const PoolKey& key)
{
    auto it = state.idle.find(key);
    if (it == state.idle.end())
    {
        return nullptr;
    }
    auto& list = it->second;
    while (!list.empty())
    {
        GameObject* object = list.back().Get();
        list.pop_back();
        if (object != nullptr && !object->IsDestroying())
        {
            return object;
        }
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
    for (auto it = state.idle.begin(); it != state.idle.end();)
    {
        std::erase_if(it->second, [](const Ref<GameObject>& ref) { return !ref; });
        it = it->second.empty() ? state.idle.erase(it) : std::next(it);
    }
}

template <typename Place, typename Build>
GameObject* SpawnWith(const Template& objectTemplate, const Scene& scene, Place&& place, Build&& build)
{
    PoolState& state = State();
    const PoolKey key{&objectTemplate, &scene};
    if (GameObject* reused = TakeIdle(state, key))
    {
        Member& member = state.members.at(reused->GetInstanceID());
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
    PoolState& state = State();
    const auto it = state.members.find(object->GetInstanceID());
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
    member.out = false;
    Notify(*object, false);
    object->SetActive(false);
    state.idle[member.key].push_back(member.object);
}

int ObjectPool::IdleCount(const Template& objectTemplate, const Scene& scene)
{
    const auto& idle = State().idle;
    const auto it = idle.find(PoolKey{&objectTemplate, &scene});
    if (it == idle.end())
    {
        return 0;
    }
    int count = 0;
    for (const auto& ref : it->second)
    {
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
    const auto& members = State().members;
    const auto it = members.find(object->GetInstanceID());
    return it != members.end() && it->second.out && it->second.object.Get() == object;
}

int ObjectPool::TrackedCount()
{
    return static_cast<int>(State().members.size());
}

void ObjectPool::Clear()
{
    PoolState& state = State();
    for (auto& [key, list] : state.idle)
    {
        for (auto& ref : list)
        {
            Destroy(ref.Get());
        }
    }
    state.idle.clear();
    state.members.clear();
}

}  // namespace Engine
