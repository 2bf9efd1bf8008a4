/*
 * Throws grenades in a stepped physics world and checks the stock, the flight, the blast and the
 * aiming view. A controller needs Construct, Init and AddGrenades in that order, and then frames
 * until its grenade can launch; a throw before that spends a grenade without a flight. Throws go
 * to a position or along a stick direction, whose length scales the range. The flight and the
 * drawn arc both turn back from walls, which the tests check directly through WallWalk as well.
 * The last test covers the curve arithmetic without a scene.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/services/vibration.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_aiming_renderer.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/vfx_helper.h"
#include "tests/game/battle/movement_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// The shipped grenade: 250 damage, 30 range, 25 units a second, a blast of 8.
class GrenadesTest : public MovementFixture
{
protected:
    GrenadesTest() : grenadeFactory(world, Services(), &vibration) {}

    // A participant with a stock of grenades, their template loaded.
    GrenadesController& Thrower(Player& player, int count = 3)
    {
        // The controller already sits on the player; this supplies its factory and owner before
        // any grenade is added.
        GrenadesController& grenades = *player.GetComponent<GrenadesController>();
        grenades.Construct(&grenadeFactory);
        grenades.Init(player);
        grenades.AddGrenades(GrenadeId::GRENADE, count);
        // Loading takes some frames, and a throw made earlier would launch nothing. The wait reads
        // the selected grenade even for a count of 0, so adding none still has to select the type.
        // EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(runner.RunUntil([&] { return grenades.SelectedGrenade()->CanLaunch(); }, 20));
        return grenades;
    }

    // A box of wall at (x, z) on the ground, as the arena builds them.
    void Wall(Engine::Vector3 center, Engine::Vector3 size)
    {
        Engine::GameObject* wall = scene.CreateGameObject("Wall");
        wall->SetLayer(Engine::LayerMask::NameToLayer("Wall"));
        wall->transform().SetPosition(center);
        wall->AddComponent<Engine::BoxCollider>()->SetSize(size);
        // Makes the new box visible to physics queries at once, since some tests walk against it
        // without running a frame.
        Engine::Physics::Of(world).SyncTransforms();
    }

    // Steps until a unit's health changes, or a limit.
    int StepsUntilHurt(const Character& unit, int limit)
    {
        // The starting health is read at the call, so damage dealt by the throw itself, before
        // this runs, is not noticed. Steps count from 1, and -1 means the limit passed without a
        // change.
        const int health = unit.Stats()->Health().Value();
        for (int steps = 1; steps <= limit; ++steps)
        {
            runner.RunFrames(1);
            if (unit.Stats()->Health().Value() != health)
                return steps;
        }
        return -1;
    }

    // Measures from full health, so it adds up all damage the unit has taken so far, not just the
    // last hit.
    int Lost(const Character& unit) const
    {
        return static_cast<int>(unit.Stats()->MaxHealth.Value()) - unit.Stats()->Health().Value();
    }

    // Declared before the factory, which keeps its address: members are built in this order and
    // destroyed in reverse.
    Engine::LocalVibration vibration;
    Grenade::Factory grenadeFactory;
};

TEST_F(GrenadesTest, AddingGrenadesCapsTheStockAtSix)
{
    Player& player = Mover("Thrower", {0, 0, 0});
    GrenadesController& grenades = *player.GetComponent<GrenadesController>();
    grenades.Construct(&grenadeFactory);
    grenades.Init(player);
    int selected = 0;
    grenades.OnGrenadeSelect.Add([&](const std::shared_ptr<Grenade>&) { ++selected; });
    EXPECT_EQ(grenades.SelectedGrenade(), nullptr);

    // Each pair is the amount added and the stock after it, kept within 0 and 6: 0 + 9 stops at 6,
    // 6 - 4 = 2, 2 - 5 stops at 0, 0 + 5 = 5, and 5 + 4 stops at 6.
    const std::vector<std::pair<int, int>> adds{{9, 6}, {-4, 2}, {-5, 0}, {5, 5}, {4, 6}};
    for (const auto& [add, count] : adds)
    {
        grenades.AddGrenades(GrenadeId::GRENADE, add);
        EXPECT_EQ(grenades.Count().Value(), count) << add;
    }
    // The stock ran down to 0 and was refilled on the way, and even that did not raise the event
    // again.
    EXPECT_EQ(selected, 1) << "more of the selected type selects nothing new";
    EXPECT_EQ(grenades.SelectedGrenade()->Id, "GRENADE");
    EXPECT_FLOAT_EQ(grenades.SelectedGrenade()->Range, 30.0f);
}

// The damage is text because it is pasted into the game data as it stands.
struct DamageCase
{
    float multiplier;
    const char* damage;
    int dealt;
};

TEST_F(GrenadesTest, TheDamageIsRoundedUpFromTheMultiplierAtTheThrow)
{
    // The products are 62.5, 250, 0.5 and 4.5. Rounding halves to the even number would give 62, 0
    // and 4 for the uneven ones, so these cases tell it apart from rounding up.
    const std::vector<DamageCase> cases{
        {1.25f, "50", 63}, {1.0f, "250", 250}, {0.5f, "1", 1}, {1.5f, "3", 5}};
    for (const DamageCase& c : cases)
    {
        // The data is replaced before the units are created. The text to replace spans two lines,
        // so its line break and indentation must match the game data exactly.
        gameData = std::make_shared<FixedGameData>(
            GameDataVariant({{"\"Damage\": 250,\n        \"Range\": 30,",
                              std::string("\"Damage\": ") + c.damage + ",\n        \"Range\": 30,"}}));
        const std::string name = std::to_string(c.multiplier) + " x " + c.damage;
        Player& player = Mover("Thrower " + name, {-20, 0, 0});
        Player& victim = Mover("Victim " + name, {-20, 0, 10});
        victim.GetParts();
        GrenadesController& grenades = Thrower(player);
        // The modifier is in percent: 1.25 becomes +25 and 0.5 becomes -50. The returned value is
        // what removes it again.
        const auto boost =
            player.Stats()->CharacterDamageMultuplier.AddPercentMod((c.multiplier - 1.0f) * 100.0f);
        ASSERT_FLOAT_EQ(player.Stats()->DamageMultiplier(), c.multiplier);
        grenades.ThrowPosition(victim.transform().position());
        player.Stats()->CharacterDamageMultuplier.RemovePercentMod(boost);  // too late to count
        // The victim is 10 units away, about 20 steps at 0.5 each, so 60 leaves ample room.
        ASSERT_GT(StepsUntilHurt(victim, 60), 0) << name;
        EXPECT_EQ(Lost(victim), c.dealt) << name;
        // Both units go before the next case puts a new pair on the same spots, where old ones
        // would stand in the blast.
        Engine::Destroy(&player.gameObject());
        Engine::Destroy(&victim.gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(GrenadesTest, AGrenadeFliesItsPathOverTheHeightCurveAndExplodesAtItsEnd)
{
    Player& player = Mover("Thrower", {0, 0, 0});
    Player& victim = Mover("Victim", {0, 0, 10});
    GrenadesController& grenades = Thrower(player);
    int thrown = 0;
    grenades.OnThrow.Add([&] { ++thrown; });
    grenades.ThrowPosition({0, 0, 10});
    EXPECT_EQ(grenades.Count().Value(), 2);
    EXPECT_EQ(thrown, 1);

    const auto flying = scene.FindObjectsOfType<GrenadeObject>();
    ASSERT_EQ(flying.size(), 1u);
    GrenadeObject& grenade = *flying[0];
    EXPECT_EQ(grenade.FlightDamage(), 250);
    float highest = 0.0f;
    // 10 units at 0.5 a physics step: the explosion comes at the twentieth step.
    int steps = 0;
    // Ends at the first step that hurts the victim. The cap of 40 is twice the expected count, so
    // a grenade that never explodes fails the check below instead of hanging the test.
    while (victim.Stats()->Health().Value() == victim.Stats()->MaxHealth.IntValue() && steps < 40)
    {
        runner.RunFrames(1);
        ++steps;
        highest = std::max(highest, grenade.transform().position().y);
        EXPECT_NEAR(grenade.transform().position().x, 0.0f, 1e-4f);
    }
    EXPECT_EQ(steps, 20) << "the first flight step comes with the throw";
    EXPECT_NEAR(grenade.transform().position().z, 10.0f, 1e-3f);
    EXPECT_GT(highest, 1.0f) << "the height curve lifts it on the way";
    EXPECT_EQ(Lost(victim), 250);
    EXPECT_EQ(Lost(player), 0) << "never hurt by its own grenade";
    Seconds(1.1);
    // The grenade is still read after its flight because it returns to the pool and is not
    // destroyed.
    EXPECT_FALSE(grenade.InFlight()) << "back in the pool a second after the explosion";
}

TEST_F(GrenadesTest, AThrowAtTheThrowersFeetExplodesAtOnceAboveIt)
{
    Player& player = Mover("Thrower", {0, 0, 0});
    Player& neighbour = Mover("Neighbour", {1.5f, 0, 0});
    GrenadesController& grenades = Thrower(player);
    // A copy of the world's generator, taken before the throw. If both give the same next number,
    // the throw drew nothing from the simulation's stream, so a purely visual spin cannot change
    // later random results.
    Engine::Random untouched = world.random();
    grenades.ThrowPosition(player.transform().position());
    // No frame has run since the throw, so the blast happened inside ThrowPosition.
    EXPECT_EQ(Lost(neighbour), 250) << "at the throw itself";
    EXPECT_EQ(world.random().NextUInt(), untouched.NextUInt())
        << "the spin draws from the presentation's stream";
    const auto flying = scene.FindObjectsOfType<GrenadeObject>();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_NEAR(flying[0]->transform().position().y, player.transform().position().y + 1.0f, 1e-4f);
}

TEST_F(GrenadesTest, ABlastHitsEveryOtherUnitInItsColumnOnce)
{
    Player& player = Mover("Thrower", {0, 0, 0});
    Player& near = Mover("Near", {10, 0, 3.5f});
    Player& far = Mover("Far", {10, 0, 5.0f});
    // A second collider on the near unit: still one hit.
    Engine::GameObject* extra = scene.CreateGameObject("Extra", &near.transform());
    // The extra collider hangs on the near unit, so the blast finds two colliders with one owner.
    // Damage counted per collider would hit that unit twice.
    extra->transform().SetLocalPosition({0, 1, 0});
    extra->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    GrenadesController& grenades = Thrower(player);
    grenades.ThrowPosition({10, 0, 0});
    // The throw covers 10 units at 25 a second, 0.4 seconds, so a second is enough for the blast.
    Seconds(1.0);
    // The column's radius is half the blast's 8: the unit at 3.5 is reached by its capsule, at 5 not.
    EXPECT_EQ(Lost(near), 250);
    EXPECT_EQ(Lost(far), 0);
}

TEST_F(GrenadesTest, AThrowThatCannotLaunchStillSpendsTheGrenade)
{
    Player& player = Mover("Thrower", {0, 0, 0});
    GrenadesController& grenades = *player.GetComponent<GrenadesController>();
    // Set up by hand because Thrower would wait for the template, and the first throw here must
    // come before it has loaded.
    grenades.Construct(&grenadeFactory);
    grenades.Init(player);
    grenades.AddGrenades(GrenadeId::GRENADE, 3);
    int thrown = 0;
    grenades.OnThrow.Add([&] { ++thrown; });
    // Searches the scene anew at each call, so it reports the grenades present at that moment.
    const auto flying = [&] { return scene.FindObjectsOfType<GrenadeObject>().size(); };
    grenades.ThrowPosition({0, 0, 10});
    EXPECT_EQ(grenades.Count().Value(), 2) << "its template has not loaded yet, the throw spends it";
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(flying(), 0u);
    ASSERT_TRUE(runner.RunUntil([&] { return grenades.SelectedGrenade()->CanLaunch(); }, 20));
    debug.IsNsfcDisabled = true;
    grenades.ThrowPosition({0, 0, 10});
    EXPECT_EQ(grenades.Count().Value(), 1) << "the debug switch launches nothing, the throw spends it";
    EXPECT_EQ(thrown, 2);
    EXPECT_EQ(flying(), 0u);
    // The switch has to be off again for the last grenade to launch, which shows that the earlier
    // throws failed for their own reasons.
    debug.IsNsfcDisabled = false;
    grenades.ThrowPosition({0, 0, 10});
    EXPECT_EQ(grenades.Count().Value(), 0);
    EXPECT_EQ(thrown, 3);
    EXPECT_EQ(flying(), 1u);
    // With an empty stock the throw event is not raised, unlike the two failed launches above.
    grenades.ThrowPosition({0, 0, 10});
    EXPECT_EQ(thrown, 3) << "none left";
}

TEST_F(GrenadesTest, TheWallWalkReflectsOffWallsAndEndsInAClosedBox)
{
    auto& physics = Engine::Physics::Of(world);
    // One unit thick around x = 5.5, so the face towards the walker is at x = 5.
    Wall({5.5f, 1, 0}, {1, 3, 40});
    // Straight into the wall: straight back along the line.
    WallWalkResult back = WallWalk(physics, {0, 0, 0}, {1, 0, 0}, 8.0f, layers.WallMask, false);
    // Of the 8 units, 5 reach the wall and 3 lead back, which ends at x = 2.
    ASSERT_EQ(back.hits.size(), 1u);
    EXPECT_NEAR(back.hits[0].x, 5.0f, 1e-3f);
    EXPECT_NEAR(back.end.x, 2.0f, 1e-2f);
    EXPECT_NEAR(back.direction.x, -1.0f, 1e-4f);
    // At 45 degrees: the mirror image.
    const WallWalkResult slant = WallWalk(physics, {0, 0, 0}, Engine::Vector3(1, 0, 1).normalized(),
                                          10.0f * std::sqrt(2.0f), layers.WallMask, false);
    // A length of 10 times the root of 2 at 45 degrees covers 10 along each axis. Along x that is
    // 5 out and 5 back to 0, while z is not reflected and reaches 10.
    EXPECT_NEAR(slant.end.x, 0.0f, 1e-2f);
    EXPECT_NEAR(slant.end.z, 10.0f, 1e-2f);

    // A closed box two units wide: a long walk bounces a bounded number of times and stays inside.
    Wall({20, 1, 11.5f}, {4, 3, 1});
    Wall({20, 1, 8.5f}, {4, 3, 1});
    // With the two walls above, these leave an inside from 19 to 21 in x and from 9 to 11 in z.
    Wall({21.5f, 1, 10}, {1, 3, 2});
    Wall({18.5f, 1, 10}, {1, 3, 2});
    const WallWalkResult boxed = WallWalk(physics, {20, 0, 10}, Engine::Vector3(1, 0, 0.3f).normalized(),
                                          1000.0f, layers.WallMask, false);
    // A walk of 1000 units across a box 2 wide would bounce hundreds of times, so it has to stop
    // at the cap. The bounds below allow 0.1 beyond each inner face.
    EXPECT_EQ(boxed.hits.size(), static_cast<std::size_t>(GrenadeObject::MaxBounces));
    EXPECT_GT(boxed.end.x, 18.9f);
    EXPECT_LT(boxed.end.x, 21.1f);
    EXPECT_GT(boxed.end.z, 8.9f);
    EXPECT_LT(boxed.end.z, 11.1f);
}

TEST_F(GrenadesTest, AGrenadeThrownInsideAClosedBoxStillExplodes)
{
    Player& player = Mover("Thrower", {0, 0, 0});
    // The four walls leave an inside from -1 to 1 on both axes, with the thrower in the middle.
    Wall({0, 1, 1.5f}, {4, 3, 1});
    Wall({0, 1, -1.5f}, {4, 3, 1});
    Wall({1.5f, 1, 0}, {1, 3, 2});
    Wall({-1.5f, 1, 0}, {1, 3, 2});
    GrenadesController& grenades = Thrower(player);
    grenades.ThrowPosition({25, 0, 7});
    // Fetched while the grenade is in flight; the same pointer is read again after it is back in
    // the pool.
    const auto flying = scene.FindObjectsOfType<GrenadeObject>();
    ASSERT_EQ(flying.size(), 1u);
    // About 26 units of path at 0.5 a step.
    runner.RunFrames(60);
    // 26 units take about 52 steps, which the 60 frames cover. This adds the second that the
    // grenade stays after exploding.
    Seconds(1.1);
    EXPECT_FALSE(flying[0]->InFlight());
    const Engine::Vector3 end = flying[0]->transform().position();
    // The inner faces are at 1, so the grenade ended inside, with 0.1 to spare.
    EXPECT_LT(std::fabs(end.x), 1.1f);
    EXPECT_LT(std::fabs(end.z), 1.1f);
}

TEST_F(GrenadesTest, TheStickAimsWithItsLengthAndATapThrowsAtTheTarget)
{
    Player& player = Mover("Thrower", {0, 0, 0});
    Player& target = Mover("Target", {0, 0, 20});
    GrenadesController& grenades = Thrower(player);
    // A short delay keeps the waits brief: 0.12 seconds below is just past it.
    grenades.AimingDelay = 0.1f;
    Seconds(1.1);  // the target controller finds its candidates; without a weapon it has no reach
    EXPECT_EQ(player.TargetController()->Target(), nullptr);

    std::vector<std::string> heard;
    grenades.OnAimStart.Add([&] { heard.push_back("start"); });
    grenades.OnAimStop.Add([&] { heard.push_back("stop"); });
    grenades.StartAiming();
    EXPECT_FALSE(grenades.IsAiming()) << "aiming starts after the delay";
    Seconds(0.12);
    ASSERT_TRUE(grenades.IsAiming());
    EXPECT_FLOAT_EQ(player.TargetController()->Range().Value(), 30.0f) << "the reach is the grenade's";
    // The target is 20 units away, within the 30 that aiming has just set as the reach.
    EXPECT_EQ(player.TargetController()->Target(), &target);

    runner.RunFrames(1);
    EXPECT_EQ(grenades.TargetPositionOffset().Value(),
              target.transform().position() - player.transform().position())
        << "no direction: at the target";
    grenades.ChangeAimDir({0.5f, 0, 0});
    runner.RunFrames(1);
    EXPECT_EQ(grenades.TargetPositionOffset().Value(), Engine::Vector3(15, 0, 0))
        << "half the stick, half the range";
    EXPECT_EQ(player.LookDir, Engine::Vector3(15, 0, 0));

    grenades.ThrowDirection({0.5f, 0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "stop"}));
    EXPECT_TRUE(player.LookDir.IsZero());
    EXPECT_EQ(grenades.Count().Value(), 2);
    // Ending the aim gives up the grenade's reach, so the target controller no longer searches at
    // 30.
    EXPECT_NE(player.TargetController()->Range().Value(), 30.0f);
    Seconds(1.0);
    const auto flying = scene.FindObjectsOfType<GrenadeObject>();
    ASSERT_EQ(flying.size(), 1u);
    // 15 units at 25 a second take 0.6 seconds, so the grenade has arrived.
    EXPECT_NEAR(flying[0]->transform().position().x, 15.0f, 1e-3f);

    grenades.ThrowDirection(Engine::Vector3::zero());
    EXPECT_EQ(grenades.Count().Value(), 1) << "a tap throws at the target within range";
    Seconds(1.0);
    // The first throw landed at (15, 0, 0), 25 units from this target and far outside its blast,
    // so all the damage comes from the tap.
    EXPECT_EQ(Lost(target), 250);
    target.transform().SetPosition({0, 0, 29});
    Engine::Destroy(&target.gameObject());
    // Gives the controller time to let go of the destroyed target before the next tap asks for it.
    runner.RunFrames(2);
    grenades.ThrowDirection(Engine::Vector3::zero());
    EXPECT_EQ(grenades.Count().Value(), 1) << "no target: nothing thrown";
}

TEST_F(GrenadesTest, NothingHappensWithoutGrenades)
{
    Player& player = Mover("Thrower", {0, 0, 0});
    GrenadesController& grenades = Thrower(player, 0);
    // One counter serves both events, so a single 0 rules out aiming as well as throwing.
    int heard = 0;
    grenades.OnAimStart.Add([&] { ++heard; });
    grenades.OnThrow.Add([&] { ++heard; });
    grenades.StartAiming();
    // Long enough for aiming to begin: the aiming view test, with the same default delay, is
    // aiming after 0.3 seconds.
    Seconds(0.5);
    grenades.ThrowDirection({1, 0, 0});
    grenades.ThrowPosition({5, 0, 0});
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(grenades.IsAiming());
    EXPECT_TRUE(scene.FindObjectsOfType<GrenadeObject>().empty());
}

TEST_F(GrenadesTest, AnExplosionShowsItsEffectAndShakesTheDeviceOnlyWhenSeen)
{
    Engine::GameObject* eye = scene.CreateGameObject("Camera");
    // The tag marks this as the main camera, the one to judge visibility by.
    eye->SetTag(std::string(Engine::Camera::MainCameraTag));
    eye->transform().SetPosition({0, 20, -10});
    eye->transform().LookAt({0, 0, 0});
    eye->AddComponent<Engine::Camera>();
    const auto effect = templates.Find("Vfx/Explosion");
    ASSERT_NE(effect, nullptr);
    runner.RunFrames(1);
    const auto effects = [&] { return scene.FindObjectsOfType<VfxHelper>().size(); };

    ExplosionHelper::Explode(8, 10, {0, 0, 0}, nullptr, effect.get(), nullptr, world, &vibration);
    EXPECT_EQ(effects(), 1u);
    EXPECT_EQ(vibration.Made(), (std::vector<int>{100}));
    // The camera at z = -10 looks forward and down at the origin, so a point at z = -500 is behind
    // it.
    ExplosionHelper::Explode(8, 10, {0, 0, -500}, nullptr, effect.get(), nullptr, world, &vibration);
    EXPECT_EQ(effects(), 2u) << "an effect the caller saw fit to show";
    EXPECT_EQ(vibration.Made().size(), 1u) << "outside the view: no vibration";
    // The same visible spot as the first blast but without an effect, and the device does not
    // vibrate: it takes both an effect and a view of it.
    ExplosionHelper::Explode(8, 10, {0, 0, 0}, nullptr, nullptr, nullptr, world, &vibration);
    EXPECT_EQ(effects(), 2u);
    EXPECT_EQ(vibration.Made().size(), 1u);
}

TEST_F(GrenadesTest, TheAimingViewDrawsTheArcAlongTheWalkAndTheCircleWhereItLands)
{
    Player& player = Mover("Thrower", {0, 0, 0});
    GrenadesController& grenades = Thrower(player);
    Engine::GameObject* object = scene.Instantiate(*templates.Find("Prefabs/GrenadesAimingRenderer"), {},
                                                   Engine::Quaternion::identity());
    auto& view = *object->GetComponent<GrenadesAimingRenderer>();
    view.Construct(layers);
    view.Init(player);
    ASSERT_NE(view.Line, nullptr);
    ASSERT_NE(view.Circle, nullptr);
    EXPECT_FALSE(view.Line->enabled());

    // An open aim of length 20: two points a unit, an arc of height 5 that peaks at 3.75 halfway.
    const auto open = view.PathPoints({0, 0, 0}, {20, 0, 0});
    // 20 units at two points each make 40 intervals and so 41 points, which puts the middle at
    // index 20.
    ASSERT_EQ(open.size(), 41u);
    EXPECT_NEAR(open[20].y, 3.75f, 1e-4f);
    EXPECT_NEAR(open[20].x, 10.0f, 1e-4f);
    EXPECT_EQ(open.back(), Engine::Vector3(20, 0, 0));
    const auto shortAim = view.PathPoints({0, 0, 0}, {0, 0, 4});
    // Half the length, capped at 5, gives the height: 4 gives 2, and the curve reaches three
    // quarters of that, 1.5. Eight intervals put the middle at index 4.
    EXPECT_NEAR(shortAim[4].y, 1.5f, 1e-4f) << "length 4: height 2";

    // Against a wall the path turns back from it and the circle sits where it lands.
    Wall({5.5f, 1, 0}, {1, 3, 40});
    grenades.StartAiming();
    grenades.ChangeAimDir({0.5f, 0, 0});
    Seconds(0.3);
    ASSERT_TRUE(grenades.IsAiming());
    EXPECT_TRUE(view.Line->enabled());
    const auto& points = view.Line->positions();
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(points.back().x, -5.0f, 0.05f) << "15 units: 5 to the wall and 10 back";
    // The circle follows the end of the drawn path, not the point the stick asks for, which lies
    // behind the wall at x = 15.
    EXPECT_NEAR(view.Circle->position().x, points.back().x, 1e-4f);
    EXPECT_NEAR(view.Circle->position().y, 0.2f, 1e-4f);
    // The scale equals the blast size of 8.
    EXPECT_FLOAT_EQ(view.Circle->localScale().x, 8.0f);

    grenades.StopAiming();
    EXPECT_FALSE(view.Line->enabled());
    // Stopping empties the line as well as hiding it, so no old arc is left for the next aim.
    EXPECT_EQ(view.Line->positionCount(), 0);
    player.ChangeHealth(-100000, nullptr, nullptr);
    runner.RunFrames(2);
    EXPECT_TRUE(scene.FindObjectsOfType<GrenadesAimingRenderer>(true).empty()) << "gone with its player";
}

TEST(BezierTest, TheDrawnArcPeaksAtThreeQuartersOfItsHeight)
{
    const std::vector<std::pair<float, float>> cases{{20.0f, 3.75f}, {4.0f, 1.5f}};
    for (const auto& [length, peak] : cases)
    {
        // Half the length, but at most 5: 20 gives 5 and 4 gives 2.
        const float h = std::min(length * 0.5f, 5.0f);
        // At the halfway point a cubic curve weighs its four points 1/8, 3/8, 3/8 and 1/8. The
        // ends lie at y = 0, so y is 6/8 of h; x is 3/8 * (0.3 + 0.7) + 1/8 = 0.5.
        const Engine::Vector3 mid =
            Bezier::CalculateBezierPoint(0.5f, {0, 0, 0}, {0.3f, h, 0}, {0.7f, h, 0}, {1, 0, 0});
        EXPECT_NEAR(mid.y, peak, 1e-5f) << length;
        EXPECT_NEAR(mid.x, 0.5f, 1e-5f);
    }
    // Only x starts as not a number. The y value of 0.75 shows that the other components come
    // through unchanged.
    const Engine::Vector3 odd =
        Bezier::CalculateBezierPoint(0.5f, {NAN, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 0});
    EXPECT_EQ(odd.x, 0.0f) << "not a number becomes 0";
    EXPECT_FLOAT_EQ(odd.y, 0.75f);
}

}  // namespace
}  // namespace Ostrik::Tests
