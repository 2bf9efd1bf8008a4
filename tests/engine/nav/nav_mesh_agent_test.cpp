/*
 * Runs NavMeshAgent components in a headless world over a mesh made from the two-room arena. The
 * fixture installs the mesh in the world first, then tests add agents, give them orders and step
 * frames, reading position and velocity back from the agent and its transform. Walking, stopping,
 * sliding on edges, snapping and turning are covered one by one. The last test plays a longer
 * script in two separate worlds and compares the end positions.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "tests/engine/physics/two_room_arena.h"

namespace
{

using namespace Engine;
using namespace ArenaFixture;

constexpr float CellTolerance = 0.3f;

// Builds the mesh on the first call and hands out the same const data afterwards, so tests and
// worlds share one build. Only floor boxes are added as walkable; the other boxes go in as
// obstacles.
std::shared_ptr<const NavMeshData> ArenaMesh()
{
    static const auto mesh = []
    {
        NavMeshGeometry geometry;
        for (const auto& b : TwoRooms())
            geometry.AddBox(b.center, b.size, b.kind == Kind::Floor);
        return NavMeshData::Build(geometry);
    }();
    return mesh;
}

class ArenaAgents : public ::testing::Test
{
protected:
    // The scene and runner are made from the world, which works because world is declared before
    // them and members are initialised in declaration order. The mesh is set here so that it
    // exists before a test adds an agent.
    ArenaAgents() : scene(world.sceneManager().CreateScene("Arena")), runner(world, 0.02)
    {
        NavMesh::Of(world).SetData(ArenaMesh());
    }

    // The position is set before the component is added, so the agent starts out at that spot.
    NavMeshAgent* Agent(Vector3 at)
    {
        auto* go = scene.CreateGameObject("Unit");
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }

    World world;
    Scene& scene;
    HeadlessRunner runner;
};

TEST_F(ArenaAgents, ReachesADestinationInTheOtherRoomThroughTheDoorway)
{
    auto* agent = Agent({-3, 0, 3});
    ASSERT_TRUE(agent->SetDestination({7, 0, 3}));
    // Start and end alone would be a straight line; a third corner means that the path bends.
    EXPECT_GE(agent->pathCorners().size(), 3u);
    bool crossedInDoorway = false;
    const bool arrived = runner.RunUntil(
        [&]
        {
            const Vector3 p = agent->transform().position();
            // The band around x = 0 is 0.2 wide, so at 0.02 seconds a frame an agent slower than
            // 10 units a second cannot step over it unseen. The last frame inside the band decides
            // the result.
            if (std::fabs(p.x) < 0.1f)
                crossedInDoorway = std::fabs(p.z) < 1.0f;
            // Arrival needs both conditions: a short remaining distance alone could hold while the
            // agent is still braking.
            return agent->remainingDistance() < 1e-3f && agent->velocity().IsZero();
        },
        500);
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(crossedInDoorway);
    EXPECT_NEAR(Vector3::Distance(agent->transform().position(), {7, 0, 3}), 0, 0.01f);
    EXPECT_TRUE(agent->desiredVelocity().IsZero());
}

TEST_F(ArenaAgents, DesiredVelocityHaltAndResume)
{
    auto* agent = Agent({3, 0, -3});
    ASSERT_TRUE(agent->SetDestination({8, 0, -3}));
    runner.RunFrames(1);
    // The desired velocity is at full speed along +x after a single frame, while the actual
    // velocity has yet to catch up.
    EXPECT_NEAR(agent->desiredVelocity().x, agent->speed(), 1e-4f);
    EXPECT_NEAR(agent->desiredVelocity().z, 0, 1e-4f);
    EXPECT_LT(agent->velocity().magnitude(), agent->speed());  // still speeding up

    agent->SetIsStopped(true);
    runner.RunFrames(50);
    EXPECT_TRUE(agent->desiredVelocity().IsZero());
    EXPECT_TRUE(agent->velocity().IsZero());
    const Vector3 halted = agent->transform().position();
    runner.RunFrames(10);
    EXPECT_TRUE(ExactlyEqual(agent->transform().position(), halted));
    // Stopping keeps the path, which is why the agent walks on below without a new SetDestination.
    EXPECT_TRUE(agent->hasPath());

    agent->SetIsStopped(false);
    runner.RunFrames(10);
    EXPECT_GT(agent->transform().position().x, halted.x + 0.1f);
}

TEST_F(ArenaAgents, MoveSlidesAlongTheWallEdge)
{
    auto* agent = Agent({-3, 0, 3});
    // Unhindered, the 20 moves would add 4 to x and 1 to z, ending at (1, 4) beyond the wall. The
    // edge holds x near -1, while z still gets its full 1.
    for (int i = 0; i < 20; ++i)
        agent->Move({0.2f, 0, 0.05f});  // into the dividing wall at a slant
    const Vector3 p = agent->transform().position();
    EXPECT_NEAR(p.x, -1.0f, CellTolerance);
    // The bound is tighter on the wall's side: voxel rounding may stop the agent early, but it may
    // hardly go past the edge.
    EXPECT_LE(p.x, -1.0f + 0.05f);
    EXPECT_NEAR(p.z, 4.0f, 0.05f);  // the along-the-wall part is kept
}

TEST_F(ArenaAgents, ReenablingSnapsOntoTheMesh)
{
    auto* agent = Agent({-3, 0, 3});
    agent->SetEnabled(false);
    agent->transform().SetPosition({-0.3f, 0, 3});  // inside the wall, nearer its west face
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform().position().x, -1.0f, CellTolerance);

    // A disabled agent is off the mesh and refuses a destination, even one that is reachable when
    // it is enabled.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({7, 0, 3}));
}

TEST_F(ArenaAgents, TurnsTowardItsVelocityOnlyWhenAskedTo)
{
    auto* turning = Agent({3, 0, -3});
    auto* fixed = Agent({3, 0, 3});
    fixed->SetUpdateRotation(false);
    turning->SetDestination({8, 0, -3});
    fixed->SetDestination({8, 0, 3});
    runner.RunFrames(60);
    EXPECT_EQ(turning->transform().rotation(), Quaternion::LookRotation({1, 0, 0}));
    EXPECT_EQ(fixed->transform().rotation(), Quaternion::identity());
}

// Each call makes its own world, scene, runner and agents; only the const mesh is shared. A
// difference between two calls would therefore come from the simulation itself.
std::vector<Vector3> ScriptedAgents()
{
    World world;
    Scene& scene = world.sceneManager().CreateScene("Arena");
    HeadlessRunner runner(world, 1.0 / 60);
    NavMesh::Of(world).SetData(ArenaMesh());
    std::vector<NavMeshAgent*> agents;
    const Vector3 starts[] = {{-8, 0, -4}, {-3, 0, 3}, {8, 0, 4}};
    for (Vector3 s : starts)
    {
        auto* go = scene.CreateGameObject("Unit");
        go->transform().SetPosition(s);
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    // Agents 0 and 2 head for opposite corners, so both need the doorway. Agent 1 gets no
    // destination and is moved by hand: 240 steps ask for 12 along x and -7.2 along z, which
    // presses it against the wall.
    agents[0]->SetDestination({8, 0, 4});
    agents[2]->SetDestination({-8, 0, -4});
    for (int frame = 0; frame < 240; ++frame)
    {
        agents[1]->Move({0.05f, 0, -0.03f});
        // The halt lasts from frame 100 to 140, so braking and resuming are part of the compared
        // run.
        if (frame == 100)
            agents[0]->SetIsStopped(true);
        if (frame == 140)
            agents[0]->SetIsStopped(false);
        runner.RunFrames(1);
    }
    std::vector<Vector3> out;
    for (auto* a : agents)
        out.push_back(a->transform().position());
    return out;
}

TEST(NavMeshAgents, SameScriptGivesTheSamePositionsTwice)
{
    const auto a = ScriptedAgents();
    const auto b = ScriptedAgents();
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(ExactlyEqual(a[i], b[i])) << i;
}

}  // namespace
