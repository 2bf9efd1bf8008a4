#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/battle/match/consumables_collectable.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/data/registry/game_data.h"
#include "tests/game/battle/ai_fixture.h"

namespace Ostrik::Tests
{
namespace
{

using AI::AttackState;
using AI::CollectState;
using AI::MoveState;
using AI::MoveToZoneState;
using AI::PlayerAi;

// The shipped data with every AI wave's attack chance and off-camera percentage set.
std::shared_ptr<const Data::GameData> AiWaves(float attackChance, int outsideCamera = -50)
{
    return DataWith(
        [&](nlohmann::json& c)
        {
            int i = 0;
            for (auto& wave : c["AISettings"][0]["WavesSettings"])
            {
                wave["AttackChance"] = attackChance;
                // The post-increment makes each wave's percentage differ by ten, so a test can
                // tell which wave was applied: with the default -50, wave 0 gets -50, wave 1 gets
                // -60 and wave 2 gets -70.
                wave["OutsideCameraDamageMultiplier"] = outsideCamera - 10 * i++;
            }
        });
}

// Adds to the shared AI fixture the arena every test here plays in, and short helpers for taking a
// player over, placing pickups and asking which state the AI is in.
class PlayerAiTest : public AiFixture
{
protected:
    PlayerAiTest() { BuildArena(); }

    // Attaches the AI and runs the simulation until it reports itself initialized, because states
    // and avoid distance are read straight afterwards. The limit of 200 keeps a bot that never
    // starts from hanging the test; the failure is recorded and the AI is still returned. Pass
    // false for withZone to test a bot that has no zone to consult.
    PlayerAi& TakeOver(Player& player, BotParts& parts, bool withZone = true)
    {
        PlayerAi& ai = MakeBot(player, parts, withZone);
        EXPECT_TRUE(runner.RunUntil([&] { return ai.Initialized(); }, 200));
        return ai;
    }

    Collectable& Pickup(Engine::Vector3 at) { return Consumable(ConsumableType::Health, 10, at); }
    WeaponCollectable& Pickup(WeaponId id)
    {
        // Both weapon kinds share one id enum, so the melee table is asked first with a lookup
        // that may come back null, and an id not found there is taken as a range weapon.
        const std::string gameDataId = EnumExtensions::GameDataId(id);
        if (const auto* melee = data->FindMeleeWeapon(gameDataId))
            return WeaponPickup(*melee, {});
        return WeaponPickup(data->GetRangeWeapon(gameDataId), {});
    }

    template <class State>
    State* Current(const PlayerAi& ai)
    {
        // The cast yields null when the AI is in a state of another type, so one call serves both
        // to test the kind of state and to reach its members.
        return dynamic_cast<State*>(ai.CurrentState());
    }
};

TEST(PlayerAiFormulas, TurnRateFallsWithTheSquaredDistanceFrom720To180)
{
    // The rate is flat up to a squared distance of 80 and from 480 on, and linear between. At 280,
    // halfway, it is 720 - (280 - 80) * 540 / 400 = 450. The inputs are squared distances, so 480
    // is about 22 units.
    const std::vector<std::pair<float, float>> cases{
        {0.0f, 720.0f}, {80.0f, 720.0f}, {280.0f, 450.0f}, {480.0f, 180.0f}, {5000.0f, 180.0f},
    };
    for (const auto& [sqrDistance, rate] : cases)
        EXPECT_FLOAT_EQ(PlayerAi::TurnRate(sqrDistance), rate) << sqrDistance;
}

TEST_F(PlayerAiTest, UnitsInsideTheAvoidDistancePushTheBotAwayDoubledBeyondFiveAndNotWhenDead)
{
    struct Case
    {
        std::vector<Engine::Vector3> units;
        int dead;  // how many of them, from the first, are dead
        Engine::Vector3 push;
    };
    // Avoid distance 20: a unit at 5 units pushes with weight 15, averaged and divided by 20.
    const std::vector<Case> cases{
        {{}, 0, {}},
        {{{0, 0, 25}}, 0, {}},
        {{{0, 0, 5}}, 0, {0, 0, -0.75f}},
        {{{0, 0, 5}, {5, 0, 0}}, 0, {-0.375f, 0, -0.375f}},
        {{{0, 0, 5}, {0, 0, 5}, {0, 0, 5}, {0, 0, 5}, {0, 0, 5}}, 0, {0, 0, -0.75f}},
        {{{0, 0, 5}, {0, 0, 5}, {0, 0, 5}, {0, 0, 5}, {0, 0, 5}, {0, 0, 5}}, 0, {0, 0, -1.5f}},
        {{{5, 0, 0}, {0, 0, 5}}, 1, {0, 0, -0.75f}},
    };
    // Counts across all the cases so that no two units share a name, since those of earlier cases
    // stay in the scene.
    int n = 0;
    for (const auto& c : cases)
    {
        std::vector<Character*> units;
        for (std::size_t i = 0; i < c.units.size(); ++i)
        {
            // Units and the point under test are shifted together by 200 on x, so the table can be
            // written as offsets from the bot. The health of 10 lets a single hit of 100 kill.
            Player& unit =
                Spawn("Unit" + std::to_string(n++), c.units[i] + Engine::Vector3(200, 0, 0), 10.0f);
            if (static_cast<int>(i) < c.dead)
                unit.ChangeHealth(-100, nullptr, nullptr);
            units.push_back(&unit);
        }
        const Engine::Vector3 push = PlayerAi::UnitPush({200, 0, 0}, units, 20.0f);
        EXPECT_LT((push - c.push).magnitude(), 1e-4f) << c.units.size() << " units, " << c.dead << " dead";
    }
}

TEST_F(PlayerAiTest, RangeWeaponsSetTheAvoidDistanceByTheirReach)
{
    // A reach of 10 lowers the distance from 20 to 8. The unmodified AK47 keeps the full 20, as do
    // a melee weapon and no weapon at all, so the value passed in acts as the upper bound.
    auto shortGun = Range(WeaponId::R8REVOLVER);
    shortGun->Range = 10.0f;
    auto longGun = Range(WeaponId::AK47);
    auto melee = Melee(WeaponId::KATANA);
    EXPECT_FLOAT_EQ(PlayerAi::AvoidDistance(shortGun.get(), 20.0f), 8.0f);
    EXPECT_FLOAT_EQ(PlayerAi::AvoidDistance(longGun.get(), 20.0f), 20.0f);
    EXPECT_FLOAT_EQ(PlayerAi::AvoidDistance(melee.get(), 20.0f), 20.0f);
    EXPECT_FLOAT_EQ(PlayerAi::AvoidDistance(nullptr, 20.0f), 20.0f);
}

TEST_F(PlayerAiTest, BotsWantConsumablesBetterMeleeAndNoWorseRangeWeapons)
{
    auto revolver = Range(WeaponId::R8REVOLVER);
    auto ak = Range(WeaponId::AK47);
    auto punch = Melee(WeaponId::PUNCH);
    auto katana = Melee(WeaponId::KATANA);
    // The table below relies on this ranking in the shipped data. If the priorities were
    // rebalanced, the test stops here rather than failing in rows that look unrelated.
    ASSERT_LT(revolver->Data().aIPriority, ak->Data().aIPriority);
    ASSERT_LT(punch->Data().aIPriority, katana->Data().aIPriority);
    Collectable& health = Pickup({0, 0, 0});
    // Created without being given a weapon, to cover a weapon pickup that has nothing to compare;
    // such a pickup counts as wanted.
    WeaponCollectable& empty = *Factory().Create<WeaponCollectable>(nullptr);
    struct Case
    {
        const Collectable* pickup;
        const Weapon* range;
        const Weapon* melee;
        bool wanted;
    };
    // Equal weapons are where the two kinds part: a second katana is refused because melee must be
    // strictly better, while a second AK47 is accepted because a range weapon needs only to be no
    // worse.
    const std::vector<Case> cases{
        {&health, ak.get(), katana.get(), true},
        {&empty, ak.get(), katana.get(), true},
        {&Pickup(WeaponId::KATANA), revolver.get(), punch.get(), true},
        {&Pickup(WeaponId::KATANA), revolver.get(), katana.get(), false},
        {&Pickup(WeaponId::PUNCH), revolver.get(), katana.get(), false},
        {&Pickup(WeaponId::AK47), revolver.get(), punch.get(), true},
        {&Pickup(WeaponId::AK47), ak.get(), punch.get(), true},
        {&Pickup(WeaponId::R8REVOLVER), ak.get(), punch.get(), false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(PlayerAi::Wants(*cases[i].pickup, cases[i].range, cases[i].melee), cases[i].wanted) << i;
}

TEST_F(PlayerAiTest, TheWaveSettingsBeyondTheListAreTheLastOnes)
{
    const auto gd = ShippedGameData();
    const auto& waves = gd->AISettings().wavesSettings;
    // Taken from the data, so the test holds for any number of waves. Addresses are compared,
    // which proves that the last entry itself is returned for last + 1 and for 99, not merely one
    // with equal values.
    const int last = waves.Count() - 1;
    for (const auto& [wave, index] :
         std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {last, last}, {last + 1, last}, {99, last}})
        EXPECT_EQ(&PlayerAi::WaveSettings(*gd, wave), waves[static_cast<std::size_t>(index)].get()) << wave;
}

TEST_F(PlayerAiTest, TakeOverGivesARevolverKeepsAmmunitionUpAndWeakensTheBot)
{
    Player& bot = Spawn("Bot", {0, 0, 0}, 200.0f);
    // Read before the take-over, which multiplies this stat; the expected value at the end is
    // built from it.
    const float damageBefore = bot.Stats()->CharacterDamageMultuplier.Value();
    BotParts& parts = Parts();
    PlayerAi& ai = TakeOver(bot, parts, false);
    EXPECT_TRUE(parts.movement.ai);
    WeaponController& weapons = *bot.WeaponController();
    ASSERT_NE(weapons.RangeWeapon().Value(), nullptr);
    EXPECT_EQ(weapons.RangeWeapon().Value()->Id, EnumExtensions::GameDataId(WeaponId::R8REVOLVER));
    // The revolver's own ammunition (more than 10) replaces the refill of the take-over.
    EXPECT_EQ(weapons.Ammo().Value(), weapons.RangeWeapon().Value()->Data().initialAmmo);
    // Ten is the highest count that triggers the refill to 1000 and 11 the lowest that is left
    // alone, so the two calls pin both sides of the threshold.
    weapons.SetAmmo(10);
    EXPECT_EQ(weapons.Ammo().Value(), 1000);
    weapons.SetAmmo(11);
    EXPECT_EQ(weapons.Ammo().Value(), 11);
    const int aiDamage = ShippedGameData()->AISettings().aiDamageMultiplier;
    EXPECT_FLOAT_EQ(bot.Stats()->CharacterDamageMultuplier.Value(),
                    damageBefore * (1.0f + aiDamage / 100.0f));
    EXPECT_EQ(ai.CurrentAvoidDistance(), PlayerAi::AvoidDistance(weapons.CurrentWeapon().get(), 20.0f));
}

TEST_F(PlayerAiTest, ABotStartsAtItsFullRaisedHealth)
{
    // A bonus of 50 percent on a base of 200 gives a maximum of 300. Current health must follow
    // the maximum up, or the bot would begin the battle wounded at 200.
    UseDataSet(DataWith([](nlohmann::json& c) { c["AISettings"][0]["AiHealthMultiplier"] = 50; }));
    Player& bot = Spawn("Bot", {0, 0, 0}, 200.0f);
    BotParts& parts = Parts();
    TakeOver(bot, parts, false);
    EXPECT_FLOAT_EQ(bot.Stats()->MaxHealth.Value(), 300.0f);
    EXPECT_EQ(bot.Stats()->Health().Value(), 300);
}

TEST_F(PlayerAiTest, AfterAMeleePickupTheBotHoldsItsGunAgainAndAvoidsByTheGunsReach)
{
    Player& bot = Spawn("Bot", {0, 0, 0});
    BotParts& parts = Parts();
    PlayerAi& ai = TakeOver(bot, parts, false);
    auto gun = Range(WeaponId::AK47);
    // Shortened from its shipped reach so that the gun gives 8 instead of the default 20. Without
    // this, avoiding by the katana and avoiding by the gun would yield the same number and the
    // last check would prove nothing.
    gun->Range = 10.0f;
    WeaponController& weapons = *bot.WeaponController();
    weapons.CollectWeapon(gun);
    ASSERT_EQ(weapons.CurrentWeapon(), gun);
    EXPECT_FLOAT_EQ(ai.CurrentAvoidDistance(), 8.0f);
    weapons.CollectWeapon(Melee(WeaponId::KATANA));
    EXPECT_EQ(weapons.CurrentWeapon(), gun);
    EXPECT_FLOAT_EQ(ai.CurrentAvoidDistance(), 8.0f);
}

TEST_F(PlayerAiTest, WithoutAZoneABotAlwaysAttacksTheFirstEnemyPlayerWithinReach)
{
    Player& bot = Spawn("Bot", {0, 0, 0});
    // Both candidates stand exactly 30 units away, so distance cannot decide between them and the
    // one spawned first is expected.
    Player& enemy = Spawn("Enemy", {30, 0, 0});
    Spawn("Other", {0, 0, 30});
    BotParts& parts = Parts();
    PlayerAi& ai = TakeOver(bot, parts, false);
    auto* attack = Current<AttackState>(ai);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->Enemy(), &enemy);
    EXPECT_EQ(bot.gameObject().name(), "Ostrik.AI.AttackState");
    // Heading for a point 5 units from the enemy.
    EXPECT_NEAR(Engine::Vector3::Distance(ai.TargetPosition(), enemy.transform().position()), 5.0f, 1e-3f);
}

TEST_F(PlayerAiTest, EnemiesBeyondTheAttackDistanceAreLeftAlone)
{
    Player& bot = Spawn("Bot", {-40, 0, 10});
    Spawn("Far", {55, 0, 10});  // one cell over, 95 units away
    BotParts& parts = Parts();
    PlayerAi& ai = TakeOver(bot, parts, false);
    Seconds(3.0);
    EXPECT_EQ(Current<AttackState>(ai), nullptr);
}

TEST_F(PlayerAiTest, TheWavesAttackChanceDecides)
{
    // The two extremes take the randomness out of the roll: at 0 no attack may start in ten
    // seconds, at 100 one must. The loop stops early once an attack is seen.
    for (const float chance : {0.0f, 100.0f})
    {
        UseDataSet(AiWaves(chance));
        Player& bot = Spawn("Bot" + std::to_string(chance), {0, 0, 0});
        Spawn("Enemy" + std::to_string(chance), {20, 0, 0});
        BotParts& parts = Parts();
        PlayerAi& ai = TakeOver(bot, parts);
        bool attacked = false;
        for (int i = 0; i < 10 && !attacked; ++i)
        {
            Seconds(1.0);
            attacked = Current<AttackState>(ai) != nullptr;
        }
        EXPECT_EQ(attacked, chance == 100.0f) << chance;
        // Clears the bot away before the next round, with one frame run so that the deferred
        // destruction takes place.
        bot.gameObject().SetActive(false);
        Engine::Destroy(&bot.gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(PlayerAiTest, APursuitEndsAtTheFirstCheckAfterTenSecondsOrAtTheEnemysDeath)
{
    UseDataSet(AiWaves(100.0f));
    Player& bot = Spawn("Bot", {0, 0, 0});
    // Given far more health than the bot can shoot away in eleven seconds, so the first pursuit
    // can end only through time and not through a kill.
    Player& enemy = Spawn("Enemy", {20, 0, 0}, 100000.0f);
    BotParts& parts = Parts();
    PlayerAi& ai = TakeOver(bot, parts);
    ASSERT_TRUE(runner.RunUntil([&] { return Current<AttackState>(ai) != nullptr; }, 200));
    const AI::AiState* pursuit = ai.CurrentState();
    // The pursuit is checked at 9.8 seconds, when it must still be the same state object, and at
    // 11.0, by which time a check after the ten-second mark has come round.
    Seconds(9.8);
    EXPECT_EQ(ai.CurrentState(), pursuit);
    Seconds(1.2);
    EXPECT_NE(ai.CurrentState(), pursuit);

    ASSERT_TRUE(runner.RunUntil([&] { return Current<AttackState>(ai) != nullptr; }, 200));
    pursuit = ai.CurrentState();
    // No frames run between the kill and the checks, so the AI has to react within the death
    // notification itself. With no pickup and no other enemy left, walking is what remains.
    enemy.ChangeHealth(-1000000, nullptr, nullptr);
    EXPECT_NE(ai.CurrentState(), pursuit);
    EXPECT_NE(Current<MoveState>(ai), nullptr);
}

TEST_F(PlayerAiTest, TheNearestWantedPickupIsCollectedAndAChoiceFollowsItsCollection)
{
    // The farther pickup is created first, so taking the first in the list would fail the test
    // just as picking by distance passes it.
    Collectable& far = Pickup({30, 0, 0});
    Collectable& near = Pickup({0, 0, 12});
    Player& bot = Spawn("Bot", {0, 0, 0});
    BotParts& parts = Parts();
    PlayerAi& ai = TakeOver(bot, parts);
    auto* collect = Current<CollectState>(ai);
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->Target(), &near);
    const Engine::Vector3 offset = ai.TargetPosition() - near.transform().position();
    // The bot heads for a spot near the pickup's centre. Keeping each axis within 0.7 of the
    // radius also keeps the diagonal inside the circle, since 0.7 * 1.414 is about 0.99.
    EXPECT_LE(std::abs(offset.x), 0.7f * near.Radius());
    EXPECT_LE(std::abs(offset.z), 0.7f * near.Radius());

    // Raised by hand, with the bot still at its start, to show that the AI listens to the pickup's
    // event and chooses anew inside that call.
    near.OnCollect.Invoke(near);
    collect = Current<CollectState>(ai);
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->Target(), &far);
    // A pickup that leaves the zone's list is given up at the next check.
    aiGlobal.SetCollectables([] { return std::vector<Collectable*>{}; });
    Seconds(1.1);
    EXPECT_NE(Current<MoveState>(ai), nullptr);
}

TEST_F(PlayerAiTest, WithNothingToCollectABotWalksToPointsInsideTheNextCircleAndChoosesAgainOnArrival)
{
    zone.targetCenter = {10, 0, 10};
    zone.targetRadius = 30.0f;
    Player& bot = Spawn("Bot", {0, 0, 0});
    BotParts& parts = Parts();
    PlayerAi& ai = TakeOver(bot, parts);
    auto* move = Current<MoveState>(ai);
    ASSERT_NE(move, nullptr);
    const Engine::Vector3 point = move->Position();
    // The allowed offset per axis is 0.9 of the radius: 0.9 * 30 = 27, so both coordinates lie
    // between -17 and 37 around the centre at 10.
    EXPECT_LE(std::abs(point.x - 10.0f), 27.0f);
    EXPECT_LE(std::abs(point.z - 10.0f), 27.0f);
    EXPECT_EQ(ai.TargetPosition(), point);
    // Puts the bot on its goal instead of waiting for it to walk there; a little over a second
    // then covers the next arrival check.
    bot.transform().SetPosition(point);
    Seconds(1.1);
    ASSERT_NE(Current<MoveState>(ai), nullptr);
    EXPECT_NE(Current<MoveState>(ai), move);
}

TEST_F(PlayerAiTest, InTheDeadZoneTheBotRunsBackIgnoringUnitsAndChoosesAgainThreeSecondsAfterItIsIn)
{
    // With an attack chance of 100 the enemy spawned later would be pursued at once in a normal
    // state, which gives the absence of an attack its meaning.
    UseDataSet(AiWaves(100.0f));
    zone.targetCenter = {-20, 0, 0};
    Player& bot = Spawn("Bot", {0, 0, 0});
    BotParts& parts = Parts();
    PlayerAi& ai = TakeOver(bot, parts);
    parts.inDeadZone.SetValue(true);
    auto* back = Current<MoveToZoneState>(ai);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->AvoidEnemies);
    EXPECT_EQ(ai.TargetPosition(), zone.targetCenter);
    Spawn("Enemy", {10, 0, 0});
    Seconds(2.0);
    EXPECT_EQ(Current<MoveToZoneState>(ai), back);  // no attack meanwhile

    // The three seconds count from leaving the dead zone, not from entering it: after 2.9 the same
    // state holds, after 3.1 it has been replaced.
    parts.inDeadZone.SetValue(false);
    Seconds(2.9);
    EXPECT_EQ(Current<MoveToZoneState>(ai), back);
    Seconds(0.2);
    EXPECT_NE(ai.CurrentState(), back);

    parts.inDeadZone.SetValue(true);
    EXPECT_NE(Current<MoveToZoneState>(ai), nullptr);
}

TEST_F(PlayerAiTest, OffScreenTheBotCarriesTheCurrentWavesDamagePercentage)
{
    UseDataSet(AiWaves(0.0f, -50));
    Player& bot = Spawn("Bot", {0, 0, 0});
    const float aiDamage = static_cast<float>(gameData->GD()->AISettings().aiDamageMultiplier);
    // The stat is read before the take-over, so the AI's own multiplier has to be worked in here.
    // The wave's percentage then multiplies the product: -50 leaves half of it, -60 leaves 0.4.
    const float base = bot.Stats()->CharacterDamageMultuplier.Value() * (1.0f + aiDamage / 100.0f);
    BotParts& parts = Parts();
    TakeOver(bot, parts);
    // The scene has no camera yet, so the bot counts as off screen. Each wait of about a second
    // gives the AI time to apply a change, as it does not follow the wave or the camera at once.
    Seconds(1.05);
    EXPECT_FLOAT_EQ(bot.Stats()->CharacterDamageMultuplier.Value(), base * 0.5f);

    zone.wave = 1;  // -60 %
    Seconds(1.0);
    EXPECT_FLOAT_EQ(bot.Stats()->CharacterDamageMultuplier.Value(), base * 0.4f);

    // Once seen, the bot must return to exactly the base value, which shows that the percentage is
    // taken off again and does not pile up from one check to the next.
    Engine::GameObject* eye = scene.CreateGameObject("Camera");
    eye->transform().SetPosition({0, 10, -20});
    eye->transform().LookAt({0, 0, 0});
    eye->AddComponent<Engine::Camera>();
    ASSERT_TRUE(bot.IsVisible());
    Seconds(1.0);
    EXPECT_FLOAT_EQ(bot.Stats()->CharacterDamageMultuplier.Value(), base);

    eye->SetActive(false);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(bot.Stats()->CharacterDamageMultuplier.Value(), base * 0.4f);
}

TEST_F(PlayerAiTest, DashesGrenadesAndBonusesAreDrawn)
{
    UseDataSet(AiWaves(0.0f));
    Player& bot = Spawn("Bot", {0, 0, 0});
    BotParts& parts = Parts();
    PlayerAi& ai = TakeOver(bot, parts);
    // Outside a pursuit one dash roll in ten succeeds, every half second.
    Seconds(100.0);
    // A hundred seconds hold 200 rolls, so about 20 dashes are expected. The wide bounds leave
    // room for chance, and an attack chance of 0 keeps pursuits, with their different odds, out of
    // the count.
    EXPECT_GT(parts.dash.uses, 5);
    EXPECT_LT(parts.dash.uses, 40);

    parts.level.bonusesAdded.Invoke(3);
    ASSERT_EQ(parts.level.selected.size(), 1u);
    EXPECT_LT(parts.level.selected[0], 3u);

    // No target, no grenade; a zombie target draws nothing but needs a crowd.
    EXPECT_TRUE(parts.grenades.throws.empty());
    Zombie& zombie = Spawn<Zombie>("Zombie", {8, 0, 0});
    bot.TargetController()->SetTarget(&zombie);
    ai.ThrowGrenade();
    EXPECT_TRUE(parts.grenades.throws.empty());
    Spawn<Zombie>("Zombie2", {9, 0, 0});
    Spawn<Zombie>("Zombie3", {8, 0, 1});
    // The zombies were spawned without a physics step in between; syncing lets the crowd query
    // find them where they now stand.
    Engine::Physics::Of(world).SyncTransforms();
    ai.ThrowGrenade();
    ASSERT_EQ(parts.grenades.throws.size(), 1u);
    EXPECT_EQ(parts.grenades.throws[0], zombie.transform().position());
    // Target and crowd are unchanged, so an empty stock is the one thing that can stop this throw.
    parts.grenades.count = 0;
    ai.ThrowGrenade();
    EXPECT_EQ(parts.grenades.throws.size(), 1u);
}

TEST_F(PlayerAiTest, TheBattlesEndAndTheBotsDeathRemoveTheAi)
{
    Player& first = Spawn("First", {0, 0, 0});
    Player& second = Spawn("Second", {40, 0, 40}, 10.0f);
    BotParts& a = Parts();
    BotParts& b = Parts();
    TakeOver(first, a);
    TakeOver(second, b);
    second.ChangeHealth(-100, nullptr, nullptr);
    // The component disappears during the following frame, not inside the kill, so one frame has
    // to pass before it is looked up.
    runner.RunFrames(1);
    EXPECT_EQ(second.GetComponent<PlayerAi>(), nullptr);
    ASSERT_NE(first.GetComponent<PlayerAi>(), nullptr);
    endBattle.Finish();
    runner.RunFrames(1);
    EXPECT_EQ(first.GetComponent<PlayerAi>(), nullptr);
    // Taken after the removal, so any later dash would show that something of the AI, such as a
    // running timer, had outlived its component.
    const int uses = a.dash.uses;
    Seconds(5.0);
    EXPECT_EQ(a.dash.uses, uses);
}

}  // namespace
}  // namespace Ostrik::Tests
