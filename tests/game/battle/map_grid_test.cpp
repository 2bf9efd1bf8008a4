/*
 * Checks the grid that files units and pickups by cell so that nearby ones are found without
 * searching the whole map. The grid is 10 by 10 cells of 50 units around the origin; a cell's y
 * runs along the world's z. Objects enter through Add, are filed again by Tick when they move, and
 * leave when they die or are taken. Queries gather whole cells around a point or an agent and
 * never measure the distance to each object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "game/battle/match/map_grid_service.h"
#include "tests/game/battle/battle_fixture.h"

namespace Ostrik::Tests
{
namespace
{

class MapGridTest : public BattleFixture
{
protected:
    // Initialized here so that every test can add objects straight away.
    MapGridTest() : grid(world.time()) { grid.Initialize(); }

    // Cell (x, y) centre.
    static Engine::Vector3 In(int x, int y) { return {-225.0f + 50.0f * x, 0.0f, -225.0f + 50.0f * y}; }

    // The fixture's MakePlayer does not file the unit; Add does, and a test that needs an unfiled
    // one calls MakePlayer itself.
    Player& AddPlayer(const std::string& name, Engine::Vector3 at)
    {
        Player& p = MakePlayer(name, 100.0f, at);
        grid.Add(p);
        return p;
    }
    Zombie& AddZombie(const std::string& name, Engine::Vector3 at)
    {
        Zombie& z = MakeZombie(name, at);
        grid.Add(z);
        return z;
    }

    template <class T>
    static std::vector<std::string> Names(const std::vector<T*>& list)
    {
        std::vector<std::string> names;
        for (const T* item : list)
            names.push_back(item->gameObject().name());
        return names;
    }

    MapGridService grid;
};

TEST_F(MapGridTest, CellIndexFloorsTowardMinusInfinity)
{
    // The index is floor((coordinate + 250) / 50). -250.01 gives -0.0002 and so -1, where cutting
    // off the fraction would give 0. Points outside are not clamped here, hence 10 and -1, and the
    // height is ignored.
    const std::vector<std::pair<Engine::Vector3, CellIndex>> cases{
        {{249.99f, 0, 0}, {9, 5}}, {{-250.0f, 0, -250.0f}, {0, 0}},
        {{250.0f, 0, 0}, {10, 5}}, {{-250.01f, 0, 0}, {-1, 5}},
        {{0, 7, 0}, {5, 5}},       {{-0.01f, 0, 49.99f}, {4, 5}},
    };
    for (const auto& [point, index] : cases)
        EXPECT_EQ(grid.GetCellIndex(point), index) << point.x << "," << point.z;
}

TEST_F(MapGridTest, TheRangeChoosesTheBlockOfCells)
{
    AddPlayer("Centre", In(5, 5));
    AddPlayer("Near", In(6, 6));
    AddPlayer("TwoAway", In(7, 5));
    // The range picks how many cells to reach out: one for 0 to 50, two just above 50, only the
    // own cell at -10 and nothing at -50. Near stands about 70.7 away and is still found with
    // range 0.
    const std::vector<std::pair<float, std::size_t>> cases{
        {0.0f, 2}, {20.0f, 2}, {50.0f, 2}, {50.01f, 3}, {-10.0f, 1}, {-50.0f, 0},
    };
    for (const auto& [range, count] : cases)
        EXPECT_EQ(grid.GetObjects<Player>(In(5, 5), range).size(), count) << range;
}

TEST_F(MapGridTest, AtACornerTheBlockIsClippedToTheGrid)
{
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            AddPlayer("P" + std::to_string(x) + std::to_string(y), In(x, y));
    // Cells beyond the edge are dropped, leaving four of the usual nine, and none is visited
    // twice.
    EXPECT_EQ(Names(grid.GetObjects<Player>(In(0, 0), 20.0f)),
              (std::vector<std::string>{"Unit - P00", "Unit - P01", "Unit - P10", "Unit - P11"}));
}

TEST_F(MapGridTest, ResultsRunByColumnThenRowAndCharactersListZombiesFirst)
{
    AddPlayer("A", In(5, 5));
    AddZombie("Z1", In(5, 5));
    AddPlayer("B", In(4, 6));
    AddZombie("Z2", In(4, 4));
    AddPlayer("C", In(5, 5));
    // Column 4 comes before column 5, and within it row 4 before row 6. In the shared cell Z1 goes
    // ahead of A although it was added later; A and C keep the order in which they were added.
    EXPECT_EQ(Names(grid.GetObjects<Character>(In(5, 5), 30.0f)),
              (std::vector<std::string>{"Unit - Z2", "Unit - B", "Unit - Z1", "Unit - A", "Unit - C"}));
    EXPECT_EQ(Names(grid.GetObjects<Zombie>(In(5, 5), 30.0f)),
              (std::vector<std::string>{"Unit - Z2", "Unit - Z1"}));
    EXPECT_TRUE(grid.GetObjects<Collectable>(In(5, 5), 30.0f).empty());
    EXPECT_TRUE(grid.GetObjects<Engine::Component>(In(5, 5), 30.0f).empty());
}

TEST_F(MapGridTest, MovingUnitsAreReFiledOnceASecond)
{
    Player& runner = AddPlayer("Runner", In(5, 5));
    // The grid is not told of the move; it has to notice at its next re-filing.
    runner.transform().SetPosition(In(8, 8));
    auto tick = [&](double seconds)
    {
        // The clock is advanced and the world stepped before the tick, so the grid sees the new
        // time.
        world.virtualClock()->Advance(seconds);
        world.Step();
        grid.Tick();
    };
    world.Step();
    grid.Tick();
    // Three quarters of a second must change nothing; the fourth quarter completes the second.
    // Quarters add up exactly in binary, so the limit is met without rounding.
    for (int i = 0; i < 3; ++i)
        tick(0.25);
    EXPECT_EQ(grid.GetObjects<Player>(In(5, 5), 0.0f).size(), 1u);
    EXPECT_EQ(runner.MapCell()->Position(), (CellIndex{5, 5}));
    tick(0.25);
    EXPECT_EQ(runner.MapCell()->Position(), (CellIndex{8, 8}));
    EXPECT_TRUE(grid.GetObjects<Player>(In(5, 5), 0.0f).empty());
    EXPECT_EQ(grid.GetObjects<Player>(In(8, 8), 0.0f).size(), 1u);
}

TEST_F(MapGridTest, ADeadUnitLeavesAtOnceAndKeepsNamingItsCell)
{
    Player& a = AddPlayer("A", In(2, 3));
    AddPlayer("B", In(2, 3));
    MapGridCell* cell = a.MapCell();
    a.ChangeHealth(-1000, nullptr, nullptr);
    EXPECT_EQ(Names(grid.Players()), (std::vector<std::string>{"Unit - B"}));
    EXPECT_EQ(Names(cell->Players()), (std::vector<std::string>{"Unit - B"}));
    // The unit has left the cell's lists, but its pointer stays set, which lets a query around a
    // dead unit still work.
    EXPECT_EQ(a.MapCell(), cell);
    EXPECT_EQ(grid.GetObjects<Player>(a, 0.0f).size(), 1u);  // the query answers for the last cell
}

TEST_F(MapGridTest, APickupLeavesWhenTakenAndItsDestructionRemovesNothingMore)
{
    Engine::GameObject* object = scene.CreateGameObject("Pickup");
    object->transform().SetPosition(In(1, 1));
    auto* pickup = object->AddComponent<Collectable>();
    grid.Add(*pickup);
    EXPECT_EQ(grid.GetObjects<Collectable>(In(1, 1), 0.0f).size(), 1u);
    pickup->OnCollect.Invoke(*pickup);
    EXPECT_TRUE(grid.Collectables().empty());
    EXPECT_TRUE(pickup->MapCell()->Collectables().empty());
    // The object goes away at the next step, when the pickup has already left the grid. Its
    // destruction must cope with finding nothing to remove.
    Engine::Destroy(object);
    world.Step();
    EXPECT_TRUE(grid.Collectables().empty());
}

TEST_F(MapGridTest, APointOffTheGridIsFiledInTheBorderCellWithAWarning)
{
    Engine::ScopedLogCapture log;
    Player& stray = AddPlayer("Stray", {300.0f, 0.0f, -400.0f});
    // 300 gives index 11 and -400 gives -3, pulled in to 9 and 0.
    EXPECT_EQ(stray.MapCell()->Position(), (CellIndex{9, 0}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    // A query point off the grid is pulled in the same way, so it finds the stray unit.
    EXPECT_EQ(grid.GetObjects<Player>(Engine::Vector3{1000.0f, 0.0f, -1000.0f}, 0.0f).size(), 1u);
}

TEST_F(MapGridTest, AnAgentWithoutACellFindsNothing)
{
    AddPlayer("A", In(0, 0));
    // Never added, so it has no cell. It stands where A stands, yet a query by agent starts from
    // the agent's cell, not from its position.
    Player& loose = MakePlayer("Loose", 100.0f, In(0, 0));
    EXPECT_TRUE(grid.GetObjects<Player>(loose, 50.0f).empty());
}

}  // namespace
}  // namespace Ostrik::Tests
