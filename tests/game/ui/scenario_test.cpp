#include "game/ui/scenarios/scenario.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/pointer_driver.h"
#include "game/core/shared/content_file.h"
#include "game/ui/scenarios/scenario_runner.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/ui_scene.h"

namespace
{

using Ostrik::ContentException;
using Ostrik::UI::Scenario;
using Ostrik::UI::ScenarioNames;
using Ostrik::UI::ScenarioStep;
using testing::HasSubstr;

// The game-loop states a WaitState step may name; the error for an unknown state lists them in
// this order. The content folder, the second member, stays at its default.
const ScenarioNames Names{{"InitState", "MainMenuState"}};

class ScenarioFileTest : public ::testing::Test
{
protected:
    // Every call overwrites the same file, so a scenario must be loaded before the next one is
    // written. The temporary stream closes at the end of its statement, which puts the text on
    // disk before the path is returned.
    std::string Write(const std::string& text)
    {
        const auto file = folder / "test.scenario.json";
        std::ofstream(file) << text;
        return file.string();
    }
    // Returns the loader's message, or "loaded" when nothing was thrown, so a bad file that gets
    // through fails the text comparison visibly. Exceptions of other types escape and fail the
    // test.
    std::string ErrorOf(const std::string& text)
    {
        try
        {
            Scenario::Load(Write(text), Names);
        }
        catch (const ContentException& error)
        {
            return error.what();
        }
        return "loaded";
    }

    EngineTests::TempFolder folder;
};

TEST_F(ScenarioFileTest, StepsReadWithTheirMembersAndDefaults)
{
    const Scenario scenario = Scenario::Load(Write(R"({"Description": "menu", "Steps": [
        {"WaitState": "MainMenuState", "Timeout": 60, "Note": "start-up"},
        {"Tap": "Frame/Lot[1]/Buy", "At": [0.25, -0.5]},
        {"Hold": "Stick", "Pointer": 1},
        {"Drag": [40, -2.5], "Pointer": 1, "Moves": 4},
        {"Release": 1},
        {"Type": "Nickname", "Text": "Zoë"},
        {"Wait": 1.5},
        {"WaitModal": null},
        {"WaitModal": "SettingsModal", "Timeout": 0},
        {"WaitText": "Soft/Value", "Matches": "^[0-9]+$"},
        {"ExpectText": "Title", "Matches": "Hero"},
        {"ExpectSwitch": "MusicSwitcher", "On": false}]})"),
                                             Names);
    EXPECT_EQ(scenario.description, "menu");
    // An assertion that stops the test, because the lines below index the steps without a bounds
    // check.
    ASSERT_EQ(scenario.steps.size(), 12u);
    const auto& s = scenario.steps;
    EXPECT_EQ(s[0].kind, ScenarioStep::Kind::WaitState);
    EXPECT_EQ(s[0].name, "MainMenuState");
    // Timeout lands in the same field as the length of a Wait step, so its meaning depends on the
    // kind.
    EXPECT_EQ(s[0].seconds, 60.0);
    EXPECT_EQ(s[1].path, "Frame/Lot[1]/Buy");
    // The offset is a fraction of the element: -0.5 is still accepted, while 0.7 is refused among
    // the bad files below.
    EXPECT_EQ(s[1].at, (Engine::Vector2{0.25f, -0.5f}));
    // Step numbers count from one, unlike the Steps[i] positions in load errors: index 1 is step
    // 2.
    EXPECT_EQ(s[1].number, 2);
    EXPECT_EQ(s[1].summary, "Tap 'Frame/Lot[1]/Buy'");
    EXPECT_EQ(s[2].pointer, 1);
    EXPECT_EQ(s[3].by, (Engine::Vector2{40.0f, -2.5f}));
    EXPECT_EQ(s[3].moves, 4);
    EXPECT_EQ(s[3].summary, "Drag [40, -2.5] pointer 1");
    // A Release step carries its pointer as its own value rather than in a Pointer member.
    EXPECT_EQ(s[4].pointer, 1);
    EXPECT_EQ(s[5].text, "Zoë");
    EXPECT_EQ(s[6].seconds, 1.5);
    // A null modal is legal and gives an empty name.
    EXPECT_TRUE(s[7].name.empty());
    EXPECT_EQ(s[7].seconds, 10.0);  // the default limit
    EXPECT_EQ(s[8].name, "SettingsModal");
    // An explicit zero is kept and not replaced by the default of 10.
    EXPECT_EQ(s[8].seconds, 0.0);
    ASSERT_TRUE(s[9].matches.has_value());
    // The pattern arrives compiled. Its anchors make it cover the whole text, so the trailing
    // letter in 12a rules out a match.
    EXPECT_TRUE(std::regex_search("120", *s[9].matches));
    EXPECT_FALSE(std::regex_search("12a", *s[9].matches));
    EXPECT_EQ(s[11].path, "MusicSwitcher");
    EXPECT_FALSE(s[11].on);
    EXPECT_EQ(s[11].summary, "ExpectSwitch 'MusicSwitcher' off");
    // Without a device member the adverts end as the device has them end.
    EXPECT_FALSE(scenario.adverts.has_value());
}

TEST_F(ScenarioFileTest, TheDeviceSaysHowEachAdvertEnds)
{
    // Pair deduction turns each literal into a const char*, so the three pairs share one type
    // despite their different lengths, as the braced list requires.
    for (const auto& [name, outcome] : {std::pair{"Completed", Engine::AdOutcome::Completed},
                                        std::pair{"ClosedEarly", Engine::AdOutcome::ClosedEarly},
                                        std::pair{"FailsToShow", Engine::AdOutcome::FailsToShow}})
    {
        // The raw strings break off in the middle of the JSON, so the name lands between its
        // quotes, as in {"Ads": "Completed"}.
        const Scenario scenario = Scenario::Load(
            Write(std::string(R"({"Device": {"Ads": ")") + name + R"("}, "Steps": [{"Wait": 1}]})"), Names);
        // An optional without a value never equals an outcome, so this also fails when the member
        // was not read.
        EXPECT_EQ(scenario.adverts, outcome) << name;
    }
}

TEST_F(ScenarioFileTest, ABadFileNamesTheFileTheStepAndTheMember)
{
    struct Case
    {
        std::string text;
        std::string says;
    };
    // Each expected text is only a fragment of the message. Positions count from zero, so a fault
    // in the second step reads Steps[1], and a missing member is reported under its own name. In
    // the last case no x.json has been written, yet the complaint expected is about the stray
    // Pointer: members are checked before the script is opened.
    const std::vector<Case> cases = {
        {R"({"Steps": [{"Tapp": "A"}]})",
         "Steps[0]: has an unknown step kind (Tapp); the kinds are Tap, Hold"},
        {R"({"Steps": [{"Wait": 1}, {"Tap": 3}]})", "Steps[1].Tap: must be a text"},
        {R"({"Steps": [{"Tap": "A", "Timeout": 3}]})", "Steps[0].Timeout: is not a member of a Tap step"},
        {R"({"Steps": [{"Tap": "A", "Wait": 3}]})", "Steps[0]: has two step kinds, Tap and Wait"},
        {R"({"Steps": [{"Tap": "A", "At": [0.7, 0]}]})", "Steps[0].At: must lie inside the element"},
        {R"({"Steps": [{"Tap": "A", "At": [1]}]})", "Steps[0].At: must be [x, y]"},
        {R"({"Steps": [{"Drag": [1, "x"]}]})", "Steps[0].Drag[1]: must be a number"},
        {R"({"Steps": [{"Release": 0.5}]})", "Steps[0].Release: must be a whole number"},
        {R"({"Steps": [{"Type": "Field"}]})", "Steps[0].Text: is missing"},
        {R"({"Steps": [{"Wait": -1}]})", "Steps[0].Wait: must be a number of seconds"},
        {R"({"Steps": [{"WaitState": "Menu"}]})",
         "'Menu' is not a game-loop state; the states are InitState, MainMenuState"},
        {R"({"Steps": [{"WaitScreen": "Home"}]})", "Steps[0].WaitScreen: 'Home' is not a menu screen"},
        {R"({"Steps": [{"WaitText": "A", "Matches": "("}]})",
         "Steps[0].Matches: is not a regular expression"},
        {R"({"Steps": ["Tap"]})", "Steps[0]: must be an object"},
        {R"({"Steps": [{"ExpectSwitch": "Music"}]})", "Steps[0].On: is missing"},
        {R"({"Steps": [{"ExpectSwitch": "Music", "On": 1}]})", "Steps[0].On: must be true or false"},
        {R"({"Steps": []})", "Steps: must hold at least one step"},
        {R"({"Step": []})", "Step: is not a member of a scenario"},
        {R"({"Device": {"Ads": "Skipped"}, "Steps": [{"Wait": 1}]})",
         "Device.Ads: must be one of Completed, ClosedEarly, FailsToShow"},
        {R"({"Device": {"Store": 1}, "Steps": [{"Wait": 1}]})", "Device.Store: is not a member of a device"},
        {R"({"Device": "ads", "Steps": [{"Wait": 1}]})", "Device: must be an object"},
        {R"({"Description": "x"})", "Steps: is missing"},
        {R"({"Steps": [)", "is not valid JSON"},
        {R"({"Steps": [{"PlayBattle": ""}]})", "Steps[0].PlayBattle: must name a battle input script"},
        {R"({"Steps": [{"PlayBattle": "none.input.json"}]})", "Steps[0].PlayBattle: none.input.json"},
        {R"({"Steps": [{"PlayBattle": "x.json", "Pointer": 1}]})",
         "Steps[0].Pointer: is not a member of a PlayBattle step"},
    };
    for (const Case& c : cases)
    {
        const std::string error = ErrorOf(c.text);
        EXPECT_THAT(error, HasSubstr(c.says)) << c.text;
        // The file is named in every message, even when the text is not JSON at all.
        EXPECT_THAT(error, HasSubstr("test.scenario.json")) << c.text;
    }
    EXPECT_THROW(Scenario::Load((folder / "missing.json").string(), Names), ContentException);
}

TEST_F(ScenarioFileTest, ABattleStepReadsItsScriptFromTheContentFolderBeforeAnythingStarts)
{
    // An output stream does not create folders, so this has to come before the scripts are
    // written.
    std::filesystem::create_directories(folder / "battle");
    std::ofstream(folder / "battle" / "short.input.json")
        << R"({"Events": [{"At": 1, "Press": "Range"}, {"At": 0, "Move": [1, 0]}]})";
    // The misspelt button is deliberate: it is the fault the second half of the test expects to be
    // reported.
    std::ofstream(folder / "battle" / "bad.input.json") << R"({"Events": [{"At": 1, "Press": "Rnage"}]})";
    // The second member is the folder that PlayBattle paths are relative to.
    const ScenarioNames names{{"MainMenuState"}, folder.Path()};

    const Scenario scenario = Scenario::Load(
        Write(R"({"Steps": [{"PlayBattle": "battle/short.input.json", "Timeout": 600}]})"), names);
    ASSERT_EQ(scenario.steps.size(), 1u);
    const ScenarioStep& step = scenario.steps[0];
    EXPECT_EQ(step.kind, ScenarioStep::Kind::PlayBattle);
    EXPECT_EQ(step.summary, "PlayBattle 'battle/short.input.json'");
    EXPECT_EQ(step.seconds, 600.0);
    ASSERT_NE(step.battle, nullptr);
    ASSERT_EQ(step.battle->Events.size(), 2u);
    // The script lists its time 1 event first, so finding the Move of time 0 here shows that
    // loading orders events by time.
    EXPECT_EQ(step.battle->Events[0].kind, Ostrik::InputScriptEvent::Kind::Move);

    // The script's own fault is named with the step that names it.
    try
    {
        // The Wait in front puts the faulty step at index 1, which separates its position from the
        // script's own Events[0].
        Scenario::Load(Write(R"({"Steps": [{"Wait": 1}, {"PlayBattle": "battle/bad.input.json"}]})"), names);
        ADD_FAILURE() << "loaded";
    }
    catch (const ContentException& error)
    {
        EXPECT_THAT(error.what(), HasSubstr("test.scenario.json: Steps[1].PlayBattle: "));
        EXPECT_THAT(error.what(), HasSubstr("bad.input.json: Events[0].Press"));
    }
}

// The game as a fixed description, for the failure line.
class StillGame final : public Ostrik::UI::IScenarioGame
{
public:
    std::string GameLoopState() const override { return "MainMenuState"; }
    std::string DisplayedScreen() const override { return "MainMenu"; }
    std::string TopModal() const override { return modal; }
    // Records the event count and the limit instead of playing anything. The returned text is what
    // the runner puts in the trace after "battle finished: ".
    std::string PlayBattle(const Ostrik::InputScript& script, double limitSeconds) override
    {
        battles.push_back({script.Events.size(), limitSeconds});
        return "place 4, kills 1";
    }
    // Tests set this by hand; it does not follow the scene's objects.
    std::string modal = "none";
    std::vector<std::pair<std::size_t, double>> battles;
};

TEST_F(ScenarioFileTest, ARunTracesEachStepAndStopsAtTheFirstFailureNamingTheGame)
{
    Engine::World world;
    OstrikTest::UiScene ui(world);
    ui.SetScreenSize(1920, 1080);
    ui.AddCanvas("Canvas");
    int clicks = 0;
    ui.AddButton("Battle", "Canvas", {300, 100}).onClick.Add([&] { ++clicks; });
    // Inactive at first, so it neither covers the button nor counts as open. At full screen size
    // it covers the button once activated.
    ui.AddImage("SettingsModal", "Canvas", {1920, 1080}).gameObject().SetActive(false);

    StillGame game;
    const std::string traceFile = (folder / "trace.txt").string();
    std::FILE* trace = std::fopen(traceFile.c_str(), "w");
    Ostrik::UI::ScenarioRunner runner(ui.pointers(), game, trace);
    // Empty names are enough, since no step here waits for a game-loop state or plays a battle.
    const Scenario scenario = Scenario::Load(
        Write(
            R"({"Steps": [{"WaitScreen": "MainMenu"}, {"Tap": "Battle"}, {"WaitModal": "SettingsModal", "Timeout": 0.5},
                            {"Tap": "Battle"}]})"),
        {});
    // The screen already matches and the tap clicks once. The modal stays "none", so step 3 times
    // out after 0.5 s and step 4 never runs.
    EXPECT_FALSE(runner.Run(scenario));
    EXPECT_EQ(
        runner.failure(),
        "step 3/4 WaitModal SettingsModal failed: Timed out after 0.5 s waiting for the modal SettingsModal "
        "on top. (state MainMenuState, screen MainMenu, top modal none)");
    // A second click would mean that the run went on past its failed step.
    EXPECT_EQ(clicks, 1);

    // Under an open modal the tap fails, naming what covers the button and the modal on top.
    ui.Get("SettingsModal").SetActive(true);
    // Set apart from the object above: the active image is what blocks the tap, while this string
    // supplies the name in the failure line.
    game.modal = "SettingsModal";
    EXPECT_FALSE(runner.Run(scenario));
    // The point is the middle of the 1920 by 1080 screen, where the button lies.
    EXPECT_THAT(runner.failure(),
                HasSubstr("step 2/4 Tap 'Battle' failed: Cannot press 'Battle': 'Canvas/Battle' is "
                          "covered at (960.0, 540.0) by 'Canvas/SettingsModal'"));
    EXPECT_THAT(runner.failure(), HasSubstr("top modal SettingsModal)"));
    EXPECT_EQ(clicks, 1);
    // Closing flushes the buffered lines; reading the file earlier could miss some of them.
    std::fclose(trace);

    std::ifstream in(traceFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Both runs write to one trace: three lines from the first, up to its failed step, and two
    // from the second.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_THAT(lines[0], HasSubstr("play: step 1/4 WaitScreen MainMenu: ok at "));
    EXPECT_THAT(lines[1], HasSubstr("play: step 2/4 Tap 'Battle': ok at "));
    EXPECT_THAT(lines[2], HasSubstr("play: step 3/4 WaitModal SettingsModal failed: "));
}

TEST_F(ScenarioFileTest, TextStepsAndBattlesTraceWhatTheySaw)
{
    Engine::World world;
    OstrikTest::UiScene ui(world);
    ui.SetScreenSize(1920, 1080);
    ui.AddCanvas("Canvas");
    ui.AddText("Coins", "Canvas", "140");
    std::filesystem::create_directories(folder / "battle");
    std::ofstream(folder / "battle" / "one.input.json") << R"({"Events": [{"At": 0, "Move": [1, 0]}]})";

    StillGame game;
    const std::string traceFile = (folder / "trace.txt").string();
    std::FILE* trace = std::fopen(traceFile.c_str(), "w");
    Ostrik::UI::ScenarioRunner runner(ui.pointers(), game, trace);
    // No state names are needed, but the folder is, because the battle script is found through it.
    // The pattern "4" has no anchors and matches inside "140", so a text step searches rather than
    // compares the whole text.
    const Scenario scenario = Scenario::Load(Write(R"({"Steps": [{"WaitText": "Coins", "Matches": "^[0-9]+$"},
        {"ExpectText": "Coins", "Matches": "4"}, {"PlayBattle": "battle/one.input.json", "Timeout": 300}]})"),
                                             {{}, folder.Path()});
    EXPECT_TRUE(runner.Run(scenario)) << runner.failure();
    std::fclose(trace);
    ASSERT_EQ(game.battles.size(), 1u);
    // The script's single event and the step's Timeout reach the game unchanged.
    EXPECT_EQ(game.battles[0], (std::pair<std::size_t, double>{1, 300.0}));

    std::ifstream in(traceFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Three steps give four lines: a run that completes adds one after its last step.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], testing::EndsWith("; text \"140\""));
    EXPECT_THAT(lines[1], testing::EndsWith("; text \"140\""));
    EXPECT_THAT(lines[2], HasSubstr("play: step 3/3 PlayBattle 'battle/one.input.json': ok at "));
    EXPECT_THAT(lines[2], testing::EndsWith("; battle finished: place 4, kills 1"));
}

}  // namespace
