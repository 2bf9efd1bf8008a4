/*
 * Runs the physics world through its public calls and checks the answers: ray, overlap and sphere
 * queries, body motion, trigger events, handle lifetime and layer names. The fixture fills a world
 * with the two-room arena before each of its tests, so expected distances follow from the box
 * centres and sizes. Edits such as moves and forces are made first, a step then carries them out,
 * and poses or events are read after it. Tests that need two worlds, or a world without the arena,
 * build their own. Trigger events are read after each step, because they describe that step alone.
 */
#include "engine/physics/physics_world.h"

#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/exceptions.h"
#include "tests/engine/physics/two_room_arena.h"

namespace
{

using namespace Engine;
using namespace ArenaFixture;

// Turns a layer number into its mask bit, so layer 11 gives 2048. Queries take masks while
// CreateCollider takes the plain number, and as both are ints the compiler won't catch a mix-up.
constexpr int Bit(int layer)
{
    return 1 << layer;
}
// Bits 8 and 9, that is 256 + 512 = 768. The floor has a layer of its own and is not included, so
// queries with this mask pass over it.
constexpr int Walls = Bit(WallLayer) | Bit(LowWallLayer);

Pose At(Vector3 p)
{
    return Pose{p, Quaternion::identity(), Vector3::one()};
}

class ArenaWorld : public ::testing::Test
{
protected:
    // Colliders are created in list order, which both the index constants below and the
    // creation-order overlap checks rely on. Box sizes are full sizes: the floor, 1 high and
    // centred at y = -0.5, has its top at 0.
    void SetUp() override
    {
        for (const auto& b : TwoRooms())
            blocks.push_back(
                world.CreateCollider(ColliderShape::Box({}, b.size), At(b.center), LayerOf(b.kind)));
    }

    // The capsule's centre sits 1 above the pose, so with height 2 and radius 0.5 it spans y 0 to
    // 2 and the pose marks the feet. No body is attached, which leaves the collider static.
    ColliderHandle Unit(Vector3 feet)
    {
        return world.CreateCollider(ColliderShape::Capsule({0, 1, 0}, 0.5f, 2), At(feet), UnitLayer);
    }
    // A unit as the game has it: carried by a kinematic body, so that triggers see it.
    ColliderHandle Walker(Vector3 feet)
    {
        auto h = Unit(feet);
        world.SetBodyType(h, BodyType::Kinematic);
        return h;
    }

    // A unit cube, so a centre at y = 0.5 puts it right on the floor. It lies on layer 0, outside
    // the wall and unit masks.
    ColliderHandle Crate(Vector3 center, float mass = 1)
    {
        auto h = world.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At(center), 0);
        world.SetBodyType(h, BodyType::Dynamic, mass);
        return h;
    }

    // Each step is 0.02 seconds, so Steps(5) covers a tenth of a second.
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            world.Step(0.02f);
    }

    // Created anew for each test along with the fixture, so no collider or pending move carries
    // over.
    PhysicsWorld world;
    std::vector<ColliderHandle> blocks;  // in TwoRooms() order
};

// Uses at(), so an index past the list throws instead of reading beyond it.
ColliderHandle Block(const std::vector<ColliderHandle>& blocks, std::size_t i)
{
    return blocks.at(i);
}
// These four are positions in the TwoRooms() list, not layers. Reordering or inserting blocks
// there means changing them too.
constexpr std::size_t EastWall = 2;
constexpr std::size_t DividerNorth = 6;
constexpr std::size_t LowWall = 7;
constexpr std::size_t Floor = 0;

TEST_F(ArenaWorld, RayFromInsideAUnitSkipsItAndPassesTheDoorwayToTheFarWall)
{
    auto shooter = Unit({-7, 0, 0});
    RaycastHit hit;
    // At height 1.5 the ray clears the low wall, which is 1 high, and at z = 0 it goes through the
    // doorway. The first face left is the east wall's at x = 10, and 10 - (-7) = 17.
    ASSERT_TRUE(
        world.Raycast({-7, 1.5f, 0}, {1, 0, 0}, hit, PhysicsInfinity, Bit(UnitLayer) | Bit(WallLayer)));
    EXPECT_NE(hit.handle, shooter);
    EXPECT_EQ(hit.handle, Block(blocks, EastWall));
    EXPECT_FLOAT_EQ(hit.distance, 17);
    EXPECT_EQ(hit.point, Vector3(10, 1.5f, 0));
    EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
}

TEST_F(ArenaWorld, RayReportsNearestWallFaceWithItsNormal)
{
    struct Case
    {
        Vector3 origin, direction;
        int mask;
        std::size_t block;
        float distance;
        Vector3 normal;
    };
    // Each distance is the gap to the near face along the ray. The direction {2, 0, 0} shows that
    // distance is in world units and not in multiples of the direction: from x = -7 to the
    // divider's face at -0.5 is 6.5, not 3.25.
    const Case cases[] = {
        {{-7, 0.5f, 0}, {1, 0, 0}, Walls, LowWall, 1.5f, {-1, 0, 0}},
        {{-7, 0.5f, 0}, {1, 0, 0}, Bit(WallLayer), EastWall, 17, {-1, 0, 0}},  // low walls let bullets
                                                                               // through
        {{-7, 1.5f, 3}, {2, 0, 0}, Bit(WallLayer), DividerNorth, 6.5f, {-1, 0, 0}},
        {{5, 1.5f, 3}, {-1, 0, 0}, Bit(WallLayer), DividerNorth, 4.5f, {1, 0, 0}},
        {{3, 5, 1}, {0, -1, 0}, PhysicsLayers::AllLayers, Floor, 5, {0, 1, 0}},
    };
    for (const auto& c : cases)
    {
        RaycastHit hit;
        ASSERT_TRUE(world.Raycast(c.origin, c.direction, hit, PhysicsInfinity, c.mask));
        EXPECT_EQ(hit.handle, Block(blocks, c.block));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_EQ(hit.normal, c.normal);
    }
}

TEST_F(ArenaWorld, RayStopsAtItsLengthAndIgnoresMaskedLayers)
{
    RaycastHit hit;
    // The low wall's face is 1.5 away, so 1.4 falls short, while a length of exactly 1.5 still
    // counts as a hit.
    EXPECT_FALSE(world.Raycast({-7, 0.5f, 0}, {1, 0, 0}, hit, 1.4f, Walls));
    EXPECT_TRUE(world.Raycast({-7, 0.5f, 0}, {1, 0, 0}, hit, 1.5f, Walls));
    // A zero direction gives no hit, and no exception either.
    EXPECT_FALSE(world.Raycast({-7, 0.5f, 0}, {0, 0, 0}, hit, 10, Walls));
    EXPECT_FALSE(world.Raycast({-7, 0.5f, 0}, {1, 0, 0}, hit, PhysicsInfinity, Bit(UnitLayer)));
}

TEST_F(ArenaWorld, OverlapOfRadiusZeroFindsOnlyCollidersContainingThePoint)
{
    auto unit = Unit({-7, 0, 0});
    EXPECT_THAT(world.OverlapSphere({-7, 1, 0}, 0), ::testing::ElementsAre(unit));
    EXPECT_THAT(world.OverlapSphere({-5, 0.5f, 1.9f}, 0), ::testing::ElementsAre(Block(blocks, LowWall)));
    // The unit's surface is at x = -6.5 here, so this point lies 0.1 outside it and radius zero
    // must not reach.
    EXPECT_THAT(world.OverlapSphere({-6.4f, 1, 0}, 0), ::testing::IsEmpty());
    EXPECT_THAT(world.OverlapSphere({-5, 0.5f, 1.9f}, 0, Bit(UnitLayer)), ::testing::IsEmpty());
}

TEST_F(ArenaWorld, OverlapFindsTouchingCollidersInCreationOrderWithinTheMask)
{
    auto unit = Unit({-7, 0, 0});
    // 0.6 from the low wall's face, 0.5 from the unit's surface, 0.5 above the floor.
    const Vector3 p{-6.1f, 0.5f, 0};
    EXPECT_THAT(world.OverlapSphere(p, 0.6f),
                ::testing::ElementsAre(Block(blocks, Floor), Block(blocks, LowWall), unit));
    // The floor is within reach as well, but its layer is not part of Walls.
    EXPECT_THAT(world.OverlapSphere(p, 0.6f, Walls), ::testing::ElementsAre(Block(blocks, LowWall)));
    // Together with 0.6 above, this fixes the limit: touching counts as overlap, and a gap of 0.01
    // does not.
    EXPECT_THAT(world.OverlapSphere(p, 0.59f, Walls), ::testing::IsEmpty());
    EXPECT_TRUE(world.CheckSphere(p, 0.6f, Bit(UnitLayer)));
    // A disabled collider drops out of queries at once, with no step in between.
    world.SetEnabled(unit, false);
    EXPECT_FALSE(world.CheckSphere(p, 0.6f, Bit(UnitLayer)));
}

TEST_F(ArenaWorld, SphereCastReturnsStartOverlapsThenEveryHitByDistance)
{
    auto unit = Unit({-7, 0, 0});
    // The doorway is 2 wide and the sphere 1 across, so it passes between the dividing walls
    // without adding them to the hits.
    auto hits = world.SphereCastAll({-7, 1, 0}, 0.5f, {1, 0, 0}, PhysicsInfinity, Walls | Bit(UnitLayer));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].handle, unit);
    // A collider already overlapped at the start has no real contact to report. It comes back with
    // distance 0, a zero point and a normal opposite to the cast direction, so callers must not
    // take that point for a place in the world.
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, Vector3::zero());
    EXPECT_EQ(hits[0].normal, Vector3(-1, 0, 0));
    // The sphere's bottom grazes the low wall's top edge region: it touches the face first.
    EXPECT_EQ(hits[1].handle, Block(blocks, LowWall));
    // The distance is how far the sphere's centre travels: 1.5 to the face less the radius 0.5.
    // The east wall below follows the same way, 17 - 0.5 = 16.5.
    EXPECT_NEAR(hits[1].distance, 1, 1e-4f);
    EXPECT_EQ(hits[1].point, Vector3(-5.5f, 1, 0));
    EXPECT_EQ(hits[2].handle, Block(blocks, EastWall));
    EXPECT_NEAR(hits[2].distance, 16.5f, 1e-4f);
}

TEST_F(ArenaWorld, SphereCastRoundsBoxEdges)
{
    // Passing 0.3 above the low wall's top, a 0.5 sphere meets its near top edge, not its face.
    auto hits = world.SphereCastAll({-7, 1.3f, 0}, 0.5f, {1, 0, 0}, PhysicsInfinity, Bit(LowWallLayer));
    ASSERT_EQ(hits.size(), 1u);
    // At contact the centre is 0.3 above the edge and 0.5 from it, so it is 0.4 short of it along
    // x. The centre thus travels 1.5 - 0.4 = 1.1, and the normal from edge to centre is (-0.8,
    // 0.6, 0). A cast that treated the sphere as a box would stop at 1.0.
    const float dx = std::sqrt(0.25f - 0.09f);  // 0.4
    EXPECT_NEAR(hits[0].distance, 1.5f - dx, 1e-4f);
    EXPECT_EQ(hits[0].point, Vector3(-5.5f, 1, 0));
    EXPECT_EQ(hits[0].normal, Vector3(-dx / 0.5f, 0.3f / 0.5f, 0));
}

TEST_F(ArenaWorld, SphereCastStraightUpFromTheFloorFindsWhatStandsAbove)
{
    auto unit = Unit({3, 4, 3});  // floating above the east room
    // The centre starts 0.2 above the floor with radius 1, so the floor is a start overlap
    // although the cast moves away from it.
    auto hits = world.SphereCastAll({3, 0.2f, 3}, 1, {0, 1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].handle, Block(blocks, Floor));
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[1].handle, unit);
    EXPECT_NEAR(hits[1].distance, 4 - 1.2f, 1e-4f);  // the capsule's foot at 4, the sphere's top at 1.2
}

TEST_F(ArenaWorld, ExplosionPushesDynamicBodiesAwayWithinItsRadiusOnly)
{
    auto near = Crate({5, 0.5f, 0});
    auto far = Crate({5, 0.5f, 4});
    // Lets the crates come to rest before their start poses are read, so that later movement can
    // be put down to the explosion.
    Steps(5);
    const Vector3 nearStart = world.GetPose(near).position;
    const Vector3 farStart = world.GetPose(far).position;
    // The near crate's centre is 2 from the explosion, inside the radius of 3. The far crate's
    // nearest point is about 3.8 away, so the same call must leave it where it is.
    world.AddExplosionForce(near, 500, {3, 0.5f, 0}, 3, 0.5f);
    world.AddExplosionForce(far, 500, {3, 0.5f, 0}, 3, 0.5f);
    Steps(10);
    EXPECT_GT(world.GetPose(near).position.x, nearStart.x + 0.5f);
    EXPECT_GT(world.GetVelocity(near).x, 0);
    EXPECT_EQ(world.GetPose(far).position, farStart);
}

TEST_F(ArenaWorld, FrozenBodyStandsStillUntilFreed)
{
    auto crate = Crate({5, 0.5f, 0});
    Steps(5);
    world.SetConstraints(crate, RigidbodyConstraints::FreezeAll);
    const Vector3 start = world.GetPose(crate).position;
    // The push is given while the crate is frozen and must not shift it. The same push is repeated
    // after the constraints are lifted, to show that they alone held it back.
    world.AddExplosionForce(crate, 500, {3, 0.5f, 0}, 3);
    Steps(10);
    EXPECT_EQ(world.GetPose(crate).position, start);
    world.SetConstraints(crate, RigidbodyConstraints::None);
    world.AddExplosionForce(crate, 500, {3, 0.5f, 0}, 3);
    Steps(10);
    EXPECT_GT(world.GetPose(crate).position.x, start.x + 0.5f);
}

TEST_F(ArenaWorld, KinematicMovePositionArrivesInTheNextStep)
{
    auto bullet = world.CreateCollider(ColliderShape::Sphere({}, 0.1f), At({2, 1, 0}), 0);
    world.SetBodyType(bullet, BodyType::Kinematic);
    world.MovePosition(bullet, {3, 1, 0});
    // The call only records a target. The pose changes in the next step, and the overlap query
    // then finds the collider at its new place.
    EXPECT_EQ(world.GetPose(bullet).position, Vector3(2, 1, 0));
    world.Step(0.02f);
    EXPECT_EQ(world.GetPose(bullet).position, Vector3(3, 1, 0));
    EXPECT_THAT(world.OverlapSphere({3, 1, 0}, 0), ::testing::ElementsAre(bullet));
}

TEST(KinematicBodies, VelocityIsTheLastStepsMoveWithOrWithoutDynamicBodies)
{
    // Worlds of kinematic bodies only take a shorter step; the answers must not depend on it.
    for (const bool withCrate : {false, true})
    {
        PhysicsWorld w;
        auto pusher = w.CreateCollider(ColliderShape::Box({}, {1, 2, 1}), At({2, 1, 2}), 0);
        w.SetBodyType(pusher, BodyType::Kinematic);
        auto placed = w.CreateCollider(ColliderShape::Sphere({}, 0.5f), At({-2, 1, 2}), 0);
        w.SetBodyType(placed, BodyType::Kinematic);
        if (withCrate)
        {
            auto crate = w.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At({-8, 3, -3}), 0);
            w.SetBodyType(crate, BodyType::Dynamic);
        }
        // The pusher is to be moved 0.1 in a step of 0.02 seconds, which gives a velocity of 5.
        // SetPose puts the other body down directly, and such a jump must not count as velocity.
        w.MovePosition(pusher, {2.1f, 1, 2});
        w.SetPose(placed, At({-3, 1, 2}));
        w.Step(0.02f);
        EXPECT_NEAR(w.GetVelocity(pusher).x, 5.0f, 1e-3f) << withCrate;
        EXPECT_EQ(w.GetVelocity(placed), Vector3::zero()) << withCrate;
        w.Step(0.02f);  // no move this time: it stands
        EXPECT_NEAR(w.GetVelocity(pusher).magnitude(), 0.0f, 1e-4f) << withCrate;
    }
}

TEST_F(ArenaWorld, MovedByLastStepTellsOnlyBodiesTakenToAMoveTarget)
{
    auto moved = Walker({5, 0, 3});
    auto turned = Walker({6, 0, 3});
    auto placed = Walker({7, 0, 3});
    auto crate = Crate({8, 3, 3});
    // Four ways to change a pose: a move target, a rotation target, a direct placement and a move
    // target on a dynamic body. All but the direct placement count as moved.
    world.MovePosition(moved, {5, 0, 3.1f});
    world.MoveRotation(turned, Quaternion::Euler({0, 30, 0}));
    world.SetPose(placed, At({7, 0, 4}));
    world.MovePosition(crate, {8, 3, 2});
    EXPECT_FALSE(world.MovedByLastStep(moved));  // nothing stepped yet
    world.Step(0.02f);
    EXPECT_TRUE(world.MovedByLastStep(moved));
    EXPECT_TRUE(world.MovedByLastStep(turned));
    EXPECT_FALSE(world.MovedByLastStep(placed));
    EXPECT_TRUE(world.MovedByLastStep(crate));
    EXPECT_FALSE(world.MovedByLastStep(Block(blocks, Floor)));
    // No new targets were set, so the answer falls back to false. It tells about the latest step
    // only and has to be read before the next one.
    world.Step(0.02f);
    EXPECT_FALSE(world.MovedByLastStep(moved));
    EXPECT_FALSE(world.MovedByLastStep(crate));
    world.DestroyCollider(moved);
    EXPECT_THROW(world.MovedByLastStep(moved), InvalidOperationException);
}

TEST_F(ArenaWorld, BodyTurnedStaticDropsItsPendingMove)
{
    auto unit = Walker({5, 0, 3});
    world.MovePosition(unit, {6, 0, 3});
    // The switch to static discards the target recorded just before, and switching back to
    // kinematic does not revive it. Otherwise the step would carry the unit to x = 6.
    world.SetBodyType(unit, BodyType::Static);
    world.SetBodyType(unit, BodyType::Kinematic);
    world.Step(0.02f);
    EXPECT_EQ(world.GetPose(unit).position, Vector3(5, 0, 3));
    EXPECT_FALSE(world.MovedByLastStep(unit));
    // A body destroyed and its slot taken by a static collider: nothing of the old body steps.
    auto crate = Crate({8, 3, 3});
    world.DestroyCollider(crate);
    auto post = world.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At({8, 3, 3}), 0);
    // If anything of the crate's dynamic body were still tied to the slot, the post would have
    // left its place within these steps.
    Steps(5);
    EXPECT_EQ(world.GetPose(post).position, Vector3(8, 3, 3));
}

TEST(KinematicBodies, WalkedByMovePositionEntersAndLeavesATrigger)
{
    for (const bool withCrate : {false, true})
    {
        PhysicsWorld w;
        auto pickup =
            w.CreateCollider(ColliderShape::Sphere({}, 1), At({5, 1.2f, 3}), CollectableLayer, true);
        auto unit = w.CreateCollider(ColliderShape::Capsule({0, 1, 0}, 0.5f, 2), At({9, 0, 3}), UnitLayer);
        w.SetBodyType(unit, BodyType::Kinematic);
        if (withCrate)
        {
            auto crate = w.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At({-8, 3, -3}), 0);
            w.SetBodyType(crate, BodyType::Dynamic);
        }
        std::vector<TriggerEvent::Kind> seen;
        // The pickup's radius 1 and the unit's 0.5 make them overlap while x is within 1.5 of 5.
        // Going from 9 down to 1.25 in quarter steps crosses that range once, hence one Enter and
        // one Exit.
        for (float x = 9; x > 1; x -= 0.25f)
        {
            w.MovePosition(unit, {x, 0, 3});
            w.Step(0.02f);
            for (const auto& e : w.TriggerEvents())
            {
                EXPECT_EQ(e.trigger, pickup);
                EXPECT_EQ(e.other, unit);
                seen.push_back(e.kind);
            }
        }
        EXPECT_THAT(seen, ::testing::ElementsAre(TriggerEvent::Kind::Enter, TriggerEvent::Kind::Exit))
            << withCrate;
    }
}

TEST_F(ArenaWorld, TriggerReportsEnterOnceWhileInsideThenExit)
{
    auto pickup =
        world.CreateCollider(ColliderShape::Sphere({}, 1), At({5, 1.2f, 3}), CollectableLayer, true);
    auto unit = Walker({9, 0, 3});
    using K = TriggerEvent::Kind;
    std::vector<std::pair<K, ColliderHandle>> seen;
    // Moves the unit with SetPose rather than MovePosition, so the test also shows that a directly
    // placed body is noticed by triggers. Events are gathered over all steps, which makes a
    // repeated Enter visible.
    auto stepAt = [&](float x)
    {
        world.SetPose(unit, At({x, 0, 3}));
        world.Step(0.02f);
        for (const auto& e : world.TriggerEvents())
        {
            EXPECT_EQ(e.trigger, pickup);
            seen.emplace_back(e.kind, e.other);
        }
    };
    stepAt(8);
    EXPECT_TRUE(seen.empty());
    // At x = 6 the unit is 1 from the pickup's centre line, inside the reach of 1.5, so Enter
    // comes here. The next two positions stay inside and must add nothing.
    stepAt(6);
    stepAt(5.5f);
    stepAt(5);
    EXPECT_THAT(seen, ::testing::ElementsAre(std::pair{K::Enter, unit}));
    stepAt(8);
    stepAt(9);
    EXPECT_THAT(seen, ::testing::ElementsAre(std::pair{K::Enter, unit}, std::pair{K::Exit, unit}));
}

TEST_F(ArenaWorld, SwitchedOffColliderLeavesATriggerSilentlyAndEntersAgainWhenBack)
{
    auto pickup =
        world.CreateCollider(ColliderShape::Sphere({}, 1), At({5, 1.2f, 3}), CollectableLayer, true);
    auto unit = Walker({5, 0, 3});
    world.Step(0.02f);
    ASSERT_EQ(world.TriggerEvents().size(), 1u);
    // Disabling ends the contact without an Exit event, so code that counts units inside a trigger
    // has to handle a disabled unit itself. The pair is forgotten too, which is why enabling
    // brings a fresh Enter.
    world.SetEnabled(unit, false);
    world.Step(0.02f);
    EXPECT_TRUE(world.TriggerEvents().empty());
    world.SetEnabled(unit, true);
    world.Step(0.02f);
    ASSERT_EQ(world.TriggerEvents().size(), 1u);
    EXPECT_EQ(world.TriggerEvents()[0].kind, TriggerEvent::Kind::Enter);
    EXPECT_EQ(world.TriggerEvents()[0].trigger, pickup);
}

TEST_F(ArenaWorld, TwoTriggersTouchingMakeOnePair)
{
    auto a = world.CreateCollider(ColliderShape::Sphere({}, 1), At({5, 1.2f, 3}), CollectableLayer, true);
    auto b = world.CreateCollider(ColliderShape::Sphere({}, 1), At({6, 1.2f, 3}), CollectableLayer, true);
    // One of the two needs a body, or the pair would report nothing. The pair is reported once,
    // not once from each side.
    world.SetBodyType(b, BodyType::Kinematic);
    world.Step(0.02f);
    ASSERT_EQ(world.TriggerEvents().size(), 1u);
    EXPECT_EQ(world.TriggerEvents()[0].trigger, a);
    EXPECT_EQ(world.TriggerEvents()[0].other, b);
}

// A trigger event needs a body on one side: resting static things (a pickup on the floor, two
// pickups side by side, a pickup touching a static unit) report nothing.
TEST_F(ArenaWorld, StaticTriggersWithoutABodyOnEitherSideReportNothing)
{
    world.CreateCollider(ColliderShape::Box({}, {1, 1, 1}), At({5, 0.4f, 3}), CollectableLayer, true);
    world.CreateCollider(ColliderShape::Sphere({}, 1), At({5.5f, 1, 3}), CollectableLayer, true);
    Unit({5, 0, 3});
    for (int i = 0; i < 3; ++i)
    {
        world.Step(0.02f);
        EXPECT_TRUE(world.TriggerEvents().empty());
    }
    // The walker stands where the static unit stands and touches both pickups, which gives two
    // events. The static unit must not show up as the other side in either.
    auto walker = Walker({5, 0, 3});
    world.Step(0.02f);
    EXPECT_EQ(world.TriggerEvents().size(), 2u);
    for (const auto& e : world.TriggerEvents())
        EXPECT_EQ(e.other, walker);
}

// Kept answers of resting pairs must give the very events a full test of every pair gives: the same
// seeded edits on two worlds, one keeping answers and one testing each pair every step. The edits
// that change a pair without moving it (a new shape, a part added to a body, a flag) are among them.
TEST(TriggerAnswers, KeptAnswersGiveTheEventsOfAFullTestEveryStep)
{
    // One world with its handles and a log of its events. Entries hold the step number, so an
    // event that comes a step late counts as a difference. They hold slot indices, which match
    // between the worlds because both create their colliders in the same order.
    struct Scene
    {
        PhysicsWorld world;
        std::vector<ColliderHandle> pickups;
        std::vector<ColliderHandle> walkers;
        std::vector<std::tuple<int, TriggerEvent::Kind, std::uint32_t, std::uint32_t>> events;
    };
    Scene kept;
    Scene full;
    full.world.SetKeepRestingAnswers(false);
    std::uint32_t seed = 12345;
    // A small generator with a fixed start, so every run makes the same edits. Unsigned arithmetic
    // wraps on overflow by definition, and the shift drops the low bits, which vary least in a
    // generator of this kind. Results run from 0 to below - 1.
    const auto next = [&seed](int below)
    {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    // Gives x from 0 to 9.75 in quarter steps, along the row of pickups at 0, 2, up to 10, so that
    // walkers often land on one.
    const auto place = [&next] { return Vector3(static_cast<float>(next(40)) * 0.25f, 0.0f, 0.0f); };
    std::vector<Vector3> walkerAt;
    for (Scene* scene : {&kept, &full})
    {
        scene->world.CreateCollider(ColliderShape::Box({}, {40, 1, 40}), At({0, -0.5f, 0}), WallLayer);
        for (int i = 0; i < 6; ++i)
            scene->pickups.push_back(scene->world.CreateCollider(ColliderShape::Sphere({}, 1),
                                                                 At({2.0f * static_cast<float>(i), 1.2f, 0}),
                                                                 CollectableLayer, true));
    }
    // Drawn once, ahead of the loop over the worlds. Drawing inside that loop would give each
    // world different places.
    for (int i = 0; i < 3; ++i)
        walkerAt.push_back(place());
    for (Scene* scene : {&kept, &full})
        for (const Vector3 at : walkerAt)
        {
            auto h =
                scene->world.CreateCollider(ColliderShape::Capsule({0, 1, 0}, 0.5f, 2), At(at), UnitLayer);
            scene->world.SetBodyType(h, BodyType::Kinematic);
            scene->walkers.push_back(h);
        }
    for (int step = 0; step < 600; ++step)
    {
        // Each step one edit at most, the same on both worlds; most steps leave everything resting.
        const int what = next(10);
        // All values are drawn before the worlds are visited, whether or not this step's edit uses
        // them, so both worlds get the same edit. Values of 6 to 9 for the edit change nothing and
        // let pairs rest.
        const int which = next(6);
        const Vector3 to = place();
        const float radius = 0.5f + static_cast<float>(next(4)) * 0.5f;
        const bool flag = next(2) == 0;
        for (Scene* scene : {&kept, &full})
        {
            PhysicsWorld& w = scene->world;
            const ColliderHandle walker = scene->walkers[static_cast<std::size_t>(which % 3)];
            const ColliderHandle pickup = scene->pickups[static_cast<std::size_t>(which)];
            switch (what)
            {
                case 0:
                    w.MovePosition(walker, to);
                    break;
                case 1:
                    w.SetShape(pickup, ColliderShape::Sphere({}, radius));
                    break;
                case 2:
                    w.SetEnabled(walker, flag);
                    break;
                case 3:
                    // Makes the pickup a part of the walker's body, or empties the list again. The
                    // pickup's own pose is untouched, so an answer kept on the strength of poses
                    // alone would be out of date.
                    w.SetBodyMembers(
                        walker, flag ? std::vector<ColliderHandle>{pickup} : std::vector<ColliderHandle>{});
                    break;
                case 4:
                    w.SetPose(pickup, At(to + Vector3(0, 1.2f, 0)));
                    break;
                case 5:
                    w.SetTrigger(pickup, flag);
                    break;
                default:
                    break;
            }
            w.Step(0.02f);
            for (const TriggerEvent& e : w.TriggerEvents())
                scene->events.emplace_back(step, e.kind, e.trigger.index, e.other.index);
        }
    }
    // Two empty logs would also be equal, so this makes sure the script really produced events.
    EXPECT_GT(kept.events.size(), 20u);
    EXPECT_EQ(kept.events, full.events);
}

TEST_F(ArenaWorld, StaleHandlesAreRefused)
{
    auto unit = Unit({5, 0, 3});
    world.DestroyCollider(unit);
    EXPECT_FALSE(world.IsValid(unit));
    EXPECT_THROW(world.GetPose(unit), InvalidOperationException);
    auto reuse = Unit({5, 0, 3});
    // The slot is used again, but the new handle differs from the old one. Comparing indices alone
    // would take the new unit for the destroyed one.
    EXPECT_EQ(reuse.index, unit.index);
    EXPECT_NE(reuse, unit);
    // Layers must fit the 32 bits of a mask, so 31 is the highest.
    EXPECT_THROW(world.SetLayer(reuse, 32), ArgumentOutOfRangeException);
    EXPECT_THROW(world.MovePosition(reuse, {}), InvalidOperationException);  // no body
}

// Plays a fixed script in a world of its own and returns the crates' final positions. It takes no
// input and keeps nothing between calls, so two calls differ only if the simulation itself does.
std::vector<Vector3> ScriptedScene()
{
    PhysicsWorld world;
    for (const auto& b : TwoRooms())
        world.CreateCollider(ColliderShape::Box({}, b.size), At(b.center), LayerOf(b.kind));
    std::vector<ColliderHandle> crates;
    // A leaning stack: each crate is 0.3 further along x, 0.01 clear of the one below and heavier
    // by 1. The many contacts that follow would magnify a small difference in solving order.
    for (int i = 0; i < 6; ++i)
    {
        auto h = world.CreateCollider(ColliderShape::Box({}, {1, 1, 1}),
                                      At({4.0f + 0.3f * i, 0.5f + 1.01f * i, 2}), 0);
        world.SetBodyType(h, BodyType::Dynamic, 1 + i);
        crates.push_back(h);
    }
    auto pusher = world.CreateCollider(ColliderShape::Box({}, {1, 2, 1}), At({2, 1, 2}), 0);
    world.SetBodyType(pusher, BodyType::Kinematic);
    for (int step = 0; step < 150; ++step)
    {
        // The pusher advances 0.05 a step, which is 2.5 units a second. Its front starts at x =
        // 2.5 and gets to the lowest crate's starting face at 3.5 around step 20, well before the
        // explosion at step 60.
        world.MovePosition(pusher, {2 + 0.05f * step, 1, 2});
        if (step == 60)
        {
            for (auto c : crates)
                world.AddExplosionForce(c, 800, {5, 0, 0}, 6, 1);
        }
        world.Step(0.02f);
    }
    std::vector<Vector3> poses;
    for (auto c : crates)
        poses.push_back(world.GetPose(c).position);
    return poses;
}

TEST(PhysicsDeterminism, SameScriptGivesTheSamePoses)
{
    auto first = ScriptedScene();
    auto second = ScriptedScene();
    ASSERT_EQ(first.size(), second.size());
    // Compares exactly, with no tolerance, since the same script has to give the very same
    // numbers.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(ExactlyEqual(first[i], second[i])) << i;
}

TEST(LayerMaskNames, LookUpByNameAndBuildMasks)
{
    NameLayers();
    EXPECT_EQ(LayerMask::NameToLayer("Unit"), UnitLayer);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(WallLayer), "Wall");
    // An unknown name adds no bit and raises no error, so a misspelt layer silently narrows the
    // mask. NameToLayer tells of it with -1.
    EXPECT_EQ(LayerMask::GetMask({"Wall", "LowWall", "Nope"}), Walls);
    // Layer 0 answers to this name although NameLayers does not set it.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_THROW(LayerMask::SetLayerName(-1, "x"), ArgumentOutOfRangeException);
}

}  // namespace
