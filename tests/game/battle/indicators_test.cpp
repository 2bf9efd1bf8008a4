/*
 * Builds the battle's on-screen aids (reach circle, aim line, target ring, move marker, reload
 * arc) on real units and checks what they draw after each change. The first fixture assembles the
 * indicators by hand from bare renderers, so a test can read their private parts; the second adds
 * the reload arc. Tests drive them through the unit's own controllers or by raising an event
 * directly, then let simulated time pass before reading the renderers. The indicators hang under a
 * separate object instead of under the unit, so how they leave when their unit or the battle ends
 * is tested too. One test builds the shipped templates instead, to check that their parts are
 * wired.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/math/mathf.h"
#include "engine/render/renderer.h"
#include "game/battle/match/scripted_input.h"
#include "game/battle/units/battle_input.h"
#include "game/battle/units/camera_controller.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/move_direction_point.h"
#include "game/battle/units/range_renderer.h"
#include "game/battle/units/target_circle.h"
#include "game/battle/units/weapon_reloading_renderer.h"
#include "tests/game/battle/movement_fixture.h"
#include "tests/game/battle/presentation_fixture.h"
#include "tests/game/battle/weapon_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// Adds to the weapon fixture a parent for the indicators, a recorder for their sounds and a target
// circle template whose colours the tests know.
class IndicatorsTest : public WeaponFixture
{
protected:
    IndicatorsTest()
        : other(scene.CreateGameObject("Other")->transform()),
          circleTemplate(std::make_shared<Engine::Template>(
              "TargetCircle",
              [](Engine::GameObject& root)
              {
                  auto* circle = root.AddComponent<TargetCircle>();
                  circle->_renderer = root.AddComponent<Engine::MeshRenderer>();
                  auto shader = Engine::Shader::Find(Engine::Shader::DefaultLitName);
                  // The circle needs two materials because it is coloured in pairs, one colour for
                  // each.
                  circle->_renderer->SetSharedMaterials({std::make_shared<Engine::Material>(shader),
                                                         std::make_shared<Engine::Material>(shader)});
                  circle->_color1 = Engine::Color(1, 0, 0, 1);
                  circle->_color2 = Engine::Color(0.5f, 0, 0, 1);
                  // The pairs cross over: when the target is in reach the first colour is expected
                  // on material 1 and the second on material 0. Distinct values in each field make
                  // a swap visible.
                  circle->_selectedColor1 = Engine::Color(0, 1, 0, 1);
                  circle->_selectedColor2 = Engine::Color(0, 0.5f, 0, 1);
              }))
    {
    }

    // Assembles the renderer by hand. The child renderers and the circle template are in place
    // before Construct hands over the sounds and the parent, and Init, which ties it to the
    // player, comes last.
    RangeRenderer& MakeRangeRenderer(Player& player)
    {
        auto* object = scene.CreateGameObject("Range", &other);
        auto* range = object->AddComponent<RangeRenderer>();
        range->_rangeLineRenderer =
            scene.CreateGameObject("Circle", &object->transform())->AddComponent<Engine::LineRenderer>();
        range->_aimLineRenderer =
            scene.CreateGameObject("Aim", &object->transform())->AddComponent<Engine::LineRenderer>();
        range->_weaponChangeVFX =
            scene.CreateGameObject("Ring", &object->transform())->AddComponent<Engine::SpriteRenderer>();
        // Hidden from the start, so a test that finds the ring active knows that a change of reach
        // has shown it.
        range->_weaponChangeVFX->gameObject().SetActive(false);
        range->TargetCircleTemplate = circleTemplate;
        range->Construct(&sounds, &other);
        range->Init(player);
        return *range;
    }

    // Returned as a shared pointer so that a test can keep the weapon and raise its events after
    // the player has taken it.
    std::shared_ptr<RangeWeapon> Loaded(WeaponId id)
    {
        auto weapon = Range(id);
        Load(*weapon);
        return weapon;
    }

    // Counts by sound id, so other sounds that reach the same recorder do not disturb the result.
    int CircleSounds() const
    {
        int count = 0;
        for (const auto& played : sounds.played)
            count += played.sound == EnumExtensions::GameDataId(SoundId::Circle) ? 1 : 0;
        return count;
    }

    RecordingAudio sounds;
    // Declared before the template and initialized in that order; it refers to an object in the
    // base fixture's scene, which therefore has to exist already.
    Engine::Transform& other;
    std::shared_ptr<const Engine::Template> circleTemplate;
};

TEST_F(IndicatorsTest, TheReachCircleFollowsTheReachAndSoundsOnEveryChangeButTheFirst)
{
    Player& player = Spawn("User", {});
    RangeRenderer& range = MakeRangeRenderer(player);
    EXPECT_FLOAT_EQ(range.Radius(), 0.0f);
    EXPECT_FALSE(range._rangeLineRenderer->enabled()) << "no reach, no circle";
    auto& weapons = *player.WeaponController();

    weapons.CollectWeapon(Loaded(WeaponId::M4A4));
    // Read from the controller instead of written as a number, so the test holds when the weapon's
    // data is tuned.
    const float reach = player.TargetController()->Range().Value();
    ASSERT_GT(reach, 0.0f);
    EXPECT_FLOAT_EQ(range.Radius(), reach);
    EXPECT_TRUE(range._rangeLineRenderer->enabled());
    EXPECT_EQ(CircleSounds(), 0) << "growing out of no reach is silent";
    const auto& points = range._rangeLineRenderer->positions();
    // Point i lies at i + 1 degrees, with sine on x and cosine on y. Index 0 is at 1 degree and
    // index 360 at 361 degrees, the same place, so 361 points close the circle without a gap.
    ASSERT_EQ(points.size(), 361u);
    const float one = Engine::Mathf::Deg2Rad;
    EXPECT_NEAR(points.front().x, std::sin(one) * reach, 1e-4f);
    EXPECT_NEAR(points.front().y, std::cos(one) * reach, 1e-4f);
    EXPECT_NEAR(points.back().x, points.front().x, 1e-4f)
        << "the last point closes the circle at 361 degrees";

    // The ring grows out to twice the reach and hides again.
    Seconds(0.1);
    EXPECT_TRUE(range._weaponChangeVFX->gameObject().activeSelf());
    // By now 1.1 seconds have passed since the pickup. The hidden ring keeps its last scale, so
    // its final size can still be read.
    Seconds(1.0);
    EXPECT_NEAR(range._weaponChangeVFX->transform().localScale().x, 2 * reach, 1e-3f);
    EXPECT_FALSE(range._weaponChangeVFX->gameObject().activeSelf());

    // This change goes from one reach to another instead of from zero, so it is the first that has
    // to sound.
    weapons.CollectWeapon(Loaded(WeaponId::SHOTGUN));
    EXPECT_EQ(CircleSounds(), 1);
    EXPECT_FLOAT_EQ(range.Radius(), player.TargetController()->Range().Value());
}

// The line needs three things at once: auto-targeting off, a direction that is not zero, and a
// range weapon. Each hidden case below takes away one of them.
TEST_F(IndicatorsTest, TheAimLineShowsOnlyWhileAimingARangeWeaponByHand)
{
    Player& player = Spawn("User", {});
    RangeRenderer& range = MakeRangeRenderer(player);
    auto& weapons = *player.WeaponController();
    weapons.CollectWeapon(Loaded(WeaponId::M4A4));
    weapons.CollectAmmo(30);
    weapons.SetAimDir({0, 0, 2});
    EXPECT_FALSE(range._aimLineRenderer->enabled()) << "auto-targeting is on";
    weapons.SwitchAutoAiming();
    // The direction has length 3, yet the line must end at the radius: the input's length does not
    // stretch it.
    weapons.SetAimDir({3, 0, 0});
    ASSERT_TRUE(range._aimLineRenderer->enabled());
    ASSERT_EQ(range._aimLineRenderer->positionCount(), 2);
    EXPECT_EQ(range._aimLineRenderer->GetPosition(1), Engine::Vector3(range.Radius(), 0, 0));
    weapons.SetAimDir({});
    EXPECT_FALSE(range._aimLineRenderer->enabled()) << "no direction";
    weapons.CollectWeapon(Melee(WeaponId::KATANA));
    // A direction is given again, so the melee weapon is the reason that the line stays hidden.
    weapons.SetAimDir({0, 0, 1});
    EXPECT_FALSE(range._aimLineRenderer->enabled()) << "melee";
}

TEST_F(IndicatorsTest, TheTargetRingTurnsToItsInReachColoursAtTheReachItself)
{
    Player& player = Spawn("User", {});
    RangeRenderer& range = MakeRangeRenderer(player);
    player.WeaponController()->CollectWeapon(Loaded(WeaponId::M4A4));
    const float reach = player.TargetController()->Range().Value();
    // At the renderer's own height, so the distance is exactly the reach.
    Zombie& zombie = Spawn<Zombie>("Zombie", {reach, RangeRenderer::Lift, 0});
    // Leaves the target controller time to choose the zombie; the assertion after it stops the
    // test if it has not.
    Seconds(1.2);
    ASSERT_EQ(player.TargetController()->Target(), &zombie);
    TargetCircle* circle = range.CurrentTargetCircle();
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->InRange());
    const auto materials = circle->_renderer->materials();
    EXPECT_EQ(materials[1]->color(), Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(materials[0]->color(), Engine::Color(0, 0.5f, 0, 1));
    EXPECT_EQ(circle->transform().position(), zombie.transform().position() + Engine::Vector3(0, 0.4f, 0));

    // Half a unit past the reach, with a short wait: long enough for the circle to update, while
    // the controller still holds the target. Being targeted and being in reach are separate
    // states.
    zombie.transform().SetPosition({reach + 0.5f, RangeRenderer::Lift, 0});
    Seconds(0.04);
    ASSERT_NE(range.CurrentTargetCircle(), nullptr) << "still the target, just out of reach";
    EXPECT_FALSE(range.CurrentTargetCircle()->InRange());

    // No frame runs between this call and the checks, so the circle has to be given back within
    // the call itself.
    player.TargetController()->SetTarget(nullptr);
    EXPECT_EQ(range.CurrentTargetCircle(), nullptr);
    EXPECT_EQ(Engine::ObjectPool::IdleCount(*circleTemplate, scene), 1) << "back in the pool";
}

TEST_F(IndicatorsTest, ThePlayersDeathRemovesTheRangeRenderer)
{
    Player& player = Spawn("User", {});
    // Held through a Ref, which turns false once the component is destroyed; a plain reference
    // could not be asked about that.
    const Engine::Ref<RangeRenderer> range(&MakeRangeRenderer(player));
    player.GetDamage(DamageInfo(100000, false, {}, nullptr, nullptr));
    runner.RunFrames(1);
    EXPECT_FALSE(range);
}

TEST_F(IndicatorsTest, StartingOrStoppingAGrenadeAimGrowsTheRingWhileThereIsAReach)
{
    Player& player = Spawn("User", {});
    RangeRenderer& range = MakeRangeRenderer(player);
    auto& grenades = *player.GetComponent<GrenadesController>();
    const auto ringShown = [&] { return range._weaponChangeVFX->gameObject().activeSelf(); };
    // Raises the event and samples the ring after 0.1 seconds, while it would be growing. The
    // further second lets it hide again, so that one call's ring is not mistaken for the next
    // one's.
    const auto aimAndWait = [&](Engine::Event<>& aim)
    {
        aim.Invoke();
        Seconds(0.1);
        const bool shown = ringShown();
        Seconds(1.0);
        EXPECT_FALSE(ringShown());
        return shown;
    };
    player.WeaponController()->CollectWeapon(Loaded(WeaponId::M4A4));
    // Waits out the ring that the weapon pickup itself has started.
    Seconds(1.2);
    ASSERT_FALSE(ringShown());
    // Without a grenade the aim has no reach: the circle goes, and so does the ring; it comes back
    // with the weapon's reach when the aim stops.
    EXPECT_FALSE(aimAndWait(grenades.OnAimStart));
    EXPECT_FLOAT_EQ(range.Radius(), 0.0f);
    EXPECT_TRUE(aimAndWait(grenades.OnAimStop));

    // The grenade is set up here, after the first half, because that half depends on there being
    // none selected.
    const Grenade::Factory grenadeFactory(world, Services());
    grenades.Construct(&grenadeFactory);
    grenades.Init(player);
    grenades.AddGrenades(GrenadeId::GRENADE, 1);
    ASSERT_NE(grenades.SelectedGrenade(), nullptr);
    EXPECT_TRUE(aimAndWait(grenades.OnAimStart)) << "the grenade's reach";
    // The aim has not stopped yet, so the circle still shows the grenade's reach and not the
    // weapon's.
    EXPECT_FLOAT_EQ(range.Radius(), grenades.SelectedGrenade()->Range);
    EXPECT_TRUE(aimAndWait(grenades.OnAimStop));
}

// The cases share one marker and build on each other: the released stick must keep the direction
// that the case before it has set.
TEST_F(IndicatorsTest, TheMoveMarkerLeadsAlongTheTurnedInputAndFadesOutWhereItLastPointed)
{
    Player& player = Spawn("User", {10, 0, 5});
    BattleInput input;
    auto* rig = scene.CreateGameObject("Rig")->AddComponent<CameraController>();
    rig->Configs = {CameraController::CameraConfig{}};
    rig->Configs[0].Rotation = 90.0f;
    FixedEndBattle end;
    auto* object = scene.CreateGameObject("Marker", &other);
    auto* marker = object->AddComponent<MoveDirectionPoint>();
    marker->_moveDirectionPoint =
        scene.CreateGameObject("Point", &object->transform())->AddComponent<Engine::SpriteRenderer>();
    marker->Construct(&input, rig, &end);
    marker->Init(player);
    const auto alpha = [&] { return marker->_moveDirectionPoint->color().a; };
    const auto ahead = [&] { return object->transform().position() - player.transform().position(); };
    EXPECT_FLOAT_EQ(alpha(), 0.0f);

    struct Case
    {
        Engine::Vector2 stick;  // screen axes; the camera's yaw of 90 degrees turns up into +x
        Engine::Vector3 ahead;
        float alphaAfter;  // a quarter of a second later; -1: part-way through its fade
    };
    // With a yaw of 90 degrees a stick of (x, y) becomes (y, -x) on the ground: (0, 0.5) gives x =
    // 0.5, and (1, 0) gives z = -1. The 0.2 is the marker's height above the player.
    const Case cases[] = {
        {{0, 0.5f}, {0.5f, 0.2f, 0}, 1.0f},  // half-way: half a unit ahead
        {{1, 0}, {0, 0.2f, -1}, 1.0f},       // turning does not fade
        {{0, 0}, {0, 0.2f, -1}, -1.0f},      // released: fading where it last pointed
    };
    for (const auto& c : cases)
    {
        input.LeftStickDirectionChanged().Invoke(c.stick);
        Seconds(0.24);
        EXPECT_NEAR(ahead().x, c.ahead.x, 1e-4f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(ahead().y, c.ahead.y, 1e-4f);
        EXPECT_NEAR(ahead().z, c.ahead.z, 1e-4f);
        if (c.alphaAfter < 0.0f)
        {
            // The bounds rule out both a fade that has not begun and one that is already over
            // after 0.24 seconds.
            EXPECT_GT(alpha(), 0.05f);
            EXPECT_LT(alpha(), 0.95f);
        }
        else
            EXPECT_FLOAT_EQ(alpha(), c.alphaAfter);
    }
    // Together with the last case's wait this makes 0.54 seconds since the release, by which the
    // fade has to be complete.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    // The marker is invisible now but must still keep its last offset, z = -1, from the player's
    // new place.
    player.transform().SetPosition({-4, 0, 2});
    runner.RunFrames(1);
    EXPECT_NEAR(ahead().z, -1.0f, 1e-4f) << "it follows the player";

    // The battle's end takes the component away and leaves the marker where it is.
    end.finish.OnNext(Engine::Unit{});
    runner.RunFrames(1);
    EXPECT_EQ(object->GetComponent<MoveDirectionPoint>(), nullptr);
    // Taken after the component has gone; the new input and the player's move that follow would
    // both have shifted a marker that still listened.
    const Engine::Vector3 left = object->transform().position();
    input.LeftStickDirectionChanged().Invoke({0, 1});
    player.transform().SetPosition({8, 0, 8});
    runner.RunFrames(2);
    EXPECT_EQ(object->transform().position(), left);
}

TEST_F(IndicatorsTest, TheMoveMarkerOutlivesAnInputThatGoesWithItsParticipant)
{
    Player& player = Spawn("User", {0, 0, 0});
    // The input is a component of the player's own object, so destroying the player destroys it as
    // well, while the marker stays under the other parent.
    auto* input = player.gameObject().AddComponent<ScriptedInput>();
    auto* object = scene.CreateGameObject("Marker", &other);
    auto* marker = object->AddComponent<MoveDirectionPoint>();
    marker->Construct(input, nullptr, nullptr);
    marker->Init(player);
    input->LeftStickDirectionChanged().Invoke({1, 0});
    EXPECT_TRUE(marker->IsMoving());
    Engine::Destroy(&player.gameObject());
    // The marker lives through these frames without its input before it is destroyed in turn.
    runner.RunFrames(2);
    // The input is gone with its participant: the marker's leaving must not reach it.
    Engine::Destroy(object);
    runner.RunFrames(1);
    EXPECT_TRUE(scene.FindObjectsOfType<MoveDirectionPoint>().empty());
}

TEST_F(IndicatorsTest, TheShippedIndicatorTemplatesComeWithTheirParts)
{
    // Opened before anything is built, so that errors logged while the templates are instantiated
    // and wired count in the check at the end.
    Engine::ScopedLogCapture log;
    Player& player = Spawn("User", {});
    auto make = [&](const char* address) { return scene.Instantiate(*templates.Find(address), &other); };

    auto* range = make("Prefabs/RangeRenderer")->GetComponent<RangeRenderer>();
    ASSERT_NE(range, nullptr);
    EXPECT_NE(range->_rangeLineRenderer, nullptr);
    EXPECT_NE(range->_aimLineRenderer, nullptr);
    EXPECT_NE(range->_weaponChangeVFX, nullptr);
    ASSERT_NE(range->TargetCircleTemplate, nullptr);
    auto* circle = scene.Instantiate(*range->TargetCircleTemplate)->GetComponent<TargetCircle>();
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(circle->_renderer, nullptr);
    EXPECT_EQ(circle->_renderer->materials().size(), 2u) << "one colour pair each";
    range->Construct(&sounds, &other);
    range->Init(player);
    player.WeaponController()->CollectWeapon(Loaded(WeaponId::M4A4));
    EXPECT_TRUE(range->_rangeLineRenderer->enabled());
    EXPECT_FALSE(range->_rangeLineRenderer->useWorldSpace()) << "drawn around its own object";

    auto* ring = make("Prefabs/WeaponReloadingRenderer")->GetComponent<WeaponReloadingRenderer>();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->_reloadRenderer, nullptr);
    ring->Init(player);
    ASSERT_NE(ring->_reloadRenderer->material(), nullptr);
    // A full arc is expected before the unit has collected any weapon.
    EXPECT_EQ(ring->_reloadRenderer->material()->GetInt(WeaponReloadingRenderer::Arc), 360);

    auto* marker = make("Prefabs/MoveDirectionPoint")->GetComponent<MoveDirectionPoint>();
    ASSERT_NE(marker, nullptr);
    EXPECT_NE(marker->_moveDirectionPoint, nullptr);
    EXPECT_FLOAT_EQ(marker->_maxDistanceFromTarget, 1.0f);
    EXPECT_FLOAT_EQ(marker->_hideTime, 0.5f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// Reuses the indicators' parent and loaded weapons, and reads the arc back from the material,
// where the ring writes it in degrees.
class ReloadRingTest : public IndicatorsTest
{
protected:
    WeaponReloadingRenderer& MakeRing(Player& player)
    {
        auto* ring = scene.CreateGameObject("Ring", &other)->AddComponent<WeaponReloadingRenderer>();
        ring->_reloadRenderer = ring->gameObject().AddComponent<Engine::SpriteRenderer>();
        // The material goes on before Init, as the arc lives in it and is read straight after.
        ring->_reloadRenderer->SetSharedMaterial(
            std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::DefaultLitName)));
        ring->Init(player);
        return *ring;
    }
    static int Arc(WeaponReloadingRenderer& ring)
    {
        return ring._reloadRenderer->material()->GetInt(WeaponReloadingRenderer::Arc);
    }
};

TEST_F(ReloadRingTest, TheArcShowsTheReloadLeftInWholeDegreesHalvesToEven)
{
    Player& player = Spawn("Bot", {2, 0, 3});
    WeaponReloadingRenderer& ring = MakeRing(player);
    EXPECT_EQ(Arc(ring), 360);
    auto rifle = Loaded(WeaponId::M4A4);
    player.WeaponController()->CollectWeapon(rifle);
    struct Case
    {
        float progress;
        int arc;
    };
    // The arc is progress times 360, rounded: 2.5 gives 2, which rounding halves up would make 3,
    // and 3.5 gives 4, which cutting off would make 3. 0.999 gives 359.64 and so a full 360.
    for (const Case c : {Case{0.5f, 180}, Case{2.5f / 360.0f, 2}, Case{3.5f / 360.0f, 4}, Case{0.999f, 360}})
    {
        rifle->OnReloadProgressChange.Invoke(c.progress);
        EXPECT_EQ(Arc(ring), c.arc) << c.progress;
        EXPECT_FLOAT_EQ(ring._reloadRenderer->color().a, 1.0f);
    }
    // Zero progress ends the reload and starts the fade: part-way after 0.5 seconds, gone after
    // 1.1.
    rifle->OnReloadProgressChange.Invoke(0.0f);
    Seconds(0.5);
    EXPECT_GT(ring._reloadRenderer->color().a, 0.0f) << "fading";
    EXPECT_LT(ring._reloadRenderer->color().a, 1.0f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(ring._reloadRenderer->color().a, 0.0f);
    EXPECT_EQ(ring.transform().position(), player.transform().position());

    // A melee weapon shows a full arc and no longer follows the reload.
    player.WeaponController()->CollectWeapon(Melee(WeaponId::KATANA));
    EXPECT_EQ(Arc(ring), 360);
    // The rifle is still held by the test, so its event can be raised after the swap. A ring that
    // still listened would show 90 degrees.
    rifle->OnReloadProgressChange.Invoke(0.25f);
    EXPECT_EQ(Arc(ring), 360);

    const Engine::Ref<WeaponReloadingRenderer> alive(&ring);
    player.GetDamage(DamageInfo(100000, false, {}, nullptr, nullptr));
    runner.RunFrames(1);
    EXPECT_FALSE(alive) << "the ring goes with its unit";
}

}  // namespace
}  // namespace Ostrik::Tests
