/*
 * Runs the game data service against a development backend in the same process and checks which
 * copy of the data it ends up with. A load asks for the backend's version, compares the shipped
 * file, then the saved copy, and downloads as a last step; local mode goes straight to the shipped
 * file. Progress and errors come over the message broker, where the fixture collects them beside
 * the load's own values. Tests script the backend's replies and the saved file, call Load, then
 * compare steps, errors, requests and the bytes on disk.
 */
#include "game/core/platform/game_data_service.h"

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/http/http_client.h"
#include "engine/io/preferences.h"
#include "engine/rx/message_broker.h"
#include "game/core/api/config.h"
#include "game/core/shared/broker_messages.h"
#include "game/data/registry/game_data.h"
#include "tests/support/game_data_versions.h"
#include "tests/support/http_pump.h"
#include "tools/dev-backend/dev_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Ostrik;
using DevBackend::Failure;

namespace
{

constexpr const char* Key = "game-data-service-test-key-000";
const std::filesystem::path ShippedFile = OSTRIK_GAME_DATA_FILE;

// The shipped data set under another change number.
std::string DataWithVersion(int version)
{
    return OstrikTest::DataWithVersion(ShippedFile, version);
}

// Owns a backend, a folder and a service for one test. The environment holds raw pointers to the
// fixture's members, so they must stay alive while the service can still make calls.
class GameDataServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and test name keep runs in parallel apart, as they would otherwise share
        // the saved copy.
        folder = std::filesystem::temp_directory_path() /
                 ("ostrik_gds_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        preferences.emplace(folder / "preferences.json");

        DevBackend::Options options;
        // Port 0 lets the system pick a free one. The real port is known only after Start, which
        // returns it or a value that fails the check.
        options.port = 0;
        options.apiKey = Key;
        options.logRequests = true;
        options.dataFile = ShippedFile;
        backend.emplace(options);
        ASSERT_GT(backend->Start(), 0);

        auto env = std::make_shared<API::ApiEnvironment>();
        env->http = &http;
        env->preferences = &*preferences;
        env->broker = &broker;
        // A function and not a fixed string, so the address is read from the running backend when
        // it is asked for.
        env->baseUrl = [this] { return backend->BaseUrl(); };
        env->apiKey = [] { return std::string(Key); };
        env->developmentBuild = true;
        environment = env;
        service.emplace(std::make_shared<API::GameDataAPI>(environment), environment, world,
                        GameDataService::Paths{ShippedFile, Saved()});

        broker.Receive<LoadingStepMessage>().Subscribe([this](const LoadingStepMessage& m)
                                                       { steps.push_back(m.Text()); });
        broker.Receive<ErrorMessage>().Subscribe([this](const ErrorMessage& m) { errors.push_back(m); });
    }

    void TearDown() override
    {
        // The icon loads a load starts complete on the next frame.
        world.Step();
        // The service goes before the backend and preferences that its environment points to, and
        // the folder is deleted last, once nothing uses the files in it.
        service.reset();
        backend.reset();
        preferences.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path Saved() const { return folder / "GameData.gdjs"; }
    void ServeVersion(int version)
    {
        // The version reply is the bare number as text, for example 7, with no JSON object around
        // it.
        backend->SetReply("GET", "v1/game-data/version", 200, std::to_string(version));
    }
    void Save(const std::string& bytes) { ASSERT_TRUE(Engine::Files::WriteAtomic(Saved(), bytes)); }
    std::optional<std::string> SavedBytes() const { return Engine::Files::ReadAll(Saved()); }

    // Counts from the start of the test, not from the last Load, so a test with two loads that
    // both download expects 2.
    int Requests(const std::string& path) const
    {
        int count = 0;
        for (const auto& request : backend->Requests())
        {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }

    // Completed and failed are kept apart because the service reports its problems as broker
    // messages and still completes; a load without data is therefore completed with no values.
    struct Outcome
    {
        std::vector<GameDataPtr> values;
        bool completed = false;
        bool failed = false;
    };

    // Clears the steps and errors first, so that they describe this load alone, then pumps http
    // until the stream ends either way. The request log and the saved file are left as they were.
    Outcome Load()
    {
        steps.clear();
        errors.clear();
        Outcome outcome;
        service->Load().Subscribe([&](const GameDataPtr& gd) { outcome.values.push_back(gd); },
                                  [&](std::exception_ptr) { outcome.failed = true; },
                                  [&] { outcome.completed = true; });
        OstrikTest::PumpUntil(http, [&] { return outcome.completed || outcome.failed; });
        return outcome;
    }

    // Gives -1 when no set has been loaded, which the table uses as its mark for a failed load.
    int LoadedVersion() const { return service->GD() ? service->GD()->changeNumber : -1; }

    std::filesystem::path folder;
    std::optional<Engine::Preferences> preferences;
    std::optional<DevBackend::Server> backend;
    Engine::World world;
    Engine::HttpClient http;
    Engine::MessageBroker broker;
    std::shared_ptr<const API::ApiEnvironment> environment;
    std::optional<GameDataService> service;
    std::vector<std::string> steps;
    std::vector<ErrorMessage> errors;
};

// The longest path a load can take, cut off at three points: the shipped file matches, the saved
// copy matches, or a download is needed.
const std::vector<std::string> ServerAndLocal = {"Check server gamedata version",
                                                 "Check local gamedata version"};
const std::vector<std::string> UpToDownloaded = {"Check server gamedata version",
                                                 "Check local gamedata version", "Load downloaded gamedata",
                                                 "Check downloaded gamedata version"};
const std::vector<std::string> ThroughDownload = {
    "Check server gamedata version", "Check local gamedata version", "Load downloaded gamedata",
    "Check downloaded gamedata version", "Download gamedata from server"};

// One row describes the world before a load and everything expected after it. An absent optional
// in the first part leaves the backend or folder untouched; an absent one in the expected part
// means no error or no saved file.
struct LoadCase
{
    const char* name;
    std::optional<int> serverVersion;  // absent: the stand-in's own, from the shipped file
    std::optional<std::string> saved;  // the saved copy before the load
    bool localMode;
    std::optional<Failure> versionFailure;
    std::optional<int> downloadStatus;  // a scripted failing status for the download
    std::vector<std::string> steps;
    int loadedVersion;  // -1: nothing loaded
    std::optional<ErrorMessageType> error;
    std::optional<int> savedVersionAfter;  // absent: no saved copy afterwards
    int downloads;
    int versionCalls;
};

class GameDataLoadTable : public GameDataServiceTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(GameDataLoadTable, PicksTheCopyWithTheBackendsVersion)
{
    const LoadCase& c = GetParam();
    if (c.serverVersion)
    {
        ServeVersion(*c.serverVersion);
    }
    if (c.saved)
    {
        Save(*c.saved);
    }
    if (c.localMode)
    {
        preferences->SetInt(Config::USE_LOCAL_GAMEDATA, 1);
    }
    if (c.versionFailure)
    {
        backend->SetFailure("GET", "v1/game-data/version", *c.versionFailure);
    }
    if (c.downloadStatus)
    {
        // The body is plain text on purpose: with a failing status it must not be taken for data.
        backend->SetReply("GET", "v1/game-data/download", *c.downloadStatus, "no such file");
    }

    const Outcome outcome = Load();

    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(LoadedVersion(), c.loadedVersion);
    // A load gives its one value only on success; on failure it completes empty instead of raising
    // an error.
    EXPECT_EQ(outcome.values.size(), c.loadedVersion >= 0 ? 1u : 0u);
    if (c.error)
    {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Type(), *c.error);
    }
    else
    {
        EXPECT_TRUE(errors.empty());
    }
    const auto saved = SavedBytes();
    if (c.savedVersionAfter)
    {
        ASSERT_TRUE(saved);
        // Compares whole files, so a saved copy that was rewritten or cut short fails even if its
        // version number is right.
        EXPECT_EQ(*saved, DataWithVersion(*c.savedVersionAfter));
    }
    else
    {
        EXPECT_FALSE(saved);
    }
    EXPECT_EQ(Requests("v1/game-data/download"), c.downloads);
    EXPECT_EQ(Requests("v1/game-data/version"), c.versionCalls);
}

// The shipped file has version 1. With 7 announced and 7 saved, the load passes over the shipped
// file and stops at the saved copy without a download. With 7 announced and nothing saved, both
// steps for the saved copy are left out and the download follows at once; it brings version 1,
// which is refused and not saved. The row names become test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameDataLoadTable,
    ::testing::Values(
        LoadCase{"VersionEqualsShipped",
                 std::nullopt,
                 std::nullopt,
                 false,
                 {},
                 {},
                 ServerAndLocal,
                 1,
                 {},
                 {},
                 0,
                 1},
        LoadCase{
            "VersionEqualsDownloaded", 7, DataWithVersion(7), false, {}, {}, UpToDownloaded, 7, {}, 7, 0, 1},
        // The stand-in serves the shipped file, version 1: not the announced one, so not taken.
        LoadCase{"BothDiffer",
                 1 + 1,
                 DataWithVersion(5),
                 false,
                 {},
                 {},
                 ThroughDownload,
                 -1,
                 ErrorMessageType::GameDataError,
                 5,
                 1,
                 1},
        LoadCase{"LocalMode", 7, std::nullopt, true, {}, {}, {}, 1, {}, {}, 0, 0},
        LoadCase{"VersionCallFails",
                 std::nullopt,
                 std::nullopt,
                 false,
                 Failure::BadGateway,
                 {},
                 {"Check server gamedata version"},
                 -1,
                 ErrorMessageType::ServerDown,
                 {},
                 0,
                 1},
        LoadCase{"Download404KeepsTheSavedCopy",
                 7,
                 DataWithVersion(5),
                 false,
                 {},
                 404,
                 ThroughDownload,
                 -1,
                 ErrorMessageType::Default,
                 5,
                 1,
                 1},
        LoadCase{"DownloadOfAnotherVersion",
                 7,
                 std::nullopt,
                 false,
                 {},
                 {},
                 {"Check server gamedata version", "Check local gamedata version",
                  "Download gamedata from server"},
                 -1,
                 ErrorMessageType::GameDataError,
                 {},
                 1,
                 1}),
    [](const ::testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.name); });

TEST_F(GameDataServiceTest, DownloadIsSentWithTheKeyAloneAndTheFileSavedOnlyOnceItParses)
{
    // The announced version and the downloaded one must agree, or the file would be refused.
    ServeVersion(7);
    backend->SetReply("GET", "v1/game-data/download", 200, DataWithVersion(7));
    ASSERT_EQ(Load().values.size(), 1u);
    EXPECT_EQ(service->Version(), 7);
    EXPECT_EQ(SavedBytes(), DataWithVersion(7));
    for (const auto& request : backend->Requests())
    {
        if (request.path == "v1/game-data/download")
        {
            std::vector<std::string> names;
            for (const auto& [name, value] : request.headers)
            {
                if (name == "apikey" || name == "userid")
                {
                    names.push_back(name + "=" + value);
                }
            }
            // Collecting both header names and expecting one entry shows that the key was sent,
            // once, and that no user id went with it.
            EXPECT_EQ(names, (std::vector<std::string>{std::string("apikey=") + Key}));
        }
    }

    // The next start finds its saved copy up to date.
    EXPECT_EQ(Load().values.size(), 1u);
    // The second load stops at the saved copy, so the number of downloads stays at 1.
    EXPECT_EQ(steps, UpToDownloaded);
    EXPECT_EQ(Requests("v1/game-data/download"), 1);
}

TEST_F(GameDataServiceTest, ACorruptDownloadIsReportedAndNeitherKeptNorUsed)
{
    // Nothing is scripted yet, so the backend announces the shipped version 1 and this load
    // succeeds. It provides the set that must survive the failures below.
    ASSERT_EQ(Load().values.size(), 1u);
    const GameDataPtr good = service->GD();
    // Version 5 matches neither the shipped 1 nor the announced 7, so every round has to go on to
    // the download.
    Save(DataWithVersion(5));

    // A whole data set of another version than the announced one is refused the same way.
    for (const std::string& body :
         {DataWithVersion(7).substr(0, 5000), std::string(), std::string("\xff\xfe\x80garbage"),
          std::string("[1, 2, 3]"), DataWithVersion(8), DataWithVersion(5)})
    {
        ServeVersion(7);
        // The bodies are a set cut off after 5000 bytes, nothing, bytes that are not text, valid
        // JSON of the wrong shape, and whole sets of versions 8 and 5. The last equals the saved
        // copy's version and is still refused, because 7 was announced.
        backend->SetReply("GET", "v1/game-data/download", 200, body);
        const Outcome outcome = Load();
        EXPECT_TRUE(outcome.completed);
        EXPECT_TRUE(outcome.values.empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Type(), ErrorMessageType::GameDataError);
        EXPECT_EQ(errors[0].Message(), "ErrorParsingGD");
        EXPECT_EQ(SavedBytes(), DataWithVersion(5));
        // The same pointer as before: a failed load leaves the earlier set in use and does not
        // clear it.
        EXPECT_EQ(service->GD(), good);
    }
}

TEST_F(GameDataServiceTest, ACorruptSavedCopyIsDroppedAndDownloadedAgainOnce)
{
    ServeVersion(7);
    // The text carries the announced version 7 but stops in the middle of the heroes, so a
    // matching number alone must not be enough to accept it.
    Save("{\"ChangeNumber\": 7, \"Collections\": {\"Hero\": [");
    backend->SetReply("GET", "v1/game-data/download", 200, DataWithVersion(7));

    const Outcome outcome = Load();

    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(LoadedVersion(), 7);
    // The step that checks the saved copy's version is missing because parsing failed before there
    // was a version to compare.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"Check server gamedata version", "Check local gamedata version",
                                        "Load downloaded gamedata", "Download gamedata from server"}));
    EXPECT_EQ(SavedBytes(), DataWithVersion(7));
    EXPECT_TRUE(errors.empty());

    // A corrupt saved copy and a corrupt download: one download, one error, nothing kept.
    Save("not a data set");
    backend->SetReply("GET", "v1/game-data/download", 200, "still not a data set");
    EXPECT_TRUE(Load().values.empty());
    // One download from the first load and one from this, so the failed download was not tried
    // again.
    EXPECT_EQ(Requests("v1/game-data/download"), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Type(), ErrorMessageType::GameDataError);
    // The corrupt saved copy is removed even though nothing could replace it. A readable copy of
    // an older version is kept in the same situation.
    EXPECT_FALSE(SavedBytes());
}

TEST_F(GameDataServiceTest, BadVersionRepliesEndTheLoadWithOneErrorAndKeepTheData)
{
    ASSERT_EQ(Load().values.size(), 1u);
    const GameDataPtr good = service->GD();

    struct Case
    {
        std::optional<Failure> failure;
        std::optional<std::pair<int, std::string>> reply;
        ErrorMessageType type;
    };
    // The replies are a quoted word where a number belongs, a server error, a version of 0 and a
    // dropped connection. The first three give the default error; the last has a type of its own.
    for (const Case& c : {Case{{}, std::pair<int, std::string>{200, "\"seven\""}, ErrorMessageType::Default},
                          Case{{}, std::pair<int, std::string>{500, "oops"}, ErrorMessageType::Default},
                          Case{{}, std::pair<int, std::string>{200, "0"}, ErrorMessageType::Default},
                          Case{Failure::CloseConnection, {}, ErrorMessageType::NoConnection}})
    {
        // Drops the script of the round before, so that an earlier reply cannot stand in the way
        // of this round's failure.
        backend->ClearScript();
        if (c.failure)
        {
            backend->SetFailure("GET", "v1/game-data/version", *c.failure);
        }
        if (c.reply)
        {
            backend->SetReply("GET", "v1/game-data/version", c.reply->first, c.reply->second);
        }
        const Outcome outcome = Load();
        EXPECT_TRUE(outcome.completed);
        EXPECT_TRUE(outcome.values.empty());
        EXPECT_EQ(service->GD(), good);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Type(), c.type);
        // The parsing message is kept for bad data; a bad version reply must not be reported as if
        // a data file were broken.
        EXPECT_NE(errors[0].Message(), "ErrorParsingGD");
        // A reply of 0 with a good status: no failed call has spoken, so the load does.
        if (c.reply && c.reply->second == "0")
        {
            EXPECT_EQ(errors[0].Message(), "Connection error");
        }
    }
    // Without a usable version there is nothing to compare a download with, so none was requested
    // in any round.
    EXPECT_EQ(Requests("v1/game-data/download"), 0);
}

TEST_F(GameDataServiceTest, AnUnreadableShippedFileIsAGameDataError)
{
    // Local mode makes the shipped file the sole source, so no download can cover for the broken
    // one.
    preferences->SetInt(Config::USE_LOCAL_GAMEDATA, 1);
    for (const std::string& bytes : {std::string(), std::string("{\"ChangeNumber\": 1, \"Coll")})
    {
        const auto shipped = folder / "shipped.gdjs";
        ASSERT_TRUE(Engine::Files::WriteAtomic(shipped, bytes));
        // The paths are given at construction, so trying another shipped file takes a new service.
        // The new one also starts without data.
        service.emplace(std::make_shared<API::GameDataAPI>(environment), environment, world,
                        GameDataService::Paths{shipped, Saved()});
        EXPECT_TRUE(Load().values.empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Type(), ErrorMessageType::GameDataError);
        EXPECT_EQ(errors[0].Message(), "ErrorParsingGD");
    }
    service.emplace(std::make_shared<API::GameDataAPI>(environment), environment, world,
                    GameDataService::Paths{folder / "missing.gdjs", Saved()});
    // A file that does not exist ends like a broken one: no value and a single game data error.
    EXPECT_TRUE(Load().values.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Type(), ErrorMessageType::GameDataError);
}

TEST_F(GameDataServiceTest, StreamPublishesEachLoadedSetAndLocalizesFromIt)
{
    std::vector<GameDataPtr> seen;
    service->GameDataStream().Subscribe([&](const GameDataPtr& gd) { seen.push_back(gd); });
    // A subscriber gets the current value at once, which is null before the first load. Code that
    // listens must therefore accept a null set.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], nullptr);
    ASSERT_EQ(Load().values.size(), 1u);
    ASSERT_EQ(seen.size(), 2u);
    // The stream hands out the very object that GD returns, not a second parse of the file.
    EXPECT_EQ(seen[1], service->GD());

    // The service lives in the fixture's optional, so this pointer does not own it and must not be
    // used after the service is reset.
    auto shared = std::shared_ptr<GameDataService>(&*service, [](GameDataService*) {});
    LocalizationService localization(shared);
    const auto& strings = service->GD()->GetLocalizationStrings(false);
    ASSERT_GT(strings.Count(), 0);
    const auto text = localization.Localize(LocalizationString::Tutorial_Step1Dialogue);
    // The enumerator and the string of the same name must lead to one text; expecting the value
    // from the data keeps the test valid when the wording changes.
    EXPECT_EQ(text, service->GD()->GetLocalizationString(std::string("Tutorial_Step1Dialogue")).Value());
}

}  // namespace
