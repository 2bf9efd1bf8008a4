/*
 * Checks that preferences survive a restart, bad files and failed writes, and that they reach the
 * disk at the right moments. A restart is played by opening a second store on the same path, which
 * sees only what the first one wrote. Stores used alone write on Save or when they are destroyed;
 * those bound to a world write as its frames, pause and quit come. Damage is judged by the number
 * of errors captured, so each capture starts before the store it watches.
 */
#include "engine/io/preferences.h"

#include "tests/engine/io/temp_folder.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace
{

class PreferencesTest : public ::testing::Test
{
protected:
    // Must stay ahead of _file, which is built from it. The framework makes a new fixture for each
    // test, so every test starts in an empty folder.
    EngineTests::TempFolder _temp;
    std::filesystem::path _file = _temp / "preferences.json";
};

TEST_F(PreferencesTest, ValuesSurviveARestart)
{
    {
        // The inner scope destroys the store without a call to Save, so its changes have to be
        // written on the way out.
        Engine::Preferences prefs(_file);
        prefs.SetString("userid", "u-\"42\"\n\xd0\xaf");
        prefs.SetInt("server_type", 2);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
    }
    Engine::Preferences again(_file);
    EXPECT_EQ(again.GetString("userid"), "u-\"42\"\n\xd0\xaf");
    EXPECT_EQ(again.GetInt("server_type"), 2);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_TRUE(again.HasKey("userid"));
}

TEST_F(PreferencesTest, MissingOrOtherKindGivesTheDefault)
{
    Engine::Preferences prefs(_file);
    prefs.SetString("server_type", "1");
    // The stored string "1" is not converted: a getter of another kind treats the key as absent
    // and returns the default.
    EXPECT_EQ(prefs.GetInt("server_type", 7), 7);
    EXPECT_EQ(prefs.GetInt("absent", -1), -1);
    EXPECT_EQ(prefs.GetString("absent", "none"), "none");
    prefs.SetInt("server_type", 3);
    EXPECT_EQ(prefs.GetInt("server_type"), 3);
    EXPECT_EQ(prefs.GetString("server_type", "x"), "x");
    EXPECT_FALSE(std::filesystem::exists(_temp / "preferences.json.tmp"));
}

TEST_F(PreferencesTest, CorruptFileIsReportedOnceReadAsEmptyAndReplacedOnTheNextWrite)
{
    // Four kinds of damage: text cut off midway, a root that is not an object, a value that does
    // not match its kind tag, and an entry with two kind tags.
    for (const char* bytes :
         {"{\"version\":1,\"values\":{\"userid\":{\"s\":\"ab", "[1,2]",
          "{\"values\":{\"k\":{\"i\":\"text\"}}}", "{\"values\":{\"k\":{\"i\":1,\"s\":\"x\"}}}"})
    {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(Engine::Files::WriteAtomic(_file, bytes));
        Engine::ScopedLogCapture log;
        Engine::Preferences prefs(_file);
        EXPECT_FALSE(prefs.HasKey("userid"));
        EXPECT_FALSE(prefs.HasKey("k"));
        prefs.SetInt("rate_us_wins_left", 1);
        prefs.Save();
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);

        Engine::Preferences reopened(_file);
        EXPECT_EQ(reopened.GetInt("rate_us_wins_left"), 1);
        // Still one: the save replaced the damaged file, so opening it again logs nothing new.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    }
}

TEST_F(PreferencesTest, NonFiniteFloatsSurviveARestartAlongsideTheRest)
{
    const float inf = std::numeric_limits<float>::infinity();
    {
        Engine::Preferences prefs(_file);
        prefs.SetString("userid", "abc");
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetFloat("inf", inf);
        prefs.SetFloat("-inf", -inf);
    }
    Engine::ScopedLogCapture log;
    Engine::Preferences again(_file);
    // JSON has no numbers for NaN or infinity, so a plain number would not read back; no error
    // here means all four entries were readable.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(again.GetString("userid"), "abc");
    // NaN is unequal to itself, so an equality check would fail even on a correct value.
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    EXPECT_EQ(again.GetFloat("inf"), inf);
    EXPECT_EQ(again.GetFloat("-inf"), -inf);
}

// A hand-edited or older file: the entries that read are kept, each bad one is dropped and logged.
TEST_F(PreferencesTest, OneUnreadableEntryCostsOnlyItself)
{
    ASSERT_TRUE(Engine::Files::WriteAtomic(
        _file,
        "{\"version\":1,\"values\":{\"userid\":{\"s\":\"abc\"},\"volume\":{\"f\":null},"
        "\"odd\":{\"f\":\"much\"},\"server_type\":{\"i\":2}}}"));
    Engine::ScopedLogCapture log;
    Engine::Preferences prefs(_file);
    EXPECT_EQ(prefs.GetString("userid"), "abc");
    EXPECT_EQ(prefs.GetInt("server_type"), 2);
    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_FALSE(prefs.HasKey("odd"));
    // Both bad entries share one error record, which has to name each of the two keys.
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_NE(log.entries()[0].message.find("volume"), std::string::npos);
    EXPECT_NE(log.entries()[0].message.find("odd"), std::string::npos);
}

TEST_F(PreferencesTest, FailedWriteIsLoggedAndKeepsTheValueForThisRun)
{
    std::filesystem::create_directories(_file);  // a folder where the file should be
    Engine::ScopedLogCapture log;
    Engine::Preferences prefs(_file);
    prefs.SetInt("setting_music", 0);
    prefs.Save();
    EXPECT_EQ(prefs.GetInt("setting_music", 1), 0);
    // One error comes from opening the store and one from the failed Save, in that order.
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 2);
    EXPECT_NE(log.entries()[0].message.find("cannot be read"), std::string::npos);
    EXPECT_NE(log.entries()[1].message.find("not saved"), std::string::npos);
}

// Each save writes a new file in place of the old one: its inode tells one write from the next.
ino_t Written(const std::filesystem::path& file)
{
    struct stat info
    {
    };
    // Returns 0 when there is no file, so the tests assert that the first inode is not 0 before
    // they compare others with it.
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(PreferencesTest, BoundToAWorldChangesAreWrittenOnceAFrameAndAtPauseAndQuit)
{
    Engine::World world;
    const auto frame = [&world]
    {
        world.virtualClock()->Advance(1.0 / 60.0);
        world.Step();
    };
    Engine::Preferences prefs(_file);
    // With an interval of 0 there is no wait between writes, so one frame is enough to save the
    // three changes.
    prefs.SaveEachFrame(world, 0.0);
    prefs.SetInt("setting_music", 0);
    prefs.SetInt("setting_sound", 1);
    prefs.SetString("userid", "abc");
    EXPECT_FALSE(std::filesystem::exists(_file)) << "nothing is written before the frame ends";
    frame();
    const ino_t first = Written(_file);
    ASSERT_NE(first, 0u);
    // A second store reads the file itself; asking prefs would only show the values in memory.
    EXPECT_EQ(Engine::Preferences(_file).GetString("userid"), "abc");
    EXPECT_EQ(Engine::Preferences(_file).GetInt("setting_sound"), 1);

    // A frame without a change, or with only the values already held, writes nothing.
    frame();
    prefs.SetInt("setting_music", 0);
    prefs.SetString("userid", "abc");
    frame();
    EXPECT_EQ(Written(_file), first);

    prefs.SetInt("setting_music", 1);
    // No frame runs between the change and the pause, so the write has to come from the pause
    // itself; the same holds for Quit below.
    world.SetApplicationPaused(true);
    const ino_t paused = Written(_file);
    EXPECT_NE(paused, first);
    EXPECT_EQ(Engine::Preferences(_file).GetInt("setting_music"), 1);

    prefs.DeleteKey("userid");
    world.Quit();
    EXPECT_NE(Written(_file), paused);
    EXPECT_FALSE(Engine::Preferences(_file).HasKey("userid"));
}

// Each durable write costs two disk flushes: changes made soon after a write wait for the interval.
TEST_F(PreferencesTest, BoundToAWorldWritesAtMostOncePerInterval)
{
    Engine::World world;
    const auto frame = [&world](double seconds)
    {
        world.virtualClock()->Advance(seconds);
        world.Step();
    };
    Engine::Preferences prefs(_file);
    prefs.SaveEachFrame(world, 1.0);
    prefs.SetString("server_type", "1");
    frame(0.5);
    EXPECT_FALSE(std::filesystem::exists(_file)) << "written within the first interval";
    // 0.5 + 0.6 = 1.1 seconds since the store was bound, past the interval of 1, so the waiting
    // change is written.
    frame(0.6);
    const ino_t first = Written(_file);
    ASSERT_NE(first, 0u);

    prefs.SetString("userid", "abc");
    frame(0.4);
    frame(0.4);
    EXPECT_EQ(Written(_file), first) << "written again within the interval";
    EXPECT_FALSE(Engine::Preferences(_file).HasKey("userid"));
    // The wait is counted from the last write: 0.4 + 0.4 = 0.8 is too soon, and 0.3 more makes
    // 1.1.
    frame(0.3);
    const ino_t second = Written(_file);
    EXPECT_NE(second, first);
    EXPECT_EQ(Engine::Preferences(_file).GetString("userid"), "abc");

    // A pause does not wait.
    prefs.SetInt("setting_music", 1);
    frame(0.1);
    EXPECT_EQ(Written(_file), second);
    world.SetApplicationPaused(true);
    EXPECT_EQ(Engine::Preferences(_file).GetInt("setting_music"), 1);
    world.Quit();
}

TEST_F(PreferencesTest, AStoreGoneBeforeItsWorldIsSavedOnItsWayOut)
{
    Engine::World world;
    {
        Engine::Preferences prefs(_file);
        prefs.SaveEachFrame(world);
        prefs.SetInt("rate_us_wins_left", 3);
    }
    EXPECT_EQ(Engine::Preferences(_file).GetInt("rate_us_wins_left"), 3);
    // The world outlives the store: a frame or quit handler still pointing at it would now run on
    // a destroyed object.
    world.virtualClock()->Advance(1.0 / 60.0);
    world.Step();
    world.Quit();
}

TEST_F(PreferencesTest, SharedStoreLivesInTheDataFolder)
{
    Engine::Folders::SetData(_temp / "data");
    // Drops a shared store left over from before, so that the next Shared call opens one in the
    // folder just set.
    Engine::Preferences::ResetShared();
    Engine::Preferences::Shared().SetString("userid", "abc");
    Engine::Preferences::ResetShared();
    EXPECT_EQ(Engine::Preferences::Shared().GetString("userid"), "abc");
    EXPECT_TRUE(std::filesystem::exists(_temp / "data" / "preferences.json"));
    // The shared store goes first, while its folder still exists, and the next user starts from
    // the default folders.
    Engine::Preferences::ResetShared();
    Engine::Folders::Reset();
}

}  // namespace
