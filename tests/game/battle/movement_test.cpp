/*
 * Checks how a player speeds up, turns, slides along walls and dashes, by stepping a virtual clock
 * and comparing the outcome with numbers worked out by hand. A frame lasts 0.02 s, and the
 * expected speeds, angles and dash distances follow from that step. A test makes its units with
 * Mover, sets a direction or calls Use on the dash, runs a set number of frames and then reads
 * positions, flags and recorded events. Two of the tests run one body over a table of cases.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/battle/units/battle_math.h"
#include "tests/game/battle/movement_fixture.h"

namespace Ostrik::Tests
{
namespace
{

class MovementTest : public MovementFixture
{
protected:
    // Degrees between the unit's facing and a ground direction.
    static float FacingAngle(const Character& unit, Engine::Vector3 direction)
    {
        return BattleMath::Angle(unit.transform().forward(), direction);
    }
};

// One row of the ramp test: how the unit is pushed, whether it is a bot, and the speed expected a
// given number of frames after the direction is released.
struct RampCase
{
    const char* name;
    Engine::Vector3 dir;
    bool bot;
    int framesAfterRelease;
    float speedAfterRelease;
};

class SpeedRampTest : public MovementTest, public ::testing::WithParamInterface<RampCase>
{
};

// Move speed 10 at 0.02 s frames: 0.4 a frame over the default half second.
TEST_P(SpeedRampTest, ReachesFullSpeedInHalfASecondAndBrakesByItsKind)
{
    const RampCase& c = GetParam();
    Player& unit = Mover("Unit", {0, 0, 0});
    PlayerMoveController& move = Move(unit);
    // A bot brakes by another rule: it drops to zero in one frame, where a user's unit slows at
    // the rate it sped up.
    if (c.bot)
        move.SetAsAi();
    std::vector<bool> states;
    move.OnMoveStateChanged.Add([&](bool moving) { states.push_back(moving); });

    move.SetDir(c.dir);
    // Ten frames at 0.4 give 4.0; the fifteen after them make 25 * 0.4 = 10, the full speed. The
    // last five must add nothing.
    runner.RunFrames(10);
    EXPECT_NEAR(move.CurrentSpeed(), 4.0f, 1e-4f);
    runner.RunFrames(15);
    EXPECT_NEAR(move.CurrentSpeed(), 10.0f, 1e-4f);
    runner.RunFrames(5);
    EXPECT_FLOAT_EQ(move.CurrentSpeed(), 10.0f) << "no faster than the unit's move speed";

    const float xBefore = unit.transform().position().x;
    // A zero direction is the release. Ten frames of braking take 10 * 0.4 = 4 off the full speed
    // and leave 6.0.
    move.SetDir(Engine::Vector3::zero());
    runner.RunFrames(c.framesAfterRelease);
    EXPECT_NEAR(move.CurrentSpeed(), c.speedAfterRelease, 1e-4f);
    if (c.speedAfterRelease > 0.0f)
    {
        EXPECT_GT(unit.transform().position().x, xBefore) << "braking keeps the last direction";
    }
    // The 6.0 that may be left needs 15 more frames, so 30 surely bring the unit to rest.
    runner.RunFrames(30);
    EXPECT_EQ(move.CurrentSpeed(), 0.0f);
    EXPECT_TRUE(unit.MoveDir.IsZero());
    // The state event fires on the change alone: once at the start and once at the stop, not on
    // each frame of the ramp.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

// The half stick expects the same speeds as the full one, which shows that the length of the
// direction does not scale the speed.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedRampTest,
                         ::testing::Values(RampCase{"full_stick", {1, 0, 0}, false, 10, 6.0f},
                                           RampCase{"half_stick", {0.5f, 0, 0}, false, 10, 6.0f},
                                           RampCase{"bot_stops_at_once", {1, 0, 0}, true, 1, 0.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MovementTest, AnAimingUnitTurnsTwiceAsFastAsAMovingOne)
{
    Player& aiming = Mover("Aiming", {-10, 0, 0});
    Player& moving = Mover("Moving", {10, 0, 0});
    const Engine::Vector3 east{1, 0, 0};
    // A look direction makes the unit aim without moving, while the other unit only gets a
    // movement direction. Both start facing north, 90 degrees from east.
    aiming.LookDir = east;
    Move(moving).SetDir(east);

    // The agent turns 720 degrees a second: 14.4 a frame, twice that while aiming. The moving unit
    // turns toward its movement, which its first frame only starts.
    runner.RunFrames(1);
    EXPECT_NEAR(FacingAngle(aiming, east), 90.0f - 28.8f, 0.05f);
    EXPECT_NEAR(FacingAngle(moving, east), 90.0f, 0.05f);
    runner.RunFrames(1);
    EXPECT_NEAR(FacingAngle(aiming, east), 90.0f - 57.6f, 0.05f);
    EXPECT_NEAR(FacingAngle(moving, east), 90.0f - 14.4f, 0.05f);
    // The remaining 32.4 degrees of the aiming unit take two frames and the 75.6 of the moving one
    // take six, so ten frames finish both turns without overshooting.
    runner.RunFrames(10);
    EXPECT_NEAR(FacingAngle(aiming, east), 0.0f, 0.05f);
    EXPECT_NEAR(FacingAngle(moving, east), 0.0f, 0.05f);
    EXPECT_NEAR(aiming.transform().forward().y, 0.0f, 1e-5f) << "units stay upright";
}

TEST_F(MovementTest, AUnitThatMayNotBeControlledOrIsDeadNeitherMovesNorTurns)
{
    Player& held = Mover("Held", {-10, 0, 0});
    Player& dead = Mover("Dead", {10, 0, 0});
    // The returned handle is what lifts this one restriction later.
    const auto restriction = held.Stats()->IsCanControl.AddMod(false);
    dead.ChangeHealth(-100000, nullptr, nullptr);
    for (Player* unit : {&held, &dead})
        Move(*unit).SetDir({1, 0, 0});
    runner.RunFrames(20);
    for (Player* unit : {&held, &dead})
    {
        EXPECT_EQ(Move(*unit).CurrentSpeed(), 0.0f) << unit->Name();
        EXPECT_NEAR(FacingAngle(*unit, {0, 0, 1}), 0.0f, 1e-3f) << unit->Name();
    }
    EXPECT_NEAR(held.transform().position().x, -10.0f, 1e-4f);
    // The direction given while the unit was held still counts: nobody calls SetDir again, yet the
    // unit sets off. Twenty frames of speeding up cover about 0.02 * 0.4 * 210 = 1.7 units, enough
    // to pass x = -9.
    held.Stats()->IsCanControl.RemoveMod(restriction);
    runner.RunFrames(20);
    EXPECT_GT(held.transform().position().x, -9.0f);
}

TEST_F(MovementTest, AtAnEdgeTheUnitSlidesAlongItAndACornerHoldsIt)
{
    // The room's walkable floor ends about an agent radius inside the walls at x = 30 and z = 30.
    Player& edge = Mover("Edge", {27, 0, 0});
    Player& corner = Mover("Corner", {27, 0, 27});
    const Engine::Vector3 northEast = Engine::Vector3(1, 0, 1).normalized();
    Move(edge).SetDir(northEast);
    Move(corner).SetDir(northEast);
    // Three seconds are ample: the edge is about 2.5 units away on x, and the rest of the time
    // goes into the slide along z.
    runner.RunFrames(150);

    const Engine::Vector3 e = edge.transform().position();
    EXPECT_GT(e.x, 28.5f) << "reached the edge";
    EXPECT_LT(e.x, 30.0f);
    EXPECT_GT(e.z, 10.0f) << "and went on along it";
    // MoveDir holds the direction really travelled, so the blocked x part is gone from it although
    // the requested direction is still north-east.
    EXPECT_NEAR(edge.MoveDir.x, 0.0f, 0.05f) << "sliding straight along the edge at the end";

    const Engine::Vector3 c = corner.transform().position();
    EXPECT_GT(c.x, 28.5f);
    EXPECT_GT(c.z, 28.5f);
    EXPECT_LT(c.x, 30.0f);
    EXPECT_LT(c.z, 30.0f);
    EXPECT_GT(Engine::Vector3::Dot(corner.MoveDir.normalized(), northEast), 0.99f)
        << "blocked both ways, the unit keeps its own direction";
}

// The shipped dash: 40 units a second for 0.25 s, then a 4 s cooldown from the start of the dash.
TEST_F(MovementTest, ADashBurstsAlongTheFacingAndCoolsDownFromItsStart)
{
    Player& unit = Mover("Dasher", {0, 0, -20});
    runner.RunFrames(1);
    Dash& dash = DashOf(unit);
    std::vector<std::string> events;
    dash.OnStarted.Add([&] { events.push_back("started"); });
    dash.OnFinished.Add([&] { events.push_back("finished"); });
    dash.OnReloadStarted.Add([&] { events.push_back("reload started"); });
    dash.OnReloadFinished.Add([&] { events.push_back("reload finished"); });
    // Starting at 1 makes the handler demand that the first report is already below the full share
    // and that each later one is smaller still.
    float lastShare = 1.0f;
    int shares = 0;
    dash.OnReloadProgressChange.Add(
        [&](float share)
        {
            EXPECT_LT(share, lastShare);
            lastShare = share;
            ++shares;
        });

    // Taken before Use, since the cooldown is measured from the press and not from the end of the
    // dash.
    const float start = world.time().time();
    dash.Use();
    // Both events are raised inside Use, before any frame runs. From here until the end of the
    // dash, control, attack and the navigation agent are off.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "reload started"}));
    EXPECT_TRUE(dash.IsReloading);
    EXPECT_FALSE(unit.Stats()->IsCanControl.Value());
    EXPECT_FALSE(unit.Stats()->IsCanAttack.Value());
    EXPECT_FALSE(unit.NavMeshAgent()->enabled());
    dash.Use();
    EXPECT_EQ(events.size(), 2u) << "a press during the dash does nothing";

    // A 0.25 s dash does not divide evenly into 0.02 s frames: it takes 13 steps, 10.4 units in
    // all, and ends at z = -9.6. The first step is made in Use, twelve follow in frames, and the
    // thirteenth frame finds the time used up and finishes.
    runner.RunFrames(13);
    EXPECT_EQ(events.back(), "finished");
    // Thirteen frame steps of 0.8 (the first at once): time left 0.25, 0.23, ... 0.01.
    EXPECT_NEAR(unit.transform().position().z, -20.0f + 13 * 0.8f, 1e-3f);
    EXPECT_NEAR(unit.transform().position().x, 0.0f, 1e-4f);
    EXPECT_TRUE(unit.Stats()->IsCanControl.Value());
    EXPECT_TRUE(unit.Stats()->IsCanAttack.Value());
    EXPECT_TRUE(unit.NavMeshAgent()->enabled());
    EXPECT_TRUE(dash.IsReloading);

    ASSERT_TRUE(runner.RunUntil([&] { return !dash.IsReloading; }, 400));
    EXPECT_NEAR(world.time().time() - start, 4.0f, 0.03f) << "four seconds after the dash began";
    EXPECT_EQ(events.back(), "reload finished");
    // The 4 s cooldown holds 200 steps of 0.02 s; one more or less is allowed for rounding.
    EXPECT_NEAR(shares, 200, 1) << "one report a physics step";
    EXPECT_LE(lastShare, 1e-4f);
}

TEST_F(MovementTest, ADashGoesAlongTheLastMovementAndStopsShortOfTheMeshEdge)
{
    Player& unit = Mover("Dasher", {20, 0, 0});
    Move(unit).SetDir({1, 0, 0});
    runner.RunFrames(5);
    // The dash takes its direction from this movement, so the test is only meaningful once the
    // unit is really moving east.
    ASSERT_GT(unit.MoveDir.x, 0.9f);
    // Stopping at once after the dash, so the unit does not go on sliding along the edge.
    Move(unit).SetAsAi();
    Move(unit).SetDir(Engine::Vector3::zero());
    // Thirteen steps of 0.8 from about x = 20.1 would end near 30.5, beyond the walkable floor.
    // The unit must come past 28, so the earlier steps count, and stay below 30.
    DashOf(unit).Use();
    runner.RunFrames(20);
    const Engine::Vector3 p = unit.transform().position();
    EXPECT_LT(p.x, 30.0f) << "the step that would cross the edge is not taken";
    EXPECT_GT(p.x, 28.0f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
}

TEST_F(MovementTest, AUnitThatDiesDuringADashKeepsItsAgentOff)
{
    Player& unit = Mover("Dasher", {0, 0, -20});
    runner.RunFrames(1);
    DashOf(unit).Use();
    runner.RunFrames(3);
    // The death falls in the middle of the dash, which restores control and the agent when it ends
    // on a living unit. The 20 frames that follow outlast the dash, so a wrong restore would show.
    unit.ChangeHealth(-100000, nullptr, nullptr);
    ASSERT_TRUE(unit.IsDied());
    runner.RunFrames(20);
    EXPECT_FALSE(DashOf(unit).IsDashing());
    EXPECT_FALSE(unit.NavMeshAgent()->enabled());
    EXPECT_FALSE(unit.Stats()->IsCanControl.Value()) << "death's own restriction stays";
}

// The numbers are kept as text because they are pasted straight into the JSON.
struct OddDash
{
    const char* name;
    const char* duration;
    const char* cooldown;
    const char* speed;
    int steps;               // frame steps the dash moves
    bool reloadingAfterUse;  // whether IsReloading is still true when Use returns
};

class OddDashTest : public MovementTest, public ::testing::WithParamInterface<OddDash>
{
};

TEST_P(OddDashTest, EndsByTheSameRulesAndNeverHangs)
{
    const OddDash& c = GetParam();
    // The searched text must match the shipped file to the space and line break, or
    // GameDataVariant reports it as missing. The data is swapped before Mover, which hands it to
    // the unit.
    gameData = std::make_shared<FixedGameData>(
        GameDataVariant({{R"("Cooldown": 4,
        "Speed": 40,
        "Duration": 0.25,)",
                          std::string(R"("Cooldown": )") + c.cooldown + ",\n        \"Speed\": " + c.speed +
                              ",\n        \"Duration\": " + c.duration + ","}}));
    Player& unit = Mover("Dasher", {0, 0, -20});
    runner.RunFrames(1);
    Dash& dash = DashOf(unit);
    std::vector<std::string> events;
    dash.OnReloadStarted.Add([&] { events.push_back("reload started"); });
    dash.OnReloadFinished.Add([&] { events.push_back("reload finished"); });
    dash.OnFinished.Add([&] { events.push_back("finished"); });

    dash.Use();
    EXPECT_EQ(dash.IsReloading, c.reloadingAfterUse);
    // With a cooldown of zero or less the reload starts and ends within Use, so both events are
    // already there, while the dash itself still runs on.
    if (!c.reloadingAfterUse)
    {
        EXPECT_EQ(events, (std::vector<std::string>{"reload started", "reload finished"}));
    }
    // The limit of 50 frames turns a dash or reload that never ends into a failure instead of a
    // hang.
    ASSERT_TRUE(runner.RunUntil([&] { return !dash.IsDashing() && !dash.IsReloading; }, 50));
    // A step is taken while the time left is not negative: 0.05 gives steps at 0.05, 0.03 and
    // 0.01, zero gives one and -1 gives none. At speed 40, three steps end at z = -17.6. The speed
    // is read from the dash, so a negative number in the data must not carry the unit backwards.
    EXPECT_NEAR(unit.transform().position().z, -20.0f + c.steps * dash.Speed * 0.02f, 1e-3f);
    EXPECT_GE(dash.Speed, 0.0f);
    EXPECT_TRUE(unit.Stats()->IsCanControl.Value());
}

INSTANTIATE_TEST_SUITE_P(Cases, OddDashTest,
                         ::testing::Values(OddDash{"zero_duration_takes_one_step", "0", "0.1", "40", 1, true},
                                           OddDash{"negative_duration_takes_none", "-1", "0.1", "40", 0,
                                                   true},
                                           OddDash{"zero_cooldown", "0.05", "0", "40", 3, false},
                                           OddDash{"negative_cooldown", "0.05", "-2", "40", 3, false},
                                           OddDash{"negative_speed_stands", "0.05", "0.1", "-40", 3, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Ostrik::Tests
