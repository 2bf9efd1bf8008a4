/*
 * Checks the shipped arena files from loading to built scene, and checks that spoiled ones are
 * refused with a precise error. The content tests run once per shipped arena and cover colliders,
 * the route between spawn points and the stored navigation bake. The bad arena cases each spoil a
 * parsed copy of the tutorial arena, save it to a temporary file and compare the reported file,
 * member and problem. Layers are loaded before a shipped or spoiled arena, because arena files
 * refer to layers by name.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/physics/physics.h"
#include "game/battle/match/arena.h"
#include "game/battle/units/layers.h"
#include "game/core/shared/content_file.h"

namespace Ostrik::Tests
{
namespace
{

const std::string kContent = OSTRIK_CONTENT_DIR;

// Some tests drop the result and still make the call ahead of `ArenaData::Load`: an arena whose
// layer name matches no layer is refused, as the `unknown_layer` case shows.
Layers BattleLayers()
{
    return Layers::Load(kContent + "/battle/Layers.json");
}

class ArenaContentTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ArenaContentTest, BuildsCollidersAndANavigationMeshThatLinksTheSpawnPoints)
{
    const Layers layers = BattleLayers();
    const ArenaData arena = ArenaData::Load(kContent + "/battle/arenas/" + GetParam() + ".arena.json");
    // The path check below reads spawn points 0 and 1, so the test must stop here if there are
    // fewer.
    ASSERT_GE(arena.spawnPoints.size(), 2u);

    Engine::World world;
    Engine::Scene& scene = world.sceneManager().CreateScene(GetParam());
    const BuiltArena built = ArenaBuilder::Build(scene, arena);
    ASSERT_NE(built.navMesh, nullptr);

    auto& physics = Engine::Physics::Of(world);
    // The colliders were only just built and no frame runs in this test, so their transforms are
    // handed to physics explicitly before the first ray.
    physics.SyncTransforms();
    // A ray across the arena at chest height meets a wall; one below the floor meets the floor.
    Engine::RaycastHit hit;
    EXPECT_TRUE(physics.Raycast({0, 1, 0}, {1, 0, 0}, hit, 1000.0f, layers.WallMask));
    EXPECT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, layers.FloorMask));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);

    // Spawn points are flat pairs: their y is the world's z, and the height is the floor's 0.
    const Engine::Vector3 from{arena.spawnPoints[0].x, 0, arena.spawnPoints[0].y};
    const Engine::Vector3 to{arena.spawnPoints[1].x, 0, arena.spawnPoints[1].y};
    Engine::NavMeshPath path;
    ASSERT_TRUE(Engine::NavMesh::Of(world).CalculatePath(from, to, Engine::NavMesh::AllAreas, path));
    // The status and the last corner are checked on top of the returned flag, so a route that
    // stops short of the second spawn point fails too. The 0.5 allows for an end point that lies
    // slightly off the given position.
    EXPECT_EQ(path.status(), Engine::NavMeshPathStatus::PathComplete);
    EXPECT_LT(Engine::Vector3::Distance(path.corners().back(), to), 0.5f);
}

TEST_P(ArenaContentTest, ShipsTheBakeOfItsCurrentGeometry)
{
    BattleLayers();
    const ArenaData arena = ArenaData::Load(kContent + "/battle/arenas/" + GetParam() + ".arena.json");
    std::ifstream in(arena.navMeshBakeFile, std::ios::binary);
    ASSERT_TRUE(in) << arena.navMeshBakeFile;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The key is computed from the arena's present geometry and navigation settings. When either
    // is edited without a new bake, the stored bytes no longer match it, `LoadBaked` gives null
    // and the message names the file to rebake.
    const auto key = Engine::NavMeshData::BakeKey(ArenaBuilder::NavigationGeometry(arena), arena.navigation);
    EXPECT_NE(Engine::NavMeshData::LoadBaked(bytes, key), nullptr) << "rebake " << arena.navMeshBakeFile;
}

// Each value is the stem of an arena file and also the name of the scene built from it; a newly
// shipped arena needs an entry here to be covered.
INSTANTIATE_TEST_SUITE_P(Shipped, ArenaContentTest, ::testing::Values("BattleRoyale", "Tutorial"));

TEST(ArenaContentTest, TheBattleRoyaleArenaIsTheGridsSquare)
{
    BattleLayers();
    const ArenaData arena = ArenaData::Load(kContent + "/battle/arenas/BattleRoyale.arena.json");
    EXPECT_EQ(arena.size, Engine::Vector2(500, 500));
    EXPECT_EQ(arena.gridCellSize, 50);
    // 500 units in cells of 50 make 10 cells along a side, so these three values have to change
    // together.
    EXPECT_EQ(arena.gridWidth, 10);
    EXPECT_TRUE(arena.zoneCenter.has_value());
    EXPECT_FALSE(arena.pickupSpawnerPoints.empty());
    EXPECT_FALSE(arena.zombieSpawnPoints.empty());
    EXPECT_FALSE(arena.lowWalls.empty());
    ASSERT_TRUE(arena.spawnArea.has_value());
    EXPECT_GT(arena.spawnArea->size.x, 0.0f);
    EXPECT_GT(arena.spawnArea->size.y, 0.0f);
}

// One way to spoil an arena. `spoil` edits the parsed JSON in place, `member` is the exact path
// the error must report, with indexes counted from 0, and `problem` needs only to occur somewhere
// in the message. `name` ends up in both the test name and the temporary file name, so it must be
// unique and made of letters, digits and underscores.
struct BadArena
{
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
    const char* member;
    const char* problem;
};

class BadArenaTest : public ::testing::TestWithParam<BadArena>
{
};

TEST_P(BadArenaTest, NamesTheFileAndTheMember)
{
    BattleLayers();
    std::ifstream in(kContent + "/battle/arenas/Tutorial.arena.json");
    nlohmann::json arena = nlohmann::json::parse(in);
    GetParam().spoil(arena);
    const auto path =
        std::filesystem::temp_directory_path() / (std::string("bad_arena_") + GetParam().name + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded below.
    std::ofstream(path) << arena.dump();
    try
    {
        ArenaData::Load(path.string());
        FAIL() << "the spoiled arena loaded";
    }
    catch (const ContentException& error)
    {
        // Only a `ContentException` gets here; an exception of another type leaves the test body
        // and fails the case.
        EXPECT_EQ(error.File(), path.string());
        EXPECT_EQ(error.Member(), GetParam().member);
        EXPECT_NE(std::string(error.what()).find(GetParam().problem), std::string::npos) << error.what();
    }
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadArenaTest,
    ::testing::Values(
        BadArena{"missing_walls", [](nlohmann::json& a) { a.erase("Walls"); }, "Walls", "is missing"},
        BadArena{"missing_center", [](nlohmann::json& a) { a["LowWalls"][1].erase("Center"); },
                 "LowWalls[1].Center", "is missing"},
        BadArena{"flat_wall", [](nlohmann::json& a) { a["Walls"][2]["Size"][1] = 0; }, "Walls[2].Size",
                 "degenerate"},
        BadArena{"overlap",
                 [](nlohmann::json& a)
                 {
                     // Over the first wall, after the arena's four low walls.
                     nlohmann::json center = a["Walls"][0]["Center"];
                     // The new low wall keeps the first wall's x and z, but with height 1 and its
                     // centre at 0.5 it stands on the floor, from 0 to 1. Appended after indexes 0
                     // to 3, it is reported as `LowWalls[4]`.
                     center[1] = 0.5;
                     a["LowWalls"].push_back({{"Center", center}, {"Size", {4, 1, 4}}});
                 },
                 "LowWalls[4]", "overlaps Walls[0]"},
        BadArena{"no_spawn", [](nlohmann::json& a) { a["SpawnPoints"] = nlohmann::json::array(); },
                 "SpawnPoints", "at least one"},
        BadArena{"spawn_outside",
                 [](nlohmann::json& a) {
                     a["SpawnPoints"][2] = {0, 95};
                 },
                 "SpawnPoints[2]", "outside the arena"},
        BadArena{"pickup_outside",
                 [](nlohmann::json& a) {
                     a["PickupSpawnerPoints"][0]["Position"] = {-60, 0};
                 },
                 "PickupSpawnerPoints[0].Position", "outside the arena"},
        BadArena{"text_size", [](nlohmann::json& a) { a["Size"][0] = "wide"; }, "Size[0]",
                 "must be a number"},
        BadArena{"unknown_layer", [](nlohmann::json& a) { a["Layers"]["Walls"] = "Rock"; }, "Layers.Walls",
                 "names no layer"},
        BadArena{"flat_spawn_area",
                 [](nlohmann::json& a) {
                     // One side of 0 is enough to be refused; the other side, 10, is valid.
                     a["SpawnArea"] = {{"Center", {0, 0}}, {"Size", {0, 10}}};
                 },
                 "SpawnArea.Size", "must be above 0"},
        BadArena{"spawn_area_outside",
                 [](nlohmann::json& a) {
                     // The centre is inside the arena, but half of 1000 reaches 500 to either
                     // side, so the check has to look at the extent and not only at the centre.
                     a["SpawnArea"] = {{"Center", {0, 0}}, {"Size", {1000, 10}}};
                 },
                 "SpawnArea.Size", "reaches outside the arena"},
        BadArena{"too_big",
                 [](nlohmann::json& a) {
                     a["Size"] = {600, 100};
                 },
                 "Size", "larger than the map grid"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ArenaFileTest, UnreadableFilesAreContentErrors)
{
    const auto path = std::filesystem::temp_directory_path() / "broken_arena.json";
    // The text breaks off after a key, so it isn't valid JSON. Once the file is removed, the
    // second load meets a missing file, and both failures must arrive as the same exception type.
    std::ofstream(path) << "{ \"Name\": ";
    EXPECT_THROW(ArenaData::Load(path.string()), ContentException);
    std::filesystem::remove(path);
    EXPECT_THROW(ArenaData::Load(path.string()), ContentException);
}

TEST(LayersTest, TheBattleMasksComeFromContent)
{
    const Layers layers = BattleLayers();
    // `NameToLayer` gives a layer's index, while a mask has one bit per layer: index 3 would make
    // the mask 1 << 3 = 8.
    EXPECT_EQ(layers.WallMask.value, 1 << Engine::LayerMask::NameToLayer("Wall"));
    EXPECT_EQ(layers.UnitMask.value, 1 << Engine::LayerMask::NameToLayer("Unit"));
    // `Walls()` joins full and low walls, so a query with it meets both, while `WallMask` alone
    // passes over the low ones.
    EXPECT_EQ(layers.Walls().value, layers.WallMask.value | layers.LowWallMask.value);
    EXPECT_NE(layers.CollectableMask.value, 0);
    EXPECT_NE(layers.FloorMask.value, 0);
}

}  // namespace
}  // namespace Ostrik::Tests
