// The shrinking zone: its wave schedule on the virtual clock, the damage tick, the end of the battle,
// its configuration checks and its icon.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/rx/message_broker.h"
#include "game/battle/match/arena.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/core/platform/asset_loader.h"
#include "game/core/shared/broker_messages.h"
#include "tests/game/battle/match_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// Full zone radius 250; a map as wide as 0 keeps the final centre at the origin.
std::string ZoneConfig(const std::string& waves, int startDelay, int interval, int disabled,
                       float toPlayers = 0.0f, float toZombies = 0.0f, float damageInterval = 1.0f)
{
    // The null entries leave no wave behind: the tests that pass two waves count to two, and an
    // empty `waves` gives a zone that never shrinks. std::to_string writes floats with six
    // decimals, so 2.5 becomes 2.500000.
    return R"("BattleRoyaleConfig": {"battle_royale": {"Id": "battle_royale", "Waves": {"zone_wave_1": null,
        "zone_wave_2": null, "zone_wave_3": null, "zone_wave_4": null, "zone_wave_5": null, )" +
           waves + "}, \"StartDelay\": " + std::to_string(startDelay) +
           ", \"WavesInterval\": " + std::to_string(interval) +
           ", \"DisabledTime\": " + std::to_string(disabled) +
           ", \"DamageToPlayers\": " + std::to_string(toPlayers) +
           ", \"DamageToZombies\": " + std::to_string(toZombies) +
           ", \"DamageInterval\": " + std::to_string(damageInterval) + "}}";
}

std::string Wave(const std::string& id, float radius, int timer)
{
    return "\"" + id + "\": {\"Id\": \"" + id + "\", \"Radius\": " + std::to_string(radius) +
           ", \"Timer\": " + std::to_string(timer) + "}";
}

// Tests first choose a schedule with UseData, then build the zone, then start it either through
// the broker message or by calling Init directly. `events` gathers what Record hears, in order,
// for the whole test.
class ZoneTest : public MatchFixture
{
protected:
    BattleRoyaleZone& MakeZone(float mapWidth = 0.0f)
    {
        Engine::GameObject* object = scene.CreateGameObject("Zone");
        auto* decal = object->AddComponent<Engine::DecalProjector>();
        // Half of the 500-unit width is the full radius of 250, and the shader values are shares
        // of it: a circle of 100 reads 0.4.
        decal->SetSize({500.0f, 1.0f, 500.0f});
        auto* zone = object->AddComponent<BattleRoyaleZone>();
        zone->DecalProjector = decal;
        zone->MapWidth = mapWidth;
        // The fixture keeps the same material, so a test can read back the values that the zone
        // writes to it.
        zone->BrMaterials = {material};
        // The zone receives `gameData` here, which is why the tests with their own schedule call
        // UseData before MakeZone. Init is left to the test, as some check what happens when it
        // throws.
        zone->Construct(gameData, &grid, layers, &endBattle);
        return *zone;
    }
    void StartBattle() { Engine::MessageBroker::Of(world).Publish(BattleStartedMessage{}); }

    // Every event with the second it came at.
    void Record(BattleRoyaleZone& zone)
    {
        // Rounding to the nearest second hides a frame of drift: an event at 5.98 or 6.02 is
        // written as @6. The handlers take copies of this helper because they run long after
        // Record has returned.
        auto at = [this] { return " @" + std::to_string(std::lround(Now())); };
        zone.OnTimerDisable += [this, at] { events.push_back("disable" + at()); };
        // The flag tells the two countdowns apart: `count` runs before a shrink and `shrink`
        // during it.
        zone.OnTimerUpdate += [this, at](int s, bool shrinking)
        { events.push_back((shrinking ? "shrink " : "count ") + std::to_string(s) + at()); };
        zone.OnZoneMovingStarted += [this, at] { events.push_back("moving" + at()); };
        zone.OnZoneMovingFinished += [this, at] { events.push_back("moved" + at()); };
        zone.OnNextWaveStarted +=
            [this, at](int wave) { events.push_back("wave " + std::to_string(wave) + at()); };
    }

    std::shared_ptr<Engine::Material> material =
        std::make_shared<Engine::Material>(Engine::Shader::Register("Zone"), "Zone");
    std::vector<std::string> events;
};

TEST_F(ZoneTest, TwoWavesRaiseTheirEventsOnTheClockAndShrinkLinearly)
{
    // A timer of N shows N down to 0 and so lasts N + 1 seconds. With a start delay of 2, an
    // interval of 2 and a pause of 1, wave a counts from 2 to 5, pauses until 6 and shrinks from 6
    // to 8, as its own timer is 1. Wave b has timer 0, so its shrink takes the single second from
    // 13 to 14.
    UseData(ZoneConfig(Wave("a", 100, 1) + "," + Wave("b", 50, 0), 2, 2, 1));
    BattleRoyaleZone& zone = MakeZone();
    Record(zone);
    StartBattle();

    // The circle loses 150 units in two seconds, 75 a second, so the tolerance of 2 forgives less
    // than 0.03 seconds of drift. As shares of 250, the target 100 is 0.4 and the current 175 is
    // 0.7.
    runner.RunUntil([&] { return Now() >= 7.0; }, 1000);
    // Halfway through the first two-second shrink: halfway from 250 to 100.
    EXPECT_NEAR(zone.CurrentRadius(), 175.0f, 2.0f);
    EXPECT_FLOAT_EQ(zone.TargetRadius(), 100.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_InnerRadius"), 0.4f);
    EXPECT_NEAR(material->GetFloat("_Radius"), 0.7f, 0.01f);

    // Eight more seconds lead to about second 15, past the last expected event at 14, so a surplus
    // event right after it would show up as well.
    Seconds(8.0);
    const std::vector<std::string> expected{
        "disable @0",                                                                // start delay
        "count 2 @2",  "count 1 @3",   "count 0 @4",  "disable @5",  "moving @6",    // wave 1
        "shrink 1 @6", "shrink 0 @7",  "wave 1 @8",   "moved @8",                    //
        "disable @8",  "count 2 @9",   "count 1 @10", "count 0 @11", "disable @12",  // wave 2
        "moving @13",  "shrink 0 @13", "wave 2 @14",  "moved @14",
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(zone.CurrentWave(), 2);
    EXPECT_FLOAT_EQ(zone.CurrentRadius(), 50.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Radius"), 0.2f);
    // No target is left after the last wave, so the inner radius goes to 3, beyond the 1 of a full
    // circle, while the outer one rests at 50 / 250 = 0.2.
    EXPECT_FLOAT_EQ(material->GetFloat("_InnerRadius"), 3.0f);
}

// A circle lies within another when their centres are no further apart than the difference of the
// radii. From the 170 circle to the 115 one that allows 55 units.
TEST_F(ZoneTest, WaveCentresNestEachCircleInTheOneBefore)
{
    UseData(ZoneConfig(Wave("a", 170, 1) + "," + Wave("b", 115, 1) + "," + Wave("c", 70, 1) + "," +
                           Wave("d", 35, 1) + "," + Wave("e", 10, 1),
                       0, 0, 0));
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u})
    {
        // Seeding the world's generator makes each round repeatable, and the seed is printed with
        // a failure.
        world.random().InitState(seed);
        BattleRoyaleZone& zone = MakeZone(480.0f);
        zone.Init();
        // The full radius comes first, so wave i has the radius at i + 1 and the one before it the
        // radius at i.
        const std::vector<float> radii{250, 170, 115, 70, 35, 10};
        ASSERT_EQ(zone.ZonesPositions().size(), 5u);
        Engine::Vector2 previous{};
        for (std::size_t i = 0; i < 5; ++i)
        {
            // The positions are stored as shares of the 500-unit decal width; the product is in
            // world units.
            const Engine::Vector2 centre = zone.ZonesPositions()[i] * 500.0f;
            const float apart = Engine::Vector2::Distance(centre, previous);
            // The first round only stores its centre: `previous` still holds the origin then, not
            // the centre of a wave.
            if (i > 0)
            {
                EXPECT_LE(apart, radii[i] - radii[i + 1] + 0.01f) << "seed " << seed << " wave " << i;
            }
            previous = centre;
        }
        Engine::Destroy(&zone.gameObject());
        runner.RunFrames(1);
    }
}

// The two percentages together settle the rounding rule. Rounding halves up would turn 2.5 into 3,
// and cutting off the fraction would turn 3.5 into 3; only half to even gives 2 and 4.
TEST_F(ZoneTest, DamageIsAShareOfMaximumHealthRoundedHalfToEven)
{
    struct Case
    {
        float percent;
        int playerDamage;  // of 100
    };
    for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}})
    {
        // A wave of radius 0 closes the circle to a point, which leaves the unit at 200 outside
        // for good.
        UseData(ZoneConfig(Wave("a", 0, 0), 0, 0, 0, c.percent, 0.0f, 1.0f));
        BattleRoyaleZone& zone = MakeZone();
        Player& out = Spawn("Out", {200, 0, 0}, 100.0f);
        std::vector<int> hits;
        out.OnGetDamage += [&](Character&, const DamageInfo& info)
        {
            hits.push_back(info.Damage());
            EXPECT_EQ(info.Source(), zone.DamageSource());
            // Zone damage names a source but no character, so there is nobody to credit with the
            // hit.
            EXPECT_EQ(info.SourceCharacter().Get(), nullptr);
        };
        zone.Init();
        runner.RunUntil([&] { return zone.CurrentWave() == 1; }, 200);
        Seconds(2.0);
        // Without this check the comparison below would pass on an empty list, since it builds its
        // expected vector from the size of `hits`.
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits, std::vector<int>(hits.size(), c.playerDamage)) << c.percent;
        // Ties the health to the hits: with 2 damage and three hits, 94 must be left, so nothing
        // else may have hurt the unit.
        EXPECT_EQ(out.Stats()->Health().Value(), 100 - c.playerDamage * static_cast<int>(hits.size()));
        EXPECT_TRUE(out.InDeadZone.Value());
        Engine::Destroy(&zone.gameObject());
        Engine::Destroy(&out.gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(ZoneTest, OnTheCircleIsInsideAndNothingIsOutsideBeforeTheFirstShrink)
{
    // The start delay of 3 leaves room to look at the units before anything moves. Players lose 10
    // percent a tick and zombies 1 percent, which lets one run cover both kinds of unit.
    UseData(ZoneConfig(Wave("a", 100, 0), 3, 0, 0, 10.0f, 1.0f, 1.0f));
    BattleRoyaleZone& zone = MakeZone();
    Player& onCircle = Spawn("OnCircle", {100, 0, 0}, 100.0f);
    Player& beyond = Spawn("Beyond", {0, 0, -100.5f}, 100.0f);
    // About 339 units from the centre, beyond even the full radius of 250, yet it has to count as
    // inside until the first shrink.
    Player& far = Spawn("Far", {240, 0, 240}, 100.0f);
    Zombie& zombie = Spawn<Zombie>("Zombie", {-240, 0, 240});
    const int zombieHealth = zombie.Stats()->Health().Value();
    zone.Init();

    Seconds(2.5);  // before the shrink: everyone is inside
    for (Player* p : {&onCircle, &beyond, &far})
    {
        EXPECT_EQ(p->Stats()->Health().Value(), 100) << p->Name();
        EXPECT_FALSE(p->InDeadZone.Value()) << p->Name();
    }
    // Even a point far off the map is inside at this stage, so the answer cannot come from the
    // distance alone.
    EXPECT_FALSE(zone.IsOutside({10000, 0, 10000}));

    runner.RunUntil([&] { return zone.CurrentWave() == 1; }, 500);
    // One damage interval passes with the circle at rest on radius 100. The unit at exactly 100
    // stays unhurt and the one at 100.5 does not, which puts the limit itself on the inside.
    Seconds(1.0);
    EXPECT_EQ(onCircle.Stats()->Health().Value(), 100);
    EXPECT_FALSE(onCircle.InDeadZone.Value());
    EXPECT_TRUE(beyond.InDeadZone.Value());
    EXPECT_LT(beyond.Stats()->Health().Value(), 100);
    EXPECT_TRUE(far.InDeadZone.Value());
    EXPECT_LT(zombie.Stats()->Health().Value(), zombieHealth);
}

TEST_F(ZoneTest, TheEndOfTheBattleFreezesTheCircleMidShrink)
{
    // The countdown of 0 still takes one second, then timer 9 spreads the shrink from 250 to 50
    // over ten seconds, 20 units each. At second 5 the radius is near 170, well between the two
    // bounds checked below.
    UseData(ZoneConfig(Wave("a", 50, 9), 0, 0, 0, 10.0f, 0.0f, 1.0f));
    BattleRoyaleZone& zone = MakeZone();
    Player& out = Spawn("Out", {240, 0, 0}, 100.0f);
    Record(zone);
    zone.Init();
    Seconds(5.0);
    endBattle.Finish();
    const float radius = zone.CurrentRadius();
    const std::size_t eventCount = events.size();
    const int health = out.Stats()->Health().Value();
    EXPECT_GT(radius, 50.0f);
    EXPECT_LT(radius, 250.0f);

    // Ten more seconds would carry a running shrink past its end at about second 11, so an
    // unchanged radius shows that it really stopped.
    Seconds(10.0);
    EXPECT_FLOAT_EQ(zone.CurrentRadius(), radius);
    EXPECT_EQ(events.size(), eventCount);
    EXPECT_EQ(out.Stats()->Health().Value(), health);
    // A wave is counted when its shrink is complete, so the interrupted one leaves the count at 0.
    EXPECT_EQ(zone.CurrentWave(), 0);
}

TEST_F(ZoneTest, AZoneWithoutWavesNeverShrinksAndZeroPlayerDamageLeavesTheFlag)
{
    UseData(ZoneConfig("", 0, 0, 0, 0.0f, 0.0f, 1.0f));
    BattleRoyaleZone& zone = MakeZone();
    Player& p = Spawn("P", {240, 0, 240}, 100.0f);
    // Set by hand to show that a zone with zero player damage does not write the flag at all, not
    // even to clear it for a unit that is inside.
    p.InDeadZone.SetValue(true);
    Record(zone);
    zone.Init();
    Seconds(30.0);
    EXPECT_EQ(events, std::vector<std::string>{"disable @0"});
    EXPECT_FALSE(zone.IsOutside({240, 0, 240}));
    EXPECT_TRUE(p.InDeadZone.Value());
}

// Each configuration breaks one rule: radii must not grow or exceed the full 250, times must not
// be negative and the damage interval must not be zero.
TEST_F(ZoneTest, SchedulesThatCannotWorkAreRefusedBeforeAnythingStarts)
{
    struct Case
    {
        const char* what;
        std::string config;
    };
    const std::vector<Case> cases{
        {"growing radius", ZoneConfig(Wave("a", 100, 1) + "," + Wave("b", 120, 1), 0, 0, 0)},
        {"radius beyond the full zone", ZoneConfig(Wave("a", 300, 1), 0, 0, 0)},
        {"negative timer", ZoneConfig(Wave("a", 100, -2), 0, 0, 0)},
        {"negative countdown", ZoneConfig(Wave("a", 100, 1), 0, -1, 0)},
        {"negative pause", ZoneConfig(Wave("a", 100, 1), 0, 0, -1)},
        {"zero damage interval", ZoneConfig(Wave("a", 100, 1), 0, 0, 0, 1.0f, 1.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        UseData(c.config);
        BattleRoyaleZone& zone = MakeZone();
        Record(zone);
        EXPECT_THROW(zone.Init(), ZoneConfigurationException) << c.what;
        Seconds(1.0);
        // The usual first event, the timer's disable, must be missing too, so the checks have to
        // come before any event is raised. `events` is not cleared between cases; one stray event
        // would also fail those that follow.
        EXPECT_TRUE(events.empty()) << c.what;
        Engine::Destroy(&zone.gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(ZoneTest, TheKillFeedIconIsHeldUntilTheZoneGoes)
{
    BattleRoyaleZone& zone = MakeZone();
    zone.Init();
    const Data::Icon* icon = data->BattleRoyaleConfig().KillfeedIcon();
    ASSERT_NE(icon, nullptr);
    const std::string address = icon->address.value_or("");
    // The icon is not expected at once; two frames are allowed for it to arrive.
    runner.RunFrames(2);
    EXPECT_NE(zone.GrayscaleIcon(), nullptr);
    EXPECT_EQ(zone.DamageSource()->GrayscaleIcon(), zone.GrayscaleIcon());
    EXPECT_EQ(AssetLoader::UsesCount(world, address), 1);

    // Moves the value away from 1 first, so that reading 1 after the zone is gone proves a reset
    // and not an untouched material.
    material->SetFloat("_Radius", 0.3f);
    Engine::Destroy(&zone.gameObject());
    runner.RunFrames(1);
    EXPECT_EQ(AssetLoader::UsesCount(world, address), 0);
    EXPECT_FLOAT_EQ(material->GetFloat("_Radius"), 1.0f);
}

}  // namespace
}  // namespace Ostrik::Tests

namespace Ostrik::Tests
{
namespace
{

// The shipped zone template and schedule on the battle-royale arena, from the battle's start to the
// last circle, with a unit standing outside it from the start.
TEST_F(ZoneTest, TheShippedZoneShrinksThroughAllItsWavesOnTheArena)
{
    ArenaBuilder::Build(scene, ArenaData::Load(OSTRIK_CONTENT_DIR "/battle/arenas/BattleRoyale.arena.json"));
    Engine::GameObject* object = scene.Instantiate(*templates.Find("Prefabs/BattleRoyaleZone"));
    auto* zone = object->GetComponent<BattleRoyaleZone>();
    ASSERT_NE(zone, nullptr);
    zone->Construct(gameData, &grid, layers, &endBattle);
    Player& corner = Spawn("Corner", {240, 0, 240}, 100000.0f);
    // The unit dies out there and its body is removed: what the zone did to it is kept here.
    bool hurtOutside = false;
    corner.OnGetDamage += [&](Character& unit, const DamageInfo& info)
    {
        hurtOutside = hurtOutside || (info.Source() == zone->DamageSource() && corner.InDeadZone.Value() &&
                                      unit.Stats()->Health().Value() < 100000);
    };
    std::vector<float> radii;
    // Takes the radius at the moment each wave is counted, since the next shrink will change it.
    zone->OnNextWaveStarted += [&](int) { radii.push_back(zone->CurrentRadius()); };
    StartBattle();

    const auto& waves = data->BattleRoyaleConfig().waves;
    // The limit of 20000 frames turns a schedule that gets stuck into a failure instead of an
    // endless run.
    ASSERT_TRUE(runner.RunUntil([&] { return zone->CurrentWave() == waves.Count(); }, 50 * 400));
    ASSERT_EQ(radii.size(), static_cast<std::size_t>(waves.Count()));
    // The countdown and the shrink both last timer + 1 seconds; the shrink's last step may come a
    // frame after the wave is counted.
    for (int i = 0; i < waves.Count(); ++i)
        EXPECT_NEAR(radii[static_cast<std::size_t>(i)], waves[static_cast<std::size_t>(i)]->radius, 0.5f);
    // Two more frames let the last step land, after which the radius must match exactly and not
    // just within 0.5.
    runner.RunFrames(2);
    EXPECT_FLOAT_EQ(zone->CurrentRadius(), waves[static_cast<std::size_t>(waves.Count() - 1)]->radius);
    // The last circle's centre is free of walls and on the navigation mesh.
    Engine::NavMeshHit hit;
    EXPECT_TRUE(Engine::NavMesh::Of(world).SamplePosition(zone->CurrentCenter(), hit, 1.0f,
                                                          Engine::NavMesh::AllAreas));
    EXPECT_TRUE(hurtOutside);
    // The shipped template's shader value is a share of 360, not of the 250 that MakeZone sets up.
    EXPECT_FLOAT_EQ(zone->BrMaterials.at(0)->GetFloat("_Radius"), zone->CurrentRadius() / 360.0f);
}

}  // namespace
}  // namespace Ostrik::Tests
