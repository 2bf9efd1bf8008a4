#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/nav/nav_mesh_types.h"

namespace Engine
{

// A built navigation mesh and the queries on it. Immutable once built.
//
// Building takes seconds for a full arena; a baked mesh loads in milliseconds. An arena is baked
// once and the bake kept with the key of what it was built from (the geometry and the settings):
//
//     NavMeshGeometry geometry;                       // from the arena's data, at scene load
//     for (const auto& wall : arena.walls) geometry.AddBox(wall.center, wall.size, false);
//     geometry.AddBox(floor.center, floor.size, true);
//     NavMesh::Of(world).SetData(NavMeshData::LoadOrBake(geometry, settings, bakeFile));
//
// `bakeFile` is either a file the content ships next to the arena (baked at build time) or a cache
// file; LoadOrBake loads it when its key matches the geometry and settings, and otherwise (missing,
// made from another version of the arena, damaged) builds the mesh and writes the file anew. The same
// geometry and settings always give the same key, on every platform.
class NavMeshData
{
public:
    // Throws InvalidOperationException when nothing walkable comes out of the geometry.
    static std::shared_ptr<const NavMeshData> Build(const NavMeshGeometry& geometry,
                                                    const NavMeshBuildSettings& settings = {});

    // The key of a bake: a 64-bit hash of the geometry's triangles and walkable flags and of the settings.
    static std::uint64_t BakeKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
    // The baked form of this mesh, stamped with `key`.
    std::string Bake(std::uint64_t key) const;
    // The mesh in a baked form stamped with `key`; null when the bytes are not one (another key, another
    // format version, truncated or damaged: the payload carries a checksum).
    static std::shared_ptr<const NavMeshData> LoadBaked(std::string_view bytes, std::uint64_t key);

    enum class BakeSource : int
    {
        Loaded = 0,           // the file held the bake of this geometry
        Built = 1,            // built now and written to the file
        BuiltNotWritten = 2,  // built now; the file could not be written (the mesh is still good)
    };
    // Loads the bake of `geometry` from `bakeFile`, or builds the mesh and writes its bake there.
    // Throws as Build does when it has to build and nothing walkable comes out.
    static std::shared_ptr<const NavMeshData> LoadOrBake(const NavMeshGeometry& geometry,
                                                         const NavMeshBuildSettings& settings,
                                                         const std::filesystem::path& bakeFile,
                                                         BakeSource* source = nullptr);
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
    // Raycast from a known place: no search for the polygon it starts in.
    bool Raycast(const Location& from, Vector3 target, NavMeshHit& hit, int areaMask) const;

private:
    struct Impl;
    explicit NavMeshData(std::unique_ptr<Impl> impl);
    // Takes a Detour tile allocated with dtAlloc (freed here on failure); null when Detour refuses it.
    static std::shared_ptr<const NavMeshData> FromTile(unsigned char* data, int size,
                                                       const NavMeshBuildSettings& settings);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
