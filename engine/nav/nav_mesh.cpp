/*
 * Ties a world to its navigation mesh and to the agents that walk it. Acquire makes the mesh on
 * first use and adds a system that runs UpdateAgents after the frame's update. Queries pass
 * through to the shared mesh data, or report failure while there is none. Agents hold the mesh by
 * shared pointer and compare its version with their own to notice new data.
 */
#include "engine/nav/nav_mesh.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"

namespace Engine
{

std::shared_ptr<NavMesh> NavMesh::Acquire(World& world)
{
    return world.Facility<NavMesh>(
        [](World& w)
        {
            std::shared_ptr<NavMesh> nav(new NavMesh());
            World* at = &w;
            // The system's copy of the shared pointer keeps the mesh alive for as long as the
            // world keeps the system.
            w.AddSystem(FramePhase::AfterUpdate, [nav, at] { nav->UpdateAgents(at->time().deltaTime()); });
            return nav;
        });
}

NavMesh& NavMesh::Of(World& world)
{
    return *Acquire(world);
}

NavMesh::~NavMesh() = default;

void NavMesh::SetData(std::shared_ptr<const NavMeshData> data)
{
    _data = std::move(data);
    // Bumped even for null or the same data, as agents compare versions, not pointers.
    ++_version;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask,
                            NavMeshPath& path) const
{
    if (!_data)
    {
        path.ClearCorners();
        return false;
    }
    return _data->CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int areaMask) const
{
    if (!_data)
    {
        // For a ray, true means blocked, so without data it stops at its source with distance 0.
        hit = NavMeshHit{sourcePosition, {}, 0.0f, 0, true};
        return true;
    }
    return _data->Raycast(sourcePosition, targetPosition, hit, areaMask);
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) const
{
    if (!_data)
    {
        hit = NavMeshHit{};
        return false;
    }
    return _data->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

void NavMesh::UpdateAgents(float dt)
{
    // An agent's update may enable or disable others; walk a snapshot, in a buffer kept across
    // updates, skipping those that left meanwhile. Taken out while in use, as a nested update (a
    // test calling in from an agent) makes its own.
    std::vector<NavMeshAgent*> agents = std::move(_snapshot);
    agents.assign(_agents.begin(), _agents.end());
    for (NavMeshAgent* agent : agents)
    {
        if (agent->_registered)
            agent->Advance(dt);
    }
    // Clearing keeps the capacity, so the next update need not allocate.
    agents.clear();
    _snapshot = std::move(agents);
}

void NavMesh::Register(NavMeshAgent& agent)
{
    _agents.push_back(&agent);
    agent._registered = true;
}

void NavMesh::Unregister(NavMeshAgent& agent)
{
    auto it = std::find(_agents.begin(), _agents.end(), &agent);
    if (it != _agents.end())
        _agents.erase(it);
    agent._registered = false;
}

}  // namespace Engine
