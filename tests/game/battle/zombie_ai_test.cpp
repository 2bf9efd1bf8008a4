/*
 * Checks how a zombie picks, follows and gives up targets. Hunt starts the AI and searches at
 * once, later searches come about every 2 s, and a target's death triggers one straight away. Path
 * re-planning runs on its own, distance-based wait, so the times passed to Seconds are chosen to
 * fall just before or just after one of these moments.
 */
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh_agent.h"
#include "tests/game/battle/ai_fixture.h"

namespace Ostrik::Tests
{
namespace
{

class ZombieAiTest : public AiFixture
{
};

TEST(ZombieAiReplan, CloserTargetsAreReplannedSooner)
{
    // The limits belong to the shorter wait: exactly 5 still gives 0.2 s and exactly 10 still
    // gives 0.5 s.
    const std::vector<std::pair<float, float>> cases{
        {1.6f, 0.2f}, {4.0f, 0.2f}, {5.0f, 0.2f}, {5.01f, 0.5f}, {8.0f, 0.5f}, {10.0f, 0.5f}, {12.0f, 1.5f},
    };
    for (const auto& [distance, wait] : cases)
        EXPECT_EQ(AI::ZombieAi::ReplanWait(distance), wait) << distance;
}

TEST_F(ZombieAiTest, FindsPlayersInTheNeighbouringCellsOnly)
{
    // Cells are 50 wide: x = 9 is one cell over from x = 99 (90 away), x = 155 two cells over (56 away).
    Zombie& zombie = Spawn<Zombie>("Zombie", {99, 0, 0});
    // Nearer than the later player at x = 9, yet ignored, so the grid cell decides before distance
    // does.
    Player& far = Spawn("Far", {155, 0, 0});
    AI::ZombieAi& ai = Hunt(zombie);
    EXPECT_EQ(ai.Target(), nullptr);
    EXPECT_EQ(ai.State(), AI::ZombieAiState::Idle);

    Player& near = Spawn("Near", {9, 0, 0});
    Seconds(2.1);
    EXPECT_EQ(ai.Target(), &near);
    EXPECT_NE(ai.Target(), &far);
}

TEST_F(ZombieAiTest, SwitchesToTheNearerPlayerAtTheNextSearch)
{
    Zombie& zombie = Spawn<Zombie>("Zombie", {0, 0, 0});
    Player& first = Spawn("First", {15, 0, 0});
    AI::ZombieAi& ai = Hunt(zombie);
    ASSERT_EQ(ai.Target(), &first);
    Player& second = Spawn("Second", {3, 0, 0});
    // The nearer player is already there, but no search is due until about 2 s after the first.
    Seconds(1.0);
    EXPECT_EQ(ai.Target(), &first);
    Seconds(1.1);
    EXPECT_EQ(ai.Target(), &second);
}

TEST_F(ZombieAiTest, ATargetsDeathStartsASearchAtOnce)
{
    Zombie& zombie = Spawn<Zombie>("Zombie", {0, 0, 0});
    Player& first = Spawn("First", {3, 0, 0}, 10.0f);
    Player& second = Spawn("Second", {12, 0, 0});
    AI::ZombieAi& ai = Hunt(zombie);
    ASSERT_EQ(ai.Target(), &first);
    first.ChangeHealth(-100, nullptr, nullptr);
    ASSERT_TRUE(first.IsDied());
    // No frame has run since the death, so the new search happened inside ChangeHealth.
    EXPECT_EQ(ai.Target(), &second);

    second.ChangeHealth(-10000, nullptr, nullptr);
    EXPECT_EQ(ai.Target(), nullptr);
    EXPECT_EQ(ai.State(), AI::ZombieAiState::Idle);
}

TEST_F(ZombieAiTest, WalksToItsTargetAndStandsNextToIt)
{
    BuildArena();
    Zombie& zombie = Spawn<Zombie>("Zombie", {0, 0, 0});
    Player& player = Spawn("Player", {1.4f, 0, 0});
    Hunt(zombie);
    Engine::NavMeshAgent& agent = *zombie.NavMeshAgent();
    EXPECT_TRUE(agent.isStopped());

    // At 1.4 units the re-plan wait is 0.2 s, so 0.3 s is enough to notice the move.
    player.transform().SetPosition({12, 0, 0});
    Seconds(0.3);
    EXPECT_FALSE(agent.isStopped());
    EXPECT_LT(Engine::Vector3::Distance(agent.destination(), {12, 0, 0}), 0.5f);
    // Far away it keeps its last destination until the next re-plan, 1.5 s later.
    player.transform().SetPosition({12, 0, 6});
    Seconds(1.0);
    EXPECT_LT(Engine::Vector3::Distance(agent.destination(), {12, 0, 0}), 0.5f);
    // That makes 1.6 s since the second move, enough for the 1.5 s wait to run out.
    Seconds(0.6);
    EXPECT_LT(Engine::Vector3::Distance(agent.destination(), {12, 0, 6}), 0.5f);
}

TEST_F(ZombieAiTest, TheBattlesEndStopsZombiesWhereTheyStand)
{
    BuildArena();
    Zombie& zombie = Spawn<Zombie>("Zombie", {0, 0, 0});
    Spawn("Player", {15, 0, 0});
    Hunt(zombie);
    Seconds(0.5);
    endBattle.Finish();
    // One frame lets the end of the battle take effect on the agent and the AI component.
    runner.RunFrames(1);
    EXPECT_FALSE(zombie.NavMeshAgent()->enabled());
    EXPECT_EQ(zombie.GetComponent<AI::ZombieAi>(), nullptr);
}

TEST_F(ZombieAiTest, ADeadZombieStopsHunting)
{
    Zombie& zombie = Spawn<Zombie>("Zombie", {0, 0, 0});
    Player& player = Spawn("Player", {15, 0, 0});
    AI::ZombieAi& ai = Hunt(zombie);
    zombie.ChangeHealth(-100000, nullptr, nullptr);
    ASSERT_TRUE(zombie.IsDied());
    Player& nearer = Spawn("Nearer", {2, 0, 0});
    Seconds(2.5);
    // The old target is kept, not cleared. A live zombie would have switched to the nearer player
    // within these 2.5 s.
    EXPECT_EQ(ai.Target(), &player);
    EXPECT_NE(ai.Target(), &nearer);
}

}  // namespace
}  // namespace Ostrik::Tests
