#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh_types.h"

namespace Engine
{
class GameObject;
class NavMeshData;
class Scene;
}  // namespace Engine

namespace Ostrik
{

// A box of the arena: centre and edge lengths in world units, turned `rotation` degrees about y.
struct ArenaBox
{
    Engine::Vector3 center;
    Engine::Vector3 size;
    float rotation = 0.0f;
};

// A rectangle on the ground: centre (x, z) and extent along x and z.
struct ArenaArea
{
    Engine::Vector2 center;
    Engine::Vector2 size;
};

struct PickupSpawnerPoint
{
    Engine::Vector2 position;  // (x, z)
    std::string spawner;       // the game-data Spawner id
};

// An arena as content authors it: the ground, walls and the marked points, centred on the origin.
// Ground points are (x, z).
struct ArenaData
{
    std::string name;
    Engine::Vector2 size;  // extent along x and z
    int gridCellSize = 0;
    int gridWidth = 0;
    std::string floorLayer;
    std::string wallLayer;
    std::string lowWallLayer;
    ArenaBox floor;
    std::vector<ArenaBox> walls;
    std::vector<ArenaBox> lowWalls;
    std::vector<Engine::Vector2> spawnPoints;
    std::vector<PickupSpawnerPoint> pickupSpawnerPoints;
    std::vector<Engine::Vector2> zombieSpawnPoints;
    std::optional<Engine::Vector2> zoneCenter;
    // Where the user may drop in; arenas without a drop-in start have none.
    std::optional<ArenaArea> spawnArea;
    Engine::NavMeshBuildSettings navigation;
    // The baked navigation mesh kept beside the arena file ("<name>.navmesh"); made anew when it is
    // missing or was baked from other geometry.
    std::string navMeshBakeFile;

    // Reads and checks an arena file; every problem is a ContentException naming the file and member.
    static ArenaData Load(const std::string& path);
};

// What an arena became in a scene.
struct BuiltArena
{
    Engine::GameObject* root = nullptr;
    std::shared_ptr<const Engine::NavMeshData> navMesh;
};

// Scene-load step: the arena's colliders under one root object, its navigation mesh (loaded from
// the bake, or built and baked) set on the scene's world.
class ArenaBuilder
{
public:
    static BuiltArena Build(Engine::Scene& scene, const ArenaData& arena);
    // The triangles the navigation mesh is made from.
    static Engine::NavMeshGeometry NavigationGeometry(const ArenaData& arena);
};

}  // namespace Ostrik
