#pragma once

#include <memory>
#include <vector>

#include "engine/nav/nav_mesh_data.h"

namespace Engine
{

class World;
class NavMeshAgent;

// The navigation mesh in use by one engine World, made on first use, and its agents, which the
// frame loop advances after Update. Without a mesh every query fails.
class NavMesh
{
public:
    static constexpr int AllAreas = NavMeshAreas::AllAreas;

    static NavMesh& Of(World& world);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Built at scene load from the arena; agents snap onto a new mesh at their next update.
    void SetData(std::shared_ptr<const NavMeshData> data);
    const std::shared_ptr<const NavMeshData>& data() const { return _data; }

    bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) const;
    bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int areaMask) const;
    bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) const;

    // One agent update of `dt` seconds (the frame loop does this; tests may call it directly).
    void UpdateAgents(float dt);

private:
    friend class NavMeshAgent;

    NavMesh() = default;
    static std::shared_ptr<NavMesh> Acquire(World& world);
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);

    std::shared_ptr<const NavMeshData> _data;
    int _version = 0;
    std::vector<NavMeshAgent*> _agents;
    std::vector<NavMeshAgent*> _snapshot;
};

}  // namespace Engine
