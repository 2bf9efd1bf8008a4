// Start-up's game-data loading with the real game against the real stand-in, one row per situation:
// which copy is used, what stays saved in the game's data folder, and what the player is told.
#include "tests/e2e/child_process.h"
#include "tests/support/game_data_versions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

using namespace std::chrono_literals;
using OstrikE2e::ChildProcess;

constexpr const char* Key = "e2e-game-data-loading-key";
constexpr const char* Download = "step \"Download gamedata from server\"";
// Longer than the game's own transfer timeout, so a delayed call times out on the game's side.
constexpr const char* PastTheTimeout = "45000";

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// The shipped data set under another change number.
std::string DataWithVersion(int version)
{
    return OstrikTest::DataWithVersion(OSTRIK_GAME_DATA_FILE, version);
}

// Whether every fragment is in `text`, each after the one before.
bool InOrder(const std::string& text, const std::vector<std::string>& fragments)
{
    std::size_t at = 0;
    for (const auto& fragment : fragments)
    {
        at = text.find(fragment, at);
        if (at == std::string::npos)
            return false;
        at += fragment.size();
    }
    return true;
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// What the game's data folder holds before a start.
enum class Saved : int
{
    None,
    Version5,  // a whole copy with change number 5
    Version7,  // a whole copy with change number 7, what the stand-in serves in most rows
    Corrupt,
};

std::optional<std::string> SavedBytes(Saved saved)
{
    switch (saved)
    {
        case Saved::None:
            return std::nullopt;
        case Saved::Version5:
            return DataWithVersion(5);
        case Saved::Version7:
            return DataWithVersion(7);
        case Saved::Corrupt:
            return DataWithVersion(7).substr(0, 3000);
    }
    return std::nullopt;
}

struct LoadingCase
{
    const char* name;
    int served;  // the change number of the file the stand-in serves (1 is the shipped one)
    std::vector<std::string> script;  // the stand-in's scripting options
    Saved before;
    bool reachesMenu;
    // Found in the output in this order: the steps, the error that ended start-up or the menu line.
    std::vector<std::string> outcome;
    int downloads;  // "Download gamedata from server" steps
    Saved after;    // what the data folder holds afterwards
};

std::ostream& operator<<(std::ostream& out, const LoadingCase& c)
{
    return out << c.name;
}

class GameDataLoading : public ::testing::TestWithParam<LoadingCase>
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("ostrik-e2e-loading-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "game");
        std::filesystem::create_directories(folder / "backend");
    }
    void TearDown() override
    {
        standIn.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path Data() const { return folder / "game"; }
    std::filesystem::path SavedCopy() const { return Data() / "GameData.gdjs"; }

    // The stand-in serving `served`, scripted; its address, or empty when it did not start.
    std::string StartStandIn(int served, const std::vector<std::string>& script)
    {
        const auto file = folder / "backend" / "GameData.gdjs";
        WriteFile(file, served == 1 ? ReadFile(OSTRIK_GAME_DATA_FILE) : DataWithVersion(served));
        std::vector<std::string> arguments = {OSTRIK_STAND_IN,
                                              "--port",
                                              "0",
                                              "--data",
                                              file.string(),
                                              "--data-dir",
                                              (folder / "backend").string()};
        arguments.insert(arguments.end(), script.begin(), script.end());
        // A log of its own each time, so the address read is never a stopped one's.
        standIn.emplace(arguments, std::vector<std::pair<std::string, std::string>>{{"OSTRIK_API_KEY", Key}},
                        folder / ("backend-" + std::to_string(++standIns) + ".log"));
        if (!standIn->WaitForOutput("/api/\n", 60s))
            return {};
        std::smatch found;
        const std::string log = standIn->Output();
        return std::regex_search(log, found, std::regex("http://127\\.0\\.0\\.1:[0-9]+/api/"))
                   ? found.str()
                   : std::string();
    }

    // The game started against `url` with this test's data folder; a new user goes to the menu, not
    // into the first-run tutorial.
    std::unique_ptr<ChildProcess> StartGame(const std::string& url)
    {
        if (!std::filesystem::exists(Data() / "preferences.json"))
            WriteFile(Data() / "preferences.json",
                      R"({"version": 1, "values": {"skip_tutorial": {"i": 1}}})");
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{OSTRIK_GAME, "--data-dir", Data().string()},
            std::vector<std::pair<std::string, std::string>>{{"OSTRIK_API_KEY", Key},
                                                             {"OSTRIK_PRODUCTION_URL", url},
                                                             {"OSTRIK_DEVELOPMENT_URL", url},
                                                             {"OSTRIK_LOCAL_URL", url}},
            folder / "game.log");
    }

    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Data()))
            if (entry.path().filename().string().front() == '.')
                names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path folder;
    std::optional<ChildProcess> standIn;
    int standIns = 0;
};

TEST_P(GameDataLoading, StartUpUsesTheRightCopyAndTellsThePlayer)
{
    const LoadingCase& c = GetParam();
    if (const auto bytes = SavedBytes(c.before))
        WriteFile(SavedCopy(), *bytes);
    // What a run cut off between a temporary file and its rename left behind.
    WriteFile(Data() / ".GameData.gdjs.Ab12Cd", "cut off");
    const std::string url = StartStandIn(c.served, c.script);
    ASSERT_FALSE(url.empty()) << standIn->Output();

    auto game = StartGame(url);
    const auto status = game->Wait(120s);
    const std::string output = game->Output();
    SCOPED_TRACE(output + "\n--- stand-in ---\n" + standIn->Output());
    ASSERT_TRUE(status.has_value()) << "the game did not end";
    EXPECT_EQ(*status, c.reachesMenu ? 0 : 2);
    EXPECT_TRUE(InOrder(output, c.outcome));
    EXPECT_EQ(Count(output, Download), c.downloads);
    EXPECT_EQ(Count(output, "LaunchError"), c.reachesMenu ? 0 : 1);
    const auto expected = SavedBytes(c.after);
    if (expected)
    {
        EXPECT_TRUE(std::filesystem::exists(SavedCopy()) && ReadFile(SavedCopy()) == *expected)
            << "the saved copy is not the expected one";
    }
    else
    {
        EXPECT_FALSE(std::filesystem::exists(SavedCopy()));
    }
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    // Content has every asset start-up loads, and the log is plain text.
    for (const char* fault : {"did not load", "is not in the content's assets", "<color", "</"})
        EXPECT_EQ(output.find(fault), std::string::npos) << fault;
}

const std::vector<std::string> Menu1 = {"main menu loaded: ", "game data version 1\n"};
const std::vector<std::string> Menu7 = {"main menu loaded: ", "game data version 7\n"};
std::vector<std::string> Stopped(const std::string& error)
{
    return {"start-up stopped at " + error};
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameDataLoading,
    ::testing::Values(
        // Versions equal: the shipped file, nothing downloaded or saved.
        LoadingCase{"VersionsEqual",
                    1,
                    {},
                    Saved::None,
                    true,
                    {"step \"Check server gamedata version\"\n", "step \"Check local gamedata version\"\n",
                     "step \"Auth\"\n", "main menu loaded: ", "game data version 1\n"},
                    0,
                    Saved::None},
        LoadingCase{
            "VersionsEqualSavedCopyLeftAlone", 1, {}, Saved::Version5, true, Menu1, 0, Saved::Version5},
        // Another version: downloaded, saved, used; the next start finds it saved.
        LoadingCase{"Downloaded", 7, {}, Saved::None, true, Menu7, 1, Saved::Version7},
        LoadingCase{"SavedCopyUpToDate",
                    7,
                    {},
                    Saved::Version7,
                    true,
                    {"step \"Load downloaded gamedata\"\n", "step \"Check downloaded gamedata version\"\n",
                     "step \"Auth\"\n", "game data version 7\n"},
                    0,
                    Saved::Version7},
        LoadingCase{
            "SavedCopyOfAnotherVersionReplaced", 7, {}, Saved::Version5, true, Menu7, 1, Saved::Version7},
        // A corrupt download keeps the saved copy and says so; a corrupt saved copy is fetched again once.
        LoadingCase{"CorruptDownloadKeepsTheSavedCopy",
                    7,
                    {"--truncate-download", "5000"},
                    Saved::Version5,
                    false,
                    Stopped("GameDataError \"ErrorParsingGD\""),
                    1,
                    Saved::Version5},
        LoadingCase{
            "CorruptSavedCopyDownloadedAgainOnce", 7, {}, Saved::Corrupt, true, Menu7, 1, Saved::Version7},
        // The version call failing, each status with its error type; nothing is downloaded.
        LoadingCase{"Version404",
                    7,
                    {"--fail", "v1/game-data/version=404"},
                    Saved::Version5,
                    false,
                    Stopped("Default \"scripted failure\""),
                    0,
                    Saved::Version5},
        LoadingCase{"Version500",
                    7,
                    {"--fail", "v1/game-data/version=500"},
                    Saved::Version5,
                    false,
                    Stopped("Default \"scripted failure\""),
                    0,
                    Saved::Version5},
        LoadingCase{"Version502",
                    7,
                    {"--fail", "v1/game-data/version=502"},
                    Saved::Version5,
                    false,
                    Stopped("ServerDown \"scripted failure\""),
                    0,
                    Saved::Version5},
        LoadingCase{"VersionTimeout",
                    7,
                    {"--delay", std::string("v1/game-data/version=") + PastTheTimeout},
                    Saved::Version5,
                    false,
                    Stopped("NoConnection"),
                    0,
                    Saved::Version5},
        LoadingCase{"VersionDropped",
                    7,
                    {"--fail", "v1/game-data/version=0"},
                    Saved::Version5,
                    false,
                    Stopped("NoConnection"),
                    0,
                    Saved::Version5},
        LoadingCase{"VersionNoNumber",
                    7,
                    {"--reply", "v1/game-data/version=200:\"seven\""},
                    Saved::Version5,
                    false,
                    Stopped("Default \"Connection error\""),
                    0,
                    Saved::Version5},
        LoadingCase{"VersionZero",
                    7,
                    {"--reply", "v1/game-data/version=200:0"},
                    Saved::Version5,
                    false,
                    Stopped("Default \"Connection error\""),
                    0,
                    Saved::Version5},
        // The download failing: a default error, the saved copy untouched.
        LoadingCase{"Download404",
                    7,
                    {"--fail", "v1/game-data/download=404"},
                    Saved::Version5,
                    false,
                    Stopped("Default \"ErrorParsingGD\""),
                    1,
                    Saved::Version5},
        LoadingCase{"Download500",
                    7,
                    {"--fail", "v1/game-data/download=500"},
                    Saved::Version5,
                    false,
                    Stopped("Default \"ErrorParsingGD\""),
                    1,
                    Saved::Version5},
        LoadingCase{"Download502",
                    7,
                    {"--fail", "v1/game-data/download=502"},
                    Saved::Version5,
                    false,
                    Stopped("Default \"ErrorParsingGD\""),
                    1,
                    Saved::Version5},
        LoadingCase{"DownloadTimeout",
                    7,
                    {"--delay", std::string("v1/game-data/download=") + PastTheTimeout},
                    Saved::None,
                    false,
                    Stopped("Default \"ErrorParsingGD\""),
                    1,
                    Saved::None}),
    [](const ::testing::TestParamInfo<LoadingCase>& row) { return std::string(row.param.name); });

// Nobody at the address: the version call's own error, and the data folder as it was.
TEST_F(GameDataLoading, StandInDownEndsInNoConnection)
{
    WriteFile(SavedCopy(), DataWithVersion(5));
    const std::string url = StartStandIn(7, {});
    ASSERT_FALSE(url.empty());
    standIn->Kill();

    auto game = StartGame(url);
    const auto status = game->Wait(120s);
    const std::string output = game->Output();
    ASSERT_TRUE(status.has_value()) << output;
    EXPECT_EQ(*status, 2) << output;
    EXPECT_TRUE(InOrder(output, Stopped("NoConnection"))) << output;
    EXPECT_EQ(Count(output, Download), 0);
    EXPECT_TRUE(ReadFile(SavedCopy()) == DataWithVersion(5)) << "the saved copy changed";
}

// A kill -9 while the download is under way leaves the previous copy whole, and the next start
// downloads again and goes on.
TEST_F(GameDataLoading, KilledDuringTheDownloadKeepsThePreviousCopyWhole)
{
    WriteFile(SavedCopy(), DataWithVersion(5));
    std::string url = StartStandIn(7, {"--delay", "v1/game-data/download=60000"});
    ASSERT_FALSE(url.empty());
    {
        auto game = StartGame(url);
        ASSERT_TRUE(standIn->WaitForOutput("scripted answer to GET v1/game-data/download", 60s))
            << game->Output() << standIn->Output();
        game->Kill();
        EXPECT_NE(game->Output().find(Download), std::string::npos) << game->Output();
    }
    EXPECT_TRUE(ReadFile(SavedCopy()) == DataWithVersion(5)) << "the saved copy changed";
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});

    url = StartStandIn(7, {});
    ASSERT_FALSE(url.empty());
    auto game = StartGame(url);
    const auto status = game->Wait(120s);
    const std::string output = game->Output();
    ASSERT_TRUE(status.has_value()) << output;
    EXPECT_EQ(*status, 0) << output;
    EXPECT_TRUE(InOrder(output, Menu7)) << output;
    EXPECT_TRUE(ReadFile(SavedCopy()) == DataWithVersion(7)) << "the saved copy is not the download";
}

}  // namespace
