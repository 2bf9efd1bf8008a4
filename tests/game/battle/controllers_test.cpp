/*
 * Covers how a unit holds and fires weapons and how it picks whom to fire at. The weapon tests put
 * weapons into a unit's holder, load their assets, press or release the attack and then look at
 * events, sounds, bullets, ammunition and conditions. The targeting tests place units around a
 * hunter and ask which one is chosen, either at once after refreshing the candidates by hand or by
 * letting frames run. The two halves meet in the holder, since the current weapon gives the
 * targeting its reach and a chosen target gives an attack its direction.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/battle/units/conditions.h"
#include "game/battle/units/player_move_controller.h"
#include "game/battle/units/projectile.h"
#include "game/core/platform/asset_loader.h"
#include "tests/game/battle/weapon_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// Reports a set speed without any movement, so the expected lead can be worked out by hand.
struct FixedSpeed final : IMoveSpeed
{
    float speed = 0.0f;
    float CurrentSpeed() const override { return speed; }
};

class WeaponControllerTest : public WeaponFixture
{
};

TEST_F(WeaponControllerTest, ATapWithoutATargetFiresNothingAndEndsAfterTheSequence)
{
    Player& shooter = Spawn("Shooter", {});
    WeaponController& holder = *shooter.WeaponController();
    holder.CollectWeapon(Range(WeaponId::AK47));
    Load(*holder.RangeWeapon().Value());
    // Keeps each aim change with the moment it happened, to measure how long the aim stays up.
    std::vector<std::pair<bool, double>> aims;
    int attacks = 0;
    holder.OnAimChanged.Add([&](bool aiming) { aims.emplace_back(aiming, world.time().timeAsDouble()); });
    holder.OnAttack.Add([&] { ++attacks; });
    const double pressed = world.time().timeAsDouble();
    holder.StartAttack();
    // Released in the same frame as the press, which makes this a tap.
    holder.StopAttack(false);
    Seconds(0.6);
    EXPECT_EQ(attacks, 0);
    // With nobody to aim at, the unit is given no direction to turn to either.
    EXPECT_EQ(shooter.LookDir, Engine::Vector3::zero());
    ASSERT_EQ(aims.size(), 2u);
    EXPECT_TRUE(aims[0].first);
    EXPECT_FALSE(aims[1].first);
    // The aim drops about 0.4 s after the press.
    EXPECT_NEAR(aims[1].second - pressed, 0.4, 0.05);  // routine waits end on frame boundaries
}

TEST_F(WeaponControllerTest, WithAutoTargetingOffTheWeaponFiresAlongTheAimAtOnce)
{
    Player& shooter = Spawn("Shooter", {});
    WeaponController& holder = *shooter.WeaponController();
    holder.CollectWeapon(Range(WeaponId::AK47));
    Load(*holder.RangeWeapon().Value());
    // Toggles automatic targeting, which is on to begin with, so one call turns it off.
    holder.SwitchAutoAiming();
    holder.SetAimDir({1, 0, 0});  // at right angles to where the unit faces
    int attacks = 0;
    holder.OnAttack.Add([&] { ++attacks; });
    holder.StartAttack();
    holder.StopAttack(false);
    Seconds(0.3);
    // Neither a target nor facing the aim is required in this mode: the shot goes off while the
    // unit looks 90 degrees away.
    EXPECT_EQ(attacks, 1);
}

TEST_F(WeaponControllerTest, TheLeadAimsWhereAMovingTargetWillBe)
{
    Player& shooter = Spawn("Shooter", {});
    Player& mover = Spawn("Runner", {0, 0, 10}, 1000.0f, {1, 0, 0});
    FixedSpeed speed;
    speed.speed = 5.0f;
    mover.MoveController = &speed;
    WeaponController& holder = *shooter.WeaponController();
    holder.CollectWeapon(Range(WeaponId::AK47));
    auto weapon = holder.RangeWeapon().Value();
    weapon->BulletSpeed = 50.0f;
    // Sets the target directly, so the lead is computed for this unit without a search.
    shooter.TargetController()->SetTarget(&mover);
    const Engine::Vector3 s = holder.ShootPoint()->position();
    // Flight time is distance over bullet speed. A distance of 10 would take 0.2 s, in which a
    // runner at 5 units per second covers 1 unit along x.
    const float flight = Engine::Vector3::Distance(mover.transform().position(), s) / 50.0f;
    // Called for the estimated position it stores; the returned direction is not needed here.
    holder.LeadDirection();
    EXPECT_NEAR(holder.EstimatedEnemyPosition().x, 5.0f * flight, 1e-4f);
    EXPECT_NEAR(holder.EstimatedEnemyPosition().z, 10.0f, 1e-4f);

    // A standing target removes the lead, so the length of the direction depends on distance and
    // range alone: 5 of 10 gives 0.5.
    speed.speed = 0.0f;
    weapon->Range = 10.0f;
    mover.transform().SetPosition({0, 0, 5});
    EXPECT_NEAR(holder.LeadDirection().magnitude(), 0.5f, 1e-4f);
    mover.transform().SetPosition({0, 0, 15});
    EXPECT_EQ(holder.LeadDirection(), Engine::Vector3::zero());  // out of reach
    // Doubles the reach from 10 to 20, which brings the target at 15 back within it. The length is
    // then 1, not 15 / 20 = 0.75.
    shooter.Stats()->AttackRangeMultiplier.AddPercentMod(100.0f);
    shooter.TargetController()->SetTarget(&mover);  // the range change chose anew among no candidates
    EXPECT_NEAR(holder.LeadDirection().magnitude(), 1.0f, 1e-4f);
}

TEST_F(WeaponControllerTest, ASecondCopyAddsAmmunitionAndAnotherWeaponResetsThePool)
{
    Player& unit = Spawn("Unit", {});
    WeaponController& holder = *unit.WeaponController();
    int collected = 0, ammo = 0;
    holder.OnWeaponCollected.Add([&](Weapon&) { ++collected; });
    holder.OnAmmoCollected.Add([&](int value) { ammo += value; });
    holder.CollectWeapon(Range(WeaponId::AK47));
    // Read from the weapon's data, so the checks hold whatever amount the shipped data sets.
    const int initial = holder.RangeWeapon().Value()->Data().initialAmmo;
    // The same weapon again counts as ammunition: the pool grows by one initial load, and the
    // ammunition event fires instead of a second collected event.
    holder.CollectWeapon(Range(WeaponId::AK47));
    EXPECT_EQ(holder.Ammo().Value(), 2 * initial);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(ammo, initial);
    // A different weapon does not add to the pool. It starts with its own initial amount, and
    // whatever was left for the old one is gone.
    holder.CollectWeapon(Range(WeaponId::MAC10));
    EXPECT_EQ(holder.Ammo().Value(), holder.RangeWeapon().Value()->Data().initialAmmo);
    EXPECT_EQ(collected, 2);
}

TEST_F(WeaponControllerTest, AnEmptyPoolSwitchesToTheMeleeWeapon)
{
    Player& unit = Spawn("Unit", {});
    WeaponController& holder = *unit.WeaponController();
    holder.CollectWeapon(Melee(WeaponId::PUNCH));
    holder.CollectWeapon(Range(WeaponId::AK47));
    std::vector<std::string> switched;
    // Attached after both pickups, so the list holds just the switch that running out of
    // ammunition causes.
    holder.OnWeaponSwitch.Add([&](Weapon& w) { switched.push_back(w.Id); });
    // Emptying the pool is enough to trigger the switch; no attack is made.
    holder.SetAmmo(0);
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0], EnumExtensions::GameDataId(WeaponId::PUNCH));
    EXPECT_EQ(holder.CurrentWeapon(), holder.MeleeWeapon().Value());
    // The holder's range follows the current weapon, so it shrinks or grows with the switch.
    EXPECT_EQ(holder.Range(), holder.MeleeWeapon().Value()->Range);
}

TEST_F(WeaponControllerTest, AReplacedWeaponGoesWithItsAssetsOnceNothingHoldsIt)
{
    Player& unit = Spawn("Unit", {});
    WeaponController& holder = *unit.WeaponController();
    holder.CollectWeapon(Range(WeaponId::AK47));
    // A weak pointer watches the weapon without keeping it alive, which a shared one would do.
    std::weak_ptr<RangeWeapon> old = holder.RangeWeapon().Value();
    Load(*old.lock());
    const std::string bullet = AddressOf(old.lock()->Data().Bullet());
    // Taken while the old weapon still holds its bullet. With u uses here, the kept copy adds one
    // and the replaced weapon gives one up, so the count is u again, and dropping the copy leaves
    // u - 1.
    const int uses = AssetLoader::UsesCount(world, bullet);
    EXPECT_GE(uses, 1);
    auto kept = Range(WeaponId::AK47);  // a pickup holds this copy
    holder.CollectWeapon(Range(WeaponId::MAC10));
    // Nothing else may keep the replaced weapon, so it is destroyed as soon as the new one takes
    // its place.
    EXPECT_TRUE(old.expired());
    Seconds(0.2);
    EXPECT_EQ(AssetLoader::UsesCount(world, bullet), uses);  // the kept copy still holds its own
    // The last reference goes here, and its use of the asset ends at once, with no frame in
    // between.
    kept.reset();
    EXPECT_EQ(AssetLoader::UsesCount(world, bullet), uses - 1);
}

TEST_F(WeaponControllerTest, AShotSoundsOnceHoweverOftenWeaponsWereSwitched)
{
    Player& shooter = Spawn("Shooter", {});
    WeaponController& holder = *shooter.WeaponController();
    holder.CollectWeapon(Melee(WeaponId::PUNCH));
    holder.CollectWeapon(Range(WeaponId::AK47));
    auto ak = holder.RangeWeapon().Value();
    Load(*ak);
    // An even number of switches ends on the gun again. A sound hookup left behind by each switch
    // would make one shot play several times.
    for (int i = 0; i < 6; ++i)
        holder.SwitchWeapon();
    ASSERT_EQ(holder.CurrentWeapon(), ak);
    // Forgets what was played so far, so the count covers the single attack below.
    Engine::AudioDevice::Of(world).Clear();
    ASSERT_TRUE(ak->Attack(shooter, *holder.ShootPoint(), {0, 0, 1}));
    const std::string clip = AddressOf(ak->Data().SingleShootSound());
    int plays = 0;
    for (const auto& played : Engine::AudioDevice::Of(world).Played())
        plays += played.clip == clip && played.kind == Engine::AudioPlayback::Kind::OneShot ? 1 : 0;
    EXPECT_EQ(plays, 1);
}

TEST_F(WeaponControllerTest, ALoopingWeaponStartsItsLoopAndPlaysItsEndSoundWhenFireStops)
{
    Player& shooter = Spawn("Shooter", {});
    WeaponController& holder = *shooter.WeaponController();
    holder.CollectWeapon(Range(WeaponId::MINIGUN));
    auto minigun = holder.RangeWeapon().Value();
    Load(*minigun);
    Engine::AudioDevice::Of(world).Clear();
    // Counts by clip and by way of playing, because the loop runs as a normal playback while the
    // start and end sounds are one-shots.
    auto count = [&](const Data::Sound* sound, Engine::AudioPlayback::Kind kind)
    {
        int n = 0;
        for (const auto& played : Engine::AudioDevice::Of(world).Played())
            n += played.clip == AddressOf(sound) && played.kind == kind ? 1 : 0;
        return n;
    };
    // Attacks through the weapon itself, so no held trigger goes on firing after this one shot.
    ASSERT_TRUE(minigun->Attack(shooter, *holder.ShootPoint(), {0, 0, 1}));
    EXPECT_TRUE(minigun->ShootLoop().Value());
    EXPECT_EQ(count(minigun->Data().LoopSound(), Engine::AudioPlayback::Kind::Play), 1);
    EXPECT_EQ(count(minigun->Data().StartSound(), Engine::AudioPlayback::Kind::OneShot), 1);
    // Nobody tells the weapon to stop: it notices the pause by itself, ends the loop and plays the
    // end sound once.
    Seconds(0.3);  // ready and not firing for more than two frames
    EXPECT_FALSE(minigun->ShootLoop().Value());
    EXPECT_EQ(count(minigun->Data().EndSound(), Engine::AudioPlayback::Kind::OneShot), 1);
}

TEST_F(WeaponControllerTest, TheDebugSwitchStripsBulletsOfTheirParticles)
{
    Player& shooter = Spawn("Shooter", {});
    WeaponController& holder = *shooter.WeaponController();
    holder.CollectWeapon(Range(WeaponId::AK47));
    auto ak = holder.RangeWeapon().Value();
    Load(*ak);
    // Set after loading and before the shot, so the bullet fired next must already respect it.
    debug.IsNsfcDisabled = true;
    ASSERT_TRUE(ak->Attack(shooter, *holder.ShootPoint(), {0, 0, 1}));
    runner.RunFrames(1);
    int bullets = 0;
    for (auto* projectile : scene.FindObjectsOfType<Projectile>())
        if (projectile->InFlight())
        {
            ++bullets;
            EXPECT_TRUE(projectile->GetComponentsInChildren<Engine::ParticleSystem>(true).empty());
        }
    EXPECT_EQ(bullets, 1);
}

TEST_F(WeaponControllerTest, SteadyFireRefreshesOneSlowdown)
{
    Player& shooter = Spawn("Shooter", {});
    Player& target = Spawn("Target", {0, 0, 12});
    WeaponController& holder = *shooter.WeaponController();
    holder.CollectWeapon(Range(WeaponId::MINIGUN));
    Load(*holder.RangeWeapon().Value());
    // With a slowdown time of 0 this weapon could not show a refresh, so the test stops here if
    // the data says so.
    ASSERT_NE(holder.RangeWeapon().Value()->Data().shootDecelerationTime, 0.0f);
    // Finds the target now instead of waiting for the regular search, so the attack can start
    // straight away.
    shooter.TargetController()->UpdateCandidates();
    int attacks = 0;
    holder.OnAttack.Add([&] { ++attacks; });
    holder.StartAttack();
    Seconds(0.6);
    // At least two shots are needed, since the second is the first that could refresh or wrongly
    // add a slowdown.
    EXPECT_GE(attacks, 2);
    EXPECT_EQ(shooter.Conditions().size(), 1u);
    // The data holds a percentage: a value of 30 would give a factor of 0.7 and a speed of 7. Two
    // stacked slowdowns would give 4.9.
    const float slowed = 1.0f - holder.RangeWeapon().Value()->Data().shootDecelerationMultiplier / 100.0f;
    EXPECT_FLOAT_EQ(shooter.Stats()->MoveSpeed.Value(), 10.0f * slowed);
    holder.StopAttack(true);
    (void)target;
}

TEST_F(WeaponControllerTest, AMeleeAttackNeedsATargetWithinItsOwnReachAndTheUnitFacingIt)
{
    Player& attacker = Spawn("Attacker", {});
    Player& target = Spawn("Target", {0, 0, 2});
    // Its move controller would turn it toward the target; held still, it faces where the test says.
    attacker.GetComponent<PlayerMoveController>()->SetEnabled(false);
    WeaponController& holder = *attacker.WeaponController();
    holder.CollectWeapon(Melee(WeaponId::PUNCH));
    attacker.TargetController()->UpdateCandidates();
    int attacks = 0;
    holder.OnAttack.Add([&] { ++attacks; });
    // The target is straight ahead on z and the attacker faces x, so it is in reach but 90 degrees
    // off.
    attacker.transform().SetForward({1, 0, 0});
    holder.StartAttack();
    Seconds(0.5);
    EXPECT_EQ(attacks, 0);  // turned away: nothing goes off
    // The attack holds back but still asks the unit to look toward its target.
    EXPECT_GT(attacker.LookDir.sqrMagnitude(), 0.0f);
    attacker.transform().SetForward({0, 0, 1});
    holder.StartAttack();
    Seconds(0.3);
    EXPECT_EQ(attacks, 1);
    // The attack event alone does not show that the blow landed, so more time passes before the
    // damage is checked.
    Seconds(0.3);
    EXPECT_LT(target.Stats()->Health().Value(), 1000);
}

class TargetControllerTest : public WeaponFixture
{
protected:
    // A unit with a weapon of the given reach and candidates from the grid.
    Player& Hunter(float reach)
    {
        // The reach is set before the weapon is collected, so the holder has the wanted range from
        // the start.
        Player& unit = Spawn("Hunter", {});
        auto weapon = Melee(WeaponId::PUNCH);
        weapon->Range = reach;
        unit.WeaponController()->CollectWeapon(weapon);
        return unit;
    }
    // Refreshes the candidates and chooses in one go, so a test can move units and ask again
    // without running frames.
    Character* Choose(Player& unit)
    {
        unit.TargetController()->UpdateCandidates();
        return unit.TargetController()->GetTarget(unit.TargetController()->Range().Value());
    }
};

TEST_F(TargetControllerTest, PlayersComeFirstThenTheNearest)
{
    Player& hunter = Hunter(10.0f);
    Player& player = Spawn("Far player", {0, 0, 9});
    // The zombie is three times closer and still loses, because being a player outranks distance.
    Spawn<Zombie>("Near zombie", {0, 0, 3});
    EXPECT_EQ(Choose(hunter), &player);
}

TEST_F(TargetControllerTest, TheNearestZombieUnlessAWallHidesIt)
{
    Player& hunter = Hunter(10.0f);
    Zombie& near = Spawn<Zombie>("Near", {0, 0, 4});
    Zombie& far = Spawn<Zombie>("Far", {0, 0, -6});
    EXPECT_EQ(Choose(hunter), &near);
    Engine::GameObject* wall = scene.CreateGameObject("Wall");
    wall->SetLayer(Engine::LayerMask::NameToLayer("Wall"));
    // Stands halfway between the hunter and the near zombie at z 4. The far one lies on the other
    // side, so its line stays open.
    wall->transform().SetPosition({0, 1, 2});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({4, 4, 0.5f});
    // Hands the wall's new place to the physics before the choice, as no frame runs in between.
    Engine::Physics::Of(world).SyncTransforms();
    EXPECT_EQ(Choose(hunter), &far);
}

struct ReachCase
{
    float distance;
    bool found;
};

TEST_F(TargetControllerTest, JustOutsideTheReachCountsWhenNothingIsInside)
{
    // A reach of 10 still finds a lone target at 12 but not one at 14, so the wider second search
    // ends somewhere between the two.
    for (const auto& c : std::vector<ReachCase>{{12.0f, true}, {14.0f, false}, {9.9f, true}})
    {
        Player& hunter = Hunter(10.0f);
        Player& prey = Spawn("Prey", {c.distance, 0, 0});
        EXPECT_EQ(Choose(hunter) == &prey, c.found) << c.distance;
        // Each round clears its units and runs a frame, or the previous prey would still be around
        // to be chosen in the next.
        Engine::Destroy(&hunter.gameObject());
        Engine::Destroy(&prey.gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(TargetControllerTest, TheAttackDirectionFiltersAfterTheReachIsChosen)
{
    Player& hunter = Hunter(10.0f);
    Spawn("Behind", {0, 0, -5});
    Player& ahead = Spawn("Ahead", {0, 0, 12});
    // The two numbers are x and z, so this points straight ahead.
    hunter.TargetController()->SetAttackDirection({0, 1});
    EXPECT_EQ(Choose(hunter), nullptr);  // the near set lies behind; the wide one is not tried
    // A zero direction switches the filter off, and the unit behind becomes a valid choice again.
    hunter.TargetController()->SetAttackDirection({0, 0});
    EXPECT_NE(Choose(hunter), nullptr);
    (void)ahead;
}

TEST_F(TargetControllerTest, NinetyDegreesOffIsOutsideTheAngle)
{
    Player& hunter = Hunter(10.0f);
    // Points along x while the other unit stands on z, exactly 90 degrees away, which no longer
    // counts.
    hunter.TargetController()->SetAttackDirection({1, 0});
    Player& side = Spawn("Side", {0, 0, 5});
    EXPECT_EQ(Choose(hunter), nullptr);
    const float a = 89.9f * Engine::Mathf::Deg2Rad;
    // Keeps the distance at 5 and changes just the angle to 89.9 degrees, so the angle alone
    // decides the result.
    side.transform().SetPosition({5.0f * std::cos(a), 0, 5.0f * std::sin(a)});
    EXPECT_EQ(Choose(hunter), &side);
}

TEST_F(TargetControllerTest, AZombieOnlyEverTargetsPlayers)
{
    Zombie& zombie = Spawn<Zombie>("Zombie", {});
    zombie.WeaponController()->CollectWeapon(Melee(WeaponId::ZombieWeapon));
    Spawn<Zombie>("Other", {0, 0, 1});
    Player& player = Spawn("Player", {0, 0, 2});
    zombie.TargetController()->UpdateCandidates();
    // The other zombie is nearer but never becomes a candidate: it is left out of the list, not
    // merely ranked lower.
    ASSERT_EQ(zombie.TargetController()->Targets().size(), 1u);
    EXPECT_EQ(zombie.TargetController()->Targets()[0].Get(), &player);
}

TEST_F(TargetControllerTest, AutoTargetingOffClearsTheTargetOfARangeWeaponOnly)
{
    Player& hunter = Spawn("Hunter", {});
    Player& prey = Spawn("Prey", {0, 0, 5});
    WeaponController& holder = *hunter.WeaponController();
    holder.CollectWeapon(Melee(WeaponId::KATANA));
    // Long enough for the regular search to find the prey without a call from the test.
    Seconds(1.1);
    EXPECT_EQ(hunter.TargetController()->Target(), &prey);
    holder.SwitchAutoAiming();
    Seconds(0.15);
    // A melee weapon keeps its automatic target even with the switch off.
    EXPECT_EQ(hunter.TargetController()->Target(), &prey);
    // The gun becomes the current weapon while the switch is still off, and now the target is
    // dropped.
    holder.CollectWeapon(Range(WeaponId::AK47));
    Seconds(0.15);
    EXPECT_EQ(hunter.TargetController()->Target(), nullptr);
}

TEST_F(TargetControllerTest, ADeadTargetIsDroppedInTheNextFrame)
{
    Player& hunter = Hunter(10.0f);
    Player& first = Spawn("First", {0, 0, 3});
    Player& second = Spawn("Second", {0, 0, 6});
    Seconds(1.1);
    ASSERT_EQ(hunter.TargetController()->Target(), &first);
    std::vector<Character*> changes;
    // Attached once the first target is set, so the list starts with the change under test.
    hunter.TargetController()->OnTargetChange.Add([&](Character* c) { changes.push_back(c); });
    first.ChangeHealth(-5000, nullptr, nullptr);
    runner.RunFrames(1);
    EXPECT_EQ(hunter.TargetController()->Target(), &second);
    // One change, straight to the second unit: listeners see no null in between.
    EXPECT_EQ(changes, (std::vector<Character*>{&second}));
}

}  // namespace
}  // namespace Ostrik::Tests
