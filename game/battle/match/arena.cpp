/*
 * Loads an arena description from a content file, checks it, and turns it into scene objects and a
 * navigation mesh. ArenaReader fills an ArenaData from the file, testing values as it reads them,
 * and ArenaData::Load adds the path of the mesh's bake file. ArenaBuilder::Build then makes box
 * colliders under one root and sets the navigation data on the scene's world. Colliders,
 * navigation geometry and the overlap check all work from the same ArenaBox values, so a change to
 * how a box is turned must reach all three. Ground points are Vector2, whose y holds the world's
 * z.
 */
#include "game/battle/match/arena.h"

#include <array>
#include <cmath>
#include <filesystem>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/core/shared/content_file.h"

namespace Ostrik
{

namespace
{
// Walls that touch are fine; they must not share more than this much of their footprints.
constexpr float kOverlapTolerance = 1e-3f;

using Corners = std::array<Engine::Vector2, 4>;

// Returns the four ground corners of a turned box, ignoring its height. They run round the
// rectangle, so neighbours in the array share an edge, which FootprintsOverlap relies on. A box at
// the origin, 4 by 2 and turned 90 degrees, has its first local corner (-2, -1) land at (-1, 2).
Corners Footprint(const ArenaBox& box)
{
    const float a = box.rotation * Engine::Mathf::Deg2Rad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float hx = box.size.x * 0.5f;
    const float hz = box.size.z * 0.5f;
    Corners corners;
    const std::array<Engine::Vector2, 4> local{{{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}}};
    for (std::size_t i = 0; i < 4; ++i)
    {
        // A turn about y by a, as the engine turns (x, z): clockwise seen from above.
        corners[i] = {box.center.x + local[i].x * c + local[i].y * s,
                      box.center.z - local[i].x * s + local[i].y * c};
    }
    return corners;
}

// Separating axes of two rectangles: they overlap when no edge normal separates them by more
// than the tolerance.
bool FootprintsOverlap(const Corners& a, const Corners& b)
{
    // Opposite edges of a rectangle are parallel, so two edges from each shape give all four axes
    // that need testing.
    for (const Corners* shape : {&a, &b})
    {
        for (std::size_t i = 0; i < 2; ++i)
        {
            const Engine::Vector2 edge = (*shape)[i + 1] - (*shape)[i];
            // Unit length keeps the projections in arena units, so the tolerance is a real
            // distance. The edge cannot be zero, as Box turns down sizes that are not above 0.
            const Engine::Vector2 axis = Engine::Vector2(-edge.y, edge.x).normalized();
            float minA = Engine::Mathf::Infinity, maxA = Engine::Mathf::NegativeInfinity;
            float minB = Engine::Mathf::Infinity, maxB = Engine::Mathf::NegativeInfinity;
            for (std::size_t k = 0; k < 4; ++k)
            {
                const float pa = Engine::Vector2::Dot(a[k], axis);
                const float pb = Engine::Vector2::Dot(b[k], axis);
                minA = std::min(minA, pa);
                maxA = std::max(maxA, pa);
                minB = std::min(minB, pb);
                maxB = std::max(maxB, pb);
            }
            // If a spans 0 to 4 and b spans 4 to 6 on this axis, the shared length is 0 and they
            // count as apart. With b starting at 3.9 they share 0.1, and the next axis has to
            // decide.
            if (maxA - minB <= kOverlapTolerance || maxB - minA <= kOverlapTolerance)
                return false;
        }
    }
    return true;
}

// Reads one file and checks it on the way. The order inside Read matters, since the position
// checks depend on _half.
class ArenaReader
{
public:
    explicit ArenaReader(const std::string& path) : _file(ContentReader::Open(path)) {}

    ArenaData Read()
    {
        const auto& root = _file.Root();
        ArenaData arena;
        arena.name = _file.Text(_file.Member(root, "Name", ""), "Name");
        arena.size = _file.Point(_file.Member(root, "Size", ""), "Size");
        // The negated test also catches NaN, which a plain "at or below 0" test would let through.
        if (!(arena.size.x > 0.0f && arena.size.y > 0.0f))
            _file.Fail("Size", "must be above 0 along both axes");
        // Must be set before any box, point or area is read, because Box, Inside and Area compare
        // against it.
        _half = arena.size * 0.5f;

        const auto& grid = _file.Member(root, "Grid", "");
        arena.gridCellSize = _file.Integer(_file.Member(grid, "CellSize", "Grid"), "Grid.CellSize");
        arena.gridWidth = _file.Integer(_file.Member(grid, "Width", "Grid"), "Grid.Width");
        if (arena.gridCellSize <= 0 || arena.gridWidth <= 0)
            _file.Fail("Grid", "needs a cell size and a width above 0");
        // The grid is taken as square, so one length serves both axes: cells of 2 and a width of
        // 50 cover 100, which admits an arena of 100 by 80 but not one 101 long. Multiplying as
        // floats avoids integer overflow.
        const float cover = static_cast<float>(arena.gridCellSize) * static_cast<float>(arena.gridWidth);
        if (arena.size.x > cover || arena.size.y > cover)
            _file.Fail("Size", "is larger than the map grid covers (" + std::to_string(cover) + ")");

        const auto& layers = _file.Member(root, "Layers", "");
        arena.floorLayer = Layer(layers, "Floor");
        arena.wallLayer = Layer(layers, "Walls");
        arena.lowWallLayer = Layer(layers, "LowWalls");

        // The floor passes the same checks as a wall, so it needs a thickness above 0, but it
        // takes no part in the overlap check.
        arena.floor = Box(_file.Member(root, "Floor", ""), "Floor");
        arena.walls = Boxes(root, "Walls");
        arena.lowWalls = Boxes(root, "LowWalls");
        // Needs both lists filled, since a low wall is also tested against the full walls.
        CheckOverlaps(arena);

        arena.spawnPoints = Points(root, "SpawnPoints");
        if (arena.spawnPoints.empty())
            _file.Fail("SpawnPoints", "must list at least one spawn point");
        // Unlike the spawn points, this list and the pickup spawners may be empty.
        arena.zombieSpawnPoints = Points(root, "ZombieSpawnPoints");
        const auto& spawners =
            _file.Array(_file.Member(root, "PickupSpawnerPoints", ""), "PickupSpawnerPoints");
        for (std::size_t i = 0; i < spawners.Size(); ++i)
        {
            const std::string where = ContentReader::Index("PickupSpawnerPoints", i);
            PickupSpawnerPoint point;
            point.position = Inside(_file.Member(spawners.Items()[i], "Position", where),
                                    ContentReader::Path(where, "Position"));
            point.spawner = _file.Text(_file.Member(spawners.Items()[i], "Spawner", where),
                                       ContentReader::Path(where, "Spawner"));
            arena.pickupSpawnerPoints.push_back(point);
        }
        // The last three members may be left out, and ArenaData's own defaults then stand.
        if (const auto* zone = _file.Optional(root, "ZoneCenter", ""))
            arena.zoneCenter = Inside(*zone, "ZoneCenter");
        if (const auto* area = _file.Optional(root, "SpawnArea", ""))
            arena.spawnArea = Area(*area, "SpawnArea");
        if (const auto* nav = _file.Optional(root, "Navigation", ""))
            arena.navigation = Navigation(*nav);
        return arena;
    }

private:
    // Returns the name, not the number; Build looks the number up again. Checking here ties a
    // misspelt layer to its place in the file.
    std::string Layer(const Engine::Json& layers, const char* member)
    {
        const std::string where = ContentReader::Path("Layers", member);
        std::string name = _file.Text(_file.Member(layers, member, "Layers"), where);
        if (Engine::LayerMask::NameToLayer(name) < 0)
            _file.Fail(where, "names no layer: '" + name + "'");
        return name;
    }

    ArenaBox Box(const Engine::Json& value, const std::string& where)
    {
        ArenaBox box;
        box.center = _file.Vector(_file.Member(value, "Center", where), ContentReader::Path(where, "Center"));
        box.size = _file.Vector(_file.Member(value, "Size", where), ContentReader::Path(where, "Size"));
        if (const auto* rotation = _file.Optional(value, "Rotation", where))
            box.rotation = _file.Number(*rotation, ContentReader::Path(where, "Rotation"));
        if (!(box.size.x > 0.0f && box.size.y > 0.0f && box.size.z > 0.0f))
            _file.Fail(ContentReader::Path(where, "Size"), "is degenerate: every edge must be above 0");
        // Only the centre is tested, so a wall may stand on the border and reach past it. In an
        // arena 100 wide, a centre at x = 50 passes.
        if (std::fabs(box.center.x) > _half.x || std::fabs(box.center.z) > _half.y)
            _file.Fail(ContentReader::Path(where, "Center"), "lies outside the arena");
        return box;
    }

    std::vector<ArenaBox> Boxes(const Engine::Json& root, const char* member)
    {
        const auto& list = _file.Array(_file.Member(root, member, ""), member);
        std::vector<ArenaBox> boxes;
        boxes.reserve(list.Size());
        for (std::size_t i = 0; i < list.Size(); ++i)
            boxes.push_back(Box(list.Items()[i], ContentReader::Index(member, i)));
        return boxes;
    }

    // Tests each pair of walls once, full and low ones together. Height plays no part, so two
    // boxes stacked one above the other count as overlapping. The failure is reported at the later
    // box and names the earlier one.
    void CheckOverlaps(const ArenaData& arena)
    {
        struct Entry
        {
            std::string where;
            Corners corners;
        };
        std::vector<Entry> all;
        for (std::size_t i = 0; i < arena.walls.size(); ++i)
            all.push_back({ContentReader::Index("Walls", i), Footprint(arena.walls[i])});
        for (std::size_t i = 0; i < arena.lowWalls.size(); ++i)
            all.push_back({ContentReader::Index("LowWalls", i), Footprint(arena.lowWalls[i])});
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t k = i + 1; k < all.size(); ++k)
                if (FootprintsOverlap(all[i].corners, all[k].corners))
                    _file.Fail(all[k].where, "overlaps " + all[i].where);
    }

    // Reads a ground point and requires it to lie within the arena, border included.
    Engine::Vector2 Inside(const Engine::Json& value, const std::string& where)
    {
        const Engine::Vector2 point = _file.Point(value, where);
        if (std::fabs(point.x) > _half.x || std::fabs(point.y) > _half.y)
            _file.Fail(where, "lies outside the arena");
        return point;
    }

    // The whole rectangle lies inside the arena.
    ArenaArea Area(const Engine::Json& value, const std::string& where)
    {
        ArenaArea area;
        area.center = Inside(_file.Member(value, "Center", where), ContentReader::Path(where, "Center"));
        const std::string sizeWhere = ContentReader::Path(where, "Size");
        area.size = _file.Point(_file.Member(value, "Size", where), sizeWhere);
        if (!(area.size.x > 0.0f && area.size.y > 0.0f))
            _file.Fail(sizeWhere, "must be above 0 along both axes");
        // With a half size of 50, a centre at 40 and a size of 20 reach exactly 50 and pass; a
        // size of 21 reaches 50.5 and fails.
        if (std::fabs(area.center.x) + area.size.x * 0.5f > _half.x ||
            std::fabs(area.center.y) + area.size.y * 0.5f > _half.y)
            _file.Fail(sizeWhere, "reaches outside the arena");
        return area;
    }

    std::vector<Engine::Vector2> Points(const Engine::Json& root, const char* member)
    {
        const auto& list = _file.Array(_file.Member(root, member, ""), member);
        std::vector<Engine::Vector2> points;
        points.reserve(list.Size());
        for (std::size_t i = 0; i < list.Size(); ++i)
            points.push_back(Inside(list.Items()[i], ContentReader::Index(member, i)));
        return points;
    }

    Engine::NavMeshBuildSettings Navigation(const Engine::Json& nav)
    {
        Engine::NavMeshBuildSettings settings;
        // Pairs each name in the file with the setting it fills, so one loop reads and checks them
        // all. A new float setting needs a row here and a larger array count.
        const std::array<std::pair<const char*, float Engine::NavMeshBuildSettings::*>, 8> fields{{
            {"AgentRadius", &Engine::NavMeshBuildSettings::agentRadius},
            {"AgentHeight", &Engine::NavMeshBuildSettings::agentHeight},
            {"AgentClimb", &Engine::NavMeshBuildSettings::agentClimb},
            {"AgentSlope", &Engine::NavMeshBuildSettings::agentSlope},
            {"CellSize", &Engine::NavMeshBuildSettings::cellSize},
            {"CellHeight", &Engine::NavMeshBuildSettings::cellHeight},
            {"MinRegionArea", &Engine::NavMeshBuildSettings::minRegionArea},
            {"MaxEdgeLength", &Engine::NavMeshBuildSettings::maxEdgeLength},
        }};
        for (const auto& [name, field] : fields)
        {
            // A setting that is left out keeps the default of NavMeshBuildSettings.
            if (const auto* value = _file.Optional(nav, name, "Navigation"))
            {
                const std::string where = ContentReader::Path("Navigation", name);
                const float number = _file.Number(*value, where);
                if (!(number > 0.0f))
                    _file.Fail(where, "must be above 0");
                settings.*field = number;
            }
        }
        return settings;
    }

    ContentReader _file;
    // Half the arena's size along x and z; the arena is centred on the origin.
    Engine::Vector2 _half;
};

// Colliders and navigation geometry both take their turn from here. Footprint works out the same
// turn by hand, so the two must agree on its direction.
Engine::Quaternion Turn(const ArenaBox& box)
{
    return Engine::Quaternion::Euler(0.0f, box.rotation, 0.0f);
}

void AddBoxObject(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                  const ArenaBox& box, int layer)
{
    Engine::GameObject* object = scene.CreateGameObject(name, &parent);
    object->SetLayer(layer);
    object->transform().SetPositionAndRotation(box.center, Turn(box));
    // The size goes on the collider, and the transform's scale is left alone.
    object->AddComponent<Engine::BoxCollider>()->SetSize(box.size);
}
}  // namespace

ArenaData ArenaData::Load(const std::string& path)
{
    ArenaData arena = ArenaReader(path).Read();
    // The bake file lies beside the content file but is named after the arena: "maps/a.json" with
    // the name "Dock" gives "Dock.navmesh" in "maps". Two arenas of the same name in one folder
    // would share it.
    arena.navMeshBakeFile = (std::filesystem::path(path).parent_path() / (arena.name + ".navmesh")).string();
    return arena;
}

// Works from the data alone, so it needs no scene. Full and low walls are added alike, which means
// the navigation mesh makes no difference between them.
Engine::NavMeshGeometry ArenaBuilder::NavigationGeometry(const ArenaData& arena)
{
    Engine::NavMeshGeometry geometry;
    geometry.AddBox(arena.floor.center, arena.floor.size, Turn(arena.floor), true);
    for (const auto* list : {&arena.walls, &arena.lowWalls})
        for (const ArenaBox& box : *list)
            geometry.AddBox(box.center, box.size, Turn(box), false);
    return geometry;
}

BuiltArena ArenaBuilder::Build(Engine::Scene& scene, const ArenaData& arena)
{
    BuiltArena built;
    {
        // The inner block ends this scope once the objects are made, before the navigation mesh is
        // built or loaded.
        const Engine::Scene::BuildScope scope(scene);
        built.root = scene.CreateGameObject("Arena - " + arena.name);
        Engine::Transform& root = built.root->transform();
        AddBoxObject(scene, root, "Floor", arena.floor, Engine::LayerMask::NameToLayer(arena.floorLayer));
        Engine::Transform& walls = scene.CreateGameObject("Walls", &root)->transform();
        const int wallLayer = Engine::LayerMask::NameToLayer(arena.wallLayer);
        // The number in the name is the wall's index in the file, so an object can be traced back
        // to its entry.
        for (std::size_t i = 0; i < arena.walls.size(); ++i)
            AddBoxObject(scene, walls, "Wall_" + std::to_string(i), arena.walls[i], wallLayer);
        Engine::Transform& lowWalls = scene.CreateGameObject("LowWalls", &root)->transform();
        const int lowWallLayer = Engine::LayerMask::NameToLayer(arena.lowWallLayer);
        for (std::size_t i = 0; i < arena.lowWalls.size(); ++i)
            AddBoxObject(scene, lowWalls, "LowWall_" + std::to_string(i), arena.lowWalls[i], lowWallLayer);
    }
    const Engine::NavMeshGeometry geometry = NavigationGeometry(arena);
    // An empty path, possible for arena data not made by Load, builds the mesh without a bake
    // file.
    built.navMesh = arena.navMeshBakeFile.empty()
                        ? Engine::NavMeshData::Build(geometry, arena.navigation)
                        : Engine::NavMeshData::LoadOrBake(geometry, arena.navigation, arena.navMeshBakeFile);
    Engine::NavMesh::Of(scene.world()).SetData(built.navMesh);
    return built;
}

}  // namespace Ostrik
