/*
 * Exercises ranged and melee weapons built from the shipped data: damage numbers, configuration
 * errors, clips and reloads, projectile flight and melee cones. Time moves in two ways. Timer
 * tests call PhysicsStep on one weapon by hand and count the steps, while flight and delayed hits
 * need whole frames through Seconds. Tests that query colliders right after placing them call
 * SyncTransforms first, and spread is set to zero where a shot has to fly straight.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "game/battle/units/projectile.h"
#include "tests/game/battle/weapon_fixture.h"

namespace Ostrik::Tests
{
namespace
{

class WeaponsTest : public WeaponFixture
{
protected:
    // A unit standing still, facing +z, with no hits in its way.
    Engine::Transform& Point(Character& unit) { return *unit.WeaponController()->ShootPoint(); }
};

// One row of the damage table. The bonuses are percentages put on the attacker's multipliers, so
// 50 means a factor of 1.5 and -50 a factor of 0.5.
struct DamageFormulaCase
{
    int damage;
    float damageBonus;  // percent on the attacker's damage multiplier
    float zombieBonus;  // percent on the attacker's zombie multiplier
    bool zombieTarget;
    bool critical;
    float critDamage;  // the weapon's factor
    float critBonus;   // percent on the attacker's crit damage multiplier
    int expected;
};

TEST_F(WeaponsTest, TheDamageFormulaMultipliesInOrderAndRoundsUp)
{
    // Fractions round up: 7 * 1.1 = 7.7 gives 8, and 1 * 0.5 gives 1 rather than 0. The crit bonus
    // multiplies the weapon's own factor, 10 * 2.0 * 1.5 = 30. The row with 100 checks that a
    // whole result isn't pushed up to 101, and the fourth row that the zombie bonus does nothing
    // against a player.
    const std::vector<DamageFormulaCase> cases{
        {10, 0, 0, false, true, 1.5f, 0, 15},    {7, 10, 0, false, false, 1.5f, 0, 8},
        {10, 0, 50, true, false, 1.5f, 0, 15},   {10, 0, 50, false, false, 1.5f, 0, 10},
        {10, 0, 0, false, true, 2.0f, 50, 30},   {1, -50, 0, false, false, 1.5f, 0, 1},
        {100, 0, 0, false, false, 1.5f, 0, 100},
    };
    Zombie& zombie = Spawn<Zombie>("Z", {20, 0, 0});
    Player& other = Spawn("Other", {-20, 0, 0});
    for (const auto& c : cases)
    {
        // A new attacker for each row, because percent mods stay on a unit's stats and would carry
        // over into the next row.
        Player& attacker = Spawn("Attacker", {});
        attacker.Stats()->CharacterDamageMultuplier.AddPercentMod(c.damageBonus);
        attacker.Stats()->DamageZombieMultuplier.AddPercentMod(c.zombieBonus);
        attacker.Stats()->CritDamageMultiplier.AddPercentMod(c.critBonus);
        auto weapon = Range(WeaponId::AK47);
        weapon->Damage = c.damage;
        weapon->CritDamage = c.critDamage;
        // The cast gives both branches the common type Character; Zombie and Player alone would
        // not agree on one.
        const Character& target = c.zombieTarget ? static_cast<Character&>(zombie) : other;
        EXPECT_EQ(weapon->CalculateDamage(attacker, &target, c.critical), c.expected) << c.damage;
        // With no target the damage equals that against a player, so the zombie bonus is left out.
        EXPECT_EQ(weapon->CalculateDamage(attacker, nullptr, c.critical),
                  weapon->CalculateDamage(attacker, &other, c.critical));
    }
}

TEST_F(WeaponsTest, DocumentValuesAreCopiedWithTheCritFactorInHundredths)
{
    const auto& doc = ShippedGameData()->GetRangeWeapon(EnumExtensions::GameDataId(WeaponId::R8REVOLVER));
    auto weapon = Range(WeaponId::R8REVOLVER);
    EXPECT_EQ(weapon->Id, *doc.id);
    // A document value of 150 would become a factor of 1.5. Exact comparison of floats works
    // because both sides come from the same division.
    EXPECT_EQ(weapon->CritDamage, doc.critDamage / 100.0f);
    // A new weapon starts with a full clip.
    EXPECT_EQ(weapon->AmmoInClip().Value(), doc.clipSize);
    EXPECT_EQ(weapon->Rarity, WeaponRarity::Common);
    auto punch = Melee(WeaponId::PUNCH);
    EXPECT_EQ(punch->Angle,
              ShippedGameData()->GetMeleeWeapon(EnumExtensions::GameDataId(WeaponId::PUNCH)).angle);
}

// CritChance is a percentage. At 100 all 200 rolls must be critical, while at 0 one stray critical
// is tolerated, so other tests should not count on zero chance ruling a critical out.
TEST_F(WeaponsTest, ACriticalRollIsCertainAtAHundredAndRareAtZero)
{
    Player& attacker = Spawn("Attacker", {});
    auto weapon = Range(WeaponId::AK47);
    weapon->CritChance = 100.0f;
    int crits = 0;
    for (int i = 0; i < 200; ++i)
        crits += weapon->IsCriticalDamage(attacker) ? 1 : 0;
    EXPECT_EQ(crits, 200);
    weapon->CritChance = 0.0f;
    crits = 0;
    for (int i = 0; i < 200; ++i)
        crits += weapon->IsCriticalDamage(attacker) ? 1 : 0;
    EXPECT_LE(crits, 1);
}

// A key of the weapon document and the value that should make the weapon impossible to build.
struct BadDocument
{
    const char* member;
    nlohmann::json value;
};

TEST_F(WeaponsTest, AWeaponDocumentThatCannotWorkIsAConfigurationError)
{
    // ReloadTime is tried only with a negative value, so this table says nothing about a reload
    // time of zero.
    const std::vector<BadDocument> cases{{"AttackRate", 0},  {"AttackRate", -1}, {"ClipSize", 0},
                                         {"Range", 0},       {"Range", -5},      {"BulletsPerShoot", 0},
                                         {"BulletSpeed", 0}, {"ReloadTime", -1}};
    std::ifstream in(OSTRIK_CONTENT_DIR "/GameData.gdjs");
    const nlohmann::json shipped = nlohmann::json::parse(in);
    for (const auto& c : cases)
    {
        // Each case edits its own copy of the shipped data. Otherwise the bad value of an earlier
        // case would still be there and could cause the exception by itself.
        nlohmann::json data = shipped;
        data["Collections"]["RangeWeapon"][0][c.member] = c.value;
        // The edited data goes through the normal JSON reader. This and the lookup of the document
        // stay outside the try block, so the handler covers Create alone.
        const auto gd = std::make_shared<const Data::GameData>(
            std::make_shared<std::istringstream>(data.dump()), Data::GameData::Format::Json);
        const auto& doc = *gd->GetRangeWeapons(true)[0];
        RangeWeapon::Factory factory(world, gd, Services());
        // Written as try and catch, not EXPECT_THROW, because the message is inspected too: it
        // must contain the id of the faulty document. FAIL returns from the test, so the first
        // document that is wrongly accepted ends the loop.
        try
        {
            factory.Create(doc);
            FAIL() << c.member << " " << c.value;
        }
        catch (const WeaponConfigurationException& error)
        {
            EXPECT_NE(std::string(error.what()).find(*doc.id), std::string::npos) << error.what();
        }
    }
    nlohmann::json data = shipped;
    data["Collections"]["MeleeWeapon"][0]["AttackRate"] = 0;
    const auto gd = std::make_shared<const Data::GameData>(std::make_shared<std::istringstream>(data.dump()),
                                                           Data::GameData::Format::Json);
    EXPECT_THROW(MeleeWeapon::Create(*gd->GetMeleeWeapons(true)[0], gd, world, layers),
                 WeaponConfigurationException);
}

TEST_F(WeaponsTest, AShotTakesOneFromClipAndPoolWhateverItsPellets)
{
    Player& shooter = Spawn("Shooter", {});
    shooter.WeaponController()->CollectWeapon(Range(WeaponId::NOVA));
    auto nova = shooter.WeaponController()->RangeWeapon().Value();
    Load(*nova);
    // The test means something only for a weapon with several pellets; with one pellet, counting
    // shots and counting pellets would look the same.
    ASSERT_GT(nova->BulletsPerShoot, 1);
    const int pool = shooter.WeaponController()->Ammo().Value();
    EXPECT_TRUE(nova->Attack(shooter, Point(shooter), {0, 0, 1}));
    EXPECT_EQ(nova->AmmoInClip().Value(), nova->ClipSize - 1);
    EXPECT_EQ(shooter.WeaponController()->Ammo().Value(), pool - 1);
    EXPECT_FALSE(nova->Attack(shooter, Point(shooter), {0, 0, 1}));  // the shot timer runs
}

TEST_F(WeaponsTest, AnEmptiedClipReloadsFromThePoolAfterTheReloadTime)
{
    Player& shooter = Spawn("Shooter", {});
    WeaponController& holder = *shooter.WeaponController();
    holder.CollectWeapon(Range(WeaponId::MAC10));
    auto mac = holder.RangeWeapon().Value();
    Load(*mac);
    ASSERT_EQ(mac->ClipSize, 30);
    holder.SetAmmo(75);
    int started = 0, finished = 0;
    mac->OnReloadStarted.Add([&] { ++started; });
    mac->OnReloadFinished.Add([&] { ++finished; });
    int shots = 0;
    // Attack is refused while the shot timer runs, so only successful calls count. PhysicsStep has
    // to run on each pass, or the timer would never end and neither would the loop.
    while (shots < 30)
    {
        if (mac->Attack(shooter, Point(shooter), {0, 0, 1}))
            ++shots;
        mac->PhysicsStep(holder);
    }
    EXPECT_TRUE(mac->IsReloading);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(holder.Ammo().Value(), 45);
    // The reload length in physics steps, rounded. The checks leave a margin on both sides for
    // rounding and for the step already taken after the last shot: a reload of 100 steps is still
    // unfinished after 98 more and must be done after 101.
    const int steps = static_cast<int>(mac->ReloadTime / world.time().fixedDeltaTime() + 0.5f);
    for (int i = 0; i < steps - 2; ++i)
        mac->PhysicsStep(holder);
    EXPECT_EQ(mac->AmmoInClip().Value(), 0);
    for (int i = 0; i < 3; ++i)
        mac->PhysicsStep(holder);
    EXPECT_EQ(mac->AmmoInClip().Value(), 30);
    EXPECT_FALSE(mac->IsReloading);
    EXPECT_EQ(finished, 1);
    // Still 45 = 75 - 30 after the refill. Rounds leave the pool when they are fired, not when
    // they are loaded, so the pool count includes those in the clip.
    EXPECT_EQ(holder.Ammo().Value(), 45);
}

TEST_F(WeaponsTest, APartlyUsedClipIsToppedUpQuietlyAndAttackSpeedScalesOnlyTheShotTimer)
{
    Player& shooter = Spawn("Shooter", {});
    WeaponController& holder = *shooter.WeaponController();
    holder.CollectWeapon(Range(WeaponId::MAC10));
    auto mac = holder.RangeWeapon().Value();
    Load(*mac);
    holder.SetAmmo(100);
    int events = 0;
    mac->OnReloadStarted.Add([&] { ++events; });
    mac->OnReloadFinished.Add([&] { ++events; });
    // Fires one shot and returns how many physics steps it had to wait. It tries before it steps,
    // so a weapon that is ready gives 0.
    auto stepsToShoot = [&]
    {
        int steps = 0;
        while (!mac->Attack(shooter, Point(shooter), {0, 0, 1}))
        {
            mac->PhysicsStep(holder);
            ++steps;
        }
        return steps;
    };
    for (int i = 0; i < 10; ++i)
        stepsToShoot();
    const int normal = stepsToShoot();
    shooter.Stats()->AttackSpeedMultiplier.AddPercentMod(100.0f);
    // This shot's result is dropped, since the wait before it began with a shot fired at normal
    // speed. The next one measures a wait that lies wholly under the bonus.
    stepsToShoot();
    const int doubled = stepsToShoot();
    EXPECT_LT(doubled, normal);
    // Thirteen shots so far: ten in the loop, one for normal, one dropped and one for doubled.
    EXPECT_EQ(mac->AmmoInClip().Value(), 30 - 13);
    // Waits the full ReloadTime, not shortened by the attack speed bonus, plus two steps of
    // margin.
    for (int i = 0; i < static_cast<int>(mac->ReloadTime / 0.02f) + 2; ++i)
        mac->PhysicsStep(holder);
    EXPECT_EQ(mac->AmmoInClip().Value(), 30);
    // 100 - 13 = 87, so topping up the clip took nothing from the pool.
    EXPECT_EQ(holder.Ammo().Value(), 87);
    // Filling a clip that is not empty raises neither reload event, unlike the reload of an
    // emptied clip.
    EXPECT_EQ(events, 0);
}

TEST_F(WeaponsTest, ABulletHitsTheFirstUnitInItsPath)
{
    Player& shooter = Spawn("Shooter", {});
    Player& target = Spawn("Target", {0, 0, 10});
    shooter.WeaponController()->CollectWeapon(Range(WeaponId::AK47));
    auto ak = shooter.WeaponController()->RangeWeapon().Value();
    // Without spread the bullet flies straight along +z to the target.
    ak->Spread = 0.0f;
    ak->CritChance = 0.0f;
    Load(*ak);
    std::vector<DamageInfo> hits;
    target.OnGetDamage.Add([&](Character&, const DamageInfo& info) { hits.push_back(info); });
    ASSERT_TRUE(ak->Attack(shooter, Point(shooter), {0, 0, 1}));
    Seconds(0.5);
    // Must be an ASSERT, because the lines below read hits[0].
    ASSERT_EQ(hits.size(), 1u);
    // The expected damage uses the critical flag of the hit itself, so the comparison holds even
    // if a rare critical comes up.
    EXPECT_EQ(hits[0].Damage(), ak->CalculateDamage(shooter, &target, hits[0].IsCritical()));
    EXPECT_EQ(hits[0].SourceCharacter().Get(), &shooter);
    EXPECT_EQ(hits[0].Source(), ak);
    EXPECT_GT(hits[0].Point().z, 9.45f);  // on the capsule's near side
    EXPECT_LT(hits[0].Point().z, 10.0f);
    EXPECT_EQ(target.Stats()->Health().Value(), 1000 - hits[0].Damage());
}

TEST_F(WeaponsTest, ARocketExplodesAtItsRangeAndHitsEveryoneAroundButTheShooter)
{
    Player& shooter = Spawn("Shooter", {});
    // Stands 3 units beside the line of flight, so the blast has to reach it. Far stands on that
    // line, but further out, and must stay unhurt.
    Player& near = Spawn("Near", {3, 0, 72});
    Player& far = Spawn("Far", {0, 0, 90});
    shooter.WeaponController()->CollectWeapon(Range(WeaponId::ROCKETLAUNCHER));
    auto rocket = shooter.WeaponController()->RangeWeapon().Value();
    ASSERT_GT(rocket->Data().damageRadius, 0.0f);
    rocket->Spread = 0.0f;
    Load(*rocket);
    std::vector<Engine::Vector3> points;
    near.OnGetDamage.Add([&](Character&, const DamageInfo& info) { points.push_back(info.Point()); });
    ASSERT_TRUE(rocket->Attack(shooter, Point(shooter), {0, 0, 1}));
    Seconds(2.0);
    ASSERT_EQ(points.size(), 1u);
    // The shooter is at the origin, so z is the distance flown. The point reported to the victim
    // is where the rocket went off, not where the victim stands.
    EXPECT_NEAR(points[0].z, rocket->Range, 1.5f);
    EXPECT_EQ(far.Stats()->Health().Value(), 1000);
    EXPECT_EQ(shooter.Stats()->Health().Value(), 1000);
}

TEST_F(WeaponsTest, ABulletStartingInsideItsShooterFliesOnAndOneInsideAWallStops)
{
    Player& shooter = Spawn("Shooter", {});
    auto projectileTemplate = templates.Find("Vfx/Bullet_Rifle");
    int calls = 0;
    // Builds the hit callback. Returning true ends the flight: for a null object, for anything
    // that isn't the owner, or for the owner when finishOnOwner is set. That flag is captured by
    // copy because the returned lambda outlives the parameter, while calls is shared by reference.
    auto callbackOf = [&](bool finishOnOwner)
    {
        return [&, finishOnOwner](Engine::GameObject* obj, Character* owner, Engine::Vector3)
        {
            ++calls;
            return obj == nullptr || obj->GetComponent<Character>() != owner || finishOnOwner;
        };
    };
    Engine::GameObject* inside =
        scene.Instantiate(*projectileTemplate, {0, 1, 0}, Engine::Quaternion::identity());
    auto* bullet = inside->GetComponent<Projectile>();
    // Init looks for overlaps at once, as the call count right after it shows without a frame
    // being run. The colliders must therefore be in sync before it.
    Engine::Physics::Of(world).SyncTransforms();
    bullet->Init(shooter, {0, 0, 1}, 50.0f, 40.0f, callbackOf(false), layers.UnitMask | layers.WallMask);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(bullet->InFlight());

    Engine::GameObject* wall = scene.CreateGameObject("Wall");
    wall->SetLayer(Engine::LayerMask::NameToLayer("Wall"));
    wall->transform().SetPosition({10, 1, 10});
    // A cube 4 wide centred on the second bullet's starting point, so that bullet begins well
    // inside it.
    wall->AddComponent<Engine::BoxCollider>()->SetSize({4, 4, 4});
    Engine::Physics::Of(world).SyncTransforms();
    Engine::GameObject* stuck =
        scene.Instantiate(*projectileTemplate, {10, 1, 10}, Engine::Quaternion::identity());
    auto* inWall = stuck->GetComponent<Projectile>();
    inWall->Init(shooter, {0, 0, 1}, 50.0f, 40.0f, callbackOf(false), layers.UnitMask | layers.WallMask);
    // One more call, this time for the wall. It has no Character, so the callback returns true and
    // the flight ends.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(inWall->InFlight());
}

TEST_F(WeaponsTest, ABulletOutlivesItsShooterAndUsesItsLastPosition)
{
    Player& shooter = Spawn("Shooter", {});
    Player& target = Spawn("Target", {0, 0, 30});
    shooter.WeaponController()->CollectWeapon(Range(WeaponId::AK47));
    auto ak = shooter.WeaponController()->RangeWeapon().Value();
    ak->Spread = 0.0f;
    Load(*ak);
    ASSERT_TRUE(ak->Attack(shooter, Point(shooter), {0, 0, 1}));
    // The shooter is destroyed while the bullet is still in the air, before any frame has moved
    // it.
    Engine::Destroy(&shooter.gameObject());
    Seconds(1.0);
    EXPECT_EQ(target.Stats()->Health().Value(), 1000);  // no shooter left to hit with
}

class MeleeTest : public WeaponFixture
{
protected:
    // Swings once and waits out the damage delay.
    void Swing(Character& attacker, MeleeWeapon& weapon)
    {
        ASSERT_TRUE(weapon.Attack(attacker, attacker.transform(), attacker.transform().forward()));
        // The extra 0.1 s is five frames of margin, so the delayed hit has landed when Swing
        // returns.
        Seconds(weapon.Data().damageDelay + 0.1);
    }
    // A point around the origin, with the angle measured from +z towards +x: 90 degrees at
    // distance 2 gives (2, 0, 0), 180 lies behind, and negative angles fall on the -x side.
    static Engine::Vector3 At(float degrees, float distance)
    {
        const float a = degrees * Engine::Mathf::Deg2Rad;
        return {std::sin(a) * distance, 0, std::cos(a) * distance};
    }
};

TEST_F(MeleeTest, TheConeTakesHalfTheAngleEitherSideAndNothingBehind)
{
    Player& attacker = Spawn("Attacker", {});
    auto punch = Melee(WeaponId::PUNCH);
    ASSERT_EQ(punch->Angle, 90.0f);
    // An angle of 90 reaches 45 degrees to either side, so 44 is just inside and -46 just outside.
    Player& in = Spawn("In", At(44.0f, 2.0f));
    Player& out = Spawn("Out", At(-46.0f, 2.0f));
    Player& behind = Spawn("Behind", At(180.0f, 1.5f));
    Player& far = Spawn("Far", At(0.0f, punch->Range + 0.6f));
    attacker.WeaponController()->CollectWeapon(punch);  // the holder runs the recovery
    Engine::Physics::Of(world).SyncTransforms();
    Swing(attacker, *punch);
    EXPECT_LT(in.Stats()->Health().Value(), 1000);
    EXPECT_EQ(out.Stats()->Health().Value(), 1000);
    EXPECT_EQ(behind.Stats()->Health().Value(), 1000);
    EXPECT_EQ(far.Stats()->Health().Value(), 1000);

    attacker.Stats()->AttackRangeMultiplier.AddPercentMod(40.0f);
    // The second swing would be refused during the recovery, which lasts one second divided by the
    // attack rate.
    Seconds(1.0 / punch->AttackRate);
    Swing(attacker, *punch);
    EXPECT_LT(far.Stats()->Health().Value(), 1000);
}

TEST_F(MeleeTest, RecoveryScalesWithAttackSpeed)
{
    Player& attacker = Spawn("Attacker", {});
    auto punch = Melee(WeaponId::PUNCH);
    WeaponController& holder = *attacker.WeaponController();
    ASSERT_TRUE(punch->Attack(attacker, attacker.transform(), {0, 0, 1}));
    EXPECT_FALSE(punch->Attack(attacker, attacker.transform(), {0, 0, 1}));
    // The expected recovery in steps of 0.02 s: an attack rate of 2 would give 0.5 s, or 25 steps.
    const int steps = static_cast<int>(1.0f / punch->AttackRate / 0.02f + 0.5f);
    int normal = 0;
    // The punch was not given to the holder, so these calls alone advance its recovery.
    while (punch->IsReloading)
    {
        punch->PhysicsStep(holder);
        ++normal;
    }
    EXPECT_NEAR(normal, steps, 1);
    attacker.Stats()->AttackSpeedMultiplier.AddPercentMod(100.0f);
    ASSERT_TRUE(punch->Attack(attacker, attacker.transform(), {0, 0, 1}));
    int doubled = 0;
    while (punch->IsReloading)
    {
        punch->PhysicsStep(holder);
        ++doubled;
    }
    // Double speed halves the count. The integer division turns 25 into 12, and the tolerance of 1
    // also accepts 13.
    EXPECT_NEAR(doubled, steps / 2, 1);
}

TEST_F(MeleeTest, ASwingHitsEachUnitOnceHowManyCollidersItHas)
{
    Player& attacker = Spawn("Attacker", {});
    Player& target = Spawn("Target", {0, 0, 1.5f});
    // A second collider on the same unit. It shares the target's layer so that the swing's query
    // can find the unit twice, yet the damage must arrive once.
    Engine::GameObject* limb = scene.CreateGameObject("Limb", &target.transform());
    limb->SetLayer(target.gameObject().layer());
    limb->transform().SetLocalPosition({0, 1, 0.2f});
    limb->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
    int hits = 0;
    target.OnGetDamage.Add([&](Character&, const DamageInfo&) { ++hits; });
    Engine::Physics::Of(world).SyncTransforms();
    auto punch = Melee(WeaponId::PUNCH);
    Swing(attacker, *punch);
    EXPECT_EQ(hits, 1);
}

TEST_F(MeleeTest, ZombiesSpareZombiesAndPlayersHitBoth)
{
    Zombie& zombie = Spawn<Zombie>("Zombie", {});
    Zombie& other = Spawn<Zombie>("Other", {0, 0, 1.5f});
    Player& player = Spawn("Player", {0.5f, 0, 1.5f});
    Engine::Physics::Of(world).SyncTransforms();
    auto claws = Melee(WeaponId::ZombieWeapon);
    Swing(zombie, *claws);
    // Compared with the zombie's own maximum, since the health passed to Spawn applies to players
    // alone.
    EXPECT_EQ(other.Stats()->Health().Value(), other.Stats()->MaxHealth.IntValue());
    EXPECT_LT(player.Stats()->Health().Value(), 1000);

    // Stands on the other side and faces back, so the second zombie is 1.5 units in front.
    Player& hitter = Spawn("Hitter", {0, 0, 3.0f}, 1000.0f, {0, 0, -1});
    Engine::Physics::Of(world).SyncTransforms();
    // The temporary weapon pointer lives until the end of this statement, which includes the delay
    // waited out inside Swing.
    Swing(hitter, *Melee(WeaponId::PUNCH));
    EXPECT_LT(other.Stats()->Health().Value(), other.Stats()->MaxHealth.IntValue());
}

TEST_F(MeleeTest, TheConeIsTakenWhenTheHitLandsAndADeadAttackerHitsNobody)
{
    Player& attacker = Spawn("Attacker", {});
    // At 90 degrees to the attacker's first facing, so outside the cone until the attacker turns.
    Player& left = Spawn("Left", {-1.5f, 0, 0});
    Engine::Physics::Of(world).SyncTransforms();
    auto punch = Melee(WeaponId::PUNCH);
    attacker.WeaponController()->CollectWeapon(punch);
    ASSERT_TRUE(punch->Attack(attacker, attacker.transform(), {0, 0, 1}));
    // The swing was started towards +z, so the hit shows that the facing at landing counts, not
    // the direction given to Attack.
    attacker.transform().SetForward({-1, 0, 0});  // turned during the delay
    Seconds(0.4);
    EXPECT_LT(left.Stats()->Health().Value(), 1000);

    const int before = left.Stats()->Health().Value();
    Seconds(1.0);
    ASSERT_TRUE(punch->Attack(attacker, attacker.transform(), {-1, 0, 0}));
    // The attacker dies after the swing has begun but before its damage is due.
    attacker.ChangeHealth(-5000, nullptr, nullptr);
    Seconds(0.4);
    EXPECT_EQ(left.Stats()->Health().Value(), before);
}

}  // namespace
}  // namespace Ostrik::Tests
