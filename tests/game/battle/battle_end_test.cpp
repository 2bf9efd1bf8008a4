/*
 * Checks how a battle ends for the user and what is counted and reported about it, running
 * EndBattleObserver and BattleStatisticsService against a fake backend, loop and user. When the
 * battle is decided for the user, the observer asks the backend for a reward; the reply stays open
 * until the test answers it, and then the result is announced and analytics land in a recording
 * sink. The fixture owns one set of these services, and Battle builds a separate set for a table
 * case. Statistics count from BattleStartedMessage, so the usual order is initialise, raise
 * loaded, run a frame, publish that message.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/exceptions.h"
#include "engine/core/game_object.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/subject.h"
#include "engine/services/analytics_sink.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/battle_statistics_service.h"
#include "game/battle/match/collectables_controller.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/level_controller.h"
#include "game/core/platform/analytics.h"
#include "game/core/shared/broker_messages.h"
#include "tests/game/battle/match_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// The arguments of one reward request, kept as a value so that a whole call can be compared at
// once with the expected one.
struct RewardCall
{
    std::string battleId;
    bool isWin = false;
    int wavesCount = 0;
    int kills = 0;
    int playersLeft = 0;
    bool operator==(const RewardCall&) const = default;
};

// Lets the test framework print a mismatching call readably. It has to stay in the namespace of
// RewardCall to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const RewardCall& c)
{
    return out << "{" << c.battleId << " win " << c.isWin << " waves " << c.wavesCount << " kills " << c.kills
               << " left " << c.playersLeft << "}";
}

// Keeps each reward call's reply open until the test answers it.
class FakeBackend final : public IBattleBackend
{
public:
    Engine::Observable<bool> StartBattle(const std::string&, float, int) override
    {
        return Engine::Rx::Return(true);
    }
    Engine::Observable<API::BattleRewardDto> GetBattleReward(const std::string& battleId, bool isWin,
                                                             int wavesCount, int kills,
                                                             int playersLeft) override
    {
        calls.push_back({battleId, isWin, wavesCount, kills, playersLeft});
        // A new subject for each request keeps replies apart, and holding it by shared pointer
        // keeps it in place when the vector grows.
        replies.push_back(std::make_shared<Engine::Subject<API::BattleRewardDto>>());
        return *replies.back();
    }
    // Answers the latest request with one value and then completion, as a successful call would.
    // At least one request must have been made, since back() on an empty vector is undefined.
    void Answer(int soft)
    {
        API::BattleRewardDto reward;
        reward.soft = soft;
        replies.back()->OnNext(reward);
        replies.back()->OnCompleted();
    }

    std::vector<RewardCall> calls;
    std::vector<std::shared_ptr<Engine::Subject<API::BattleRewardDto>>> replies;
};

class FakeLoop final : public IBattleRoyaleLoop
{
public:
    Engine::Observable<Prepare> OnBattlePrepare() const override { return prepare; }
    Engine::Observable<Engine::Unit> StateLoaded() const override { return loaded; }
    std::optional<API::BattleConfigDto> BattleConfig() const override { return config; }

    mutable Engine::Subject<Prepare> prepare;
    mutable Engine::Subject<Engine::Unit> loaded;
    // The id set here is the one the expected reward calls carry.
    API::BattleConfigDto config{"battle-7", 0, 0};
};

class FakeUser final : public IBattleUser
{
public:
    std::string Name() const override { return "User"; }
    std::shared_ptr<Hero> SelectedHero() const override { return nullptr; }
    int BattlesPlayed() const override { return battlesPlayed; }
    GraphicType Graphics() const override { return GraphicType::Low; }
    // Five battles is past the rookie range: the tests get rookie events with 0, 1 and 2 battles
    // played and none with 3. Tests that want them lower this number, and the reported
    // battle_count is one higher than it.
    int battlesPlayed = 5;
};

using Event = Engine::AnalyticsEvent;
using Param = Engine::AnalyticsParameter;

// The user first, then its bots, in a battle-royale scene with an end observer and the statistics;
// frames of a quarter second keep real times exact.
class BattleEndTest : public MatchFixture
{
public:
    Player& MakeUnit(const std::string& name) { return MakePlayer(name); }
    // Kills by a single hit far above any health used here. The statistics add the full 100000
    // rather than the health that was left, which is where the large damage totals in the tests
    // come from.
    static void Kill(Character& victim, Character* killer,
                     std::shared_ptr<const IDamageSource> source = nullptr)
    {
        Hit(victim, killer, 100000, std::move(source));
    }
    // The attacker and the damage source are separate: a hit may name a bot as attacker and still
    // carry the zone as its source, which some cases use to see which of them decides.
    static void Hit(Character& victim, Character* attacker, int damage,
                    std::shared_ptr<const IDamageSource> source = nullptr)
    {
        victim.GetDamage(DamageInfo(damage, false, {}, Engine::Ref<Character>(attacker), std::move(source)));
    }

protected:
    BattleEndTest()
    {
        // A quarter is exact in binary, so sums of frames hit whole and half seconds exactly, and
        // the rounding and once-a-minute tests do not depend on accumulated error.
        runner.SetFrameTime(0.25);
        Analytics::Connect({&sink, nullptr, nullptr, nullptr});
    }
    // The analytics connection is static and points at this fixture's sink, so it is cut before
    // the sink is destroyed.
    ~BattleEndTest() override { Analytics::Reset(); }

    // Fills the fixture's own battle with the user and botsCount bots. The user also counts as a
    // participant, so MakePlayers(2) makes a battle of three; bots[0] is the one named "Bot 1".
    void MakePlayers(int botsCount, float userHealth = 100.0f)
    {
        user = &MakePlayer("User", userHealth, {}, 50.0f,
                           [this](Player& p)
                           {
                               // The user gets the pickup, grenade and level components whose
                               // events and values the statistics report.
                               p.gameObject().AddComponent<CollectablesController>();
                               p.gameObject().AddComponent<GrenadesController>();
                               p.LevelController = p.gameObject().AddComponent<LevelController>();
                               p.LevelController->Construct(gameData, nullptr, &statistics);
                           });
        user->SetAsOwnPlayer();
        // The user is registered twice on purpose: once as our player, whose deeds are counted,
        // and once in the list of participants, whose number decides the place.
        players.SetOurPlayer(*user);
        players.AddPlayer(*user);
        for (int i = 1; i <= botsCount; ++i)
        {
            Player& bot =
                MakePlayer("Bot " + std::to_string(i), 100.0f, {2.0f * static_cast<float>(i), 0, 0});
            players.AddPlayer(bot);
            bots.push_back(&bot);
        }
    }

    // Connects the services and the log but starts nothing, so a test can act between this call,
    // the loaded state and the start of the battle. Results are logged as, for example, "win 1
    // soft 5": outcome, place and reward.
    void Initialize()
    {
        observer.Initialize();
        statistics.Initialize();
        observer.OnBattleFinish().Subscribe([this] { log.push_back("finish"); }).AddTo(subscriptions);
        observer.OnGameFinishForPlayer()
            .Subscribe(
                [this](const GameFinishForPlayerData& d)
                {
                    log.push_back(std::string(d.IsWin() ? "win " : "loss ") + std::to_string(d.Place()) +
                                  " soft " + std::to_string(d.Reward().soft));
                })
            .AddTo(subscriptions);
    }
    // The state loads, and a frame later the battle starts.
    void Start()
    {
        Initialize();
        loop.loaded.OnNext(Engine::Unit{});
        runner.RunFrames(1);
        // Deeds are counted from this message on, so a test that skips it leaves the counters at
        // zero.
        Engine::MessageBroker::Of(world).Publish(BattleStartedMessage{});
    }

    std::shared_ptr<const IDamageSource> ZoneSource() const { return zone->DamageSource(); }

    // Gives the recorded events of one name in the order they were sent. The sink keeps everything
    // until cleared, so tests that loop over cases clear it between them.
    std::vector<Event> Sent(const std::string& name) const
    {
        std::vector<Event> found;
        for (const Event& e : sink.Events())
            if (e.name == name)
                found.push_back(e);
        return found;
    }
    // Gives the first parameter of that name, or nothing when it is missing; a missing one then
    // fails a comparison with the expected value instead of stopping the test.
    static std::optional<Param::Value> Get(const Event& e, const std::string& name)
    {
        for (const Param& p : e.parameters)
            if (p.name == name)
                return p.value;
        return std::nullopt;
    }
    using Int64 = std::int64_t;
    // Wraps a number as the 64-bit alternative of the parameter value. Values compare equal only
    // if they hold the same alternative, so a plain int must not decide which one is picked.
    static Param::Value Int(Int64 v) { return v; }

    // Inactive: its waves are raised by hand.
    BattleRoyaleZone* MakeZone()
    {
        Engine::GameObject* object = scene.CreateGameObject("Zone");
        // The object is switched off before the component is added, so that the zone does not
        // begin running waves of its own.
        object->SetActive(false);
        return object->AddComponent<BattleRoyaleZone>();
    }

    Engine::RecordingAnalyticsSink sink;
    // The order of these members is needed: the observer is built from the players, backend and
    // loop, and the statistics from the observer and the zone, so those must already exist. The
    // subscriptions come last and are destroyed first, before the log their callbacks write to.
    BattleRoyaleZone* zone = MakeZone();
    BattlePlayers players;
    FakeBackend backend;
    FakeLoop loop;
    FakeUser userService;
    EndBattleObserver observer{players, backend, loop, world};
    BattleStatisticsService statistics{userService, players, observer, zone, world};
    Player* user = nullptr;
    std::vector<Player*> bots;
    std::vector<std::string> log;
    Engine::Disposables subscriptions;
};

// One battle of its own per table case: the user (participant 0) and its bots, the end observer
// and the statistics, each end and result logged in order.
struct Battle
{
    // Builds and connects a complete battle. It is given no zone, so the wave count in its reward
    // calls stays 0. The loaded state and the start message are left to the test, because the loop
    // and the world are shared between cases.
    Battle(BattleEndTest& test, int botsCount, IBattleRoyaleLoop& loop, IBattleUser& user,
           Engine::World& world)
        : end(list, api, loop, world), stats(user, list, end, nullptr, world)
    {
        // The loop runs to botsCount inclusive because index 0 is the user: nine bots make ten
        // participants.
        for (int i = 0; i <= botsCount; ++i)
            all.push_back(&test.MakeUnit(i == 0 ? "User" : "Bot " + std::to_string(i)));
        list.SetOurPlayer(*all[0]);
        for (Player* p : all)
            list.AddPlayer(*p);
        end.Initialize();
        stats.Initialize();
        end.OnBattleFinish().Subscribe([this] { events.push_back("finish"); }).AddTo(subscriptions);
        end.OnGameFinishForPlayer()
            .Subscribe([this](const GameFinishForPlayerData& d) { events.push_back(Describe(d)); })
            .AddTo(subscriptions);
    }
    // The cases share one world, so the players of a finished case are removed before the next one
    // makes its own.
    ~Battle()
    {
        for (Player* p : all)
            Engine::Destroy(&p->gameObject());
    }
    // Uses the same wording as the fixture's log, so expectations read alike in both kinds of
    // test.
    static std::string Describe(const GameFinishForPlayerData& d)
    {
        return std::string(d.IsWin() ? "win " : "loss ") + std::to_string(d.Place()) + " soft " +
               std::to_string(d.Reward().soft);
    }
    // Who is killed by whom: 0 the user, i the i-th bot, -1 nobody.
    void Kill(int victim, int killer)
    {
        BattleEndTest::Kill(*all[static_cast<std::size_t>(victim)],
                            killer >= 0 ? all[static_cast<std::size_t>(killer)] : nullptr);
    }

    // Members are initialised in this order, whatever the constructor's list says: the observer
    // needs the list and the backend, and the statistics need the observer.
    BattlePlayers list;
    FakeBackend api;
    EndBattleObserver end;
    BattleStatisticsService stats;
    std::vector<Player*> all;
    std::vector<std::string> events;
    Engine::Disposables subscriptions;
};

struct Death
{
    int victim;
    int killer;
};

TEST_F(BattleEndTest, TheThreeEndOrdersDecidePlaceAndRequestTheRewardOnce)
{
    // The events are checked twice, before and after the backend answers, to tell apart the end of
    // the battle, which does not wait for the reward, and the user's result, which does.
    struct Case
    {
        const char* name;
        int bots;
        std::vector<Death> deaths;
        std::vector<std::string> beforeAnswer;
        RewardCall call;
        std::vector<std::string> afterAnswer;
    };
    // A call reads id, win, waves, kills, players left. On a loss the place is the number left
    // plus one: nine left gives place 10, three give 4, one gives 2. On a win nobody else is left
    // and the place is 1. "finish" appears once a single participant or none remains, so it is
    // absent in the first case, where nine bots live on. In the second case the request still says
    // three left, as it was made at the user's death, before the later ones.
    const std::vector<Case> cases{
        {"the user dies first of ten", 9, {{0, 1}}, {}, {"battle-7", false, 0, 0, 9}, {"loss 10 soft 40"}},
        {"the user dies first, the bots fight on",
         3,
         {{0, 1}, {2, 1}, {3, 1}},
         {"finish"},
         {"battle-7", false, 0, 0, 3},
         {"finish", "loss 4 soft 40"}},
        {"the user dies as the second to last",
         1,
         {{0, 1}},
         {"finish"},
         {"battle-7", false, 0, 0, 1},
         {"finish", "loss 2 soft 40"}},
        // Its own kill of the last bot is not yet counted when the request goes out.
        {"the user kills the last bot",
         2,
         {{1, 0}, {2, 0}},
         {"finish"},
         {"battle-7", true, 0, 1, 0},
         {"finish", "win 1 soft 40"}},
        {"a bot kills the last other bot, the user that bot",
         2,
         {{1, 2}, {2, 0}},
         {"finish"},
         {"battle-7", true, 0, 0, 0},
         {"finish", "win 1 soft 40"}},
        // One zone tick takes both: the first death decides, the second changes nothing.
        {"the last bot, then the user",
         1,
         {{1, -1}, {0, -1}},
         {"finish"},
         {"battle-7", true, 0, 0, 0},
         {"finish", "win 1 soft 40"}},
        {"the user, then the last bot",
         1,
         {{0, -1}, {1, -1}},
         {"finish"},
         {"battle-7", false, 0, 0, 1},
         {"finish", "loss 2 soft 40"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixture's own observer and statistics are never initialised in this test, so the
        // events and reports checked below come from this battle.
        Battle battle(*this, c.bots, loop, userService, world);
        loop.loaded.OnNext(Engine::Unit{});
        runner.RunFrames(1);
        Engine::MessageBroker::Of(world).Publish(BattleStartedMessage{});
        for (const Death& d : c.deaths)
            battle.Kill(d.victim, d.killer);
        // These frames give late work a chance to show up: a second request or an early result
        // would be caught by the checks that follow.
        runner.RunFrames(2);
        EXPECT_EQ(battle.events, c.beforeAnswer);
        ASSERT_EQ(battle.api.calls.size(), 1u);
        EXPECT_EQ(battle.api.calls[0], c.call);
        battle.api.Answer(40);
        runner.RunFrames(2);
        EXPECT_EQ(battle.events, c.afterAnswer);
        // Neither the answer nor the deaths after the deciding one may lead to a second request or
        // a second report.
        EXPECT_EQ(battle.api.calls.size(), 1u);
        EXPECT_EQ(Sent("level_finish").size(), 1u);
        // Without this, the next case would count this one's level_finish as well.
        sink.Clear();
    }
}

TEST_F(BattleEndTest, ABattleWithoutBotsIsWonOneFrameAfterTheStateLoaded)
{
    MakePlayers(0);
    Initialize();
    // Frames before the loaded state must not end the battle, although the user is already alone;
    // the empty log below covers these frames as well as the loaded signal itself.
    runner.RunFrames(3);
    loop.loaded.OnNext(Engine::Unit{});
    EXPECT_TRUE(log.empty());
    runner.RunFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"finish"});
    // The start message is never published here, so this also shows that the end and the request
    // do not depend on it.
    runner.RunFrames(1);
    ASSERT_EQ(backend.calls.size(), 1u);
    EXPECT_EQ(backend.calls[0], (RewardCall{"battle-7", true, 0, 0, 0}));
    backend.Answer(5);
    EXPECT_EQ(log, (std::vector<std::string>{"finish", "win 1 soft 5"}));
}

TEST_F(BattleEndTest, TheRequestGoesInsideTheFinalDeathWithoutTheFinalKillWhichTheEndReportCounts)
{
    MakePlayers(2);
    // Two waves are raised in this test, numbered 2 and 3, and the request carries 3: it reports
    // the latest wave number, not how many were raised.
    zone->OnNextWaveStarted.Invoke(2);
    Start();
    zone->OnNextWaveStarted.Invoke(3);
    Kill(*bots[0], user);
    Kill(*bots[1], user);
    // Checked before another frame runs, which shows that the request leaves synchronously with
    // the second kill. At that moment one kill is counted; the report read further down has both.
    ASSERT_EQ(backend.calls.size(), 1u);
    EXPECT_EQ(backend.calls[0], (RewardCall{"battle-7", true, 3, 1, 0}));
    runner.RunFrames(1);
    backend.Answer(1);
    const auto finish = Sent("level_finish");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(Get(finish[0], "bots_killed"), Int(2));
    EXPECT_EQ(Get(finish[0], "player_win"), Int(1));
}

TEST_F(BattleEndTest, AFailedRewardCallStillAnnouncesTheResultWithAnEmptyReward)
{
    // A reply can go wrong in two ways: it ends with an error, or completes without a value.
    // Waiting for a value alone would miss the second, and the user would get no result.
    const std::vector<std::pair<const char*, std::function<void(Engine::Subject<API::BattleRewardDto>&)>>>
        cases{
            {"the call fails", [](auto& reply)
             { reply.OnError(std::make_exception_ptr(Engine::InvalidOperationException("down"))); }},
            {"the call ends without an answer", [](auto& reply) { reply.OnCompleted(); }},
        };
    for (const auto& [name, fail] : cases)
    {
        SCOPED_TRACE(name);
        Battle battle(*this, 2, loop, userService, world);
        loop.loaded.OnNext(Engine::Unit{});
        runner.RunFrames(1);
        // Capturing starts after the set-up frame, so the single warning expected below belongs to
        // the death and the failed reply.
        Engine::ScopedLogCapture capture;
        battle.Kill(0, 1);
        runner.RunFrames(1);
        ASSERT_EQ(battle.api.replies.size(), 1u);
        fail(*battle.api.replies[0]);
        // The place survives the lost reply: two bots were left, so it is 3, with a reward of 0.
        // There is no "finish", as those two still fight.
        EXPECT_EQ(battle.events, std::vector<std::string>{"loss 3 soft 0"});
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1);
    }
}

TEST_F(BattleEndTest, DisposingStopsTheCountWatchButNotTheAnswerOnItsWay)
{
    Battle battle(*this, 2, loop, userService, world);
    loop.loaded.OnNext(Engine::Unit{});
    runner.RunFrames(1);
    battle.Kill(0, 1);
    runner.RunFrames(1);
    // Disposed between the request and its answer. The next kill leaves one bot alive, which would
    // log "finish" if the observer were still watching; the answer below still brings the result
    // with its reward.
    battle.end.Dispose();
    battle.Kill(2, 1);
    ASSERT_EQ(battle.api.calls.size(), 1u);
    battle.api.Answer(9);
    EXPECT_EQ(battle.events, std::vector<std::string>{"loss 3 soft 9"});
}

TEST_F(BattleEndTest, StatisticsCountOnlyTheUsersDeedsFromTheBattlesStart)
{
    // Snapshot of the counters in one value, so a case also notices a counter that should not have
    // moved. The field order must match the order read fills them in and the lists in the table.
    struct Counts
    {
        int botKills = 0, zombieKills = 0, damage = 0, zoneKills = 0, items = 0, grenadesIn = 0,
            grenadesOut = 0, waves = 0;
        bool operator==(const Counts&) const = default;
    };
    // No battles played makes this a rookie battle, so the rookie summary is sent as well as
    // level_finish.
    userService.battlesPlayed = 0;
    MakePlayers(3);
    Zombie& zombie = MakeZombie("Zombie", {0, 0, 5});
    Zombie& other = MakeZombie("Other", {0, 0, 9});
    auto* pickups = user->GetComponent<CollectablesController>();
    auto* grenades = user->GetComponent<GrenadesController>();
    const auto read = [&]
    {
        return Counts{statistics.OurPlayerBotKillsCount().Value(),
                      statistics.OurKilledZombieCount(),
                      statistics.TotalGameDamage(),
                      statistics.DangerZoneKilledPlayerCount(),
                      statistics.CollectedItemsCount(),
                      statistics.CollectedGrenadesCount(),
                      statistics.UsedGrenadesCount(),
                      statistics.WavesCount()};
    };
    // Start is not used, because the checks below need the time between initialising and the start
    // message.
    Initialize();
    // Before the battle starts nothing counts.
    Hit(*bots[2], user, 5);
    pickups->OnCollected.Invoke();
    EXPECT_EQ(read(), Counts{});
    loop.loaded.OnNext(Engine::Unit{});
    runner.RunFrames(1);
    Engine::MessageBroker::Of(world).Publish(BattleStartedMessage{});

    struct Case
    {
        const char* name;
        std::function<void()> act;
        Counts after;
    };
    // The totals run on from case to case, so the order of the rows matters. Damage goes 30, then
    // 100030 with the zombie, then 200030 with the bot. The bot that is hit keeps 100 - 5 - 30 -
    // 30 = 35 health and is alive to be named as attacker in the last row. There the zone is the
    // source, yet the zone count stays at 1: the user's own death is not added to it. A wave sets
    // the count to its number, here 2.
    const std::vector<Case> cases{
        {"the user hits a bot", [&] { Hit(*bots[2], user, 30); }, {0, 0, 30, 0, 0, 0, 0, 0}},
        {"a bot hits a bot", [&] { Hit(*bots[2], bots[1], 30); }, {0, 0, 30, 0, 0, 0, 0, 0}},
        {"the user kills a zombie", [&] { Kill(zombie, user); }, {0, 1, 100030, 0, 0, 0, 0, 0}},
        {"a bot kills a zombie", [&] { Kill(other, bots[1]); }, {0, 1, 100030, 0, 0, 0, 0, 0}},
        {"the user kills a bot", [&] { Kill(*bots[0], user); }, {1, 1, 200030, 0, 0, 0, 0, 0}},
        {"a pickup", [&] { pickups->OnCollected.Invoke(); }, {1, 1, 200030, 0, 1, 0, 0, 0}},
        {"grenades from a pickup",
         [&] { pickups->OnGrenadesCollected.Invoke(3); },
         {1, 1, 200030, 0, 1, 3, 0, 0}},
        {"a throw", [&] { grenades->OnThrow.Invoke(); }, {1, 1, 200030, 0, 1, 3, 1, 0}},
        {"a zone wave", [&] { zone->OnNextWaveStarted.Invoke(2); }, {1, 1, 200030, 0, 1, 3, 1, 2}},
        {"the zone kills a bot",
         [&] { Kill(*bots[1], nullptr, ZoneSource()); },
         {1, 1, 200030, 1, 1, 3, 1, 2}},
        {"the zone kills the user",
         [&] { Kill(*user, bots[2], ZoneSource()); },
         {1, 1, 200030, 1, 1, 3, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(read(), c.after);
    }

    // The user's death ends its battle: both summaries carry the counts.
    runner.RunFrames(1);
    backend.Answer(0);
    const auto finish = Sent("level_finish");
    const auto rookie = Sent("battle_rookie_end");
    ASSERT_EQ(finish.size(), 1u);
    ASSERT_EQ(rookie.size(), 1u);
    // Read from the controller rather than written down, since the kills above may have raised it.
    const Int64 level = user->LevelController->Level().Value();
    // Events are compared whole, so parameter names, order and value types all count. The time is
    // 0 because a quarter second rounds down.
    const Event expectedFinish{"level_finish",
                               {{"hero_battle_level", Int(level)},
                                {"hero_level", Int(0)},
                                {"bots_killed", Int(1)},
                                {"zombies_killed", Int(1)},
                                {"player_win", Int(0)},
                                {"time", Int(0)},
                                {"damage_dealt", Int(200030)},
                                {"bots_killed_shrink", Int(1)},
                                {"items_collected", Int(1)},
                                {"grenades_used", Int(1)},
                                {"session_number", Int(Analytics::SessionNumber())}}};
    EXPECT_EQ(finish[0], expectedFinish);
    // Four frames a second: one frame over the quarter second since the start.
    const Event expectedRookie{"battle_rookie_end",
                               {{"result", Int(0)},
                                {"battle_count", Int(1)},
                                {"time", Int(0)},
                                {"damage_bots", Int(100030)},
                                {"damage_zombies", Int(100000)},
                                {"kills_bots", Int(1)},
                                {"kills_zombies", Int(1)},
                                {"weapons_count", Int(1)},
                                {"hero_battle_level", Int(level)},
                                {"averege_fps", Int(4)},
                                {"graphics", std::string("Low")}}};
    EXPECT_EQ(rookie[0], expectedRookie);
}

TEST_F(BattleEndTest, RookieBattlesReportAStatusEveryMinuteAndASummary)
{
    struct Case
    {
        int battlesPlayed;
        std::vector<std::int64_t> minutes;
        std::size_t rookieEnds;
    };
    // Two and three battles played lie on either side of the rookie limit. The experienced user
    // gets neither status nor rookie summary, but level_finish is sent for both.
    for (const Case& c : {Case{2, {1, 2}, 1}, Case{3, {}, 0}})
    {
        SCOPED_TRACE(c.battlesPlayed);
        sink.Clear();
        FakeUser rookie;
        rookie.battlesPlayed = c.battlesPlayed;
        BattleStatisticsService stats(rookie, players, endBattle, nullptr, world);
        stats.Initialize();
        Engine::MessageBroker::Of(world).Publish(BattleStartedMessage{});
        // 600 frames of a quarter second are 150 seconds, which passes minutes 1 and 2 and stops
        // short of 3.
        runner.RunFrames(4 * 150);
        // endBattle announces the result directly, so no player has to die and no reward has to be
        // answered.
        endBattle.FinishForPlayer(false, 4);
        std::vector<std::int64_t> minutes;
        for (const Event& e : Sent("battle_rookie_status"))
            minutes.push_back(std::get<std::int64_t>(*Get(e, "minute")));
        EXPECT_EQ(minutes, c.minutes);
        EXPECT_EQ(Sent("battle_rookie_end").size(), c.rookieEnds);
        EXPECT_EQ(Sent("level_finish").size(), 1u);
        // Stops this case's service, which would otherwise go on listening to the shared world and
        // end source.
        stats.Dispose();
    }
}

TEST_F(BattleEndTest, TheStatusReportsTheUsersHealthShareAndStopsWithTheContext)
{
    userService.battlesPlayed = 0;
    MakePlayers(1, 120.0f);
    Start();
    // One hit comes from the zone and one from a bot, so the status can show that
    // shrink_damage_total takes the 70 and leaves out the 5.
    Hit(*user, nullptr, 70, ZoneSource());
    Hit(*user, bots[0], 5);
    user->GetComponent<CollectablesController>()->OnCollected.Invoke();
    // 240 frames are exactly 60 seconds, so the first status is due on the last of them.
    runner.RunFrames(4 * 60);
    const auto status = Sent("battle_rookie_status");
    ASSERT_EQ(status.size(), 1u);
    // Health is sent as a whole percentage of the maximum: 120 - 70 - 5 = 45, and 45 / 120 is 37.5
    // percent, sent as 38.
    const Event expected{"battle_rookie_status",
                         {{"minute", Int(1)},
                          {"battle_count", Int(1)},
                          {"hero_hp", Int(38)},
                          {"hero_battle_level", Int(1)},
                          {"shrink_damage_total", Int(70)},
                          {"items_collected_count", Int(1)}}};
    EXPECT_EQ(status[0], expected);
    statistics.Dispose();
    // Another 150 seconds would bring two more statuses if the timer had outlived Dispose; the
    // count stays at one.
    runner.RunFrames(4 * 150);
    EXPECT_EQ(Sent("battle_rookie_status").size(), 1u);
}

TEST_F(BattleEndTest, TimeFromStartRoundsHalvesToEvenFromTheContextsStart)
{
    // These five seconds pass before the service is initialised and must not be counted: the
    // reading below is 10, not 15.
    runner.RunFrames(4 * 5);
    statistics.Initialize();
    runner.RunFrames(4 * 10);
    // Before the battle starts: seconds since the context started, not since the application did.
    EXPECT_EQ(statistics.TimeFromStart(), 10);
    Engine::MessageBroker::Of(world).Publish(BattleStartedMessage{});
    struct Case
    {
        int quarters;
        int seconds;
    };
    int run = 0;
    // 362 quarters are 90.5 seconds and give 90, where rounding halves up would give 91. 366
    // quarters are 91.5 seconds and give 92, where cutting off would give 91. Together they leave
    // rounding to even.
    for (const Case& c : {Case{362, 90}, Case{366, 92}})
    {
        // Time adds up over the cases, so only the difference is run: 362 frames, then 4 more. The
        // cases must therefore stay in ascending order.
        runner.RunFrames(c.quarters - run);
        run = c.quarters;
        EXPECT_EQ(statistics.TimeFromStart(), c.seconds) << c.quarters / 4.0 << " s";
    }
}

TEST_F(BattleEndTest, TheUsersDeathNamesWhatKilledIt)
{
    struct Case
    {
        const char* who;
        std::function<void(Player& user)> kill;
    };
    Zombie& zombie = MakeZombie("Zombie", {0, 0, 5});
    // In the first row a bot is the attacker but the zone is the source, and "shrink" is expected:
    // the source outranks the attacker. The lambdas look up bots[0] when called, so the bots may
    // be made after the table.
    const std::vector<Case> cases{
        {"shrink", [&](Player& p) { Kill(p, bots[0], ZoneSource()); }},
        {"bot", [&](Player& p) { Kill(p, bots[0]); }},
        {"zombie", [&](Player& p) { Kill(p, &zombie); }},
        {"unknown", [&](Player& p) { Kill(p, nullptr); }},
    };
    MakePlayers(1);
    zone->OnNextWaveStarted.Invoke(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.who);
        sink.Clear();
        // The user can die once, so each case gets a new one, with its own list and statistics.
        Player& ours = MakePlayer("Ours");
        BattlePlayers list;
        list.SetOurPlayer(ours);
        list.AddPlayer(ours);
        BattleStatisticsService stats(userService, list, endBattle, zone, world);
        stats.Initialize();
        Engine::MessageBroker::Of(world).Publish(BattleStartedMessage{});
        // level_zone takes this number, the latest wave raised before the death, and not the 1
        // raised before the service existed.
        zone->OnNextWaveStarted.Invoke(4);
        runner.RunFrames(4 * 7);
        c.kill(ours);
        // No frame runs between the kill and this check, so the report has to be sent within the
        // death itself.
        const auto deaths = Sent("char_death");
        ASSERT_EQ(deaths.size(), 1u);
        // The 28 frames give the 7 seconds. The battle level is 0 because this player did not get
        // the level controller that MakePlayers adds.
        const Event expected{"char_death",
                             {{"level_zone", Int(4)},
                              {"time", Int(7)},
                              {"who_kill", std::string(c.who)},
                              {"hero_battle_level", Int(0)},
                              {"session_number", Int(Analytics::SessionNumber())}}};
        EXPECT_EQ(deaths[0], expected);
        stats.Dispose();
        Engine::Destroy(&ours.gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(BattleEndTest, TheRookieSummaryAveragesTheFramesOverRealTime)
{
    struct Case
    {
        int frames;
        double frameSeconds;
        std::int64_t fps;
    };
    userService.battlesPlayed = 1;
    // 1800 frames of a thirtieth of a second last 60 seconds, giving 30. With no frames no time
    // has passed either, and the average must come out as 0 instead of a division by zero.
    for (const Case& c : {Case{1800, 1.0 / 30.0, 30}, Case{0, 0.25, 0}})
    {
        SCOPED_TRACE(c.frames);
        sink.Clear();
        BattleStatisticsService stats(userService, players, endBattle, nullptr, world);
        stats.Initialize();
        Engine::MessageBroker::Of(world).Publish(BattleStartedMessage{});
        // Set after the start message, so that the frames counted for the average share one
        // length; it also replaces the length left by the case before.
        runner.SetFrameTime(c.frameSeconds);
        runner.RunFrames(c.frames);
        endBattle.FinishForPlayer(true, 1);
        const auto end = Sent("battle_rookie_end");
        ASSERT_EQ(end.size(), 1u);
        EXPECT_EQ(Get(end[0], "averege_fps"), Int(c.fps));
        EXPECT_EQ(Get(end[0], "battle_count"), Int(2));
        EXPECT_EQ(Get(end[0], "graphics"), Param::Value(std::string("Low")));
        stats.Dispose();
    }
}

}  // namespace
}  // namespace Ostrik::Tests
