/*
 * Checks how kills of players close in time are counted into a combo and when that count starts
 * again. Each case replays a timed list of kills by one player, running frames between them, and
 * compares the counts reported to a listener. The count is also read after a long pause, and a
 * last test credits a kill to a player who is already dead.
 */
#include "game/battle/units/combo_counter.h"

#include <gtest/gtest.h>

#include "tests/game/battle/progress_fixture.h"

namespace Ostrik::Tests
{
namespace
{

class ComboCounterTest : public ProgressFixture
{
};

struct Kill
{
    double at;  // seconds after the first kill
    bool zombie;
};

struct ComboCase
{
    const char* name;
    std::vector<Kill> kills;
    std::vector<int> reported;
};

TEST_F(ComboCounterTest, KillsWithinThreeSecondsAddUp)
{
    // The window runs from one player kill to the next. In the second case the players fall at 0
    // and 3.5 s, more than 3 s apart, so the count restarts at 1 although a zombie fell at 2 s.
    const ComboCase cases[] = {
        {"2.9 s apart they chain, 3.1 s later it starts again",
         {{0, false}, {2.9, false}, {6.0, false}},
         {1, 2, 1}},
        {"a zombie between does not stretch the window", {{0, false}, {2.0, true}, {3.5, false}}, {1, 1}},
        {"zombies alone report nothing", {{0, true}, {1, true}}, {}},
        {"a zombie between does not break a chain", {{0, false}, {1, true}, {2, false}}, {1, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Player& killer = MakeProgressPlayer(c.name);
        std::vector<int> reported;
        killer.ComboCounter->OnComboKilled.Add(
            [&](Participant& player, int count)
            {
                EXPECT_EQ(&player, &killer);
                reported.push_back(count);
            });
        double now = 0;
        int made = 0;
        for (const auto& kill : c.kills)
        {
            // Turns the gap into frames of 0.02 s. Adding 0.5 rounds to the nearest whole frame:
            // 2.9 s gives 145, where plain truncation could lose one to float error.
            runner.RunFrames(static_cast<int>((kill.at - now) / 0.02 + 0.5));
            now = kill.at;
            const std::string name = "Victim" + std::to_string(made++);
            Character& victim = kill.zombie ? static_cast<Character&>(MakeZombie(name)) : MakePlayer(name);
            // Inside the test this calls the fixture's helper, not the Kill struct above.
            Kill(killer, victim);
        }
        EXPECT_EQ(reported, c.reported);
        // 200 frames are 4 s, enough to outlast the 3 s window after the last kill.
        runner.RunFrames(200);
        EXPECT_EQ(killer.ComboCounter->KillsCount(), 0) << "the window's end resets the count";
    }
}

TEST_F(ComboCounterTest, ADeadPlayerCountsNoMore)
{
    Player& killer = MakeProgressPlayer("Killer");
    int reports = 0;
    killer.ComboCounter->OnComboKilled.Add([&](Participant&, int) { ++reports; });
    Kill(killer, MakePlayer("First"));
    Kill(MakePlayer("Avenger"), killer);
    // A kill credited to the dead player, as a late bullet would.
    killer.OnEnemyKill(MakePlayer("Second"), nullptr);
    // Only the kill made while alive was reported.
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace Ostrik::Tests
