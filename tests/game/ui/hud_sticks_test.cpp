/*
 * Plays fingers, keys, gamepad axes and a script of timed events against a small HUD, and checks
 * the presses, directions and releases that come out of it. Pointer events land on the on-screen
 * controls, which turn a pull into a push vector and pass it to the models GameUI exposes; the
 * fixture writes what those models report into one ordered log. The move stick is merged with the
 * key and gamepad axes instead, so the tests run a frame before reading its direction. The sticks
 * and the script player share one camera stub, so a single yaw turns both.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/hud/aim_button.h"
#include "game/ui/hud/game_ui.h"
#include "game/ui/hud/hud_camera.h"
#include "game/ui/hud/hud_input_player.h"
#include "tests/game/ui/ui_test_support.h"

namespace UiTesting
{
namespace
{

// Stands in for the HUD camera: a test sets the yaw directly, the rig stays at the origin, and no
// world point ever has a place on the screen.
class FixedYaw final : public IHudCamera
{
public:
    float Yaw() const override { return yaw; }
    Engine::Vector3 RigPosition() const override { return {}; }
    std::optional<Engine::Vector2> ScreenPoint(Engine::Vector3) const override { return std::nullopt; }
    float yaw = 0.0f;
};

// Compares both axes to within 1e-4, since scaled and rotated pushes are rarely exact in floats.
// The text in `what` tells which table row or step failed.
void ExpectNear(Engine::Vector2 actual, Engine::Vector2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// The pull is scaled by reference / display, cut to the ring's radius to place the knob, then
// divided by the radius to give the push. With 40 pixels, 1920 / 960 and a radius of 100, the knob
// stands at 80 and the push is 0.8. The dead zone zeroes the push but leaves the knob where it is.
TEST(StickPullTest, KnobAndPushByPullScaleAndDeadZone)
{
    struct Case
    {
        const char* what;
        Engine::Vector2 pointer;
        float reference, display, radius;
        Engine::Vector2 knob, push;
    };
    // The first two rows bracket the dead zone: 20 of 100 gives nothing, while 25 gives a plain
    // 0.25, so the push is not stretched to start from zero at the zone's edge.
    const Case cases[] = {
        {"inside the dead zone the knob follows and nothing is pushed",
         {20, 0},
         1920,
         1920,
         100,
         {20, 0},
         {0, 0}},
        {"a quarter of the radius pushes a quarter", {25, 0}, 1920, 1920, 100, {25, 0}, {0.25f, 0}},
        {"half way, on a slant", {30, 40}, 1920, 1920, 100, {30, 40}, {0.3f, 0.4f}},
        {"past the ring the knob stops at its edge", {0, -300}, 1920, 1920, 100, {0, -100}, {0, -1}},
        {"a display half the reference doubles the pull", {40, 0}, 1920, 960, 100, {80, 0}, {0.8f, 0}},
        {"a display twice the reference halves it", {40, 0}, 1920, 3840, 100, {20, 0}, {0, 0}},
        {"a canvas not drawn yet pushes nothing", {40, 0}, 1920, 0, 100, {0, 0}, {0, 0}},
        {"a ring of no size pushes nothing", {40, 0}, 1920, 1920, 0, {0, 0}, {0, 0}},
        {"a finger on the centre", {0, 0}, 1920, 1920, 100, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        const StickPull pull = PullStick(c.pointer, {0, 0}, c.reference, c.display, c.radius);
        // The rows with a zero display width or a zero radius would divide by zero if they were
        // not handled apart, and an infinite or NaN push would reach the battle as a direction.
        EXPECT_TRUE(std::isfinite(pull.push.x) && std::isfinite(pull.push.y)) << c.what;
        ExpectNear(pull.knob, c.knob, c.what);
        ExpectNear(pull.push, c.push, c.what);
    }
}

// The HUD's controls on a 1920x1080 screen whose canvas is laid out for 1920x1080.
class HudSticksTest : public UiTest
{
protected:
    // Builds the HUD, gives the sticks their camera, enables them and runs a frame before any
    // recording starts, so a test body begins with an empty log.
    HudSticksTest()
    {
        // Move keeps screen axes, Range and Grenade compete for the global aim, and Dash cannot
        // aim. The 400-wide sticks are centred at -600, -200, 200 and 600, so they touch but do
        // not overlap and a press at one's centre cannot land on another.
        Register(R"({"templates": [{"name": "Hud", "root": {"name": "Hud", "components": [
          {"type": "GameUI", "MoveStick": "#Move", "RangeAimingStick": "#Range", "GrenadeStick": "#Grenade",
           "DashButton": "#Dash", "_gameScreen": "#Screen"}],
          "children": [{"name": "Screen", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [)" +
                 Stick("Move", -600, R"("_screenAxes": true, "_isAimingButton": true)") + "," +
                 Stick("Range", 600, R"("_useGlobalAim": true, "_isAimingButton": true)") + "," +
                 Stick("Grenade", 200, R"("_useGlobalAim": true)") + "," +
                 Stick("Dash", -200, R"("_canAiming": false)") + "]}]}}]}");
        // The canvas has the screen's own size, so one pixel of drag is one canvas unit, and the
        // 100-unit ring radius makes a 50-pixel pull a push of 0.5.
        ui.AddCanvas("Scaled", {1920, 1080});
        Engine::GameObject* hud = Instantiate("Hud", &ui.Get("Scaled").transform());
        gameUi = hud->GetComponent<GameUI>();
        for (const char* name : {"Move", "Range", "Grenade", "Dash"})
        {
            UI::AimButton& stick = Get<UI::AimButton>(name);
            stick.Construct(&camera);
            stick.SetEnabled(true);
        }
        ui.runner().RunFrame();
        Record("range", gameUi->RangeAimingStick());
        Record("grenade", gameUi->GrenadeStick());
        Record("dash", gameUi->DashButton());
        gameUi->LeftStickDirectionChanged().Add([this](Engine::Vector2 v) { moves.push_back(v); });
    }

    // The controls outlive the records: a stick let go as the world goes reports to no one.
    ~HudSticksTest() override
    {
        // The handlers capture this fixture and write to its vectors. Those members are destroyed
        // before the base class that holds the UI, so a release reported during the teardown of
        // the UI would write to a dead vector if the handlers were still attached.
        for (Ostrik::AimButton* model :
             {&gameUi->RangeAimingStick(), &gameUi->GrenadeStick(), &gameUi->DashButton()})
        {
            model->OnDown.Clear();
            model->OnDirChanged.Clear();
            model->OnUp.Clear();
        }
        gameUi->LeftStickDirectionChanged().Clear();
    }

    // Writes the JSON of one stick: a 400-unit touch area holding a 200-unit ring, which holds a
    // 60-unit knob. Ring and knob are not raycast targets, so presses go to the outer object that
    // carries the AimButton. `settings` is pasted in as the component's last properties and must
    // be a valid property list without a leading comma.
    static std::string Stick(const std::string& name, int x, const std::string& settings)
    {
        return R"({"name": ")" + name + R"(", "rect": {"size": [400, 400], "position": [)" +
               std::to_string(x) +
               R"(, 0]}, "components": [{"type": "Image"}, {"type": "CanvasGroup"},
                  {"type": "AimButton", "_button": "#)" +
               name + R"(Knob", "_circle": "#)" + name + R"(Ring", "_canvasGroup": "#)" + name + R"(", )" +
               settings + R"(}],
               "children": [{"name": ")" +
               name +
               R"(Ring", "rect": {"size": [200, 200]}, "components": [{"type": "Image", "raycastTarget": false}],
                 "children": [{"name": ")" +
               name +
               R"(Knob", "rect": {"size": [60, 60]}, "components": [{"type": "Image", "raycastTarget": false}]}]}]})";
    }

    // Copies the name into the handlers, because they run long after this call has returned. The
    // three models share one log, so the order of events between different sticks can be checked
    // too.
    void Record(const std::string& name, Ostrik::AimButton& model)
    {
        model.OnDown.Add([this, name] { log.push_back(name + " down"); });
        model.OnDirChanged.Add([this, name](Engine::Vector2 v) { log.push_back(name + " dir " + Text(v)); });
        model.OnUp.Add([this, name](Engine::Vector2 v) { log.push_back(name + " up " + Text(v)); });
    }
    static std::string Text(Engine::Vector2 v)
    {
        // Rounds to whole hundredths, so {0.6, 0.8} reads "60,80". Small float errors vanish, and
        // a negative zero left by a rotation prints as plain 0.
        const auto round = [](float f) { return std::to_string(static_cast<int>(std::lround(f * 100.0f))); };
        return round(v.x) + "," + round(v.y);
    }
    // Where the finger lands on a stick, and pulls from there by `pixels`.
    Engine::Vector2 Centre(const std::string& name) { return ui.pointers().ScreenPoint(ui.Get(name)); }

    // The sticks hold a pointer to this stub, so a yaw set inside a test takes effect although
    // Construct has already run.
    FixedYaw camera;
    GameUI* gameUi = nullptr;
    std::vector<std::string> log;
    std::vector<Engine::Vector2> moves;
};

// The pull of 50 reads as half a push, and the pull of 400 is cut at the ring to a full one.
// Letting go reports the last direction with the release first and the return to zero after it, so
// a listener still gets the aim the finger ended on.
TEST_F(HudSticksTest, PressDragAndReleaseReachTheBattleInOrder)
{
    auto& pointers = ui.pointers();
    const Engine::Vector2 at = Centre("Range");
    pointers.Hold("Range", 1);
    pointers.DragTo(1, at + Engine::Vector2(50, 0));
    pointers.DragTo(1, at + Engine::Vector2(0, 400));
    pointers.Release(1);
    const std::vector<std::string> expected = {"range down", "range dir 50,0", "range dir 0,100",
                                               "range up 0,100", "range dir 0,0"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(Get<UI::AimButton>("Range").IsHeld());
    // The flag is static and shared between sticks; left set, it would keep the next global-aim
    // stick from being pressed.
    EXPECT_FALSE(UI::AimButton::GlobalAimEnabled());
}

TEST_F(HudSticksTest, AimingSticksTurnByTheCameraYawAndTheMoveStickStaysInScreenAxes)
{
    // At a yaw of 90 degrees a push to the right, {1, 0}, becomes {0, -1} on the ground for Range,
    // while Move, set to screen axes, still gives {1, 0}. Two pointers are held at once, so the
    // sticks must also keep their fingers apart.
    camera.yaw = 90.0f;
    auto& pointers = ui.pointers();
    pointers.Hold("Range", 1);
    pointers.DragBy(1, {300, 0});
    pointers.Hold("Move", 2);
    pointers.DragBy(2, {300, 0});
    ExpectNear(gameUi->RangeAimingStick().Dir().Value(), {0, -1}, "the range stick in ground axes");
    ui.runner().RunFrame();
    ExpectNear(gameUi->LeftStickDir().Value(), {1, 0}, "the move stick in screen axes");
}

// Range takes the global aim first, so the whole press, drag and release on Grenade must leave no
// record. Its release must not end Range's aim either.
TEST_F(HudSticksTest, OneGlobalAimStickAtATime)
{
    auto& pointers = ui.pointers();
    pointers.Hold("Range", 1);
    pointers.Hold("Grenade", 2);
    pointers.DragBy(2, {300, 0});
    pointers.Release(2);
    EXPECT_EQ(log, std::vector<std::string>{"range down"})
        << "the second global-aim stick neither presses nor lets go";
    pointers.Hold("Range", 3);
    EXPECT_EQ(log.size(), 1u) << "a second press on a held stick is ignored";
}

TEST_F(HudSticksTest, AGlobalAimStickSwitchedOffWhileHeldLetsGo)
{
    auto& pointers = ui.pointers();
    pointers.Hold("Range", 1);
    pointers.DragBy(1, {0, 300});
    ui.Get("Range").SetActive(false);
    EXPECT_FALSE(Get<UI::AimButton>("Range").IsHeld());
    EXPECT_FALSE(UI::AimButton::GlobalAimEnabled());
    // Switching the object off gives the same ending as lifting the finger: the release with the
    // last direction, then zero. Without it the model would stay pressed with no finger left to
    // let it go.
    EXPECT_EQ(log.back(), "range dir 0,0");
    EXPECT_EQ(log[log.size() - 2], "range up 0,100");
    EXPECT_FALSE(gameUi->RangeAimingStick().IsPressed());
    pointers.Release(1);
    // This press would be ignored if Range still owned the global aim, as OneGlobalAimStickAtATime
    // shows.
    pointers.Hold("Grenade", 2);
    EXPECT_EQ(log.back(), "grenade down") << "another global-aim stick can be held";
}

TEST_F(HudSticksTest, DisabledControls)
{
    auto& pointers = ui.pointers();
    UI::AimButton& grenade = Get<UI::AimButton>("Grenade");
    grenade.SetEnabled(false);
    EXPECT_FLOAT_EQ(Get<Engine::CanvasGroup>("Grenade").alpha(), UI::AimButton::DISABLED_OPACITY);
    pointers.Tap("Grenade", {}, 1);
    EXPECT_TRUE(log.empty()) << "a disabled stick ignores presses";

    // Disabling a held stick does not cut the gesture short: the drag of 200 still arrives, cut to
    // a full push.
    grenade.SetEnabled(true);
    pointers.Hold("Grenade", 1);
    grenade.SetEnabled(false);
    pointers.DragBy(1, {0, 200});
    EXPECT_EQ(log.back(), "grenade dir 0,100") << "disabled while held, it keeps reporting";
    pointers.Release(1);
    // Grenade is the third child in the layout, so index 2 is the place it was built in, and it
    // must be there once the finger is gone. The opacity must then show the disabled state as
    // well.
    EXPECT_EQ(ui.Get("Grenade").transform().GetSiblingIndex(), 2);
    EXPECT_FLOAT_EQ(Get<Engine::CanvasGroup>("Grenade").alpha(), UI::AimButton::DISABLED_OPACITY);
}

TEST_F(HudSticksTest, APlainButtonPressesAndReleasesAndIgnoresDrags)
{
    auto& pointers = ui.pointers();
    // A drag of 100 would be a full push on an aiming stick. Here the release directly follows the
    // press in the log, with no direction between them, and it carries zero.
    pointers.Hold("Dash", 1);
    pointers.DragBy(1, {100, 0});
    pointers.Release(1);
    EXPECT_EQ(log.front(), "dash down");
    EXPECT_EQ(log[1], "dash up 0,0");
}

TEST_F(HudSticksTest, TheMoveStickWinsOverTheKeysAndTheKeysOverTheGamepad)
{
    auto& input = Engine::Input::Of(world);
    auto& pointers = ui.pointers();
    input.SetAxisValue(Engine::Input::HorizontalGamepad, 1.0f);
    ui.runner().RunFrame();
    ExpectNear(gameUi->LeftStickDir().Value(), {1, 0}, "the gamepad alone");
    // The sources replace one another and are not added up: with the gamepad still at {1, 0}, the
    // key gives {0, 1} and not a diagonal.
    input.SetAxisValue(Engine::Input::Vertical, 1.0f);
    ui.runner().RunFrame();
    ExpectNear(gameUi->LeftStickDir().Value(), {0, 1}, "the keys over the gamepad");
    pointers.Hold("Move", 1);
    pointers.DragBy(1, {-300, 0});
    ui.runner().RunFrame();
    ExpectNear(gameUi->LeftStickDir().Value(), {-1, 0}, "the stick over the keys");
    // Subscribers hear of changes, not of frames, so three more frames with the same push must
    // leave the count as it is.
    const std::size_t published = moves.size();
    ui.runner().RunFrames(3);
    EXPECT_EQ(moves.size(), published) << "a steady push publishes nothing more";
    // The axes go back to zero before the finger lifts; otherwise the held key would take over on
    // release and the direction would be {0, 1} instead of zero.
    input.SetAxisValue(Engine::Input::Vertical, 0.0f);
    input.SetAxisValue(Engine::Input::HorizontalGamepad, 0.0f);
    pointers.Release(1);
    ui.runner().RunFrames(3);
    ExpectNear(moves.back(), {0, 0}, "let go with no key held");
    EXPECT_EQ(moves.size(), published + 1) << "zero is published once";
}

TEST_F(HudSticksTest, SticksWorkWhileTimeStands)
{
    // Frames still run at time scale 0, so neither the move stick's per-frame merge nor the aiming
    // sticks may depend on scaled time.
    world.time().SetTimeScale(0.0f);
    auto& pointers = ui.pointers();
    pointers.Hold("Move", 1);
    pointers.DragBy(1, {0, 300});
    ui.runner().RunFrame();
    ExpectNear(gameUi->LeftStickDir().Value(), {0, 1}, "the move stick at time scale 0");
    pointers.Hold("Range", 2);
    pointers.DragBy(2, {300, 0});
    ExpectNear(gameUi->RangeAimingStick().Dir().Value(), {1, 0}, "an aiming stick at time scale 0");
}

TEST_F(HudSticksTest, AScriptPlayedByFingersReachesTheBattleAsItsOwnDirections)
{
    // The script gives Range's direction in ground axes. The player has to turn it into a screen
    // pull, and the stick turns it back by the same yaw, so {0.6, 0.8} must come out as it went
    // in. With a yaw of 0, a missing turn would go unnoticed.
    camera.yaw = 90.0f;
    InputScript script;
    const auto event =
        [](double at, InputScriptEvent::Kind kind, InputScriptEvent::Stick stick, Engine::Vector2 dir)
    {
        InputScriptEvent e;
        e.at = at;
        e.kind = kind;
        e.stick = stick;
        e.dir = dir;
        return e;
    };
    using Kind = InputScriptEvent::Kind;
    using Stick = InputScriptEvent::Stick;
    // Move events drive the move stick; the Range argument beside them is a filler and leaves no
    // trace in the expected log. Dash is pressed and released at the same moment, and both must
    // still arrive, in that order.
    script.Events = {
        event(0.0, Kind::Move, Stick::Range, {0, 1}),       event(0.0, Kind::Press, Stick::Range, {}),
        event(0.1, Kind::Drag, Stick::Range, {0.6f, 0.8f}), event(0.2, Kind::Release, Stick::Range, {}),
        event(0.3, Kind::Press, Stick::Dash, {}),           event(0.3, Kind::Release, Stick::Dash, {}),
        event(0.4, Kind::Move, Stick::Range, {0, 0})};
    UI::HudInputPlayer fingers(ui.pointers(), *gameUi, &camera, script);
    while (!fingers.Finished())
    {
        fingers.Step();
        ui.runner().RunFrame();
    }
    const std::vector<std::string> expected = {"range down",    "range dir 60,80", "range up 60,80",
                                               "range dir 0,0", "dash down",       "dash up 0,0",
                                               "dash dir 0,0"};
    EXPECT_EQ(log, expected) << "the ground direction comes back through the camera's turn";
    // Stops the test here if too little was published, because front() and back() on an empty
    // vector are undefined.
    ASSERT_GE(moves.size(), 2u);
    ExpectNear(moves.front(), {0, 1}, "the move stick in screen axes");
    ExpectNear(moves.back(), {0, 0}, "and let go");
}

// The point is the centre plus the push times the full pull: a push of -0.5 with a full pull of 80
// moves y from 500 to 460.
TEST(HudInputPlayerTest, PullPointsFromTheCentre)
{
    struct Case
    {
        Engine::Vector2 push;
        float full;
        Engine::Vector2 point;
    };
    const Case cases[] = {
        {{1, 0}, 100, {1100, 500}}, {{0, -0.5f}, 80, {1000, 460}}, {{0, 0}, 100, {1000, 500}}};
    for (const Case& c : cases)
        ExpectNear(UI::HudInputPlayer::PullPoint({1000, 500}, c.push, c.full), c.point, "pull point");
}

}  // namespace
}  // namespace UiTesting
