/*
 * Checks how experience becomes levels, and how each level becomes a set of bonuses that waits for
 * an answer. A gain is scaled, reported and set against the current level's need; every level
 * passed draws a set, queues it, offers the oldest open set and then reports the level. Selecting
 * a bonus applies it, drops its set and offers the next one. The fixture's fake draw and clock
 * make the sets and times known, so a test must read the drawn sets after the level-up that made
 * them.
 */
#include "game/battle/units/level_controller.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/services/analytics_sink.h"
#include "game/core/platform/analytics.h"
#include "tests/game/battle/progress_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// The lists gather the events of every controller that was watched and are never emptied by Watch,
// so a test that watches several players must clear them itself or expect the sum.
class LevelControllerTest : public ProgressFixture
{
protected:
    // Records every event of the controller.
    void Watch(LevelController& levels)
    {
        levels.OnLevelUp.Add([this](Participant&, int level) { levelUps.push_back(level); });
        levels.OnExperienceAdded.Add([this](float amount) { added.push_back(amount); });
        levels.OnBonusesAdded.Add([this](const LevelUpBonusSet& set) { offered.push_back(set); });
        levels.OnBonusApplied.Add([this](const LevelUpBonusPtr& bonus) { applied.push_back(bonus); });
    }

    std::vector<int> levelUps;
    std::vector<float> added;
    std::vector<LevelUpBonusSet> offered;
    std::vector<LevelUpBonusPtr> applied;
};

// The experience field is what remains inside the level reached, not the total gained. A
// multiplierPercent of 0 means that no modifier is added.
struct ExperienceCase
{
    const char* name;
    std::vector<float> gains;
    float multiplierPercent;
    int level;
    float experience;
    std::vector<int> levelUps;
    std::vector<float> added;
};

TEST_F(LevelControllerTest, ExperienceRaisesLevelsAndStopsAtTheTop)
{
    // Levels need 100 and then 150; the third entry is never used.
    const auto data = DataWithLevels({100, 150, 200});
    // First row: 260 - 100 = 160 reaches level 2, 160 - 150 = 10 reaches level 3, and 10 stays.
    // Second row: the later 50 is neither added nor reported, as level 3 is the top. Last row: 140
    // is below 150 and is kept, then 440 - 150 leaves 290 in one gain, uncut.
    const ExperienceCase cases[] = {
        {"one kill passes two levels", {260}, 0, 3, 10, {2, 3}, {260}},
        {"nothing counts at the top", {260, 50}, 0, 3, 10, {2, 3}, {260}},
        {"the multiplier scales the gain", {20}, 50, 1, 30, {}, {30}},
        {"an exact remainder leaves zero", {100}, 0, 2, 0, {2}, {100}},
        {"gains add up across kills", {60, 60, 40}, 0, 2, 60, {2}, {60, 60, 40}},
        {"the last level keeps what exceeds it", {100, 140, 300}, 0, 3, 290, {2, 3}, {100, 140, 300}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the events of the case before must go first.
        levelUps.clear();
        added.clear();
        Player& player = MakeProgressPlayer(c.name, data);
        if (c.multiplierPercent != 0)
            player.Stats()->ExperienceMultiplier.AddPercentMod(c.multiplierPercent);
        LevelController& levels = *player.LevelController;
        Watch(levels);
        EXPECT_EQ(levels.MaxLevel(), 3);
        for (float gain : c.gains)
            levels.AddExperience(gain);
        EXPECT_EQ(levels.Level().Value(), c.level);
        EXPECT_FLOAT_EQ(levels.Experience().Value(), c.experience);
        EXPECT_EQ(levelUps, c.levelUps);
        EXPECT_EQ(added, c.added);
        // Nobody answers here, so one open set remains for every level gained.
        EXPECT_EQ(levels.QueuedSets(), c.levelUps.size());
    }
}

TEST_F(LevelControllerTest, TablesOfNoneOrOneEntryNeverCount)
{
    // The top level equals the number of entries, so a single entry makes level 1 the top already.
    // The gain of 500 is well above the 100 listed and still changes nothing and raises no event.
    for (const std::vector<int>& table : {std::vector<int>{}, std::vector<int>{100}})
    {
        Player& player = MakeProgressPlayer("Short" + std::to_string(table.size()), DataWithLevels(table));
        Watch(*player.LevelController);
        player.LevelController->AddExperience(500);
        EXPECT_EQ(player.LevelController->Level().Value(), 1);
        EXPECT_FLOAT_EQ(player.LevelController->Experience().Value(), 0);
    }
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(levelUps.empty());
}

TEST_F(LevelControllerTest, KillsGiveTheVictimsExperience)
{
    // The shipped stats: a player is worth 100, a zombie 25; the first level needs 60.
    Player& killer = MakeProgressPlayer("Killer");
    Watch(*killer.LevelController);
    Kill(killer, MakeZombie("Zombie"));
    Kill(killer, MakePlayer("Bot"));
    EXPECT_EQ(added, (std::vector<float>{25, 100}));
    EXPECT_EQ(killer.LevelController->Level().Value(), 2);
    // The zombie's 25 stays below 60; the player's 100 makes 125, and 125 - 60 leaves 65 in level
    // 2.
    EXPECT_FLOAT_EQ(killer.LevelController->Experience().Value(), 65);
}

TEST_F(LevelControllerTest, OpenSetsQueueAndTheOldestIsOfferedUntilAnswered)
{
    // Four entries put the top at level 4, so a gain of 20 stops at level 3 and is not cut by the
    // top.
    Player& player = MakeProgressPlayer("User", DataWithLevels({10, 10, 10, 10}));
    LevelController& levels = *player.LevelController;
    Watch(levels);
    levels.AddExperience(20);  // two levels, two sets
    ASSERT_EQ(draw.drawn.size(), 2u);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], draw.drawn[0]);
    // The event is raised for each new set but passes the oldest open one, so the first set is
    // heard twice.
    EXPECT_EQ(offered[1], draw.drawn[0]) << "a new set waits behind the open one";

    const auto picked = draw.drawn[0][1];
    levels.SelectBonus(picked);
    // The cast holds because the fixture's draw hands out counting bonuses.
    EXPECT_EQ(static_cast<CountingBonus&>(*picked).activations, 1);
    EXPECT_EQ(applied, std::vector<LevelUpBonusPtr>{picked});
    ASSERT_EQ(offered.size(), 3u);
    // Answering the first set offers the second at once, with no further experience needed.
    EXPECT_EQ(offered[2], draw.drawn[1]);
    EXPECT_EQ(levels.QueuedSets(), 1u);

    levels.SelectBonus(draw.drawn[1][0]);
    EXPECT_EQ(levels.QueuedSets(), 0u);
    EXPECT_EQ(offered.size(), 3u) << "nothing left to offer";
}

TEST_F(LevelControllerTest, ABotAnswersInsideTheLevelUp)
{
    Player& bot = MakeProgressPlayer("Bot", DataWithLevels({10, 10, 10}));
    LevelController& levels = *bot.LevelController;
    std::vector<std::string> order;
    levels.OnBonusesAdded.Add(
        [&](const LevelUpBonusSet& set)
        {
            order.push_back("offered");
            // Answers from inside the offer, so the set leaves the queue while the controller is
            // still in the middle of its level-up.
            levels.SelectBonus(set[0]);
        });
    levels.OnBonusApplied.Add([&](const LevelUpBonusPtr&) { order.push_back("applied"); });
    levels.OnLevelUp.Add([&](Participant&, int) { order.push_back("level up"); });
    levels.AddExperience(20);
    // Each level is finished, with its set offered, answered and the level reported, before the
    // next begins. The second offer would otherwise come ahead of the first level's report.
    EXPECT_EQ(order,
              (std::vector<std::string>{"offered", "applied", "level up", "offered", "applied", "level up"}));
    EXPECT_EQ(levels.QueuedSets(), 0u);
}

TEST_F(LevelControllerTest, AFailedDrawIsLoggedAndTheLevelUpStillReported)
{
    Player& player = MakeProgressPlayer("Unlucky", DataWithLevels({10, 10, 10}));
    Watch(*player.LevelController);
    draw.fail = true;
    Engine::ScopedLogCapture log;
    // The failing draw must not escape from this call. 15 - 10 still leaves level 2 with 5, only
    // without a set to offer.
    player.LevelController->AddExperience(15);
    EXPECT_EQ(levelUps, std::vector<int>{2});
    EXPECT_FLOAT_EQ(player.LevelController->Experience().Value(), 5);
    EXPECT_EQ(player.LevelController->QueuedSets(), 0u);
    EXPECT_TRUE(offered.empty());
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_NE(log.entries().back().message.find("Bonus not found"), std::string::npos);
}

TEST_F(LevelControllerTest, OnlyTheUsersPickIsReported)
{
    Engine::RecordingAnalyticsSink sink;
    Analytics::Connect({&sink, nullptr, nullptr, nullptr});
    const auto data = DataWithLevels({10, 10, 10});
    Player& bot = MakeProgressPlayer("Bot", data);
    Player& user = MakePlayer(
        "User", 100.0f, {}, 50.0f,
        [&](Player& player)
        {
            player.SetHero(player.HeroStats(), "Jack");
            player.LevelController = player.gameObject().AddComponent<LevelController>();
            player.LevelController->Construct(std::make_shared<FixedGameData>(data), &draw, &clock);
        });
    // Both players level up and pick in the same way; this mark is what makes one of them
    // reportable.
    user.SetAsOwnPlayer();
    clock.seconds = 42;
    for (Player* player : {&bot, &user})
    {
        player->LevelController->AddExperience(10);
        // The newest set belongs to the player who has just levelled up, because each one gains
        // exactly one level before picking.
        player->LevelController->SelectBonus(draw.drawn.back()[2]);
    }
    // Disconnected before the first ASSERT, which leaves the test when it fails; the connection
    // would then outlast the local sink.
    Analytics::Reset();
    ASSERT_EQ(sink.Events().size(), 1u);
    // The user comes last in the loop, so the newest set is still the user's. The numbers are
    // given as 64-bit integers so that their type matches the event's as well as their value.
    const Engine::AnalyticsEvent expected{"char_skill_up",
                                          {{"hero_battle_level", std::int64_t{2}},
                                           {"player_hero", std::string("Jack")},
                                           {"skill_name", draw.drawn.back()[2]->Name()},
                                           {"time", std::int64_t{42}}}};
    EXPECT_EQ(sink.Events()[0], expected);
    // Two empty names would also compare equal above, so the name must be shown to hold something.
    EXPECT_FALSE(draw.drawn.back()[2]->Name().empty());
}

}  // namespace
}  // namespace Ostrik::Tests
