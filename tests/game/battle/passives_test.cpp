/*
 * Puts passive conditions on live units, then kills, hits and runs frames, and compares health and
 * stats with numbers worked out by hand. A condition takes three numbers whose meaning depends on
 * its kind. Timed passives run on the world's clock, so the order of hits and waits inside a test
 * is part of what it checks. The melee tests at the end tie a damage buff to the weapon in hand.
 */
#include "game/battle/units/passives.h"

#include <gtest/gtest.h>
#include <cmath>

#include "game/battle/units/conditions.h"
#include "game/core/meta/hero.h"
#include "tests/game/battle/progress_fixture.h"
#include "tests/game/battle/weapon_fixture.h"

namespace Ostrik::Tests
{
namespace
{

class PassivesTest : public ProgressFixture
{
protected:
    void Hit(Character& victim, std::int32_t damage = 1, Character* attacker = nullptr)
    {
        victim.GetDamage(DamageInfo(damage, false, {}, Engine::Ref<Character>(attacker), nullptr));
    }
    // Turns seconds into 0.02 s frames. The added 0.5 rounds to the nearest frame, since a bare
    // cast would lose one whenever the division lands just below a whole number: 1.9 s must give
    // 95 frames, not 94.
    void Seconds(double seconds) { runner.RunFrames(static_cast<int>(seconds / 0.02 + 0.5)); }
    double Now() { return world.time().timeAsDouble(); }
};

TEST_F(PassivesTest, DeadlyHealingHealsAShareRoundedUpPerPlayerKilled)
{
    Player& healer = MakePlayer("Healer", 155.0f);
    // The 10 is a percentage of the maximum health, 155 * 0.1 = 15.5, and not of the 55 left after
    // the hit.
    healer.AddCondition(PassiveCondition::DeadlyHealing, {10, 0, 0});
    Hit(healer, 100);
    Kill(healer, MakePlayer("Bot"));
    EXPECT_EQ(healer.Stats()->Health().Value(), 55 + 16) << "15.5 rounds up";
    Kill(healer, MakeZombie("Zombie"));
    EXPECT_EQ(healer.Stats()->Health().Value(), 71) << "zombies heal nothing";
}

TEST_F(PassivesTest, PeriodicalTreatmentHealsOnItsBeatAndAHitRestartsTheWait)
{
    Player& unit = MakePlayer("Mike", 100.0f);
    Hit(unit, 50);
    std::vector<double> heals;
    unit.Stats()->Health().Subscribe([&](int) { heals.push_back(std::round(Now() * 10) / 10); });
    // Subscribing may already report the current health, and the list must hold only changes made
    // from here on.
    heals.clear();
    // The first heal comes after 5 s without a hit, then one every 2 s: at 5 and 7 s, and after
    // the hit at 8 + 5 = 13, 15 and 17 s.
    unit.AddCondition(PassiveCondition::PeriodicalTreatment, {5, 3, 2});
    Seconds(8.0);
    Hit(unit, 1);  // at 8 s
    // The hit changes health too, so it was recorded at 8 s, but it is no heal.
    heals.pop_back();
    // Ends at 17.5 s, after the beat at 17 and before the one due at 19.
    Seconds(9.5);
    EXPECT_EQ(heals, (std::vector<double>{5, 7, 13, 15, 17}));
    EXPECT_EQ(unit.Stats()->Health().Value(), 50 + 3 + 3 - 1 + 3 + 3 + 3);
}

TEST_F(PassivesTest, KillerCritDamagePilesUpOverEveryKill)
{
    Player& killer = MakePlayer("Crusher");
    const float base = killer.Stats()->CritDamageMultiplier.Value();
    killer.AddCondition(PassiveCondition::KillerCritDamage, {10, 0, 0});
    Kill(killer, MakePlayer("One"));
    Kill(killer, MakeZombie("Two"));
    Kill(killer, MakePlayer("Three"));
    // Three kills compound, 1.1 * 1.1 * 1.1 = 1.331, where adding would give 1.3. The zombie
    // counts as well.
    EXPECT_NEAR(killer.Stats()->CritDamageMultiplier.Value() / base, 1.331f, 1e-5f);
}

TEST_F(PassivesTest, SlowdownRefreshesOnEveryHitAndEndsItsDurationAfterTheLast)
{
    Player& shooter = MakePlayer("Douglas");
    Zombie& zombie = MakeZombie("Zombie");
    const float speed = zombie.Stats()->MoveSpeed.Value();
    shooter.AddCondition(PassiveCondition::SlowdownEnemyWhenDealingDamage, {2, 30, 0});
    Hit(zombie, 1, &shooter);
    Seconds(1.5);
    // Moves the end from 2 s to 1.5 + 2 = 3.5 s, and must not slow the zombie a second time, which
    // would leave 0.7 * 0.7 = 0.49 of its speed.
    Hit(zombie, 1, &shooter);
    EXPECT_FLOAT_EQ(zombie.Stats()->MoveSpeed.Value(), speed * 0.7f);
    Seconds(1.9);  // 3.4 s
    EXPECT_FLOAT_EQ(zombie.Stats()->MoveSpeed.Value(), speed * 0.7f) << "one slowdown, refreshed";
    Seconds(0.2);  // 3.6 s
    EXPECT_FLOAT_EQ(zombie.Stats()->MoveSpeed.Value(), speed);
}

TEST_F(PassivesTest, PercentPassivesRaiseTheirStatAndVampirismAddsPoints)
{
    struct Case
    {
        PassiveParameter parameter;
        CharacterParameter CharacterStats::*stat;
    };
    const Case cases[] = {
        {PassiveParameter::MoveSpeed, &CharacterStats::MoveSpeed},
        {PassiveParameter::ExperienceMultiplier, &CharacterStats::ExperienceMultiplier},
        {PassiveParameter::AttackSpeedMultiplier, &CharacterStats::AttackSpeedMultiplier},
        {PassiveParameter::AttackRangeMultiplier, &CharacterStats::AttackRangeMultiplier},
        {PassiveParameter::CritChanceMultiplier, &CharacterStats::CritChanceMultiplier},
        {PassiveParameter::CritDamageMultiplier, &CharacterStats::CritDamageMultiplier},
    };
    for (const auto& c : cases)
    {
        Player& player = MakePlayer("P" + std::to_string(static_cast<int>(c.parameter)));
        const float before = (player.Stats()->*c.stat).Value();
        player.AddPercentMod(c.parameter, 20);
        EXPECT_FLOAT_EQ((player.Stats()->*c.stat).Value(), before * 1.2f) << static_cast<int>(c.parameter);
    }
    Player& vampire = MakePlayer("Vampire");
    vampire.AddVampirismPercent(4);
    vampire.AddVampirismPercent(3);
    EXPECT_EQ(vampire.Stats()->VampirismPercent, 7);
}

TEST_F(PassivesTest, AStoppedPassiveNoLongerActs)
{
    // The battle is over: every condition of the unit stops, the passives with it.
    Player& unit = MakePlayer("Winner", 200.0f);
    Zombie& zombie = MakeZombie("Zombie");
    // All kinds get the same three numbers, chosen so that a passive still running would show
    // below: the treatment would start healing after 1 s, and the kill would heal 1 % of 200.
    for (auto condition :
         {PassiveCondition::PeriodicalTreatment, PassiveCondition::DeadlyHealing,
          PassiveCondition::KillerCritDamage, PassiveCondition::SlowdownEnemyWhenDealingDamage})
        unit.AddCondition(condition, {1, 10, 1});
    Hit(unit, 100);
    const float crit = unit.Stats()->CritDamageMultiplier.Value();
    const float speed = zombie.Stats()->MoveSpeed.Value();
    unit.StopConditions();
    EXPECT_TRUE(unit.Conditions().empty());
    Seconds(5);
    Kill(unit, MakePlayer("Late"));
    Hit(zombie, 1, &unit);
    EXPECT_EQ(unit.Stats()->Health().Value(), 100) << "no heal after the end";
    EXPECT_FLOAT_EQ(unit.Stats()->CritDamageMultiplier.Value(), crit);
    EXPECT_FLOAT_EQ(zombie.Stats()->MoveSpeed.Value(), speed);
}

class MeleePassiveTest : public WeaponFixture
{
};

TEST_F(MeleePassiveTest, MeleeDamageIsInForceExactlyWhileAMeleeWeaponIsHeld)
{
    Player& unit = Spawn("KilYong", {});
    const float base = unit.Stats()->CharacterDamageMultuplier.Value();
    unit.AddCondition(PassiveCondition::MeleeWeaponDamage, {20, 0, 0});
    auto& weapons = *unit.WeaponController();
    weapons.CollectWeapon(Melee(WeaponId::KATANA));
    EXPECT_FLOAT_EQ(unit.Stats()->CharacterDamageMultuplier.Value(), base * 1.2f);
    auto rifle = Range(WeaponId::M4A4);
    Load(*rifle);
    weapons.CollectWeapon(rifle);
    weapons.CollectAmmo(30);
    EXPECT_FLOAT_EQ(unit.Stats()->CharacterDamageMultuplier.Value(), base);
    weapons.SelectMelleeWeapon();
    EXPECT_FLOAT_EQ(unit.Stats()->CharacterDamageMultuplier.Value(), base * 1.2f) << "one modifier, not two";
    // One more round trip: a modifier left behind by a switch would show as 1.2 * 1.2 = 1.44.
    weapons.SelectRangeWeapon();
    weapons.SelectMelleeWeapon();
    EXPECT_FLOAT_EQ(unit.Stats()->CharacterDamageMultuplier.Value(), base * 1.2f);
}

TEST_F(MeleePassiveTest, TheKatanaPassiveArmsThePlayerWithItsBuffInForce)
{
    const auto data = ShippedGameData();
    const GameDataSource source = [data] { return data; };
    const auto hero =
        Hero::Factory(source, HeroPassive::Factory(source))
            .Create(API::HeroDto(EnumExtensions::GameDataId(HeroId::KilYong), 1, 0, false), nullptr);
    Player& unit = Spawn("KilYong", {});
    unit.SetLayers(layers);
    const float base = unit.Stats()->CharacterDamageMultuplier.Value();
    for (const auto& passive : hero->Passives())
    {
        // The other passives stay inactive, so they cannot shift the damage stat measured below.
        if (passive->Data().type != Data::PassiveType::ColdWeaponDamageKilYong)
            continue;
        passive->SetLevel(1);
        passive->Activate(unit);
    }
    // Stops here on null, because the next line reads through the pointer. The test itself hands
    // out no weapon, so a katana found here came from the passive.
    ASSERT_NE(unit.WeaponController()->CurrentWeapon(), nullptr);
    EXPECT_EQ(unit.WeaponController()->CurrentWeapon()->Id, EnumExtensions::GameDataId(WeaponId::KATANA));
    EXPECT_FLOAT_EQ(unit.Stats()->CharacterDamageMultuplier.Value(), base * 1.15f);
}

}  // namespace
}  // namespace Ostrik::Tests
