/*
 * Plays the kit's widgets the way a user would and checks what listeners, sounds, colours, sprites
 * and positions show afterwards. A layout string is built into objects, a test fetches a component
 * by its object's name, hands it a recording sound player where it needs one, and taps an object
 * by name. The layouts also name a C++ handler as text, which works because that handler is
 * registered before the tests start. Animations are checked partway by running a chosen number of
 * frames or seconds between two reads.
 */
#include <gtest/gtest.h>

#include "engine/io/object_pool.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/kit/switcher.h"
#include "game/ui/kit/tooltips.h"
#include "tests/game/ui/ui_test_support.h"

namespace UiTesting
{
namespace
{

// A screen handler the layouts bind a button to.
class ClickCounter final : public Engine::Component
{
public:
    void Hit() { ++hits; }
    void Load(const LayoutFields&) {}
    int hits = 0;
};

// A namespace-level constant whose initialiser does the registration, so it runs during static
// initialisation, before any test builds a layout that names ClickCounter. The value itself
// carries no information.
const bool counterRegistered = []
{
    LayoutTypes::Register<ClickCounter>("ClickCounter");
    LayoutTypes::RegisterHandler<ClickCounter>("ClickCounter", "Hit", &ClickCounter::Hit);
    return true;
}();

// `extra` is pasted straight after the last field of the button component, so it must be empty or
// begin with a comma. Names such as #Background point at the child objects below. Shine has
// raycastTarget off, so it does not take the taps meant for Background.
std::string ButtonLayout(const std::string& type, const std::string& extra)
{
    return R"({"name": "Play", "rect": {"size": [300, 100]},
      "components": [{"type": "ClickCounter"},
                     {"type": ")" +
           type + R"(", "_button": "#Background", "_buttonImage": "#Background",
                      "_shineAnimateImage": "#Shine", "_shineDelay": 1, "_shineDuration": 0.5,
                      "_targetScale": 0.8, "_scaleDuration": 0.3)" +
           extra + R"(}],
      "children": [{"name": "Background", "rect": {"size": [300, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]},
                   {"name": "Shine", "rect": {"size": [40, 100]}, "components": [{"type": "Image", "raycastTarget": false}]}]})";
}

class ButtonsTest : public UiTest
{
protected:
    // Wires the layout's own event to Hit on the ClickCounter of the same object, which gives the
    // tests a third way to see a click besides the two C++ events. The reference points into the
    // built object, so it is good only until Play is destroyed.
    OstrikButton& MakeOstrik(const std::string& extra = "")
    {
        Build(ButtonLayout(
            "OstrikButton",
            R"(, "_events": [{"target": "#Play", "component": "ClickCounter", "handler": "Hit"}])" + extra));
        auto& button = Get<OstrikButton>("Play");
        button.Construct(sound);
        return button;
    }
    float BackgroundScale() { return ui.Get("Background").transform().localScale().x; }

    // Shared by the buttons a test builds one after another, so what was played adds up until a
    // test clears it.
    FakeSound sound;
};

TEST_F(ButtonsTest, OstrikButtonClicksByStateAndSound)
{
    // Each row fixes the input state and then what one tap must cause: the value sent through
    // OnClick, the counts on OnClickOld and OnDisabledClick, the hits of the layout's handler, and
    // the sounds.
    struct Case
    {
        bool disabled;
        bool defaultSound;
        bool clickValue;
        int old, disabledClicks, editorCalls;
        std::vector<SoundId> sounds;
    };
    // A disabled button still sends OnClick, but with false, while OnClickOld and the layout's
    // handler stay quiet. Turning the default sound off silences both the click and the error
    // sound: row two plays Menu_Error, row three plays nothing.
    const Case cases[] = {
        {false, true, true, 1, 0, 1, {SoundId::Menu_Click}},
        {true, true, false, 0, 1, 0, {SoundId::Menu_Error}},
        {true, false, false, 0, 1, 0, {}},
        {false, false, true, 1, 0, 1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "disabled " << c.disabled << " sound " << c.defaultSound);
        auto& button =
            MakeOstrik(std::string(R"(, "_enableDefaultSound": )") + (c.defaultSound ? "true" : "false"));
        // Drops the sounds of the previous row, since the recorder outlives each button.
        sound.played.clear();
        button.SetDisabled(c.disabled);
        std::vector<bool> values;
        int old = 0, disabledClicks = 0;
        auto sub = button.OnClick.Subscribe([&](bool v) { values.push_back(v); });
        button.OnClickOld.Add([&] { ++old; });
        button.OnDisabledClick.Add([&] { ++disabledClicks; });

        ui.Tap("Background");

        // Comparing whole vectors also proves that one tap sends exactly one value.
        EXPECT_EQ(values, std::vector<bool>{c.clickValue});
        EXPECT_EQ(old, c.old);
        EXPECT_EQ(disabledClicks, c.disabledClicks);
        EXPECT_EQ(Get<ClickCounter>("Play").hits, c.editorCalls);
        EXPECT_EQ(sound.played, c.sounds);
        // The next pass builds another Play and Background, so the old ones must be gone or a
        // lookup by name could meet both. The callbacks above also refer to locals of this pass
        // and must not outlive it; the extra frame lets the destruction finish.
        Engine::Destroy(&ui.Get("Play"));
        ui.RunFrames(1);
    }
}

// Unlike OstrikButton, this type sends nothing through OnClick while disabled. The same button is
// then enabled again to show that the state is read at each tap.
TEST_F(ButtonsTest, BaseButtonDisabledRaisesOnlyTheDisabledClick)
{
    Build(ButtonLayout("BaseButton", R"(, "_disabledSound": 115)"));
    auto& button = Get<BaseButton>("Play");
    button.Construct(sound);
    int clicks = 0, disabledClicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    button.OnDisabledClick.Add([&] { ++disabledClicks; });

    button.SetDisabled(true);
    ui.Tap("Background");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(disabledClicks, 1);
    EXPECT_EQ(sound.played, std::vector<SoundId>{SoundId::Menu_Error});

    button.SetDisabled(false);
    ui.Tap("Background");
    EXPECT_EQ(clicks, 1);
    // Both taps are on record by now, Menu_Error and then Menu_Click, so only the last entry is
    // compared.
    EXPECT_EQ(sound.played.back(), SoundId::Menu_Click);
}

TEST_F(ButtonsTest, DisabledDimsTheBackgroundAndKeepsItsColour)
{
    auto& button = MakeOstrik(R"(, "_shineAnimaitonOn": false)");
    auto& background = Get<Engine::Image>("Background");
    // Three different channel values make a replaced colour visible: dimming may change alpha from
    // 1 to 0.7, but green has to stay 0.4.
    background.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    button.SetDisabled(true);
    EXPECT_FLOAT_EQ(background.color().a, 0.7f);
    EXPECT_FLOAT_EQ(background.color().g, 0.4f);
    button.SetDisabled(false);
    EXPECT_FLOAT_EQ(background.color().a, 1.0f);
}

// The layout shrinks the background towards 0.8 over 0.3 seconds. The test reads the scale on the
// way, interrupts it with a second tap, and then hides the button in the middle of the animation.
TEST_F(ButtonsTest, PressAnimationRestartsAndEndsAtFullScaleWhenHidden)
{
    MakeOstrik(R"(, "_shineAnimaitonOn": false)");
    ui.Tap("Background");  // press and release frames, then the click
    ui.RunFrames(3);
    const float mid = BackgroundScale();
    EXPECT_LT(mid, 1.0f);
    EXPECT_GT(mid, 0.8f);

    ui.Tap("Background");  // a second tap restarts from scale 1
    // The second tap has run only a few frames from scale 1, so it is less shrunk than the first
    // one was at `mid`. Continuing from `mid` would give a smaller or equal scale.
    EXPECT_GT(BackgroundScale(), mid);

    ui.RunFrames(2);
    // Hiding stops the animation before it can finish by itself. Without a reset the background
    // would come back at whatever size it had reached.
    ui.Get("Play").SetActive(false);
    EXPECT_FLOAT_EQ(BackgroundScale(), 1.0f);
}

// The background is 300 wide and the shine 40, so the shine is just out of sight at -(150 + 20) =
// -170 and at 170 on the other side.
TEST_F(ButtonsTest, ShineStopsWhenDisabledAndWaitsForTheNextEnable)
{
    MakeOstrik();
    auto& shine = ui.Get("Shine").transform();
    // Waits the delay at the far left, then sweeps to the far right.
    EXPECT_FLOAT_EQ(shine.localPosition().x, -170.0f);
    // The delay is 1 second and the sweep 0.5, so 1.25 seconds ends about halfway through the
    // sweep.
    ui.RunFor(1.25);
    const float sweeping = shine.localPosition().x;
    EXPECT_GT(sweeping, -170.0f);
    EXPECT_LT(sweeping, 170.0f);
    ui.RunFor(0.2);
    EXPECT_GT(shine.localPosition().x, 150.0f);
    const float late = shine.localPosition().x;

    auto& button = Get<OstrikButton>("Play");
    // Disabling freezes the shine where it is, without sending it back to the start.
    button.SetDisabled(true);
    ui.RunFor(0.5);
    EXPECT_FLOAT_EQ(shine.localPosition().x, late);

    button.SetDisabled(false);
    // Longer than a full delay and sweep, 1.5 seconds, so a shine restarted by SetDisabled(false)
    // would have moved by now.
    ui.RunFor(2.0);
    EXPECT_FLOAT_EQ(shine.localPosition().x, late);

    // Switching the object off and on is what restarts the shine, from -170 and with the whole
    // delay ahead of it.
    ui.Get("Play").SetActive(false);
    ui.Get("Play").SetActive(true);
    EXPECT_FLOAT_EQ(shine.localPosition().x, -170.0f);
    ui.RunFor(1.25);
    EXPECT_GT(shine.localPosition().x, -170.0f);
}

TEST_F(ButtonsTest, VariantSwapsSpritesUnlessCustom)
{
    // The Shine image doubles as the gradient image here, so one layout shows both sprite changes.
    auto& button = MakeOstrik(
        R"(, "_greenBg": "Sprites/Green", "_blueBg": "Sprites/Blue", "_blueGradient": "Sprites/BlueG",
                                 "_gradientImage": "#Shine")");
    button.SetVariant(ButtonVariant::Blue);
    EXPECT_EQ(Get<Engine::Image>("Background").spriteAddress(), "Sprites/Blue");
    EXPECT_EQ(Get<Engine::Image>("Shine").spriteAddress(), "Sprites/BlueG");
    // No sprites belong to this value, so the image keeps the one Blue gave it.
    button.SetVariant(static_cast<ButtonVariant>(7));
    EXPECT_EQ(Get<Engine::Image>("Background").spriteAddress(), "Sprites/Blue");
}

// --- Switcher and tab ---

class SwitcherTest : public UiTest
{
protected:
    // Image, Button and Switcher sit on one object, and the button's onClick calls Switch on it.
    // The three children ignore raycasts, so a tap in the middle reaches the button whichever
    // child lies there.
    Switcher& Make()
    {
        Build(R"({"name": "Sound", "rect": {"size": [200, 80]},
                  "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "#Sound", "component": "Switcher", "handler": "Switch"}]},
                                 {"type": "Switcher", "_button": "#Sound", "_slider": "#Knob", "_enableSprite": "Sprites/On", "_disableSprite": "Sprites/Off",
                                  "_enableText": "#On", "_disableText": "#Off", "_enableTextColor": [1, 1, 1, 1], "_disableTextColor": [0, 0, 0, 1]}],
                  "children": [{"name": "Knob", "components": [{"type": "Image", "raycastTarget": false}]},
                               {"name": "On", "components": [{"type": "Text", "raycastTarget": false}]},
                               {"name": "Off", "components": [{"type": "Text", "raycastTarget": false}]}]})");
        auto& switcher = Get<Switcher>("Sound");
        switcher.Construct(sound);
        return switcher;
    }
    float KnobX() { return ui.AnchoredPosition("Knob").x; }
    FakeSound sound;
};

TEST_F(SwitcherTest, SwitchRaisesBeforeTheKnobMoves)
{
    auto& switcher = Make();
    // The editor sized the knob to half the button: 100 wide, resting at -50 when off.
    EXPECT_FLOAT_EQ(KnobX(), -50.0f);
    // Stores the knob's position at the moment of the event, because the position after the tap
    // could not show which came first.
    std::vector<std::pair<bool, float>> seen;
    switcher.OnValueChanged.Add([&](bool v) { seen.emplace_back(v, KnobX()); });

    ui.Tap("Sound");
    // An assertion that ends the test, since the next lines read seen[0].
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].first);
    EXPECT_FLOAT_EQ(seen[0].second, -50.0f);
    EXPECT_EQ(sound.played, std::vector<SoundId>{SoundId::Menu_settings});
    EXPECT_EQ(Get<Engine::Image>("Knob").spriteAddress(), "Sprites/On");
    // Red is enough to tell the two colours apart: the enabled text colour has 1 there and the
    // disabled one 0. When the switcher is on, On takes the first and Off the second.
    EXPECT_FLOAT_EQ(Get<Engine::Text>("On").color().r, 1.0f);
    EXPECT_FLOAT_EQ(Get<Engine::Text>("Off").color().r, 0.0f);
    ui.RunFor(0.4);
    EXPECT_FLOAT_EQ(KnobX(), 50.0f);
}

// Setting the value from code is the quiet path, for showing a state the caller already knows. The
// first call repeats the current value and must leave the knob at -50; the second is read without
// running a frame, so no slide is involved.
TEST_F(SwitcherTest, SetValueMovesAtOnceWithoutEventOrSound)
{
    auto& switcher = Make();
    int events = 0;
    switcher.OnValueChanged.Add([&](bool) { ++events; });
    switcher.SetValue(false);
    EXPECT_FLOAT_EQ(KnobX(), -50.0f);
    switcher.SetValue(true);
    EXPECT_TRUE(switcher.IsEnable());
    EXPECT_FLOAT_EQ(KnobX(), 50.0f);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(sound.played.empty());
}

TEST_F(UiTest, SettingTabComesToTheFrontAndAlwaysClicks)
{
    const std::string tab =
        R"({"type": "SettingTab", "_title": "#T", "_selectedTextColor": [1, 0, 0, 1], "_unselectedTextColor": [0, 0, 1, 1]})";
    // Cutting the last character removes the closing brace, which leaves room for one more field.
    // The second `_title` is the one that takes effect, as the colour checks on TA show.
    Build(R"({"name": "Tabs", "children": [
              {"name": "A", "components": [)" +
          tab.substr(0, tab.size() - 1) +
          R"(, "_title": "#TA"}], "children": [{"name": "TA", "components": [{"type": "Text"}]}]},
              {"name": "B", "components": [{"type": "SettingTab"}]}]})");
    FakeSound sound;
    auto& a = Get<SettingTab>("A");
    a.Construct(sound);
    a.SetSelection(true);
    // A was built first, at index 0 of two siblings, so index 1 means it was moved behind B in the
    // order.
    EXPECT_EQ(ui.SiblingIndex("A"), 1);
    EXPECT_FLOAT_EQ(Get<Engine::Text>("TA").color().r, 1.0f);
    a.SetSelection(false);
    EXPECT_FLOAT_EQ(Get<Engine::Text>("TA").color().b, 1.0f);
    // Deselecting clicks as well, hence two sounds. The outer parentheses keep the macro from
    // splitting the braced list at its comma.
    EXPECT_EQ(sound.played, (std::vector<SoundId>{SoundId::Menu_Click, SoundId::Menu_Click}));
}

// --- Tooltips ---

class TooltipTest : public UiTest
{
protected:
    // The template is registered before the panel is built, because the panel's TooltipTarget
    // refers to it by name.
    void SetUp() override
    {
        Register(R"({"templates": [{"name": "Widgets/StatsTooltip", "root":
            {"name": "Tooltip", "rect": {"size": [120, 60]}, "components": [{"type": "StatsTooltip", "_leftArrowImage": "#Left", "_rightArrowImage": "#Right"}],
             "children": [{"name": "Left", "components": [{"type": "Image"}]}, {"name": "Right", "components": [{"type": "Image"}]}]}}]})");
        Build(R"({"name": "Panel", "rect": {"size": [800, 600]}, "children": [
                   {"name": "Holder", "rect": {"size": [800, 600]}},
                   {"name": "Stat", "rect": {"size": [100, 40], "position": [100, 0]}, "components": [{"type": "Image"},
                     {"type": "TooltipTarget", "_tooltip": "@Widgets/StatsTooltip", "_isLeftSideTooltip": true, "_isLeftSideSpawn": true,
                      "_offsetX": 20, "_parent": "#Holder"}]}]})");
    }
    TooltipTarget& Target() { return Get<TooltipTarget>("Stat"); }
};

TEST_F(TooltipTest, ATapShowsOneTooltipBesideTheTargetUnderTheHolder)
{
    // Taken before the tap, so the tooltip is measured against where the target stood when it was
    // touched.
    const Engine::Vector2 target = ui.ScreenCenter("Stat");
    ui.Tap("Stat");
    Tooltip* shown = Target().Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform().parent(), &ui.Get("Holder").transform());
    // Shifted by offset - width = 20 - 120 from the target's centre, kept on screen when re-parented.
    EXPECT_NEAR(ui.ScreenCenter("Tooltip").x, target.x - 100.0f, 1e-3f);
    auto* stats = dynamic_cast<StatsTooltip*>(shown);
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->LeftArrow());
    EXPECT_TRUE(ui.IsActive("Left"));
    EXPECT_FALSE(ui.IsActive("Right"));
    EXPECT_EQ(ui.world().sceneManager().GetActiveScene().FindObjectsOfType<Tooltip>().size(), 1u);
}

TEST_F(TooltipTest, TappingAgainReturnsTheOpenTooltipAndShowsAnother)
{
    ui.Tap("Stat");
    Tooltip* first = Target().Shown();
    // The open tooltip is given back and one is shown again, so the scene still holds a single
    // Tooltip.
    ui.Tap("Stat");
    ASSERT_NE(Target().Shown(), nullptr);
    EXPECT_TRUE(Engine::ObjectPool::IsSpawned(&Target().Shown()->gameObject()));
    EXPECT_EQ(ui.world().sceneManager().GetActiveScene().FindObjectsOfType<Tooltip>().size(), 1u);
    Target().TryHideTooltip();
    EXPECT_EQ(Target().Shown(), nullptr);
    // The pointer from the first tap is still read after hiding, which relies on the pool keeping
    // the object instead of destroying it.
    EXPECT_FALSE(Engine::ObjectPool::IsSpawned(&first->gameObject()));
}

TEST_F(TooltipTest, AReusedTooltipThatChangesSideHidesTheOtherArrow)
{
    ui.Tap("Stat");
    auto* stats = dynamic_cast<StatsTooltip*>(Target().Shown());
    ASSERT_NE(stats, nullptr);
    // Calling Init again on a shown tooltip imitates reuse for a target on the other side. Turning
    // the right arrow on is not enough; the left one, still active from the first Init, has to be
    // turned off too.
    stats->Init(false);
    EXPECT_TRUE(stats->RightArrow());
    EXPECT_FALSE(stats->LeftArrow());
    EXPECT_TRUE(ui.IsActive("Right"));
    EXPECT_FALSE(ui.IsActive("Left"));
}

}  // namespace
}  // namespace UiTesting
