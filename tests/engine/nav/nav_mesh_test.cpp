/*
 * Tests the navigation mesh data directly, without a world or agents: building it from boxes, path
 * and ray queries, nearest-point sampling, movement along the surface, and saving to bytes. The
 * query tests read one const mesh that the fixture builds for the whole suite. The bake tests tie
 * the saved bytes to a key computed from geometry and settings, and a load with another key or
 * altered bytes must give null. The last test takes the same idea through a file on disk, where a
 * bake that does not fit leads to a rebuild.
 */
#include "engine/nav/nav_mesh_data.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/exceptions.h"
#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/physics/two_room_arena.h"

namespace
{

using namespace Engine;
using namespace ArenaFixture;

constexpr float CellTolerance = 0.3f;  // one voxel and a little

// Only floor boxes are walkable. TwoRoomGeometry must add the same boxes in the same way, since
// the bake tests pair its key with the mesh built here.
std::shared_ptr<const NavMeshData> BuildArena()
{
    NavMeshGeometry geometry;
    for (const auto& b : TwoRooms())
        geometry.AddBox(b.center, b.size, b.kind == Kind::Floor);
    return NavMeshData::Build(geometry);
}

class ArenaNavMesh : public ::testing::Test
{
protected:
    // The suite hooks build the mesh once and release it after the last test. Sharing is possible
    // because the pointer is to const data, so one test cannot change what the next one sees.
    static void SetUpTestSuite() { mesh = BuildArena(); }
    static void TearDownTestSuite() { mesh.reset(); }
    static std::shared_ptr<const NavMeshData> mesh;
};
std::shared_ptr<const NavMeshData> ArenaNavMesh::mesh;

// Adds up the segments between neighbouring corners. Counting from 1 makes an empty path or a
// single corner give 0 without a special case.
float PathLength(const NavMeshPath& path)
{
    float length = 0;
    for (std::size_t i = 1; i < path.corners().size(); ++i)
        length += Vector3::Distance(path.corners()[i - 1], path.corners()[i]);
    return length;
}

TEST_F(ArenaNavMesh, PathToTheOtherRoomTurnsThroughTheDoorway)
{
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-3, 0, 3}, {7, 0, 3}, NavMeshAreas::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    const auto& c = path.corners();
    // Start, a turn at each side of the dividing wall, and end make four corners.
    ASSERT_GE(c.size(), 4u);
    EXPECT_NEAR(Vector3::Distance(c.front(), {-3, 0, 3}), 0, CellTolerance);
    EXPECT_NEAR(Vector3::Distance(c.back(), {7, 0, 3}), 0, CellTolerance);
    // The turns hug the doorway's north post, kept an agent radius from it.
    for (std::size_t i = 1; i + 1 < c.size(); ++i)
    {
        // The x bound places the turns beside the dividing wall, and the z bounds place them in
        // the northern half of the doorway, on the side of both end points.
        EXPECT_LT(std::fabs(c[i].x), 1.0f + CellTolerance) << i;
        EXPECT_LT(c[i].z, 1.0f) << i;
        EXPECT_GT(c[i].z, 0.0f) << i;
    }
    // The ends are 10 apart in a straight line. Turning at (-1, 1) and (1, 1) would give about
    // 2.83 + 2 + 6.32 = 11.15, so 10.5 rules out a path through the wall and leaves room for voxel
    // rounding.
    EXPECT_GT(PathLength(path), 10.5f);
}

TEST_F(ArenaNavMesh, PathAroundTheLowWallPassesItsEnd)
{
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-7, 0, 0.5f}, {-3, 0, 0.5f}, NavMeshAreas::AllAreas, path));
    const auto& c = path.corners();
    ASSERT_GE(c.size(), 3u);
    for (std::size_t i = 1; i + 1 < c.size(); ++i)
        EXPECT_GT(c[i].z, 2.0f) << i;  // round the north end, the short way
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
}

TEST_F(ArenaNavMesh, PathFailsWithoutMeshAtAnEnd)
{
    NavMeshPath path;
    // The far end lies well outside the arena. A failed query must also leave the path empty and
    // marked invalid, not just return false.
    EXPECT_FALSE(mesh->CalculatePath({-7, 0, 3}, {40, 0, 40}, NavMeshAreas::AllAreas, path));
    EXPECT_TRUE(path.corners().empty());
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(mesh->CalculatePath({-7, 0, 3}, {7, 0, 3}, 0, path));  // no area allowed
}

TEST_F(ArenaNavMesh, RaycastStopsAtTheWallEdgeWithItsNormal)
{
    NavMeshHit hit;
    // Raycast returns true when an edge blocks the way. From x = -3 to the edge near -1 the
    // distance is 2, and the normal points back towards the start.
    ASSERT_TRUE(mesh->Raycast({-3, 0, 3}, {3, 0, 3}, hit, NavMeshAreas::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -1.0f, CellTolerance);
    EXPECT_NEAR(hit.position.z, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 2.0f, CellTolerance);

    // Coming from the east, the ray meets the other side of the wall, so the normal flips to +x.
    ASSERT_TRUE(mesh->Raycast({3, 0, -3}, {-3, 0, -3}, hit, NavMeshAreas::AllAreas));
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-3f);
}

TEST_F(ArenaNavMesh, RaycastHitsTheLowWallAtAnAngleWithTheEdgeNormal)
{
    NavMeshHit hit;
    // The ray runs along (6, 0, 2) and reaches x = -6 at z of about -0.33. A normal that merely
    // reversed the ray would be about (-0.95, 0, -0.32); the expected (-1, 0, 0) belongs to the
    // edge.
    ASSERT_TRUE(mesh->Raycast({-8, 0, -1}, {-2, 0, 1}, hit, NavMeshAreas::AllAreas));
    EXPECT_NEAR(hit.position.x, -6.0f, CellTolerance);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 0.0f, 1e-3f);
}

TEST_F(ArenaNavMesh, RaycastThroughTheDoorwayIsClear)
{
    NavMeshHit hit;
    // A clear ray returns false but still fills in the hit, with the whole length of 6 as its
    // distance.
    EXPECT_FALSE(mesh->Raycast({-3, 0, 0}, {3, 0, 0}, hit, NavMeshAreas::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.distance, 6.0f, 0.01f);
}

TEST_F(ArenaNavMesh, SamplePositionFindsTheNearestWalkablePointWithinReach)
{
    NavMeshHit hit;
    EXPECT_TRUE(mesh->SamplePosition({5, 0, 3}, hit, 0.1f, NavMeshAreas::AllAreas));
    EXPECT_NEAR(Vector3::Distance(hit.position, {5, 0, 3}), 0, 0.1f);
    // Inside the dividing wall: the mesh keeps an agent radius off its faces.
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 3}, hit, 0.5f, NavMeshAreas::AllAreas));
    // From x = -0.2 the western edge near -1 is about 0.8 away and the eastern side is farther, so
    // the nearest point must be on the west. A reach of 2 is enough, where 0.5 from the wall's
    // middle was not.
    ASSERT_TRUE(mesh->SamplePosition({-0.2f, 0, 3}, hit, 2, NavMeshAreas::AllAreas));
    EXPECT_NEAR(hit.position.x, -1.0f, CellTolerance);
    EXPECT_NEAR(hit.distance, 0.8f, CellTolerance);
    EXPECT_FALSE(mesh->SamplePosition({-5, 0, 0}, hit, 0.2f, NavMeshAreas::AllAreas));  // in the low wall
}

TEST_F(ArenaNavMesh, MoveAlongSurfaceSlidesAlongAnEdge)
{
    auto at = mesh->Locate({-3, 0, 3}, 1);
    // Polygon 0 means that no place on the mesh was found, so the move below needs a non-zero one
    // to start from.
    ASSERT_NE(at.polygon, 0u);
    // The straight line to (1, 5) would meet the edge near x = -1 at z = 4. Movement across the
    // edge is lost, but z must still advance past 3.5.
    auto moved = mesh->MoveAlongSurface(at, {1, 0, 5}, NavMeshAreas::AllAreas);
    EXPECT_NEAR(moved.position.x, -1.0f, CellTolerance);
    EXPECT_GT(moved.position.z, 3.5f);
}

TEST_F(ArenaNavMesh, MoveAlongSurfaceInOpenFloorLandsOnTheTargetAtFloorHeight)
{
    const auto start = mesh->Locate({-3, 0, 3}, 1);
    ASSERT_NE(start.polygon, 0u);
    // Short steps, long ones across polygons, and targets above or below the floor.
    const Vector3 targets[] = {{-2.9f, 0, 3.05f}, {-3, 0.7f, 2.5f}, {-3.5f, -0.4f, 1}, {-7, 0, 3.5f}};
    // Every target is reached from the same start, so an error in one does not carry over to the
    // next.
    for (const Vector3 target : targets)
    {
        auto moved = mesh->MoveAlongSurface(start, target, NavMeshAreas::AllAreas);
        EXPECT_NE(moved.polygon, 0u);
        // In open floor x and z must come back exactly as asked, while the height is taken from
        // the floor and not from the target.
        EXPECT_EQ(moved.position.x, target.x);
        EXPECT_EQ(moved.position.z, target.z);
        EXPECT_EQ(moved.position.y, start.position.y) << target.x << "," << target.z;
        // Walking on from there keeps to the same floor.
        moved = mesh->MoveAlongSurface(moved, target + Vector3(0.05f, 0, 0), NavMeshAreas::AllAreas);
        // The second step starts from the first result and again aims off the floor, so a height
        // error carried from step to step would show here.
        EXPECT_EQ(moved.position.y, start.position.y);
    }
}

TEST(NavMeshBuild, RejectsEmptyOrUnwalkableGeometry)
{
    NavMeshGeometry empty;
    EXPECT_THROW(NavMeshData::Build(empty), InvalidOperationException);
    NavMeshGeometry wallsOnly;
    wallsOnly.AddBox({0, 1, 0}, {4, 2, 4}, false);
    EXPECT_THROW(NavMeshData::Build(wallsOnly), InvalidOperationException);
    // The same walls threw InvalidOperationException with default settings. A cell size of 0 must
    // give ArgumentException instead, so the settings are checked before the missing floor is
    // reported.
    NavMeshBuildSettings bad;
    bad.cellSize = 0;
    EXPECT_THROW(NavMeshData::Build(wallsOnly, bad), ArgumentException);
}

// Moves only the low wall, by the given shift. Without a shift the boxes equal those of
// BuildArena, so the key fits the fixture's mesh; with one, the geometry stands for a changed
// arena.
NavMeshGeometry TwoRoomGeometry(Vector3 lowWallShift = {})
{
    NavMeshGeometry geometry;
    for (const auto& b : TwoRooms())
        geometry.AddBox(b.center + (b.kind == Kind::LowWall ? lowWallShift : Vector3()), b.size,
                        b.kind == Kind::Floor);
    return geometry;
}

TEST_F(ArenaNavMesh, BakedMeshLoadsAndAnswersAsTheBuiltOne)
{
    // The key comes from geometry alone here, before and without a build, and the same input must
    // give the same key again.
    const std::uint64_t key = NavMeshData::BakeKey(TwoRoomGeometry());
    EXPECT_EQ(key, NavMeshData::BakeKey(TwoRoomGeometry()));
    const std::string baked = mesh->Bake(key);
    const auto loaded = NavMeshData::LoadBaked(baked, key);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->polygonCount(), mesh->polygonCount());
    EXPECT_EQ(loaded->settings().agentRadius, mesh->settings().agentRadius);
    NavMeshPath built;
    NavMeshPath fromBake;
    ASSERT_TRUE(mesh->CalculatePath({-3, 0, 3}, {7, 0, -3}, NavMeshAreas::AllAreas, built));
    ASSERT_TRUE(loaded->CalculatePath({-3, 0, 3}, {7, 0, -3}, NavMeshAreas::AllAreas, fromBake));
    EXPECT_EQ(fromBake.corners(), built.corners());
    // Baking the loaded mesh must reproduce the bytes, which shows that loading drops nothing that
    // the bake stores.
    EXPECT_EQ(loaded->Bake(key), baked);
}

TEST_F(ArenaNavMesh, BakeOfAnotherArenaOrDamagedBytesIsRefused)
{
    const std::uint64_t key = NavMeshData::BakeKey(TwoRoomGeometry());
    const std::string baked = mesh->Bake(key);
    // The key must react to a moved wall and, below, to a different agent radius, since both
    // change the resulting mesh.
    EXPECT_NE(NavMeshData::BakeKey(TwoRoomGeometry({0, 0, 0.5f})), key);
    NavMeshBuildSettings wider;
    wider.agentRadius = 0.6f;
    EXPECT_NE(NavMeshData::BakeKey(TwoRoomGeometry(), wider), key);

    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases{{"empty", ""},
                            {"header only", baked.substr(0, 60)},
                            {"truncated", baked.substr(0, baked.size() - 1)}};
    // The spots cover the start, an early byte, the middle and the very last byte. The explicit
    // size_t values give the braced list a single element type.
    for (std::size_t at : {std::size_t{0}, std::size_t{9}, baked.size() / 2, baked.size() - 1})
    {
        std::string flipped = baked;
        // XOR with a non-zero value changes the byte whatever it held, so each of these cases
        // really is damaged.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
        cases.push_back({"flipped byte", flipped});
    }
    cases.push_back({"longer", baked + "x"});
    for (const auto& c : cases)
        EXPECT_EQ(NavMeshData::LoadBaked(c.bytes, key), nullptr) << c.what;
    // Intact bytes are refused too when the key is not the one they were baked with.
    EXPECT_EQ(NavMeshData::LoadBaked(baked, key + 1), nullptr);
}

TEST(NavMeshBake, LoadOrBakeBuildsOnceAndRebuildsWhenTheArenaChanges)
{
    EngineTests::TempFolder folder;
    const auto file = folder / "arena" / "two_rooms.navbake";
    using Source = NavMeshData::BakeSource;
    // Starts at the value not expected from the first call, so the check for Built proves that the
    // call wrote it.
    auto source = Source::Loaded;
    const auto first = NavMeshData::LoadOrBake(TwoRoomGeometry(), {}, file, &source);
    EXPECT_EQ(source, Source::Built);
    // The file's folder was not created by the test, so loading here also shows that the first
    // call made it.
    const auto again = NavMeshData::LoadOrBake(TwoRoomGeometry(), {}, file, &source);
    EXPECT_EQ(source, Source::Loaded);
    EXPECT_EQ(again->polygonCount(), first->polygonCount());

    // The low wall moved: the old bake no longer fits, the new one replaces it.
    const auto moved = NavMeshData::LoadOrBake(TwoRoomGeometry({0, 0, 1}), {}, file, &source);
    EXPECT_EQ(source, Source::Built);
    // A second call with the moved wall loads, so the rebuilt mesh did replace the old file.
    NavMeshData::LoadOrBake(TwoRoomGeometry({0, 0, 1}), {}, file, &source);
    EXPECT_EQ(source, Source::Loaded);

    ASSERT_TRUE(Files::WriteAtomic(file, "not a bake"));
    // Unreadable contents count as a missing bake: the mesh is built again and no error reaches
    // the caller.
    NavMeshData::LoadOrBake(TwoRoomGeometry(), {}, file, &source);
    EXPECT_EQ(source, Source::Built);

    // A bake that cannot be written still gives a mesh.
    const auto blocked = folder / "blocked";
    // An ordinary file now holds the name that the bake path needs as a folder, so writing below
    // it must fail.
    ASSERT_TRUE(Files::WriteAtomic(blocked, "a file where a folder should be"));
    const auto unwritten = NavMeshData::LoadOrBake(TwoRoomGeometry(), {}, blocked / "bake", &source);
    EXPECT_EQ(source, Source::BuiltNotWritten);
    EXPECT_EQ(unwritten->polygonCount(), first->polygonCount());
}

}  // namespace
