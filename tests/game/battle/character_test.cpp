/*
 * Follows damage, healing and death through a unit, from the hit record to the events that
 * listeners see. A hit is built with a shared source and an optional attacker, passed to the
 * victim, and then read back from the stats of both sides. Armour, rounding and caps are checked
 * as tables of numbers, while the death tests record callbacks in a trace because their order is
 * part of the contract. The later tests cover a listener that throws, a hit without an attacker
 * and records that outlive the unit they name.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "engine/rx/message_broker.h"
#include "game/battle/units/conditions.h"
#include "game/core/shared/broker_messages.h"
#include "tests/game/battle/battle_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// Gives hits an identity to compare; its icon is empty because no check here looks at it.
class TestSource final : public IDamageSource
{
public:
    Engine::SpritePtr GrayscaleIcon() const override { return {}; }
};

class CharacterTest : public BattleFixture
{
protected:
    // Without an attacker the record holds a null reference, which stands for damage that nobody
    // dealt. Every hit built here shares the fixture's source.
    DamageInfo Hit(int damage, Character* attacker = nullptr)
    {
        return DamageInfo(damage, false, {}, Engine::Ref<Character>(attacker), source);
    }

    // Death records are compared with this pointer, so a match means the very same source object
    // travelled through the hit.
    std::shared_ptr<const IDamageSource> source = std::make_shared<TestSource>();
};

struct DamageCase
{
    int health;
    int armor;
    int damage;
    int healthAfter;
    int armorAfter;
    bool dead;
};

TEST_F(CharacterTest, ArmourTakesTheWholeHitAndOtherwiseHealthPays)
{
    // Health pays only when armour is zero, and neither value goes negative: 250 damage on 100
    // health ends at 0. A hit that takes exactly the last point kills, as 5 on 5 does, and a hit
    // of 0 changes nothing.
    const std::vector<DamageCase> cases{
        {100, 3, 10, 100, 0, false},  // armour swallows the whole hit, the rest is lost
        {100, 20, 5, 100, 15, false}, {5, 0, 5, 0, 0, true},     {6, 0, 5, 1, 0, false},
        {100, 0, 0, 100, 0, false},   {100, 0, 250, 0, 0, true},
    };
    for (const auto& c : cases)
    {
        Player& unit = MakePlayer("Victim", static_cast<float>(c.health));
        unit.ChangeArmor(c.armor);
        unit.GetDamage(Hit(c.damage));
        EXPECT_EQ(unit.Stats()->Health().Value(), c.healthAfter)
            << c.health << "/" << c.armor << "/" << c.damage;
        EXPECT_EQ(unit.Stats()->Armor().Value(), c.armorAfter);
        EXPECT_EQ(unit.IsDied(), c.dead);
    }
}

TEST_F(CharacterTest, ReductionModifiersOnAZeroBaseLeaveTheHitWhole)
{
    Player& unit = MakePlayer("Victim", 100.0f);
    // The reduction stays 0 * 1.5 = 0 percent, so the full 30 comes off: 100 - 30 = 70.
    unit.Stats()->ReductionRecievedDamagePercent.AddPercentMod(50.0f);
    unit.GetDamage(Hit(30));
    EXPECT_EQ(unit.Stats()->Health().Value(), 70);
}

struct VampirismCase
{
    int percent;
    int attackerMissing;
    int damage;
    int healed;
};

TEST_F(CharacterTest, VampirismHealsFromTheDamageBeforeReductionUpToTheMissingHealth)
{
    // The heal is the attacker's percent of the damage, rounded half to even, then limited to the
    // health the attacker lacks. With 10 percent, 100 damage would heal 10, but an attacker
    // missing 3 gets 3.
    const std::vector<VampirismCase> cases{
        {10, 50, 25, 2},  // Round(2.5)
        {10, 50, 35, 4},  // Round(3.5)
        {10, 3, 100, 3},  // capped at what is missing
        {10, 0, 100, 0}, {0, 50, 100, 0},
    };
    for (const auto& c : cases)
    {
        Player& attacker = MakePlayer("Attacker", 100.0f);
        // Wounds the attacker first, as an attacker at full health has nothing to regain.
        attacker.ChangeHealth(-c.attackerMissing, nullptr, nullptr);
        attacker.Stats()->VampirismPercent = c.percent;
        // With 1000 health the victim survives the largest hit in the table, so these rows show
        // the heal without a death mixed in.
        Player& victim = MakePlayer("Victim", 1000.0f);
        victim.GetDamage(Hit(c.damage, &attacker));
        EXPECT_EQ(attacker.Stats()->Health().Value(), 100 - c.attackerMissing + c.healed) << c.damage;
    }
}

TEST_F(CharacterTest, AHitOnArmourOrOnABodyHealsNobody)
{
    Player& attacker = MakePlayer("Attacker", 100.0f);
    attacker.ChangeHealth(-50, nullptr, nullptr);
    attacker.Stats()->VampirismPercent = 10;
    Player& armored = MakePlayer("Armored", 100.0f);
    armored.ChangeArmor(50);
    // The 50 armour takes all 40, no health is lost, and so the attacker stays at 50.
    armored.GetDamage(Hit(40, &attacker));
    EXPECT_EQ(attacker.Stats()->Health().Value(), 50);

    Player& victim = MakePlayer("Victim", 10.0f);
    // The heal counts the full 40 of the hit, not the 10 health that were left: 10 percent is 4,
    // giving 54.
    victim.GetDamage(Hit(40, &attacker));  // the killing hit still heals
    EXPECT_EQ(attacker.Stats()->Health().Value(), 54);
    int dealt = 0;
    // Attached after the killing hit, so the count covers the hit on the body alone.
    attacker.OnDealingDamage.Add([&](Character&, const DamageInfo&) { ++dealt; });
    victim.GetDamage(Hit(40, &attacker));  // on the body: events, but no heal
    EXPECT_EQ(attacker.Stats()->Health().Value(), 54);
    EXPECT_EQ(dealt, 1);
}

TEST_F(CharacterTest, HealsFillUpToTheMaximumAndNeverRaiseTheDead)
{
    Player& unit = MakePlayer("Unit", 100.0f);
    unit.ChangeHealth(-10, nullptr, nullptr);
    // 90 + 50 would be 140, and the maximum cuts it to 100.
    unit.ChangeHealth(50, nullptr, nullptr);
    EXPECT_EQ(unit.Stats()->Health().Value(), 100);
    unit.ChangeHealth(-100, nullptr, nullptr);
    ASSERT_TRUE(unit.IsDied());
    // Death is final for both values: neither the heal nor the armour takes hold once the unit has
    // died.
    unit.ChangeHealth(50, nullptr, nullptr);
    unit.ChangeArmor(10);
    EXPECT_EQ(unit.Stats()->Health().Value(), 0);
    EXPECT_EQ(unit.Stats()->Armor().Value(), 0);
}

TEST_F(CharacterTest, ArmourInPercentsOfTheMaximumRoundsHalfToEven)
{
    // The step is 25 percent of the maximum of 50, not of the current armour: 12.5, rounded to the
    // even 12. So 20 becomes 32, 0 becomes 12, and 45 + 12 = 57 is cut to 50.
    const std::vector<std::pair<int, int>> fromTo{{20, 32}, {0, 12}, {45, 50}};
    for (const auto& [from, to] : fromTo)
    {
        Player& unit = MakePlayer("Unit", 100.0f, {}, 50.0f);
        unit.ChangeArmor(from);
        unit.ChangeArmorInPercents(25);
        EXPECT_EQ(unit.Stats()->Armor().Value(), to) << from;
    }
}

TEST_F(CharacterTest, ALethalHitRunsTheDeathInItsOrder)
{
    Player& killer = MakePlayer("Killer", 100.0f, {5, 0, 0});
    // Leaves room for the vampirism heal, which must show up in the trace: 10 percent of 30 is 3,
    // so 50 becomes 53.
    killer.ChangeHealth(-50, nullptr, nullptr);
    killer.Stats()->VampirismPercent = 10;
    Player& victim = MakePlayer("Victim", 20.0f);
    // A duration of 0 sets no time limit, so what stops this condition is the death itself.
    victim.AddCondition(std::make_shared<MoveSpeedCondition>(-20.0f, 0.0f, ConditionApplyMode::New));

    std::vector<std::string> trace;
    auto health = victim.Stats()->Health().Subscribe(
        [&](int v)
        {
            // The subscription reports the starting 20 straight away, and the check keeps that out
            // of the trace.
            if (v == 0)
                trace.push_back("health 0");
        });
    victim.Stats()->IsCanAttack.OnValueChanged.Add([&](bool) { trace.push_back("attack restricted"); });
    victim.Stats()->IsCanControl.OnValueChanged.Add([&](bool) { trace.push_back("control restricted"); });
    auto message = victim.Broker().Receive<CharacterDeathMessage>().Subscribe(
        [&](const CharacterDeathMessage& m)
        {
            // The message must arrive when the unit already reads as dead, so that a receiver
            // asking IsDied gets the final answer.
            trace.push_back(victim.IsDied() ? "message after died" : "message before died");
            EXPECT_EQ(m.DeathInfo().Target().Get(), &victim);
            EXPECT_EQ(m.DeathInfo().SourceCharacter().Get(), &killer);
            EXPECT_EQ(m.DeathInfo().Source(), source);
        });
    victim.OnDeath.Add([&](const DeathInfo&) { trace.push_back("OnDeath"); });
    killer.OnEnemyKilled.Add(
        [&](const DeathInfo& info)
        {
            EXPECT_EQ(info.SourceCharacter().Get(), &killer);
            EXPECT_EQ(info.Target().Get(), &victim);
            trace.push_back("OnEnemyKilled");
        });
    // Attached while the condition is still listed, since the death empties the list.
    victim.Conditions().front()->OnStop.Add([&](Condition&) { trace.push_back("condition stopped"); });
    auto heal = killer.Stats()->Health().Subscribe(
        [&](int v)
        {
            // Skips the current value of 50 that arrives on subscribing, leaving the heal as the
            // one entry.
            if (v != 50)
                trace.push_back("killer healed");
        });
    killer.OnDealingDamage.Add([&](Character&, const DamageInfo&) { trace.push_back("OnDealingDamage"); });
    victim.OnGetDamage.Add([&](Character&, const DamageInfo&) { trace.push_back("OnGetDamage"); });

    victim.GetDamage(Hit(30, &killer));

    // The victim's own state changes first, then the death is announced from the broadcast message
    // to the killer's event, and then its conditions stop. The attacker's heal and the two damage
    // events come last, so a damage listener finds the death already complete.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"health 0", "attack restricted", "control restricted",
                                        "message after died", "OnDeath", "OnEnemyKilled", "condition stopped",
                                        "killer healed", "OnDealingDamage", "OnGetDamage"}));
    EXPECT_TRUE(victim.Conditions().empty());
    EXPECT_FALSE(victim.Collider()->enabled());
    EXPECT_EQ(killer.Stats()->Health().Value(), 53);
    // The callbacks write to the local trace by reference, so these subscriptions end while it
    // still exists.
    health.Dispose();
    message.Dispose();
    heal.Dispose();
}

TEST_F(CharacterTest, AThrowingKillListenerIsLoggedAndTheDeathStillCompletes)
{
    Player& killer = MakePlayer("Killer", 100.0f);
    Player& victim = MakePlayer("Victim", 10.0f);
    victim.AddCondition(std::make_shared<MoveSpeedCondition>(-20.0f, 0.0f, ConditionApplyMode::New));
    // The kill event fires before the conditions stop and before the damage events, so an
    // exception escaping from here would cut off both.
    killer.OnEnemyKilled.Add([](const DeathInfo&) { throw std::runtime_error("listener broke"); });
    bool gotDamage = false;
    victim.OnGetDamage.Add([&](Character&, const DamageInfo&) { gotDamage = true; });

    // Has to exist before the hit, as the error is logged during it.
    Engine::ScopedLogCapture log;
    victim.GetDamage(Hit(10, &killer));

    EXPECT_TRUE(victim.IsDied());
    EXPECT_TRUE(victim.Conditions().empty());
    // Back at 10 shows that the 20 percent slowdown itself was undone, not merely that the list
    // was emptied.
    EXPECT_EQ(victim.Stats()->MoveSpeed.Value(), 10.0f);
    EXPECT_TRUE(gotDamage);
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_NE(log.entries().front().message.find("listener broke"), std::string::npos);
}

TEST_F(CharacterTest, ZoneDamageKillsWithoutAKiller)
{
    Player& victim = MakePlayer("Victim", 10.0f);
    std::optional<DeathInfo> death;
    victim.OnDeath.Add([&](const DeathInfo& info) { death = info; });
    // A null attacker leaves the killer null in the death record, while the source is carried over
    // as usual.
    victim.GetDamage(DamageInfo(10, false, {}, nullptr, source));
    ASSERT_TRUE(death.has_value());
    EXPECT_EQ(death->SourceCharacter().Get(), nullptr);
    EXPECT_EQ(death->Source(), source);
}

TEST_F(CharacterTest, RecordsOfAUnitReadNullOnceItIsDestroyed)
{
    Player& attacker = MakePlayer("Attacker", 100.0f);
    Player& victim = MakePlayer("Victim", 100.0f);
    // This hit is built while the attacker exists but dealt only at the end, after the attacker is
    // gone.
    const DamageInfo hit = Hit(10, &attacker);
    std::optional<DeathInfo> death;
    victim.OnDeath.Add([&](const DeathInfo& info) { death = info; });
    victim.GetDamage(Hit(100, &attacker));
    // The world step completes the destruction before the records are read. They refer to units
    // without keeping them alive, so the attacker now reads as null.
    Engine::Destroy(&attacker.gameObject());
    world.Step();
    EXPECT_EQ(hit.SourceCharacter().Get(), nullptr);
    ASSERT_TRUE(death.has_value());
    EXPECT_EQ(death->SourceCharacter().Get(), nullptr);
    // Dying does not destroy the unit's object, so the target still resolves.
    EXPECT_EQ(death->Target().Get(), &victim);
    victim.GetDamage(hit);  // an attacker that is gone is no attacker
}

TEST_F(CharacterTest, InitNamesTheUnitsObject)
{
    Player& unit = MakePlayer("Bravo", 100.0f);
    EXPECT_EQ(unit.Name(), "Bravo");
    EXPECT_EQ(unit.gameObject().name(), "Unit - Bravo");
    // Experience per kill comes from the shipped player stats, not from the hero the unit was
    // given.
    EXPECT_EQ(unit.ExpiriencePerKill(),
              ShippedGameData()
                  ->GetCharacterStats(EnumExtensions::GameDataId(CharacterStatsId::Player))
                  .expiriencePerKill);
}

}  // namespace
}  // namespace Ostrik::Tests
