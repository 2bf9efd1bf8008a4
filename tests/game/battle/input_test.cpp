/*
 * Checks the path from raw input to a moving, dashing and aiming player. The early tests take the
 * parts one at a time: turning a screen direction by the camera yaw, a stick's events, the merging
 * of three input sources, and the parsing of scripts. The later ones join them: a JSON script is
 * read, the HUD plays its events as frames run, and the player's controller turns them into
 * walking, dashing and weapon changes. Sticks raise their events at once, while the merged move
 * direction changes only when a frame is updated, so those tests must run frames before they look.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/io/files.h"
#include "game/battle/match/scripted_input.h"
#include "game/battle/units/battle_input.h"
#include "game/battle/units/camera_controller.h"
#include "game/battle/units/player_input_controller.h"
#include "game/core/shared/content_file.h"
#include "tests/game/battle/movement_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// One rotation to check: the screen's x and y land on the ground's x and z, turned about the
// vertical axis by yaw in degrees.
struct TurnCase
{
    float yaw;
    Engine::Vector2 screen;
    Engine::Vector3 ground;
};

TEST(PlayerInputDirection, IsTheScreenDirectionTurnedOnceByTheCameraYaw)
{
    // The results follow x = sx cos(yaw) + sy sin(yaw) and z = sy cos(yaw) - sx sin(yaw). At yaw
    // 90, screen up (0, 1) becomes ground +x and screen right (1, 0) becomes -z. Applying the yaw
    // twice would turn the 90 degree rows by 180 and fail them.
    const std::vector<TurnCase> cases{
        {0.0f, {0.3f, -0.7f}, {0.3f, 0.0f, -0.7f}},
        {90.0f, {1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        {90.0f, {0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
        {180.0f, {1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        {-45.0f, {0.0f, 1.0f}, {-0.70710678f, 0.0f, 0.70710678f}},
    };
    for (const TurnCase& c : cases)
    {
        const Engine::Vector3 got = PlayerInputController::GroundDirection(c.screen, c.yaw);
        EXPECT_NEAR(Engine::Vector3::Distance(got, c.ground), 0.0f, 1e-5f) << c.yaw;
        // Compared exactly, because a ground direction must carry no height at all, not even a
        // rounding error.
        EXPECT_EQ(got.y, 0.0f);
    }
}

TEST(AimButtonTest, ReleaseReportsTheLastDirectionBeforeZero)
{
    AimButton stick;
    // One list takes the events of all three sources, so the final comparison checks their order
    // as well as their values.
    std::vector<std::string> heard;
    stick.OnDown.Add([&] { heard.push_back("down"); });
    stick.OnUp.Add([&](Engine::Vector2 d) { heard.push_back("up " + std::to_string(d.y)); });
    stick.OnDirChanged.Add([&](Engine::Vector2 d) { heard.push_back("dir " + std::to_string(d.y)); });
    stick.Release();
    EXPECT_TRUE(heard.empty()) << "a stick that is not held is not released";
    stick.Press();
    stick.Drag({0.0f, 0.5f});
    stick.Drag({0.0f, 3.0f});
    EXPECT_FLOAT_EQ(stick.Dir().Value().y, 1.0f) << "cut to length 1";
    stick.Release();
    // The up event must carry the last direction, so it has to be raised before the direction is
    // reset; the other way round its listeners would hear zero. Press alone raises no direction
    // event.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "dir 0.500000", "dir 1.000000", "up 1.000000",
                                               "dir 0.000000"}));
    EXPECT_TRUE(stick.Dir().Value().IsZero());
}

TEST(BattleInputTest, TheMoveStickComesBeforeTheKeyboardAndTheKeyboardBeforeTheGamepad)
{
    Engine::Input input;
    BattleInput hud;
    std::vector<Engine::Vector2> raised;
    hud.LeftStickDirectionChanged().Add([&](Engine::Vector2 d) { raised.push_back(d); });
    const auto frame = [&]
    {
        // Update polls the input, so nothing set between two frames is heard until this pair has
        // run.
        input.BeginFrame();
        hud.Update(input);
    };

    frame();
    EXPECT_TRUE(raised.empty()) << "nothing changed";
    input.SetAxisValue(Engine::Input::HorizontalGamepad, -1.0f);
    frame();
    input.PressKey(Engine::KeyCode::W);
    input.PressKey(Engine::KeyCode::D);
    frame();
    hud.SetMoveStick({0.0f, -0.5f});
    frame();
    // A second frame with the same stick value must raise nothing. Of the six frames run here only
    // four bring a change.
    frame();
    hud.SetMoveStick({});
    // Both keys must be let go, since a held key would still outrank the gamepad. The gamepad axis
    // was never reset and shows again at -1.
    input.ReleaseKey(Engine::KeyCode::W);
    input.ReleaseKey(Engine::KeyCode::D);
    frame();
    ASSERT_EQ(raised.size(), 4u) << "raised only in frames in which it changed";
    EXPECT_EQ(raised[0], Engine::Vector2(-1.0f, 0.0f));
    EXPECT_NEAR(raised[1].x, 0.70710678f, 1e-6f) << "two keys make a diagonal of length 1";
    EXPECT_NEAR(raised[1].y, 0.70710678f, 1e-6f);
    EXPECT_EQ(raised[2], Engine::Vector2(0.0f, -0.5f));
    EXPECT_EQ(raised[3], Engine::Vector2(-1.0f, 0.0f)) << "back to the gamepad";
}

class ScriptFileTest : public ::testing::Test
{
protected:
    InputScript Read(const std::string& events)
    {
        // The events are wrapped in a whole document, and the name given here is the one a parse
        // error must report as its file.
        return InputScript::Read(
            ContentReader("script.json", Engine::Json::Parse("{\"Events\": " + events + "}")));
    }
};

TEST_F(ScriptFileTest, ReadsEveryActionAndOrdersThemByTime)
{
    // The release at 2 is written first to show the sorting by time. Press and drag share the time
    // 1 and must keep their written order, or the drag would come before its press.
    const InputScript script = Read(R"([
        {"At": 2, "Release": "Grenade"},
        {"At": 0, "Move": [1, 0]},
        {"At": 1, "Press": "Grenade"},
        {"At": 1, "Drag": "Grenade", "Dir": [0, 1]},
        {"At": 3, "Axis": "VerticalGamepad", "Value": -0.5},
        {"At": 4, "KeyDown": "W"},
        {"At": 5, "KeyUp": "W"}])");
    using Kind = InputScriptEvent::Kind;
    std::vector<Kind> kinds;
    for (const auto& e : script.Events)
        kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Move, Kind::Press, Kind::Drag, Kind::Release, Kind::Axis,
                                        Kind::KeyDown, Kind::KeyUp}));
    EXPECT_EQ(script.Events[2].stick, InputScriptEvent::Stick::Grenade);
    EXPECT_EQ(script.Events[2].dir, Engine::Vector2(0.0f, 1.0f));
    EXPECT_EQ(script.Events[4].axis, "VerticalGamepad");
    // An axis event has no field of its own for the value; it travels in dir.x.
    EXPECT_FLOAT_EQ(script.Events[4].dir.x, -0.5f);
    EXPECT_EQ(script.Events[5].key, Engine::KeyCode::W);
    EXPECT_DOUBLE_EQ(script.Length(), 5.0);
}

TEST_F(ScriptFileTest, NamesTheMemberOfEveryProblem)
{
    // Each faulty script is paired with the path its error must name. A bad value or missing
    // member is named itself, while an event with no action or with two is named as a whole, since
    // no single member is at fault.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"([{"Move": [1, 0]}])", "Events[0].At"},
        {R"([{"At": -1, "Move": [1, 0]}])", "Events[0].At"},
        {R"([{"At": 0}])", "Events[0]"},
        {R"([{"At": 0, "Move": [1, 0], "Press": "Dash"}])", "Events[0]"},
        {R"([{"At": 0, "Press": "Jump"}])", "Events[0].Press"},
        {R"([{"At": 0, "Drag": "Range"}])", "Events[0].Dir"},
        {R"([{"At": 0, "Axis": "Sideways", "Value": 1}])", "Events[0].Axis"},
        {R"([{"At": 0, "KeyDown": "Hyper"}])", "Events[0].KeyDown"},
        {R"({"At": 0})", "Events"},
    };
    for (const auto& [events, member] : cases)
    {
        try
        {
            Read(events);
            // Reached only if nothing was thrown. It records the failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << events << " was read";
        }
        catch (const ContentException& error)
        {
            EXPECT_EQ(error.Member(), member) << events;
            EXPECT_EQ(error.File(), "script.json");
        }
    }
}

class PlayerInputTest : public MovementFixture
{
protected:
    // The user's player with its input controller on a scripted HUD.
    Player& User(Engine::Vector3 at)
    {
        Player& player = Mover("User", at);
        hud = scene.CreateGameObject("Hud")->AddComponent<ScriptedInput>();
        auto* input = player.gameObject().AddComponent<PlayerInputController>();
        input->Construct(hud, nullptr, &end);
        runner.RunFrames(1);
        return player;
    }
    // Needs User to have run first, because that is what sets hud.
    void Play(const std::string& events)
    {
        hud->Play(InputScript::Read(
            ContentReader("script.json", Engine::Json::Parse("{\"Events\": " + events + "}"))));
    }

    ScriptedInput* hud = nullptr;
    FixedEndBattle end;
};

TEST_F(PlayerInputTest, ScriptedSticksMoveTheUserAndDashUntilTheBattleEnds)
{
    Player& user = User({0, 0, -20});
    Play(R"([{"At": 0, "Move": [0, 1]}, {"At": 1, "Press": "Dash"}, {"At": 1, "Release": "Dash"},
             {"At": 2, "KeyDown": "RightArrow"}, {"At": 2, "Move": [0, 0]}])");
    // Stops just short of the dash at second 1, so only walking is measured. With an even ramp
    // over half a second the distance would be about 2.5 + 4.9 = 7.4, inside the limits below.
    Seconds(0.99);
    const float walked = user.transform().position().z + 20.0f;
    EXPECT_GT(walked, 7.0f) << "about a second of walking at speed 10, half a second of it speeding up";
    EXPECT_LT(walked, 9.0f);
    EXPECT_NEAR(user.transform().position().x, 0.0f, 1e-3f);
    Seconds(0.05);
    EXPECT_TRUE(DashOf(user).IsDashing()) << "the dash button";
    // Carries the clock to about 2.54, past the events at 2 where the key goes down and the stick
    // returns to zero. Without that zero the stick would go on outranking the key.
    Seconds(1.5);
    EXPECT_GT(user.transform().position().x, 1.0f) << "the keyboard took over from the idle stick";

    Engine::Input::Of(world).ReleaseKey(Engine::KeyCode::RightArrow);
    end.finish.OnNext(Engine::Unit{});
    // No frame runs after the finish signal, so the direction must be cleared while the signal is
    // handled, not by a later poll.
    EXPECT_TRUE(Move(user).Dir().IsZero());
    runner.RunFrames(1);
    EXPECT_EQ(user.GetComponent<PlayerInputController>(), nullptr) << "the controller removed itself";
    // The HUD outlives the controller and still raises its events, so these presses show that no
    // subscription was left behind.
    hud->RangeAimingStick().Press();
    hud->DashButton().Press();
    Play(R"([{"At": 0, "Move": [1, 0]}])");
    Seconds(1.0);
    EXPECT_TRUE(Move(user).Dir().IsZero());
    EXPECT_FALSE(DashOf(user).IsDashing());
}

TEST_F(PlayerInputTest, TheAttackSticksPickTheirWeaponAndTheRangeStickAims)
{
    Player& user = User({0, 0, 0});
    WeaponController& weapons = *user.WeaponController();
    weapons.CollectWeapon(Range(WeaponId::AK47));
    weapons.CollectWeapon(Melee(WeaponId::PUNCH));
    // The weapon collected last is the current one. Starting from melee makes the range stick's
    // press a real switch.
    ASSERT_EQ(weapons.CurrentWeapon(), weapons.MeleeWeapon().Value());

    hud->RangeAimingStick().Press();
    EXPECT_EQ(weapons.CurrentWeapon(), weapons.RangeWeapon().Value());
    hud->RangeAimingStick().Drag({0.0f, 0.5f});
    // The aim keeps the stick's length of 0.5 and is not stretched to 1.
    EXPECT_EQ(weapons.AimDir().Value(), Engine::Vector3(0.0f, 0.0f, 0.5f));
    hud->RangeAimingStick().Release();
    EXPECT_TRUE(weapons.AimDir().Value().IsZero());
    hud->MeleeAimingStick().Press();
    EXPECT_EQ(weapons.CurrentWeapon(), weapons.MeleeWeapon().Value());
}

}  // namespace
}  // namespace Ostrik::Tests
