#pragma once

#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine
{

// What the mesh is built for: agents of this size walk it; one built mesh serves every agent.
struct NavMeshBuildSettings
{
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // highest step an agent walks up
    float agentSlope = 45.0f;  // degrees
    float cellSize = 0.25f;    // voxel edge across the ground
    float cellHeight = 0.05f;
    float minRegionArea = 2.0f;  // square units: smaller islands are dropped
    // Longest polygon edge along the mesh's border; longer edges make fewer, larger polygons and
    // cheaper paths over open ground.
    float maxEdgeLength = 24.0f;
};

// Triangles the mesh is built from: walkable ones become ground where flat enough, the others only
// block (wall sides and tops never become ground).
class NavMeshGeometry
{
public:
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, bool walkable);
    void AddBox(Vector3 center, Vector3 size, Quaternion rotation, bool walkable);
    void AddBox(Vector3 center, Vector3 size, bool walkable)
    {
        AddBox(center, size, Quaternion::identity(), walkable);
    }

    const std::vector<float>& vertices() const { return _vertices; }          // x, y, z per vertex
    const std::vector<int>& triangles() const { return _triangles; }          // three vertex indices each
    const std::vector<unsigned char>& walkable() const { return _walkable; }  // one per triangle

private:
    int AddVertex(Vector3 v);

    std::vector<float> _vertices;
    std::vector<int> _triangles;
    std::vector<unsigned char> _walkable;
};

struct NavMeshHit
{
    Vector3 position{};
    Vector3 normal{};  // across the ground, pointing back into the mesh
    float distance = 0.0f;
    int mask = 0;
    bool hit = false;
};

enum class NavMeshPathStatus : int
{
    PathComplete = 0,
    PathPartial = 1,
    PathInvalid = 2,
};

// A computed path: the corners from the start to the end (or as near to it as the mesh reaches).
class NavMeshPath
{
public:
    const std::vector<Vector3>& corners() const { return _corners; }
    NavMeshPathStatus status() const { return _status; }
    void ClearCorners()
    {
        _corners.clear();
        _status = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMeshData;
    std::vector<Vector3> _corners;
    NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
};

namespace NavMeshAreas
{
inline constexpr int AllAreas = -1;
inline constexpr int Walkable = 0;
}  // namespace NavMeshAreas

}  // namespace Engine
