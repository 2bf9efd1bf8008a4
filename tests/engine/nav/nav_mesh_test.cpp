#include "engine/nav/nav_mesh_data.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/exceptions.h"
#include "tests/engine/physics/two_room_arena.h"

namespace
{

using namespace Engine;
using namespace ArenaFixture;

constexpr float CellTolerance = 0.3f;  // one voxel and a little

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
    static void SetUpTestSuite() { mesh = BuildArena(); }
    static void TearDownTestSuite() { mesh.reset(); }
    static std::shared_ptr<const NavMeshData> mesh;
};
std::shared_ptr<const NavMeshData> ArenaNavMesh::mesh;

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
    ASSERT_GE(c.size(), 4u);
    EXPECT_NEAR(Vector3::Distance(c.front(), {-3, 0, 3}), 0, CellTolerance);
    EXPECT_NEAR(Vector3::Distance(c.back(), {7, 0, 3}), 0, CellTolerance);
    // The turns hug the doorway's north post, kept an agent radius from it.
    for (std::size_t i = 1; i + 1 < c.size(); ++i)
    {
        EXPECT_LT(std::fabs(c[i].x), 1.0f + CellTolerance) << i;
        EXPECT_LT(c[i].z, 1.0f) << i;
        EXPECT_GT(c[i].z, 0.0f) << i;
    }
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
    EXPECT_FALSE(mesh->CalculatePath({-7, 0, 3}, {40, 0, 40}, NavMeshAreas::AllAreas, path));
    EXPECT_TRUE(path.corners().empty());
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(mesh->CalculatePath({-7, 0, 3}, {7, 0, 3}, 0, path));  // no area allowed
}

TEST_F(ArenaNavMesh, RaycastStopsAtTheWallEdgeWithItsNormal)
{
    NavMeshHit hit;
    ASSERT_TRUE(mesh->Raycast({-3, 0, 3}, {3, 0, 3}, hit, NavMeshAreas::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -1.0f, CellTolerance);
    EXPECT_NEAR(hit.position.z, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 2.0f, CellTolerance);

    ASSERT_TRUE(mesh->Raycast({3, 0, -3}, {-3, 0, -3}, hit, NavMeshAreas::AllAreas));
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-3f);
}

TEST_F(ArenaNavMesh, RaycastHitsTheLowWallAtAnAngleWithTheEdgeNormal)
{
    NavMeshHit hit;
    ASSERT_TRUE(mesh->Raycast({-8, 0, -1}, {-2, 0, 1}, hit, NavMeshAreas::AllAreas));
    EXPECT_NEAR(hit.position.x, -6.0f, CellTolerance);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 0.0f, 1e-3f);
}

TEST_F(ArenaNavMesh, RaycastThroughTheDoorwayIsClear)
{
    NavMeshHit hit;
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
    ASSERT_TRUE(mesh->SamplePosition({-0.2f, 0, 3}, hit, 2, NavMeshAreas::AllAreas));
    EXPECT_NEAR(hit.position.x, -1.0f, CellTolerance);
    EXPECT_NEAR(hit.distance, 0.8f, CellTolerance);
    EXPECT_FALSE(mesh->SamplePosition({-5, 0, 0}, hit, 0.2f, NavMeshAreas::AllAreas));  // in the low wall
}

TEST_F(ArenaNavMesh, MoveAlongSurfaceSlidesAlongAnEdge)
{
    auto at = mesh->Locate({-3, 0, 3}, 1);
    ASSERT_NE(at.polygon, 0u);
    auto moved = mesh->MoveAlongSurface(at, {1, 0, 5}, NavMeshAreas::AllAreas);
    EXPECT_NEAR(moved.position.x, -1.0f, CellTolerance);
    EXPECT_GT(moved.position.z, 3.5f);
}

TEST(NavMeshBuild, RejectsEmptyOrUnwalkableGeometry)
{
    NavMeshGeometry empty;
    EXPECT_THROW(NavMeshData::Build(empty), InvalidOperationException);
    NavMeshGeometry wallsOnly;
    wallsOnly.AddBox({0, 1, 0}, {4, 2, 4}, false);
    EXPECT_THROW(NavMeshData::Build(wallsOnly), InvalidOperationException);
    NavMeshBuildSettings bad;
    bad.cellSize = 0;
    EXPECT_THROW(NavMeshData::Build(wallsOnly, bad), ArgumentException);
}

}  // namespace
