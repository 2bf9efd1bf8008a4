#pragma once

#include <cstdint>
#include <memory>

#include "engine/nav/nav_mesh_types.h"

namespace Engine
{

// A built navigation mesh and the queries on it. Immutable once built.
class NavMeshData
{
public:
    // Throws InvalidOperationException when nothing walkable comes out of the geometry.
    static std::shared_ptr<const NavMeshData> Build(const NavMeshGeometry& geometry,
                                                    const NavMeshBuildSettings& settings = {});
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    const NavMeshBuildSettings& settings() const;
    int polygonCount() const;

    // False when the start or the end has no mesh nearby; a partial path reaches as close as it can.
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const;
    // True when the mesh's edge stops the straight line from source to target before it arrives.
    bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) const;
    // The nearest mesh point within maxDistance of source.
    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;

    // For agents: a place on the mesh, and walking from it along the surface, sliding along edges.
    struct Location
    {
        std::uint64_t polygon = 0;  // 0 when off the mesh
        Vector3 position{};
    };
    Location Locate(Vector3 position, float searchRadius) const;
    Location MoveAlongSurface(const Location& from, Vector3 target, int areaMask) const;

private:
    struct Impl;
    explicit NavMeshData(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
