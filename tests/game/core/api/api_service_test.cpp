#include "engine/core/debug.h"
#include "engine/io/preferences.h"
#include "engine/rx/message_broker.h"
#include "engine/services/store.h"
#include "game/core/api/battle_api.h"
#include "game/core/api/config.h"
#include "game/core/api/debug_api.h"
#include "game/core/api/game_data_api.h"
#include "game/core/api/shop_api.h"
#include "game/core/api/trials_api.h"
#include "game/core/api/trophy_road_api.h"
#include "game/core/api/tutorial_api.h"
#include "game/core/api/user_api.h"
#include "game/core/shared/broker_messages.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/call_outcome.h"
#include "tests/support/http_pump.h"
#include "tools/dev-backend/dev_backend.h"

#include "tests/game/core/log_contains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using namespace Ostrik;
using namespace Ostrik::API;
using Ostrik::DevBackend::Failure;

// Given to both the server and the client, so requests are accepted by default. The failure test
// also searches the log for it.
constexpr const char* Key = "test-key-0123456789-0123456789";

// Records the calls instead of changing a user, so a test can see which reply was merged and under
// which tag.
struct FakeUserService : IUserService
{
    struct Merge
    {
        std::string tag;
        // Optional, so a record without an id can be told apart from one with an empty id.
        std::optional<std::string> userId;
    };
    void UpdateUser(const UserDto& record, const std::string& tag) override
    {
        merges.push_back({tag, record.id});
        if (events)
        {
            events->push_back("merge " + tag);
        }
    }
    void ChangeUserName(const std::string& name) override { renames.push_back(name); }
    std::vector<Merge> merges;
    std::vector<std::string> renames;
    // When set, merges are also written to the fixture's shared list, where their place among
    // values and errors shows. Null means they are recorded here only.
    std::vector<std::string>* events = nullptr;
};

// Writes both kinds of call into one list, so the latest entry tells whether the tutorial was
// started or ended.
struct FakeTutorial : ITutorialService
{
    void EndTutorial() override { calls.push_back("end"); }
    void Init(const std::string& step) override { calls.push_back("init " + step); }
    std::vector<std::string> calls;
};

struct FakeTrophyRoad : ITrophyRoadService
{
    void Update(const TrophiesRoadDto& record) override { ratings.push_back(record.currentRating); }
    std::vector<int> ratings;
};

// The client against the stand-in on 127.0.0.1, with a fresh data folder per test.
class ApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary stream closes the file at the end of this statement, before the server is
        // told to read it. The change number 42 is the version tests expect back, and the step id
        // with a space and a slash is there for the path escaping check.
        std::ofstream(folder / "GameData.gdjs") << R"({"ChangeNumber":42,"Collections":{
                  "Hero":[{"Id":"Hero_A","Item":{"Id":"hero_a","Type":1},"CardItem":{"Id":"cards_a","Type":3},
                           "StartLevel":1,"Passives":[{"Id":"P1"}]},
                          {"Id":"Hero_B","Item":{"Id":"hero_b","Type":1},"CardItem":{"Id":"cards_b","Type":3}}],
                  "HeroPassive":[{"Id":"P1","MaxLevel":5}],
                  "HeroesSetting":[{"Id":"heroes","MaxLevel":10,"BasePassiveUpgradeCost":2,
                                    "LevelUpgradeCosts":[{"Id":"c0","Level":0},{"Id":"c1","Level":1,"Money":10}]}],
                  "Currency":[{"Id":"coins","Item":{"Id":"soft","Type":2},"CurrencyType":1}],
                  "BattleRewardSettings":[{"Id":"rewards","GuaranteedReward":10,"BaseReward":50,"TropheisWin":10}],
                  "TrophiesRoad":[{"Id":"road","Steps":[
                      {"Id":"step 1/a","Points":0,"ItemWithQuantity":{"Id":"r1","Item":{"Id":"soft"},"Quantity":5}},
                      {"Id":"T2","Points":500}]}],
                  "ShopLot":[{"Id":"Lot1","Category":3,"Item":{"Id":"l1","Item":{"Id":"soft"},"Quantity":100},
                              "Product":{"Id":"p1","Enabled":true,"ProductId":"pack","CurrencyType":3,"InGamePrice":0.99}}],
                  "Offer":[{"Id":"Offer1","Product":{"Id":"p2","Enabled":true,"ProductId":"offer1","CurrencyType":3}}],
                  "WheelOfLuck":[{"Id":"wheel","MaxAttempts":3,
                                  "Rewards":[{"Id":"prize","Item":{"Id":"soft"},"Quantity":25}]}]}})";
        preferences.emplace(folder / "preferences.json");

        DevBackend::Options options;
        // Port 0 lets the system pick a free port, so runs side by side do not collide. The real
        // address is known only after Start, which is why the settings are filled in later.
        options.port = 0;
        options.apiKey = Key;
        options.dataFile = folder / "GameData.gdjs";
        options.logRequests = true;
        backend.emplace(options);
        ASSERT_GT(backend->Start(), 0);

        // Config holds its settings statically, so they outlast the fixture and are put back in
        // TearDown.
        BackendSettings settings = BackendSettings::Defaults(true);
        settings.localUrl = backend->BaseUrl();
        Config::SetSettings(settings);

        environment = MakeEnvironment(http);
        // Subscribed before any test makes a call, so errors from the sign-in are caught as well.
        // The number in the event text is the error type as an integer.
        broker.Receive<ErrorMessage>().Subscribe(
            [this](const ErrorMessage& m)
            {
                errors.push_back(m);
                events.push_back("error " + std::to_string(static_cast<int>(m.Type())));
            });
        broker.Receive<RewardItemsMessage>().Subscribe([this](const RewardItemsMessage& m)
                                                       { rewards.push_back(m); });
        users.events = &events;
    }

    void TearDown() override
    {
        // Stopping the server is harmless when a test has already done so, because resetting an
        // empty optional does nothing.
        backend.reset();
        Config::SetSettings(BackendSettings::Defaults(true));
    }

    // Builds a second environment over the same preferences, broker and key but with a client of
    // the caller's choice, as the timeout test needs.
    std::shared_ptr<ApiEnvironment> MakeEnvironment(Engine::HttpClient& client)
    {
        auto env = std::make_shared<ApiEnvironment>();
        env->http = &client;
        env->preferences = &*preferences;
        env->broker = &broker;
        // Looked up when it is needed rather than copied here. It reads through the server, so no
        // call may be started once a test has stopped the server.
        env->baseUrl = [this] { return backend->BaseUrl(); };
        env->apiKey = [this] { return apiKey; };
        env->developmentBuild = true;
        return env;
    }

    // Responses move only while the right client is pumped. A call made through another client
    // must pass that client in, or the wait would poll one that has nothing to do.
    template <typename Pred>
    void PumpUntil(Pred done, Engine::HttpClient* client = nullptr)
    {
        OstrikTest::PumpUntil(client != nullptr ? *client : http, done);
    }

    // Each value is also an event, so tests see it ordered against the merges and the errors.
    template <typename T>
    OstrikTest::Outcome<T> Run(const Engine::Observable<T>& call, Engine::HttpClient* client = nullptr)
    {
        return OstrikTest::RunCall(client != nullptr ? *client : http, call,
                                   [this] { events.push_back("value"); });
    }

    Engine::Observable<std::shared_ptr<User>> FetchUser() { return userApi().FetchUser("", ""); }
    // A new object each time, but over the same environment and fakes, so nothing is lost between
    // two calls.
    UserAPI userApi()
    {
        return UserAPI(environment, userServices(), factory(),
                       [this]() -> ITutorialService& { return tutorial; });
    }
    Lazy<IUserService> userServices()
    {
        return [this]() -> IUserService& { return users; };
    }
    // Returns no user at all: tests look at the recorded ids, not at the built object. An absent
    // id is recorded as an empty string.
    UserFactory factory()
    {
        return [this](const UserDto& record)
        {
            built.push_back(record.id.value_or(""));
            return std::shared_ptr<User>();
        };
    }
    // Leaves the user id user-1 in the preferences, which later requests carry. A failed ASSERT in
    // here returns only from this helper, and the test that called it goes on.
    void SignIn() { ASSERT_TRUE(Run(FetchUser()).completed); }

    // Unique to this run: copies of these tests from other builds may run at the same time.
    EngineTests::TempFolder temp;
    // Must stay below temp, since members are initialised in the order they are declared.
    std::filesystem::path folder = temp.Path();
    std::optional<Engine::Preferences> preferences;
    // Optional so that SetUp can start it once the data file exists and a test can stop it in the
    // middle of a request.
    std::optional<DevBackend::Server> backend;
    Engine::HttpClient http;
    Engine::MessageBroker broker;
    std::shared_ptr<ApiEnvironment> environment;
    // The environment reads this through a callback, so a test can change the key after SetUp.
    std::string apiKey = Key;
    FakeUserService users;
    FakeTutorial tutorial;
    FakeTrophyRoad trophyRoad;
    std::vector<ErrorMessage> errors;
    std::vector<RewardItemsMessage> rewards;
    std::vector<std::string> events;
    std::vector<std::string> built;
    // Starts with the fixture, so what SetUp and the sign-in log is searched too.
    Engine::ScopedLogCapture log;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

TEST_F(ApiTest, HeadersBeforeAndAfterTheUserIdIsStored)
{
    const ApiService service(environment);
    // A GET carries no content type, while the POST below does even without a body. No user id is
    // stored yet, so neither has one.
    EXPECT_EQ(service.BuildRequest(Engine::HttpMethod::Get, "v1/x", std::nullopt).headers,
              (Headers{{"apikey", Key}}));
    EXPECT_EQ(service.BuildRequest(Engine::HttpMethod::Post, "v1/x", std::nullopt).headers,
              (Headers{{"Content-Type", "application/json"}, {"apikey", Key}}));

    SignIn();
    EXPECT_EQ(preferences->GetString(Config::USER_ID_KEY), "user-1");
    EXPECT_EQ(built, (std::vector<std::string>{"user-1"}));
    // The same service object now adds the user id, so the id is looked up per request and not
    // kept from construction.
    EXPECT_EQ(service.BuildRequest(Engine::HttpMethod::Post, "v1/x", std::nullopt).headers,
              (Headers{{"Content-Type", "application/json"}, {"apikey", Key}, {"userid", "user-1"}}));

    ASSERT_TRUE(Run(GameDataAPI(environment).GetVersion()).completed);
    // What arrived, as a set: the stand-in's server does not keep the wire order (BuildRequest pins it
    // above).
    auto requests = backend->Requests();
    // The sign-in and the version call. BuildRequest only puts a request together and sends
    // nothing.
    ASSERT_EQ(requests.size(), 2u);
    for (auto& request : requests)
    {
        std::sort(request.headers.begin(), request.headers.end());
    }
    // The sign-in went out before an id was stored, so it is the one request here without that
    // header.
    EXPECT_EQ(requests[0].headers, (Headers{{"Content-Type", "application/json"}, {"apikey", Key}}));
    EXPECT_EQ(requests[0].body, R"({"googleId":"","socialName":"","isEditorUser":false})");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].headers, (Headers{{"apikey", Key}, {"userid", "user-1"}}));
    EXPECT_EQ(requests[1].body, "");
}

TEST_F(ApiTest, UserFetchSetsUpTheTutorialUnlessSkipped)
{
    SignIn();
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"init "}));

    backend->SetReply("POST", "v1/users/my", 200,
                      R"({"id":"u9","isTutorialPassed":false,"tutorialStep":"enter_name"})");
    ASSERT_TRUE(Run(FetchUser()).completed);
    EXPECT_EQ(tutorial.calls.back(), "init enter_name");

    // The scripted reply still says the tutorial is not passed, so it is the skip setting alone
    // that turns the start into an end.
    preferences->SetInt(Config::SKIP_TUTORIAL, 1);
    ASSERT_TRUE(Run(FetchUser()).completed);
    EXPECT_EQ(tutorial.calls.back(), "end");

    backend->SetReply("POST", "v1/users/my", 200, R"({"id":"u10","isTutorialPassed":true})");
    preferences->SetInt(Config::SKIP_TUTORIAL, 0);
    const std::size_t before = tutorial.calls.size();
    ASSERT_TRUE(Run(FetchUser()).completed);
    // With the tutorial passed and nothing to skip, the service is neither started nor ended.
    EXPECT_EQ(tutorial.calls.size(), before);
    EXPECT_EQ(preferences->GetString(Config::USER_ID_KEY), "u10");

    // No record: nothing stored, nothing built, an error.
    backend->SetReply("POST", "v1/users/my", 200, "null");
    const auto failed = Run(FetchUser());
    EXPECT_TRUE(failed.error);
    EXPECT_TRUE(failed.values.empty());
    EXPECT_EQ(preferences->GetString(Config::USER_ID_KEY), "u10");
}

// Both need the development endpoints, which only development builds compile in.
#ifdef OSTRIK_DEVELOPMENT
// Every endpoint against the stand-in's own rules: verb, path, body, and that the reply parses.
TEST_F(ApiTest, EveryEndpointSendsItsRequestAndTakesItsReply)
{
    SignIn();
    ASSERT_TRUE(Run(DebugScripts::DebugAPI(environment, userServices(),
                                           [this]() -> ITrophyRoadService& { return trophyRoad; })
                        .ChangeRaiting(600))
                    .completed);

    const BattleAPI battle(environment, userServices());
    const ShopAPI shop(environment, userServices());
    const TrialsAPI trials(environment, userServices());
    const TrophyRoadAPI road(environment, userServices());
    const TutorialAPI tutorialApi(environment, userServices());
    const UserAPI user = userApi();
    const DebugScripts::DebugAPI debug(environment, userServices(),
                                       [this]() -> ITrophyRoadService& { return trophyRoad; });

    // One call with the request it must send and the merge it must cause. The texts are plain
    // pointers, so the strings behind them have to outlive the table.
    struct Case
    {
        std::function<bool()> run;  // true when the call ended with a value
        const char* method;
        const char* path;
        const char* body;
        const char* tag;  // merge tag, or null
    };
    // Wraps a call without starting it, since a request goes out only on subscription. That lets
    // the whole table be built first and each row be run on its own. A row passes only if its call
    // completes with exactly one value.
    const auto ok = [this](auto call)
    {
        return [this, call]
        {
            auto outcome = Run(call);
            return outcome.completed && outcome.values.size() == 1;
        };
    };
    // A real-money purchase carries the store's receipt, which the stand-in checks.
    const std::string receipt = Engine::LocalReceipt::Sign("pack", "t1");
    // A named string because the table keeps only its c_str pointer, which a temporary would leave
    // dangling.
    const std::string purchaseBody =
        R"({"productId":"pack","price":"$1","transactionId":"t1","receipt":")" + receipt + R"("})";
    const Case cases[] = {
        {ok(battle.CreateBattle()), "POST", "v1/battle/create-battle", "{}", nullptr},
        {ok(battle.StartBattle("battle-1", 2.5f, 10)), "POST", "v1/battle/start-battle/",
         R"({"battleId":"battle-1","averageLevel":2.5,"playersCount":10})", nullptr},
        {ok(battle.GetBattleReward("battle-1", true, 3, 4, 0)), "POST", "v1/battle/battle-reward",
         R"({"battleId":"battle-1","isWin":true,"wavesCount":3,"kills":4,"playersLeft":0})", "battle_reward"},
        {ok(battle.DoubleBattleReward("battle-1")), "POST", "v1/battle/double-reward",
         R"({"battleId":"battle-1"})", "battle_reward_ads"},
        {ok(GameDataAPI(environment).GetVersion()), "GET", "v1/game-data/version", "", nullptr},
        {ok(shop.FetchData()), "GET", "v1/shop/personal", "", nullptr},
        {ok(shop.MarkViewed()), "POST", "v1/shop/mark-viewed", "{}", nullptr},
        {ok(shop.PurchaseLot("pack", "$1", "t1", receipt)), "POST", "v1/shop/purchase-lot",
         purchaseBody.c_str(), "shop"},
        {ok(shop.SpinWheelOfLuck()), "GET", "v1/shop/spin-wheel-of-luck", "", nullptr},
        {ok(trials.FetchData()), "GET", "v1/trials/data", "", nullptr},
        {ok(debug.ChangeRaiting(0)), "POST", "v1/debug/change-raiting", R"({"value":0})", nullptr},
        {ok(road.FetchData()), "GET", "v1/trophies-road/data", "", nullptr},
        {ok(road.Claim("step 1/a")), "GET", "v1/trophies-road/claim/step%201%2Fa", "", "trophy_road"},
        // In the tutorial's own order: its battle is rewarded only before the tutorial is passed.
        {ok(tutorialApi.EndTutorialBattle()), "POST", "v1/tutorial/end-tutorial-battle", "{}",
         "tutorial_end_battle"},
        {ok(tutorialApi.EndTutorialStep("win_screen")), "POST", "v1/tutorial/end-tutorial-step",
         R"({"step":"win_screen"})", nullptr},
        {ok(tutorialApi.SetTutorialPassed()), "POST", "v1/tutorial/set-tutorial-passed", "{}", nullptr},
        {ok(user.MarkHeroViewed("Hero_A")), "POST", "v1/heroes/viewed/Hero_A", "{}", nullptr},
        {ok(user.SelectHero("Hero_A")), "POST", "v1/heroes/select/Hero_A", "{}", nullptr},
        {ok(user.UpgradeHero("Hero_A")), "POST", "v1/heroes/upgrade/Hero_A", "{}", "upgrade_hero"},
        {ok(user.ChangeName("Neo")), "POST", "v1/users/name", R"({"name":"Neo"})", nullptr},
        {ok(user.UseCommonCards("Hero_A")), "POST", "v1/heroes/use-common-cards/Hero_A", "{}",
         "use_common_cards"},
        {ok(user.UpgradePassive("Hero_A", "P1")), "POST", "v1/heroes/upgrade-passive/Hero_A",
         R"({"passiveId":"P1"})", "upgrade_passive"},
        {ok(user.SendRate()), "GET", "v1/users/send-rate", "", nullptr},
        {ok(debug.ChangeSoftCurrency(5)), "POST", "v1/debug/soft-currency", R"({"value":5})", "debug"},
        {ok(debug.ChangeHardCurrency(-1)), "POST", "v1/debug/hard-currency", R"({"value":-1})", "debug"},
        {ok(debug.ChangeCardsCurrency(3)), "POST", "v1/debug/cards-currency", R"({"value":3})", "debug"},
        {ok(debug.ChangeEnergyCurrency(2)), "POST", "v1/debug/energy-currency", R"({"value":2})", "debug"},
        {ok(debug.UnlockAllHeroes()), "POST", "v1/debug/all-heroes", "{}", "debug"},
        {ok(debug.RemoveHero("Hero_B")), "POST", "v1/debug/remove-hero", R"({"hero":"Hero_B"})", "debug"},
        {ok(debug.UnlockHero("Hero_B")), "POST", "v1/debug/unlock-hero", R"({"hero":"Hero_B"})", "debug"},
        {ok(debug.SetHeroLvl("Hero_B", 9)), "POST", "v1/debug/hero-lvl", R"({"hero":"Hero_B","level":9})",
         "debug"},
        {ok(debug.AddHeroCards("Hero_B", 4)), "POST", "v1/debug/add-hero-cards",
         R"({"hero":"Hero_B","value":4})", "debug"},
        {ok(debug.ResetShop()), "POST", "v1/debug/reset-shop", "{}", nullptr},
        {ok(debug.ResetTrophies()), "POST", "v1/debug/reset-trophies", "{}", nullptr},
        {ok(debug.GetTestReward()), "GET", "v1/debug/test-reward", "", nullptr},
    };
    for (const Case& c : cases)
    {
        // Cleared for each row so that exactly one request can be demanded below, which would also
        // reveal a call that sends twice.
        backend->ClearRequests();
        const std::size_t merges = users.merges.size();
        EXPECT_TRUE(c.run()) << c.path;
        const auto requests = backend->Requests();
        ASSERT_EQ(requests.size(), 1u) << c.path;
        EXPECT_EQ(requests[0].method, c.method) << c.path;
        // The path is compared as sent. In the step id the space becomes %20 and the slash %2F, so
        // the id stays a single path segment.
        EXPECT_EQ(requests[0].path, c.path);
        EXPECT_EQ(requests[0].body, c.body) << c.path;
        if (c.tag != nullptr)
        {
            // An ASSERT because the next lines read the last merge, which would belong to an
            // earlier row or not exist.
            ASSERT_EQ(users.merges.size(), merges + 1) << c.path;
            EXPECT_EQ(users.merges.back().tag, c.tag);
            EXPECT_EQ(users.merges.back().userId, "user-1");
        }
        else
        {
            EXPECT_EQ(users.merges.size(), merges) << c.path;
        }
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(users.renames, (std::vector<std::string>{"Neo"}));
    // The value sent is added to the rating: 600 on top of 0 at the start, then 0 on top of 600 +
    // 10 in the table.
    EXPECT_EQ(trophyRoad.ratings, (std::vector<int>{600, 610}));  // the won battle added 10
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(backend->User("user-1")["name"], "Neo");
}

// A failed rating change must not hand the default record (both ratings 0) to the trophy road.
TEST_F(ApiTest, AFailedRatingChangeLeavesTheRatingsAsTheyWere)
{
    SignIn();
    const DebugScripts::DebugAPI debug(environment, userServices(),
                                       [this]() -> ITrophyRoadService& { return trophyRoad; });
    ASSERT_TRUE(Run(debug.ChangeRaiting(600)).completed);
    // Covers a bad status, a lost connection and a reply that cannot be read, since each ends the
    // call by a different path.
    for (const Failure failure : {Failure::BadGateway, Failure::CloseConnection, Failure::NotJson})
    {
        SCOPED_TRACE(static_cast<int>(failure));
        backend->SetFailure("POST", "v1/debug/change-raiting", failure);
        errors.clear();
        const auto outcome = Run(debug.ChangeRaiting(900));
        EXPECT_TRUE(outcome.error);
        EXPECT_TRUE(outcome.values.empty());
        // A transport or status failure is published once; an unreadable reply is logged.
        EXPECT_EQ(errors.size(), failure == Failure::NotJson ? 0u : 1u);
    }
    // Still the single entry from the successful change, after three failed ones.
    EXPECT_EQ(trophyRoad.ratings, std::vector<int>{600});
}
#endif

TEST_F(ApiTest, FailuresPublishTheirKindThenYieldTheDefault)
{
    SignIn();
    // A scripted failure with the error type and the text that must be published for it.
    struct Case
    {
        std::function<void()> script;
        ErrorMessageType type;
        const char* message;
    };
    // Among the replies with an error status, the bad gateway alone is reported as ServerDown,
    // while unavailable and 404 are Default. The text is the reply's body as far as it arrived,
    // and empty when the connection closed before any reply.
    const Case cases[] = {
        {[&] { backend->SetFailure("GET", "v1/game-data/version", Failure::CloseConnection); },
         ErrorMessageType::NoConnection, ""},
        {[&] { backend->SetFailure("GET", "v1/game-data/version", Failure::BadGateway); },
         ErrorMessageType::ServerDown, "bad gateway"},
        {[&] { backend->SetFailure("GET", "v1/game-data/version", Failure::Unavailable); },
         ErrorMessageType::Default, "maintenance"},
        {[&] { backend->SetReply("GET", "v1/game-data/version", 404, "no such thing"); },
         ErrorMessageType::Default, "no such thing"},
        // Cut off after the status line: the connection was lost.
        {[&] { backend->SetFailure("GET", "v1/game-data/version", Failure::CutOffBody); },
         ErrorMessageType::NoConnection, R"({"partial":)"},
    };
    for (const Case& c : cases)
    {
        c.script();
        errors.clear();
        events.clear();
        const auto outcome = Run(GameDataAPI(environment).GetVersion());
        EXPECT_TRUE(outcome.completed);
        // The call still completes, with 0 as its value, so a caller cannot tell the failure from
        // the value alone. The published error is what tells it.
        EXPECT_EQ(outcome.values, (std::vector<int>{0}));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Type(), c.type);
        EXPECT_EQ(errors[0].Message(), c.message);
        // The modal answers the message before the caller sees the value.
        EXPECT_EQ(events,
                  (std::vector<std::string>{"error " + std::to_string(static_cast<int>(c.type)), "value"}));
    }

    // A failed record call yields the all-default record; a failed class-record call no record.
    backend->SetFailure("GET", "v1/shop/personal", Failure::Unavailable);
    const auto shop = Run(ShopAPI(environment, userServices()).FetchData());
    ASSERT_EQ(shop.values.size(), 1u);
    // Every field is at its default here, so callers have to cope with missing offers after a
    // failure.
    EXPECT_FALSE(shop.values[0].offers);
    EXPECT_EQ(shop.values[0].wheelOfLuckAttempts, 0);
    backend->SetFailure("POST", "v1/battle/create-battle", Failure::BadGateway);
    const auto battle = Run(BattleAPI(environment, userServices()).CreateBattle());
    ASSERT_EQ(battle.values.size(), 1u);
    // The value is there but holds no record, so the caller must test it before use.
    EXPECT_FALSE(battle.values[0]);
    // Neither the key nor the user id reaches the log.
    EXPECT_FALSE(LogContains(log, Key));
    EXPECT_FALSE(LogContains(log, "user-1"));
}

// A failed reply that would carry the user's record may hold the id and the name: neither the log
// nor the error text gets its body, only its status and path.
TEST_F(ApiTest, FailedRepliesCarryingTheUserRecordAreToldByStatusAndPathOnly)
{
    const std::string record = R"({"id":"secret-user-id","name":"Secret Name","currencies":{"soft":1}})";
    struct Case
    {
        std::function<void()> script;
        std::function<void()> call;
        const char* text;
    };
    BattleAPI battles(environment, userServices());
    // Each body is the record itself or wraps it, and still the text shows just the status and the
    // path. The last case is cut off midway and has no usable status to report.
    const Case cases[] = {
        {[&] { backend->SetReply("POST", "v1/users/my", 500, record); }, [&] { Run(FetchUser()); },
         "status 500 from v1/users/my"},
        {[&] { backend->SetReply("POST", "v1/battle/battle-reward", 503, R"({"user":)" + record + "}"); },
         [&] { Run(battles.GetBattleReward("battle-1", true, 1, 1, 0)); },
         "status 503 from v1/battle/battle-reward"},
        {[&] { backend->SetReply("POST", "v1/battle/double-reward", 502, R"({"user":)" + record + "}"); },
         [&] { Run(battles.DoubleBattleReward("battle-1")); }, "status 502 from v1/battle/double-reward"},
        {[&] { backend->SetFailure("POST", "v1/users/my", Failure::CutOffBody); }, [&] { Run(FetchUser()); },
         "no status from v1/users/my"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        c.script();
        errors.clear();
        c.call();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Message(), c.text);
        EXPECT_FALSE(LogContains(log, "secret-user-id"));
        EXPECT_FALSE(LogContains(log, "Secret Name"));
        EXPECT_FALSE(LogContains(log, "partial"));
        // Drops the scripted reply, so the next case meets only the failure it sets up itself.
        backend->ClearScript();
    }
    // A reply without the record still shows its body.
    backend->SetReply("GET", "v1/game-data/version", 500, "version service down");
    errors.clear();
    Run(GameDataAPI(environment).GetVersion());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Message(), "version service down");
    EXPECT_TRUE(LogContains(log, "version service down"));
}

TEST_F(ApiTest, BodyThatDoesNotParseEndsWithAnErrorAndPublishesNothing)
{
    // The request itself succeeds and only its body is unreadable. Unlike a bad status, this ends
    // in an error instead of a default value, and no message is published.
    backend->SetFailure("GET", "v1/trials/data", Failure::NotJson);
    const auto outcome = Run(TrialsAPI(environment, userServices()).FetchData());
    EXPECT_TRUE(outcome.error);
    EXPECT_TRUE(outcome.values.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ApiTest, TimeoutIsNoConnection)
{
    Engine::HttpClientOptions options;
    // Far below the 60 second delay scripted further down, so the client gives up long before the
    // server answers.
    options.totalTimeout = 200ms;
    Engine::HttpClient impatient(options);
    auto env = MakeEnvironment(impatient);
    backend->SetFailure("GET", "v1/game-data/version", Failure::Delay, 60s);
    // The impatient client must be the one that is pumped, because the request belongs to it and
    // not to the fixture's client.
    const auto outcome = Run(GameDataAPI(env).GetVersion(), &impatient);
    EXPECT_EQ(outcome.values, (std::vector<int>{0}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Type(), ErrorMessageType::NoConnection);
}

TEST_F(ApiTest, WrongKeyIsRefused)
{
    // Takes effect although the environment already exists, because the key is read through a
    // callback.
    apiKey = "wrong";
    const auto outcome = Run(GameDataAPI(environment).GetVersion());
    EXPECT_EQ(outcome.values, (std::vector<int>{0}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Type(), ErrorMessageType::Default);
    // The server did answer, so this is a plain error carrying the reply's text, not a lost
    // connection.
    EXPECT_EQ(errors[0].Message(), "unauthorized");
}

TEST_F(ApiTest, OneRequestPerSubscriptionAndNoneWithout)
{
    const auto call = GameDataAPI(environment).GetVersion();
    // Gives a request the chance to go out if building the call had started one.
    http.Poll();
    EXPECT_TRUE(backend->Requests().empty());
    EXPECT_EQ(http.Pending(), 0u);

    const auto first = Run(call);
    // Subscribing to the same call again sends a new request; the first answer is not reused. That
    // makes two requests in all.
    const auto second = Run(call);
    EXPECT_EQ(first.values, (std::vector<int>{42}));
    EXPECT_EQ(second.values, (std::vector<int>{42}));
    EXPECT_EQ(backend->Requests().size(), 2u);
}

TEST_F(ApiTest, DisposingMidFlightDeliversAndPublishesNothing)
{
    backend->SetFailure("GET", "v1/game-data/version", Failure::Delay, 60s);
    bool heard = false;
    auto subscription = GameDataAPI(environment)
                            .GetVersion()
                            .Subscribe([&](int) { heard = true; }, [&](std::exception_ptr) { heard = true; },
                                       [&] { heard = true; });
    // Waits until the server has seen the request, so that the dispose hits one in flight and not
    // one still waiting to be sent.
    PumpUntil([&] { return backend->Requests().size() == 1; });
    subscription.Dispose();
    // Checked before the next poll: disposing drops the request at once and does not wait for the
    // client to be pumped.
    EXPECT_EQ(http.Pending(), 0u);
    backend.reset();  // the stand-in goes away mid-request; nothing may come of it
    http.Poll();
    EXPECT_FALSE(heard);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ApiTest, MergingCallWithoutUserRecordEndsWithAnError)
{
    SignIn();
    const BattleAPI battle(environment, userServices());
    // A successful status, but without the user record that has to be merged. No default can stand
    // in for it, so the call ends in an error, and nothing is published because the transport
    // worked.
    backend->SetReply("POST", "v1/battle/battle-reward", 200, R"({"soft":5})");
    const auto missing = Run(battle.GetBattleReward("b", false, 0, 0, 3));
    EXPECT_TRUE(missing.values.empty());
    EXPECT_TRUE(missing.error);
    EXPECT_TRUE(errors.empty());

    backend->SetFailure("POST", "v1/battle/battle-reward", Failure::BadGateway);
    const auto failed = Run(battle.GetBattleReward("b", false, 0, 0, 3));
    EXPECT_TRUE(failed.values.empty());
    // CreateBattle turns the same failure into an empty value. A call that merges a user ends with
    // an error instead, after the message has been published.
    EXPECT_TRUE(failed.error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Type(), ErrorMessageType::ServerDown);
    EXPECT_TRUE(users.merges.empty());

    // Except the passive upgrade, which turns it into false.
    backend->SetFailure("POST", "v1/heroes/upgrade-passive/Hero_A", Failure::Unavailable);
    // Callers of this one get false and no error, so they need no error handler to learn that the
    // upgrade did not happen.
    EXPECT_EQ(Run(userApi().UpgradePassive("Hero_A", "P")).values, (std::vector<bool>{false}));
    EXPECT_TRUE(users.merges.empty());
}

TEST_F(ApiTest, MergeHappensBeforeTheCallerSeesTheReply)
{
    SignIn();
    // Removes the value event left by the sign-in, so the lists below hold just what the claim
    // causes.
    events.clear();
    // Not completed yet: the stand-in refuses, the error goes out and the caller gets no value.
    EXPECT_TRUE(Run(TrialsAPI(environment, userServices()).ClaimWins()).error);
    EXPECT_EQ(events, (std::vector<std::string>{"error 0"}));
    backend->SetReply("GET", "v1/trials/claim-wins", 200, R"({"user":{"id":"user-1"},"newTarget":6})");
    events.clear();
    Run(TrialsAPI(environment, userServices()).ClaimWins());
    // The user is already up to date when the caller's handler runs, so the handler may read the
    // new state.
    EXPECT_EQ(events, (std::vector<std::string>{"merge trial_wins", "value"}));
}

TEST_F(ApiTest, RestoredPurchaseIsNotMerged)
{
    SignIn();
    // The reply does carry a user record, so it is the restore flag that holds the merge back. The
    // flag is passed on to the caller.
    backend->SetReply("POST", "v1/shop/purchase-lot", 200,
                      R"({"user":{"id":"user-1"},"isRestoreRequest":true})");
    const auto outcome = Run(ShopAPI(environment, userServices()).PurchaseLot("p", "$1", "t"));
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_TRUE(outcome.values[0].isRestoreRequest);
    EXPECT_TRUE(users.merges.empty());
}

TEST_F(ApiTest, NameChangesLocallyOnlyWhenTheBackendAccepts)
{
    SignIn();
    const UserAPI user = userApi();
    // A refusal is a normal reply with the body false, while the failure below is a broken
    // request. Both give the caller false and leave the local name alone.
    backend->SetReply("POST", "v1/users/name", 200, "false");
    EXPECT_EQ(Run(user.ChangeName("Rejected")).values, (std::vector<bool>{false}));
    backend->SetFailure("POST", "v1/users/name", Failure::BadGateway);
    EXPECT_EQ(Run(user.ChangeName("Failed")).values, (std::vector<bool>{false}));
    EXPECT_TRUE(users.renames.empty());
    backend->ClearScript();
    EXPECT_EQ(Run(user.ChangeName("Kept")).values, (std::vector<bool>{true}));
    EXPECT_EQ(users.renames, (std::vector<std::string>{"Kept"}));
}

// A huge reply is neither kept whole nor published whole.
TEST_F(ApiTest, ErrorTextAndReplySizeAreCapped)
{
    backend->SetFailure("GET", "v1/game-data/version", Failure::HugeBody);
    EXPECT_EQ(Run(GameDataAPI(environment).GetVersion()).values, (std::vector<int>{0}));
    ASSERT_EQ(errors.size(), 1u);
    // The 32 extra characters leave room for the ending that tells the full size, as in the small
    // example further down.
    EXPECT_LE(errors[0].Message().size(), environment->errorTextLimit + 32);
    EXPECT_EQ(errors[0].Message().substr(0, 4), "xxxx");

    // Valid JSON with a good status, yet two megabytes are too much. It is treated as a failed
    // call: an error is published and the caller still gets one default value.
    backend->SetReply("GET", "v1/trials/data", 200, "{\"x\":\"" + std::string(2 * 1024 * 1024, 'y') + "\"}");
    EXPECT_EQ(Run(TrialsAPI(environment, userServices()).FetchData()).values.size(), 1u);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_LE(errors[1].Message().size(), environment->errorTextLimit + 32);

    // The last letter takes two bytes, so a cut at 3 would split it. The text is cut back to 2
    // bytes instead, and the note gives the full length of 4.
    EXPECT_EQ(CappedText("ab\xc3\xa9", 3), "ab... (4 bytes)");
    // Text that is exactly as long as the limit stays whole and gets no ending.
    EXPECT_EQ(CappedText("abc", 3), "abc");
}

// The id goes out in a header on every later call, so one that could not is refused at the fetch.
TEST_F(ApiTest, UnusableUserIdFailsTheFetchAndIsNotStored)
{
    const std::string longest(MaxUserIdLength, 'u');
    // The id is missing, empty, null, holds a line break, a space or a letter outside ASCII, or is
    // one character too long.
    for (const std::string& body :
         {std::string(R"({"name":"no id"})"), std::string(R"({"id":""})"), std::string(R"({"id":null})"),
          std::string(R"({"id":"a\nb"})"), std::string(R"({"id":"a b"})"), std::string(R"({"id":"\u00e9"})"),
          "{\"id\":\"" + longest + "u\"}"})
    {
        SCOPED_TRACE(body);
        backend->SetReply("POST", "v1/users/my", 200, body);
        const auto outcome = Run(FetchUser());
        EXPECT_TRUE(outcome.error);
        EXPECT_TRUE(outcome.values.empty());
        EXPECT_FALSE(preferences->HasKey(Config::USER_ID_KEY));
    }
    // The factory never ran, so the id is checked before a user is built from the record.
    EXPECT_TRUE(built.empty());
    // An id of exactly the maximum length is still accepted and stored in full.
    backend->SetReply("POST", "v1/users/my", 200, "{\"id\":\"" + longest + "\"}");
    EXPECT_TRUE(Run(FetchUser()).completed);
    EXPECT_EQ(preferences->GetString(Config::USER_ID_KEY), longest);
}

// A step chained after the reply that throws ends the call with that error instead of leaving the
// caller waiting.
TEST_F(ApiTest, ThrowingStepAfterTheReplyFailsTheCall)
{
    // Overrides only the merge, so the exception can come from nowhere else in that call.
    struct ThrowingUsers : FakeUserService
    {
        void UpdateUser(const UserDto&, const std::string&) override { throw std::runtime_error("merge"); }
    };
    struct ThrowingTutorial : FakeTutorial
    {
        void Init(const std::string&) override { throw std::runtime_error("tutorial"); }
    };
    ThrowingUsers throwingUsers;
    ThrowingTutorial throwingTutorial;
    const auto badFactory = [](const UserDto&) -> std::shared_ptr<User>
    { throw std::runtime_error("factory"); };
    // Makes a provider for whichever tutorial it is given. The provider refers to the object
    // itself, so that object must outlive the call.
    const auto tutorialOf = [&](ITutorialService& t)
    {
        return [&t]() -> ITutorialService& { return t; };
    };
    struct Case
    {
        const char* what;
        // A function rather than a finished call, so each API object is built when its case runs.
        std::function<Engine::Observable<bool>()> call;
    };
    // Maps the fetched user to a plain bool, so fetches and merging calls fit into the same table.
    const auto fetched = [](const Engine::Observable<std::shared_ptr<User>>& fetch)
    { return fetch.Select([](const std::shared_ptr<User>&) { return true; }); };
    const Case cases[] = {
        {"factory",
         [&]
         {
             return fetched(
                 UserAPI(environment, userServices(), badFactory, tutorialOf(tutorial)).FetchUser("", ""));
         }},
        {"tutorial",
         [&]
         {
             return fetched(UserAPI(environment, userServices(), factory(), tutorialOf(throwingTutorial))
                                .FetchUser("", ""));
         }},
        {"merge",
         [&]
         {
             return UserAPI(
                        environment, [&]() -> IUserService& { return throwingUsers; }, factory(),
                        tutorialOf(tutorial))
                 .UseCommonCards("Hero_A")
                 .Select([](const UserDtoPtr&) { return true; });
         }},
    };
    SignIn();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto outcome = Run(c.call());
        ASSERT_TRUE(outcome.error);
        EXPECT_TRUE(outcome.values.empty());
        try
        {
            // Thrown again to read its text: the caller must get the step's own exception, not a
            // general one put in its place.
            std::rethrow_exception(outcome.error);
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), c.what);
        }
    }
}

// Plain http reaches the stand-in on this machine from every build, and nothing else.
TEST_F(ApiTest, PlainHttpOnlyToThisMachineInEveryBuild)
{
    // The outcome must not depend on the build flag: both values allow the local address and
    // refuse the remote one.
    for (const bool development : {false, true})
    {
        SCOPED_TRACE(development);
        auto env = MakeEnvironment(http);
        env->developmentBuild = development;
        EXPECT_EQ(Run(GameDataAPI(env).GetVersion()).values, (std::vector<int>{42}));
        // Names ending in .invalid are reserved and never belong to a real host, so the test
        // cannot reach a machine outside.
        env->baseUrl = [] { return std::string("http://example.invalid/api/"); };
        // The refusal ends in an error and not in the default value that a lost connection would
        // give, and the check for published errors after the loop shows that no message goes with
        // it.
        EXPECT_TRUE(Run(GameDataAPI(env).GetVersion()).error);
    }
    // One local request per pass. The refused calls add nothing to the count.
    EXPECT_EQ(backend->Requests().size(), 2u);
    EXPECT_TRUE(errors.empty());
}

// A source of damage with no character behind it, which lets the death message below be read as
// having no killer.
class ZoneSource : public Ostrik::IDamageSource
{
public:
    Engine::SpritePtr GrayscaleIcon() const override
    {
        return std::make_shared<Engine::Sprite>(Engine::Sprite{"zone"});
    }
};

TEST_F(ApiTest, BrokerDeliversMessagesInOrder)
{
    std::vector<std::string> seen;
    // A broker of its own, so the fixture's handlers for errors and rewards do not hear these
    // messages.
    Engine::MessageBroker local;
    local.Receive<LoadingStepMessage>().Subscribe([&](const LoadingStepMessage& m)
                                                  { seen.push_back(m.Text()); });
    local.Receive<PaymentStatusMessage>().Subscribe(
        [&](const PaymentStatusMessage& m)
        {
            seen.push_back("pay " + std::to_string(static_cast<int>(m.Status())) + " " +
                           std::to_string(static_cast<int>(m.Error())));
        });
    local.Receive<UpgradeHeroErrorMessage>().Subscribe([&](const UpgradeHeroErrorMessage&)
                                                       { seen.push_back("upgrade"); });
    local.Receive<BattleStartedMessage>().Subscribe([&](const BattleStartedMessage&)
                                                    { seen.push_back("battle"); });
    local.Receive<RewardItemsMessage>().Subscribe(
        [&](const RewardItemsMessage& m) { seen.push_back("items " + m.Items().at(0).itemId.value_or("")); });
    local.Receive<Ostrik::CharacterDeathMessage>().Subscribe(
        [&](const Ostrik::CharacterDeathMessage& m)
        {
            // The source and the character behind it are separate: the source gives the icon even
            // when the character is null.
            const auto& death = m.DeathInfo();
            seen.push_back("death " + death.Source()->GrayscaleIcon()->address +
                           (death.SourceCharacter() == nullptr ? " no killer" : " killer"));
        });

    // Published in a different order from the subscriptions above, so the list can only match if
    // delivery follows the publishing order across message types.
    local.Publish(LoadingStepMessage("Auth"));
    local.Publish(PaymentStatusMessage(PaymentStatus::Error, PaymentErrorType::NotEnoughBucks));
    local.Publish(RewardItemsMessage({ItemInfoDto("I1", ItemType::Box, 1)}));
    local.Publish(UpgradeHeroErrorMessage(HeroUpgradeErrorType::NotEnoughMoney));
    local.Publish(BattleStartedMessage{});
    local.Publish(Ostrik::CharacterDeathMessage(Ostrik::DeathInfo({}, {}, std::make_shared<ZoneSource>())));
    local.Publish(LoadingStepMessage("Shop"));
    // Read straight after the last publish without pumping anything, so the handlers must have run
    // inside Publish. The payment entry shows status 2 and error 3 as integers.
    EXPECT_EQ(seen, (std::vector<std::string>{"Auth", "pay 2 3", "items I1", "upgrade", "battle",
                                              "death zone no killer", "Shop"}));
}

}  // namespace
