/*
 * Checks the physics components through a world stepped without a display: scene queries, trigger
 * calls, dynamic and kinematic bodies, and bodies with colliders on child objects. The fixture
 * fills a scene with the two-room arena, and helpers add units, which are kinematic capsules, and
 * crates, which are dynamic boxes. Tests move objects through transforms or forces, run frames of
 * 0.02 seconds, then look at transforms, queries or a shared log of trigger calls. Small
 * components defined here write that log or act from inside the physics step. A final kind of
 * check plays one scripted scene twice and compares the results.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/two_room_arena.h"

namespace
{

using namespace Engine;
using namespace ArenaFixture;

// Writes down the trigger calls its object receives.
class TriggerLog : public Component
{
public:
    // The log is borrowed, not owned. Several objects write to the same one, so a test sees the
    // order of calls across objects and not just their number.
    explicit TriggerLog(std::vector<std::string>* log) : _log(log) {}
    void OnTriggerEnter(Collider& other) override { _log->push_back(name() + " enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { _log->push_back(name() + " exit " + other.name()); }

private:
    std::vector<std::string>* _log;
};

// A mine: switches off whatever walks in, and steps the world again from inside the handler once.
class Mine : public Component
{
public:
    explicit Mine(std::vector<std::string>* log) : _log(log) {}
    void OnTriggerEnter(Collider& other) override
    {
        _log->push_back("Mine takes " + other.name());
        other.gameObject().SetActive(false);
        if (!_stepped)
        {
            // Set before the nested step, because that step may call this handler again. Setting
            // it afterwards would let the handler nest without end.
            _stepped = true;
            Physics::Of(world()).Simulate(0.02f);
        }
    }

private:
    std::vector<std::string>* _log;
    bool _stepped = false;
};

// Flies a kinematic body along +x in the physics step, as a bullet does.
class Mover : public Component
{
public:
    // At 5 units a second and 0.02 seconds a step this asks for 0.1 per step. It needs a Rigidbody
    // on the same object, since the result of GetComponent is used unchecked.
    void FixedUpdate() override
    {
        GetComponent<Rigidbody>()->MovePosition(transform().position() +
                                                Vector3(5, 0, 0) * time().fixedDeltaTime());
    }
};

class ArenaScene : public ::testing::Test
{
protected:
    // The scene and runner depend on the world, which is declared first and so is initialised
    // first. Low walls are also named "Wall"; they differ from the others by the layer derived
    // from their kind.
    ArenaScene() : scene(world.sceneManager().CreateScene("Arena")), runner(world, 0.02)
    {
        for (const auto& b : TwoRooms())
        {
            auto* go = scene.CreateGameObject(b.kind == Kind::Floor ? "Floor" : "Wall");
            go->SetLayer(LayerOf(b.kind));
            go->transform().SetPosition(b.center);
            go->AddComponent<BoxCollider>()->SetSize(b.size);
        }
    }

    // Places a kinematic capsule with its feet at the given point. The capsule is 2 tall, so a
    // centre 1 above the origin puts its lower end at the feet. Being kinematic, it goes where the
    // transform or a test puts it and does not fall.
    GameObject* Unit(const std::string& name, Vector3 feet)
    {
        auto* go = scene.CreateGameObject(name);
        go->SetLayer(UnitLayer);
        go->transform().SetPosition(feet);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetCenter({0, 1, 0});
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return go;
    }

    // Makes a dynamic box with default settings. Its edge is 1, so a crate at rest on the floor
    // has its centre at y = 0.5.
    GameObject* Crate(Vector3 center)
    {
        auto* go = scene.CreateGameObject("Crate");
        go->transform().SetPosition(center);
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
        return go;
    }

    Physics& physics() { return Physics::Of(world); }

    World world;
    Scene& scene;
    HeadlessRunner runner;
};

TEST_F(ArenaScene, QueriesReportTheCollidersOfSceneObjects)
{
    auto* shooter = Unit("Shooter", {-7, 0, 3});
    auto* target = Unit("Target", {-3, 0, 3});
    RaycastHit hit;
    // The ray starts in the middle of the shooter's own capsule, which must not be reported. The
    // target's axis is 4 away and its radius is 0.5, so the hit is at 3.5. The mask limits the
    // search to units and walls.
    ASSERT_TRUE(
        physics().Raycast({-7, 1, 3}, {1, 0, 0}, hit, PhysicsInfinity, (1 << UnitLayer) | (1 << WallLayer)));
    EXPECT_EQ(&hit.collider->gameObject(), target);
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
    // A sphere of radius 0 asks which colliders contain the point.
    EXPECT_THAT(physics().OverlapSphere({-7, 1, 3}, 0),
                ::testing::ElementsAre(shooter->GetComponent<Collider>()));
}

TEST_F(ArenaScene, CollidersFollowTheirObjectsAndLeaveWithThem)
{
    auto* unit = Unit("Unit", {5, 0, 3});
    unit->transform().SetPosition({5, 0, -3});
    // Brings the colliders to their transforms without running a step, so the queries below
    // already see the move.
    physics().SyncTransforms();
    EXPECT_FALSE(physics().CheckSphere({5, 1, 3}, 0, 1 << UnitLayer));
    EXPECT_TRUE(physics().CheckSphere({5, 1, -3}, 0, 1 << UnitLayer));

    unit->transform().SetLocalScale({2, 2, 2});  // scale reaches the shape: the capsule is now 4 tall
    runner.RunFrames(1);
    // At scale 2 the capsule reaches from y = 0 to 4, so the point at 3.9 is inside. Unscaled it
    // would end at 2.
    EXPECT_TRUE(physics().CheckSphere({5, 3.9f, -3}, 0, 1 << UnitLayer));

    // Switching the object off or on shows up in queries at once, with no frame in between.
    unit->SetActive(false);
    EXPECT_FALSE(physics().CheckSphere({5, 1, -3}, 0, 1 << UnitLayer));
    unit->SetActive(true);
    EXPECT_TRUE(physics().CheckSphere({5, 1, -3}, 0, 1 << UnitLayer));

    Destroy(unit);
    runner.RunFrames(1);
    EXPECT_FALSE(physics().CheckSphere({5, 1, -3}, 0, 1 << UnitLayer));
}

TEST_F(ArenaScene, TriggerEnterAndExitReachBothObjectsOncePerPair)
{
    std::vector<std::string> log;
    auto* pickup = scene.CreateGameObject("Pickup");
    pickup->transform().SetPosition({5, 1, 3});
    pickup->AddComponent<SphereCollider>()->SetIsTrigger(true);
    pickup->AddComponent<TriggerLog>(&log);
    auto* unit = Unit("Unit", {8, 0, 3});
    unit->AddComponent<TriggerLog>(&log);

    // Ball and capsule both have radius 0.5, so they overlap while x is within 1 of the pickup's
    // 5. The walk starts clear at 7, spends several frames inside and leaves by 3; the frames
    // inside must not repeat the enter call.
    for (float x : {7.0f, 6.0f, 5.5f, 5.0f, 4.5f, 3.0f, 2.0f})
    {
        unit->transform().SetPosition({x, 0, 3});
        runner.RunFrames(1);
    }
    EXPECT_THAT(log, ::testing::ElementsAre("Pickup enter Unit", "Unit enter Pickup", "Pickup exit Unit",
                                            "Unit exit Pickup"));
}

TEST_F(ArenaScene, TriggerHandlersMaySwitchOffCollidersAndStepTheWorldAgain)
{
    std::vector<std::string> log;
    auto* mine = scene.CreateGameObject("Mine");
    mine->transform().SetPosition({5, 1, 3});
    mine->AddComponent<SphereCollider>()->SetIsTrigger(true);
    mine->AddComponent<Mine>(&log);
    // Both units start 3 away from the mine, out of contact, and share one spot so that later they
    // enter together.
    std::vector<GameObject*> units{Unit("A", {8, 0, 3}), Unit("B", {8, 0, 3})};
    // The units log too, yet the expected list has no line from them: the mine switches each one
    // off before its own enter call would come.
    for (auto* unit : units)
        unit->AddComponent<TriggerLog>(&log);
    // One step out of contact first, so the overlap after the move counts as a new entry.
    runner.RunFrames(1);

    for (auto* unit : units)
        unit->transform().SetPosition({5, 0, 3});
    runner.RunFrames(2);
    // Both entered in one step; the first handler's nested step must not lose the second.
    EXPECT_THAT(log, ::testing::ElementsAre("Mine takes A", "Mine takes B"));
}

TEST_F(ArenaScene, DynamicBodyFallsToTheFloorAndItsTransformFollows)
{
    auto* crate = Crate({5, 3, 0});
    // 100 frames make 2 seconds, enough for the drop of 2.5 and for the crate to settle at half
    // its edge above the floor.
    runner.RunFrames(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate->transform().position().x, 5, 0.01f);
}

TEST_F(ArenaScene, ExplosionPushesAwayAndFrozenBodiesStay)
{
    auto* pushed = Crate({5, 0.5f, -3});
    auto* frozen = Crate({5, 0.5f, 3});
    // Lets both crates settle, so that the start positions are free of movement from landing.
    runner.RunFrames(10);
    frozen->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    const Vector3 pushedStart = pushed->transform().position();
    const Vector3 frozenStart = frozen->transform().position();
    // The sphere also finds arena colliders, which have no body; the null check skips them.
    for (auto* c : physics().OverlapSphere({3, 0.5f, 0}, 5))
    {
        if (auto* body = c->attachedRigidbody())
            body->AddExplosionForce(7000, {3, 0.5f, 0}, 5, 5);
    }
    runner.RunFrames(5);
    // The pushed crate is offset by (2, 0, -3) from the blast, about 3.6 away and within the
    // radius of 5. It must therefore move towards +x and -z. The frozen crate is just as far away
    // and gets the same call.
    const Vector3 moved = pushed->transform().position() - pushedStart;
    EXPECT_GT(moved.x, 0.1f);
    EXPECT_LT(moved.z, -0.1f);
    EXPECT_GT(moved.y, 0.1f);  // the upwards modifier lifts it
    EXPECT_TRUE(ExactlyEqual(frozen->transform().position(), frozenStart));
}

TEST_F(ArenaScene, KinematicBodyMovedInTheFixedStepCarriesItsTransform)
{
    auto* bullet = scene.CreateGameObject("Bullet");
    bullet->transform().SetPosition({-3, 1, 3});
    bullet->AddComponent<SphereCollider>()->SetRadius(0.1f);
    bullet->AddComponent<Rigidbody>()->SetIsKinematic(true);
    bullet->AddComponent<Mover>();
    runner.RunFrames(10);
    // Ten steps of 0.1 move the bullet by 1, from x = -3 to -2. The query that follows shows that
    // the collider moved along with the transform.
    EXPECT_NEAR(bullet->transform().position().x, -3 + 10 * 5 * 0.02f, 1e-3f);
    EXPECT_TRUE(physics().CheckSphere({-2, 1, 3}, 0.05f));
}

TEST_F(ArenaScene, KinematicBodyWalkedByItsTransformIsNotWrittenBackByTheStep)
{
    auto* unit = Unit("Unit", {-3, 0, 3});
    runner.RunFrames(2);
    unit->transform().SetPositionAndRotation({-4, 0, 3}, Quaternion::Euler({0, 40, 0}));
    const Vector3 position = unit->transform().position();
    const Quaternion rotation = unit->transform().rotation();
    // One frame lets physics take up the new pose. The change counter is read after it, so a later
    // difference can only come from the five steps that follow.
    runner.RunFrames(1);
    const std::uint64_t synced = unit->transform().lastChange();
    runner.RunFrames(5);
    // The body went where the transform put it, and the steps left the transform alone.
    EXPECT_EQ(unit->transform().lastChange(), synced);
    EXPECT_TRUE(ExactlyEqual(unit->transform().position(), position));
    const Quaternion after = unit->transform().rotation();
    // Comparing bytes catches even a rounding difference in the last bit, which a rotation passed
    // through the physics and written back could pick up.
    EXPECT_EQ(std::memcmp(&after, &rotation, sizeof(after)), 0);
    EXPECT_THAT(physics().OverlapSphere({-4, 1, 3}, 0),
                ::testing::Contains(unit->GetComponent<CapsuleCollider>()));
}

// Builds a stack of crates in a world of its own, lets it settle, blasts it and returns the end
// positions in creation order. No state passes from one call to the next, so two calls must agree.
std::vector<Vector3> ScriptedCrates()
{
    World world;
    Scene& scene = world.sceneManager().CreateScene("Crates");
    HeadlessRunner runner(world, 0.02);
    auto* floor = scene.CreateGameObject("Floor");
    // The floor is 1 thick, so a centre at -0.5 puts its top at y = 0.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 10});
    std::vector<GameObject*> crates;
    for (int i = 0; i < 5; ++i)
    {
        auto* go = scene.CreateGameObject("Crate");
        // Each crate is 1.05 above the last, which leaves a gap of 0.05 between boxes, and shifted
        // by 0.2. The fifth starts at (0.8, 4.7). The masses run from 1 to 5, heaviest on top, so
        // the contacts matter to the outcome.
        go->transform().SetPosition({0.2f * i, 0.5f + 1.05f * i, 0});
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>()->SetMass(1.0f + i);
        crates.push_back(go);
    }
    runner.RunFrames(30);
    for (auto* go : crates)
        go->GetComponent<Rigidbody>()->AddExplosionForce(10000, {0, 0.5f, -2}, 3, 0.5f);
    runner.RunFrames(60);
    std::vector<Vector3> out;
    for (auto* go : crates)
        out.push_back(go->transform().position());
    return out;
}

TEST(PhysicsScene, SameScriptedSceneGivesTheSamePositionsTwice)
{
    const auto a = ScriptedCrates();
    const auto b = ScriptedCrates();
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(ExactlyEqual(a[i], b[i])) << i;
}

// A grenade as its template has it: the body on the root, its shapes on child objects.
TEST_F(ArenaScene, BodyOnAParentCarriesTheCollidersBelowItAndMovesItsOwnObject)
{
    auto* grenade = scene.CreateGameObject("Grenade");
    grenade->transform().SetPosition({5, 3, 0});
    auto* body = grenade->AddComponent<Rigidbody>();
    auto* model = scene.CreateGameObject("Model", &grenade->transform());
    model->transform().SetLocalPosition({0, 0.5f, 0});
    auto* ball = model->AddComponent<SphereCollider>();
    auto* fuse = scene.CreateGameObject("Fuse", &grenade->transform());
    fuse->transform().SetLocalPosition({0, 1.4f, 0});
    auto* cap = fuse->AddComponent<BoxCollider>();
    cap->SetSize({0.4f, 0.4f, 0.4f});

    // Both colliders must find the body on their parent, as they have none of their own.
    EXPECT_EQ(ball->attachedRigidbody(), body);
    EXPECT_EQ(cap->attachedRigidbody(), body);
    runner.RunFrames(100);
    // The ball (radius 0.5, 0.5 above the root) rests on the floor; the root and the fuse came along.
    EXPECT_NEAR(model->transform().position().y, 0.5f, 0.05f);
    // The ball's centre is 0.5 above the root, the same as its radius, so the root itself comes to
    // rest at floor level.
    EXPECT_NEAR(grenade->transform().position().y, 0.0f, 0.05f);
    EXPECT_NEAR(fuse->transform().position().y, 1.4f, 0.05f);
    // The step moves only the root. The child follows through its parent and must keep its local
    // offset.
    EXPECT_EQ(model->transform().localPosition(), Vector3(0, 0.5f, 0));

    // Queries find each part; a push on the body moves all of it.
    RaycastHit hit;
    // The cap spans about 1.2 to 1.6 above the root and the ball 0 to 1, so a level ray at the
    // height of one part cannot meet the other.
    ASSERT_TRUE(physics().Raycast(fuse->transform().position() + Vector3(-3, 0, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, cap);
    ASSERT_TRUE(physics().Raycast(model->transform().position() + Vector3(-3, 0, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, ball);
    // Sets off at 5 units a second regardless of mass. Ten steps are 0.2 seconds, at most 1 unit
    // of travel, and the bound of 0.5 allows for losses on the floor.
    body->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    runner.RunFrames(10);
    EXPECT_GT(grenade->transform().position().z, 0.5f);
    // The loose tolerance lets the grenade tip while it moves, which shifts the fuse relative to
    // the root.
    EXPECT_NEAR(fuse->transform().position().z, grenade->transform().position().z, 0.2f);
}

TEST_F(ArenaScene, TriggerSeesThePartOfACompoundBodyThatTouchesIt)
{
    std::vector<std::string> log;
    auto* zone = scene.CreateGameObject("Zone");
    // The zone covers y from 2.25 to 3.25. The unit's capsule ends at 2 and passes below it, while
    // the head, from 2.2 to 2.8, reaches in.
    zone->transform().SetPosition({5, 2.75f, 3});
    zone->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<TriggerLog>(&log);
    auto* unit = Unit("Unit", {8, 0, 3});
    auto* head = scene.CreateGameObject("Head", &unit->transform());
    head->transform().SetLocalPosition({0, 2.5f, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // Zone and head touch once x is within 0.5 + 0.3 = 0.8 of 5, so 7 and 6 are clear and only the
    // last position enters.
    for (float x : {7.0f, 6.0f, 5.0f})
    {
        unit->transform().SetPosition({x, 0, 3});
        runner.RunFrames(1);
    }
    EXPECT_THAT(log, ::testing::ElementsAre("Zone enter Head"));

    // A switched-off part leaves without an exit and enters again when back.
    head->SetActive(false);
    runner.RunFrames(1);
    head->SetActive(true);
    runner.RunFrames(1);
    EXPECT_THAT(log, ::testing::ElementsAre("Zone enter Head", "Zone enter Head"));
    Destroy(unit);
    runner.RunFrames(2);
    // Destroying the unit takes its child head along, so nothing but the zone's own trigger
    // collider is left at this point.
    EXPECT_EQ(physics().OverlapSphere({5, 2.5f, 3}, 0.1f).size(), 1u);  // the zone alone
}

}  // namespace
