/*
 * Runs the settings, scene and audio services against real engine objects rather than mocks. The
 * settings tests put integers into a preferences file in a temporary folder, build the service
 * from it, then compare the display, the vibration switch, the service's values and the
 * preferences written back. The scene tests start a load, step a headless runner so that it can
 * finish, and compare the list of open scenes and the reported analytics screen. The audio test
 * joins the parts: game data arrives first, clips load after it, and the settings switches then
 * drive the mixer.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/http/http_client.h"
#include "engine/io/preferences.h"
#include "engine/rx/message_broker.h"
#include "engine/services/application.h"
#include "engine/services/vibration.h"
#include "game/core/api/config.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/platform/analytics.h"
#include "game/core/platform/audio_service.h"
#include "game/core/platform/game_data_service.h"
#include "game/core/platform/settings_service.h"
#include "tests/support/http_pump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

using namespace Ostrik;

namespace
{

// Gives a test its own preferences in a folder that exists only while the test runs, so stored
// values cannot leak from one test into another.
class PreferencesFixture : public ::testing::Test
{
protected:
    // The process id keeps test programs running at the same time apart, and the test name
    // separates tests within one process. For a parameterized test that name contains a slash, as
    // in "AppliesAndRewritesTheStoredSettingsAtStart/FirstRunOnApi33", so the path gains a level
    // and needs create_directories, not create_directory.
    PreferencesFixture()
        : folder(std::filesystem::temp_directory_path() /
                 ("ostrik_app_services_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // A process id can come round again, so a leftover folder is emptied first. The first-run
        // cases depend on finding no stored keys.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Opened here rather than in the initializer list, because the folder must first be
        // emptied and created.
        preferences.emplace(folder / "preferences.json");
    }
    ~PreferencesFixture() override
    {
        // Destroys the preferences while their folder still exists; left to the implicit member
        // destruction, this would happen after the folder was deleted.
        preferences.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::optional<Engine::Preferences> preferences;
};

// --- settings ---

class SettingsServiceTest : public PreferencesFixture
{
protected:
    // Builds a service over the fixture's display, vibration and preferences, varying just the API
    // level. Values a test wants picked up at start must be stored before this call, since
    // construction is when they are read and applied.
    SettingsService Make(int apiLevel)
    {
        Engine::ApplicationInfo application;
        application.apiLevel = apiLevel;
        return SettingsService(*preferences, display, vibration, application);
    }

    Engine::DisplaySettings display;
    Engine::LocalVibration vibration;
};

// One row of the start-up table: apiLevel and stored go in, the remaining values are what must
// come out.
struct SettingsCase
{
    // Becomes the suffix of the generated test's name, so it must be unique among the rows and
    // hold only letters, digits and underscores.
    const char* name;
    int apiLevel;
    // Empty stands for a first run, where the API level decides the frame rate and quality.
    std::vector<std::pair<std::string_view, int>> stored;
    // The rate the display is given, not the stored setting: a stored 1 gives 60 and a stored 0
    // gives 45.
    int frameRate;
    // Compared both with the display's level and with the integer value of the service's graphics
    // enum, so the two numberings have to agree.
    int quality;
    bool music, sound, vibration;
    // Keys that must be present afterwards with these values. A key left out of the list goes
    // unchecked, so a row can name just what it is about.
    std::vector<std::pair<std::string_view, int>> storedAfter;
};

// The base fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SettingsTable : public SettingsServiceTest, public ::testing::WithParamInterface<SettingsCase>
{
};

TEST_P(SettingsTable, AppliesAndRewritesTheStoredSettingsAtStart)
{
    const SettingsCase& c = GetParam();
    for (const auto& [key, value] : c.stored)
    {
        preferences->SetInt(key, value);
    }
    // Must follow the loop above: the expectations are about what construction does with values
    // that are already stored.
    const SettingsService settings = Make(c.apiLevel);

    EXPECT_EQ(display.TargetFrameRate(), c.frameRate);
    EXPECT_EQ(display.QualityLevel(), c.quality);
    EXPECT_EQ(static_cast<int>(settings.GraphicConfig().Value()), c.quality);
    EXPECT_EQ(settings.MusicEnabled().Value(), c.music);
    EXPECT_EQ(settings.SoundEnabled().Value(), c.sound);
    EXPECT_EQ(settings.VibrationEnabled().Value(), c.vibration);
    EXPECT_EQ(vibration.Enabled(), c.vibration);
    // HasKey is checked beside the value because an expected 0 might not tell a stored zero from a
    // missing key.
    for (const auto& [key, value] : c.storedAfter)
    {
        EXPECT_TRUE(preferences->HasKey(key)) << key;
        EXPECT_EQ(preferences->GetInt(key), value) << key;
    }
}

// The rows differ in how bad values are treated. Music stored as 2 counts as off and is rewritten
// as 0; graphics 5 becomes 1 and -3 becomes 0, also rewritten; frame rate 7 acts as low, giving
// 45, yet stays stored as 7. With nothing stored, level 33 gives 60 and quality 1, while level 31
// gives 45 and quality 0. The graphics 5 row runs on level 31, so its quality 1 comes from the
// stored value, while its 45 still comes from the device.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsTable,
    ::testing::Values(SettingsCase{"FirstRunOnApi33",
                                   33,
                                   {},
                                   60,
                                   1,
                                   true,
                                   true,
                                   true,
                                   {{Config::SETTING_MUSIC, 1},
                                    {Config::SETTING_SOUND, 1},
                                    {Config::SETTING_VIBRATION, 1},
                                    {Config::SETTING_FRAME_RATE, 1},
                                    {Config::SETTING_GRAPHICS, 1}}},
                      SettingsCase{"FirstRunOnApi31",
                                   31,
                                   {},
                                   45,
                                   0,
                                   true,
                                   true,
                                   true,
                                   {{Config::SETTING_FRAME_RATE, 0}, {Config::SETTING_GRAPHICS, 0}}},
                      SettingsCase{"MusicStoredAsTwoIsOffAndRewritten",
                                   33,
                                   {{Config::SETTING_MUSIC, 2}},
                                   60,
                                   1,
                                   false,
                                   true,
                                   true,
                                   {{Config::SETTING_MUSIC, 0}}},
                      SettingsCase{"StoredChoicesWinOverTheDevice",
                                   33,
                                   {{Config::SETTING_SOUND, 0},
                                    {Config::SETTING_VIBRATION, 0},
                                    {Config::SETTING_FRAME_RATE, 0},
                                    {Config::SETTING_GRAPHICS, 0}},
                                   45,
                                   0,
                                   true,
                                   false,
                                   false,
                                   {{Config::SETTING_SOUND, 0}, {Config::SETTING_VIBRATION, 0}}},
                      SettingsCase{"GraphicsAboveTheLevelsIsClamped",
                                   31,
                                   {{Config::SETTING_GRAPHICS, 5}},
                                   45,
                                   1,
                                   true,
                                   true,
                                   true,
                                   {{Config::SETTING_GRAPHICS, 1}}},
                      SettingsCase{"GraphicsBelowTheLevelsIsClamped",
                                   33,
                                   {{Config::SETTING_GRAPHICS, -3}},
                                   60,
                                   0,
                                   true,
                                   true,
                                   true,
                                   {{Config::SETTING_GRAPHICS, 0}}},
                      SettingsCase{"AnyOtherFrameRateIsLow",
                                   33,
                                   {{Config::SETTING_FRAME_RATE, 7}},
                                   45,
                                   1,
                                   true,
                                   true,
                                   true,
                                   {{Config::SETTING_FRAME_RATE, 7}}}),
    [](const ::testing::TestParamInfo<SettingsCase>& param) { return std::string(param.param.name); });

TEST_F(SettingsServiceTest, ChangesApplyAndStoreAtOnce)
{
    // Level 33 with nothing stored starts with the switches on and the high values, so the four
    // calls below are real changes.
    SettingsService settings = Make(33);
    std::vector<bool> music;
    settings.MusicEnabled().Subscribe([&](bool on) { music.push_back(on); });
    settings.ChangeMusicEnable(false);
    settings.ChangeVibration(false);
    settings.ChangeFrameRate(FrameRateType::Low);
    settings.ChangeGraphic(GraphicType::Low);

    // The leading true is the current value, delivered on subscribing; the false comes from the
    // change. No frame runs in between, so delivery happens within the call.
    EXPECT_EQ(music, (std::vector<bool>{true, false}));
    EXPECT_EQ(preferences->GetInt(Config::SETTING_MUSIC), 0);
    EXPECT_FALSE(vibration.Enabled());
    EXPECT_EQ(display.TargetFrameRate(), 45);
    EXPECT_EQ(display.QualityLevel(), 0);
    EXPECT_EQ(preferences->GetInt(Config::SETTING_GRAPHICS), 0);
}

// --- scenes ---

class ScenesServiceTest : public ::testing::Test
{
protected:
    // Registers the scenes the service loads by name. Five are built empty, since these tests look
    // only at which scenes are open.
    ScenesServiceTest() : runner(world, 0.1)
    {
        for (const char* name : {"GameStarter", "MainMenu", "BattleRoyale", "Tutorial", "LoadingScreen"})
        {
            world.sceneCatalog().Register(name, [](Engine::Scene&) {});
        }
        // This scene needs content: the service hands its subscriber an IBattleLoadingScreen,
        // which has to be found on an object in the loaded scene.
        world.sceneCatalog().Register(
            "BattleLoadingScreen", [](Engine::Scene& scene)
            { scene.CreateGameObject("Screen")->AddComponent<FakeLoadingScreen>(); });
        // The current screen is static state that outlives a test, so it is cleared here and again
        // in the destructor.
        Analytics::Reset();
    }
    ~ScenesServiceTest() override { Analytics::Reset(); }

    // A minimal screen to be found by its interface. Its two streams complete without a value, so
    // nothing that waits for a value from them will go on.
    struct FakeLoadingScreen final : Engine::Component, IBattleLoadingScreen
    {
        Engine::Observable<Engine::Vector2> OneSecondLeft() const override
        {
            return Engine::Rx::Empty<Engine::Vector2>();
        }
        Engine::Observable<Engine::Unit> Loaded() const override { return Engine::Rx::Empty<Engine::Unit>(); }
        void SetDebug() override {}
    };

    // Names are listed in the scene manager's order, so comparisons with this list check the order
    // of loading as well as the set of scenes.
    std::vector<std::string> Open()
    {
        std::vector<std::string> names;
        for (int i = 0; i < world.sceneManager().sceneCount(); ++i)
        {
            names.push_back(world.sceneManager().GetSceneAt(i).name());
        }
        return names;
    }

    // Declared first because the runner and the service are built from it; members are destroyed
    // in reverse order, so the world also outlives both.
    Engine::World world;
    Engine::HeadlessRunner runner;
    ScenesService scenes{world};
};

TEST_F(ScenesServiceTest, IsSceneLoadedRefusesValuesOutsideTheSixScenes)
{
    world.sceneManager().LoadScene("MainMenu");
    EXPECT_TRUE(scenes.IsSceneLoaded(Scenes::MainMenu));
    // A valid scene that is not open answers false; the exception is kept for values outside the
    // enum.
    EXPECT_FALSE(scenes.IsSceneLoaded(Scenes::BattleLoading));
    // The nearest values on either side of the six scenes, which are numbered 0 to 5.
    for (const int value : {-1, 6})
    {
        try
        {
            scenes.IsSceneLoaded(static_cast<Scenes>(value));
            // Reached only if nothing was thrown. It records the failure and lets the loop go on
            // to the next value.
            ADD_FAILURE() << value;
        }
        catch (const Engine::Exception& error)
        {
            EXPECT_STREQ(error.what(), "Scene detect error");
        }
    }
}

TEST_F(ScenesServiceTest, LoadingScreenIsReloadedOnlyWhenForced)
{
    scenes.ShowLoadingScreen(false);
    // No frame has run, so the loading screen must be open by the time the call returns.
    EXPECT_EQ(Open(), (std::vector<std::string>{"LoadingScreen"}));
    const Engine::Scene* first = world.sceneManager().GetSceneByName("LoadingScreen");
    scenes.ShowLoadingScreen(false);
    // The same pointer shows that the unforced call kept the open scene instead of building it
    // anew.
    EXPECT_EQ(world.sceneManager().GetSceneByName("LoadingScreen"), first);
    scenes.ShowLoadingScreen(true);
    EXPECT_EQ(Open(), (std::vector<std::string>{"LoadingScreen"}));
}

TEST_F(ScenesServiceTest, MainMenuReplacesEverySceneAndSetsTheScreenAtTheCall)
{
    world.sceneManager().LoadScene("LoadingScreen");
    int loaded = 0;
    auto load = scenes.LoadMainMenu();
    // Checked before Subscribe: LoadMainMenu reports its screen when called, unlike LoadTutorial,
    // which waits for a subscriber.
    EXPECT_EQ(Analytics::CurrentScreen(), "load_main_menu");
    load.Subscribe([&](Engine::Unit) { ++loaded; });
    runner.RunFrames(2);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Open(), (std::vector<std::string>{"MainMenu"}));
}

TEST_F(ScenesServiceTest, BattleScenesAreAddedBesideAndReportTheirScreens)
{
    world.sceneManager().LoadScene("LoadingScreen");
    int battle = 0;
    scenes.StartBattleRoyale().Subscribe([&](Engine::Unit) { ++battle; });
    // Two names are reported: "load_battle" once the load has been started, and "battle_royale"
    // when it has finished.
    EXPECT_EQ(Analytics::CurrentScreen(), "load_battle");
    runner.RunFrames(2);
    EXPECT_EQ(battle, 1);
    EXPECT_EQ(Analytics::CurrentScreen(), "battle_royale");
    EXPECT_EQ(Open(), (std::vector<std::string>{"LoadingScreen", "BattleRoyale"}));

    std::vector<IBattleLoadingScreen*> screens;
    scenes.ShowBattleRoyaleLoadingScreen().Subscribe([&](IBattleLoadingScreen* screen)
                                                     { screens.push_back(screen); });
    runner.RunFrames(2);
    // An assertion rather than an expectation, since the next line indexes the vector.
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(screens[0], nullptr);
    EXPECT_EQ(Open(), (std::vector<std::string>{"LoadingScreen", "BattleRoyale", "BattleLoadingScreen"}));

    scenes.HideBattleLoadingScreen();
    // Closing the scene needs frames to run, so the list is compared after them.
    runner.RunFrames(2);
    EXPECT_EQ(Open(), (std::vector<std::string>{"LoadingScreen", "BattleRoyale"}));
    scenes.HideBattleLoadingScreen();  // not open: nothing
    runner.RunFrames(1);
    EXPECT_EQ(Open(), (std::vector<std::string>{"LoadingScreen", "BattleRoyale"}));
}

TEST_F(ScenesServiceTest, BattleLoadingScreenReplacesTheMenu)
{
    world.sceneManager().LoadScene("MainMenu");
    int screens = 0;
    scenes.ShowBattleRoyaleLoadingScreen().Subscribe([&](IBattleLoadingScreen*) { ++screens; });
    runner.RunFrames(2);
    EXPECT_EQ(screens, 1);
    // With the main menu open the battle loading screen takes its place, whereas in the test above
    // it was added beside the scenes already there.
    EXPECT_EQ(Open(), (std::vector<std::string>{"BattleLoadingScreen"}));
}

TEST_F(ScenesServiceTest, TutorialReportsItsScreensOnTheWay)
{
    std::vector<std::optional<std::string>> seen;
    auto load = scenes.LoadTutorial();
    // Still empty after the call, so the load does its first step on subscribing.
    EXPECT_EQ(Analytics::CurrentScreen(), std::nullopt);
    // Reads the screen inside the callback, which proves that "tutorial" is set before the
    // subscriber is told, not merely by the end of the frame.
    load.Subscribe([&](Engine::Unit) { seen.push_back(Analytics::CurrentScreen()); });
    EXPECT_EQ(Analytics::CurrentScreen(), "load_tutorial");
    runner.RunFrames(2);
    EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{"tutorial"}));
}

// --- audio ---

TEST_F(PreferencesFixture, AudioPlaysLoadedClipsByCueAndFollowsTheSwitches)
{
    Engine::World world;
    Engine::HeadlessRunner runner(world, 0.1);
    Engine::HttpClient http;
    http.PollEachFrame(world);
    Engine::MessageBroker broker;
    preferences->SetInt(Config::USE_LOCAL_GAMEDATA, 1);
    auto environment = std::make_shared<API::ApiEnvironment>();
    environment->http = &http;
    environment->preferences = &*preferences;
    environment->broker = &broker;
    // The second path lies in the test's own folder, so a file written there is removed with the
    // fixture.
    GameDataService data(std::make_shared<API::GameDataAPI>(environment), environment, world,
                         GameDataService::Paths{OSTRIK_GAME_DATA_FILE, folder / "GameData.gdjs"});
    Engine::DisplaySettings display;
    Engine::LocalVibration vibration;
    SettingsService settings(*preferences, display, vibration, Engine::ApplicationInfo{});

    Engine::AssetCatalog::Clear();
    // Menu_Click alone gets a clip, which makes Menu_Error the cue without one.
    Engine::AssetCatalog::Add<Engine::AudioClip>(
        "Sounds/Menu_Click", std::make_shared<Engine::AudioClip>("Sounds/Menu_Click", 0.2f));
    auto mixer = std::make_shared<Engine::AudioMixer>("Game");
    Engine::GameObject* object = world.sceneManager().CreateScene("Project").CreateGameObject("Audio");
    object->AddComponent<Engine::AudioListener>();
    auto* source = object->AddComponent<Engine::AudioSource>();
    auto* audio = object->AddComponent<AudioService>();
    audio->Configure(source, nullptr, mixer);
    audio->Construct(data, settings);

    data.Load().Subscribe();
    // Loading is asynchronous, so the client is pumped until the data is there. The three frames
    // after it let the service load its clips.
    OstrikTest::PumpUntil(http, [&] { return data.GD() != nullptr; });
    runner.RunFrames(3);

    EXPECT_NE(audio->GetClip(SoundId::Menu_Click), nullptr);
    EXPECT_EQ(audio->GetClip(SoundId::Menu_Error), nullptr);
    audio->Play(SoundId::Menu_Click);
    audio->Play(SoundId::Menu_Error);  // not loaded: nothing is heard, and the caller goes on
    const auto& played = Engine::AudioDevice::Of(world).Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "Sounds/Menu_Click");

    // Starts at a value that is neither expected result, so the 0 below must have been written by
    // GetFloat.
    float value = 1.0f;
    ASSERT_TRUE(mixer->GetFloat(Engine::AudioMixer::Music, value));
    EXPECT_EQ(value, 0.0f);
    settings.ChangeMusicEnable(false);
    ASSERT_TRUE(mixer->GetFloat(Engine::AudioMixer::Music, value));
    // Switched on reads as 0 and switched off as -80. The mixer follows the setting at once, with
    // no frame in between.
    EXPECT_EQ(value, -80.0f);
    settings.ChangeSoundEnable(false);
    ASSERT_TRUE(mixer->GetFloat(Engine::AudioMixer::Sound, value));
    EXPECT_EQ(value, -80.0f);
    Engine::AssetCatalog::Clear();
}

}  // namespace
