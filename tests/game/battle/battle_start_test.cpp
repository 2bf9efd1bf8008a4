/*
 * Follows a battle royale from the prepare signal to the start message, with the starter wired to
 * fakes for the loop, the backend, the audio, the user and the player factory. Prepare creates the
 * user at once and the bots a frame later; the loaded signal then triggers the backend call and
 * the start cue, and one more frame brings the broker message and the analytics event. Further
 * tests cover the parts behind this: the search for a free landing place, the pools of bot names
 * and the list of living participants.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/debug.h"
#include "engine/core/headless_runner.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/subject.h"
#include "engine/services/analytics_sink.h"
#include "game/battle/match/arena.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_starter.h"
#include "game/battle/match/bot_names.h"
#include "game/battle/match/player_factory.h"
#include "game/battle/match/player_spawn_area.h"
#include "game/battle/units/battle_audio.h"
#include "game/battle/units/layers.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/hero_passive.h"
#include "game/core/platform/analytics.h"
#include "game/core/shared/broker_messages.h"
#include "game/core/shared/content_file.h"
#include "game/data/id_enums.h"
#include "tests/game/battle/match_fixture.h"

namespace Ostrik::Tests
{
namespace
{

const std::string kArena = OSTRIK_CONTENT_DIR "/battle/arenas/BattleRoyale.arena.json";

// Participants as the real factory registers them, with a stand-in unit.
class FakePlayerFactory final : public IPlayerFactory
{
public:
    // One record per Create call, kept even after the unit dies. `player` does not own the unit,
    // which belongs to its scene.
    struct Made
    {
        std::string name;
        std::shared_ptr<Hero> hero;
        Engine::Vector3 position;
        bool isOurPlayer = false;
        Player* player = nullptr;
    };

    FakePlayerFactory(BattlePlayers& players,
                      std::function<Player&(const std::string&, Engine::Vector3)> make)
        : _players(players), _make(std::move(make))
    {
        // Every hero id gets a model, so whichever hero the starter picks for a bot has an entry.
        for (const auto& member : Data::EnumMembers<HeroId>::Members())
            _models.push_back({member.value, "Prefabs/Player"});
    }

    Player& Create(const std::string& name, std::shared_ptr<Hero> hero, Engine::Vector3 position,
                   bool isOurPlayer) override
    {
        // Our player is announced before it joins the list, the same order that the list's own
        // tests use. The hero is moved into the record last, when nothing else here needs it.
        Player& player = _make(name, position);
        if (isOurPlayer)
            _players.SetOurPlayer(player);
        _players.AddPlayer(player);
        made.push_back({name, std::move(hero), position, isOurPlayer, &player});
        return player;
    }
    const std::vector<HeroModel>& HeroesModels() const override { return _models; }

    std::vector<Made> made;

private:
    BattlePlayers& _players;
    std::function<Player&(const std::string&, Engine::Vector3)> _make;
    std::vector<HeroModel> _models;
};

// The tests push into the two subjects by hand, which lets them decide when the battle is prepared
// and when its state has loaded.
class FakeLoop final : public IBattleRoyaleLoop
{
public:
    Engine::Observable<Prepare> OnBattlePrepare() const override { return prepare; }
    Engine::Observable<Engine::Unit> StateLoaded() const override { return loaded; }
    std::optional<API::BattleConfigDto> BattleConfig() const override { return {}; }

    Engine::Subject<Prepare> prepare;
    Engine::Subject<Engine::Unit> loaded;
};

// Counts a start call when it is made, that is when its reply is subscribed to.
class FakeBackend final : public IBattleBackend
{
public:
    struct Start
    {
        std::string battleId;
        float averageLevel = 0.0f;
        int playersCount = 0;
    };

    Engine::Observable<bool> StartBattle(const std::string& battleId, float averageLevel,
                                         int playersCount) override
    {
        // The body runs on subscription, so a reply that nobody subscribes to leaves `starts`
        // empty. The id is captured by value because the reference passed in may be gone by then.
        return Engine::Rx::Create<bool>(
            [this, battleId, averageLevel, playersCount](Engine::Subscriber<bool> reply)
            {
                // Recorded before the error is sent, so a failed call is counted too. Without
                // `fail` the reply neither emits nor completes, and the battle has to start
                // regardless.
                starts.push_back({battleId, averageLevel, playersCount});
                if (fail)
                    reply.OnError(std::make_exception_ptr(std::runtime_error("start failed")));
                return Engine::Disposable();
            });
    }
    Engine::Observable<API::BattleRewardDto> GetBattleReward(const std::string&, bool, int, int, int) override
    {
        return Engine::Rx::Empty<API::BattleRewardDto>();
    }

    std::vector<Start> starts;
    bool fail = false;
};

class FakeUser final : public IBattleUser
{
public:
    std::string Name() const override { return "Tester"; }
    std::shared_ptr<Hero> SelectedHero() const override { return hero; }
    int BattlesPlayed() const override { return 0; }
    GraphicType Graphics() const override { return {}; }

    std::shared_ptr<Hero> hero;
};

class FakeAudio final : public IBattleAudio
{
public:
    void Play(const Engine::AudioClipPtr&, Engine::AudioSource*) override {}
    void Play(const Data::Sound&, Engine::AudioSource*) override {}
    // Only cues played by id are recorded; the overloads for clips and sound documents do nothing.
    void Play(SoundId sound, Engine::AudioSource*) override { played.push_back(sound); }

    std::vector<SoundId> played;
};

std::string Settings(int botsCount, int maxLevel)
{
    // Settings(20, 10) yields a BotsCount of 20 and a MaxLevel of 10 as two top-level sections
    // without outer braces, the same form that ZoneConfig has.
    return R"("BattleRoyaleConfig": {"battle_royale": {"Id": "battle_royale", "BotsCount": )" +
           std::to_string(botsCount) +
           R"(}}, "HeroesSetting": {"heroes_setting": {"Id": "heroes_setting", )" + R"("MaxLevel": )" +
           std::to_string(maxLevel) + "}}";
}

// The battle-royale arena with its start points, a starter wired to fakes, and a virtual clock.
class BattleStartTest : public BattleFixture
{
protected:
    BattleStartTest() : layers(Layers::Load(OSTRIK_CONTENT_DIR "/battle/Layers.json")), runner(world, 0.02)
    {
        const ArenaData arena = ArenaData::Load(kArena);
        ArenaBuilder::Build(scene, arena);
        points = BattleStartPoints::Build(scene, arena);
        // The area needs the layers before it can tell walls and pickups from free ground, so it
        // is set up before a starter can ask for a position.
        points.spawnArea->Construct(layers);
        // Taken while all points are still there; the starter removes them as it goes.
        spawnPointsCount = points.botSpawnersParent->childCount();
        // The name pool is shared by the whole process. Resetting it before and after each test
        // keeps the names from depending on which tests ran earlier.
        BotNames::Reset();
    }
    ~BattleStartTest() override { BotNames::Reset(); }

    // Makes the starter for a data set; the user's hero has `level`.
    void Make(const std::shared_ptr<const Data::GameData>& data, int level)
    {
        // The closure holds the data by shared pointer, so heroes can read it for as long as the
        // source exists.
        source = [data] { return data; };
        heroes = std::make_unique<Hero::Factory>(source, HeroPassive::Factory(source));
        // The user's hero has to exist before Prepare, since the starter passes it on and bases
        // the bots' levels on its level.
        user.hero =
            heroes->Create(API::HeroDto(EnumExtensions::GameDataId(HeroId::Jack), level, 0, false), nullptr);
        Engine::GameObject* object = scene.CreateGameObject("BattleStarter");
        starter = object->AddComponent<BattleStarter>();
        starter->Construct(&user, &backend, std::make_shared<FixedGameData>(data), heroes.get(), &audio,
                           &factory, &players, &loop);
        starter->SetStartPoints(points);
        runner.RunFrame(0.02);  // the starter starts and hooks up
    }

    // The default drop is not zero on purpose, because a zero drop asks for a random place and the
    // landing could not be checked.
    void Prepare(int minOffset, int maxOffset, Engine::Vector2 drop = {0.1f, 0.2f})
    {
        API::BattleConfigDto config;
        config.id = "battle-1";
        config.minOffset = minOffset;
        config.maxOffset = maxOffset;
        // Subscribers run inside this call, so the user's unit is already there when Prepare
        // returns. The bots need a frame more.
        loop.prepare.OnNext({config, drop});
    }

    // The pointers refer to elements of `factory.made` and go stale when another participant is
    // created, so fetch them again after any frame that may spawn one.
    std::vector<const FakePlayerFactory::Made*> Bots() const
    {
        std::vector<const FakePlayerFactory::Made*> bots;
        for (const auto& made : factory.made)
            if (!made.isOurPlayer)
                bots.push_back(&made);
        return bots;
    }

    Layers layers;
    Engine::HeadlessRunner runner;
    BattleStartPoints points;
    int spawnPointsCount = 0;
    GameDataSource source;
    std::unique_ptr<Hero::Factory> heroes;
    BattlePlayers players;
    // Keeps a reference to `players`, which is therefore declared earlier. Units come from the
    // fixture's MakePlayer with 100 health each.
    FakePlayerFactory factory{players, [this](const std::string& name, Engine::Vector3 at) -> Player& {
                                  return MakePlayer(name, 100.0f, at);
                              }};
    FakeLoop loop;
    FakeBackend backend;
    FakeUser user;
    FakeAudio audio;
    BattleStarter* starter = nullptr;
    Engine::Disposables subscriptions;
};

TEST_F(BattleStartTest, TheUserDropsInAtOnceAndTheBotsOneFrameLaterFarFromTheUser)
{
    Make(ShippedGameData(), 1);
    const int botsCount = ShippedGameData()->BattleRoyaleConfig().botsCount;
    ASSERT_GT(botsCount, 0);
    Prepare(0, 0);

    // No frame has run since Prepare, so the single record is the user's and no bot is there yet.
    ASSERT_EQ(factory.made.size(), 1u);
    // A copy, because the bots added in the next frame may make the vector move its elements.
    const FakePlayerFactory::Made ours = factory.made[0];
    EXPECT_TRUE(ours.isOurPlayer);
    EXPECT_EQ(ours.name, "Tester");
    EXPECT_EQ(ours.hero, user.hero);
    EXPECT_EQ(players.OurPlayer(), ours.player);
    // The drop point (0.1, 0.2) of the 480 x 480 area, moved at most 49.5 units to a free place.
    EXPECT_LE(Engine::Vector3::Distance(ours.position, {48.0f, 0.0f, 96.0f}), 49.5f);

    runner.RunFrame(0.02);
    const auto bots = Bots();
    ASSERT_EQ(static_cast<int>(bots.size()), botsCount);
    EXPECT_EQ(players.Count(), botsCount + 1);
    std::set<std::string> names;
    std::set<std::pair<float, float>> starts;
    for (const auto* bot : bots)
    {
        names.insert(bot->name);
        starts.insert({bot->position.x, bot->position.z});
        // The distance is measured from where the user really landed, not from the requested drop
        // point.
        EXPECT_GE(Engine::Vector3::Distance(bot->position, ours.position), BattleStarter::BotSpawnClearance);
        // With both offsets at 0 a bot has the user's level, here 1.
        EXPECT_EQ(bot->hero->Level().Value(), 1);
    }
    EXPECT_EQ(static_cast<int>(names.size()), botsCount);
    EXPECT_EQ(static_cast<int>(starts.size()), botsCount) << "two bots on one spawn point";
    // Points near the user and the used ones are gone from the scene.
    EXPECT_LE(points.botSpawnersParent->childCount(), spawnPointsCount - botsCount);
}

// `level` is the user's, and `low` to `high` is the inclusive range expected of the bots. Level 9
// with offsets 0 to 3 would reach 12, but a maximum of 10 leaves 9 to 10.
struct LevelCase
{
    int level, minOffset, maxOffset, maxLevel;
    int low, high;
};

// GoogleTest prints a parameter through this operator, so a failing case shows its numbers and not
// its raw bytes.
std::ostream& operator<<(std::ostream& out, const LevelCase& c)
{
    return out << "level " << c.level << ", offsets " << c.minOffset << " .. " << c.maxOffset << ", max "
               << c.maxLevel;
}

class BotLevelTest : public BattleStartTest, public ::testing::WithParamInterface<LevelCase>
{
};

// Twenty bots draw every level of a range this small, so both of its ends show.
TEST_P(BotLevelTest, BotLevelsCoverTheOffsetsWithinTheLevelBounds)
{
    const LevelCase c = GetParam();
    Make(PatchedGameData(Settings(20, c.maxLevel)), c.level);
    Prepare(c.minOffset, c.maxOffset);
    runner.RunFrame(0.02);
    const auto bots = Bots();
    // All twenty have to be there, as fewer draws would make it likelier that a level of the range
    // is missed.
    ASSERT_EQ(bots.size(), 20u);
    std::set<int> levels;
    for (const auto* bot : bots)
        levels.insert(bot->hero->Level().Value());
    std::set<int> expected;
    for (int level = c.low; level <= c.high; ++level)
        expected.insert(level);
    // Comparing sets checks both directions: no level outside the range turned up and none inside
    // it is missing.
    EXPECT_EQ(levels, expected);
}

// Level 5 with -2 to 1 gives 3 to 6, and level 10 with 2 to 5 gives 12 to 15, cut to 10. In the
// rows with INT_MAX the plain sum, such as 5 + INT_MAX, does not fit in an int, and the result
// still has to be the maximum level.
INSTANTIATE_TEST_SUITE_P(Cases, BotLevelTest,
                         ::testing::Values(LevelCase{5, -2, 1, 10, 3, 6}, LevelCase{9, 0, 3, 10, 9, 10},
                                           // Level 0 is below every hero's base: clamped to 1.
                                           LevelCase{1, -3, 0, 10, 1, 1},
                                           // Offsets the wrong way round are taken swapped.
                                           LevelCase{5, 1, -2, 10, 3, 6}, LevelCase{5, 0, -1, 10, 4, 5},
                                           LevelCase{10, 2, 5, 10, 10, 10},
                                           // Offsets a hostile backend could send land at the ends.
                                           LevelCase{5, INT_MIN, INT_MIN, 10, 1, 1},
                                           LevelCase{5, INT_MAX, INT_MAX, 10, 10, 10},
                                           LevelCase{2, INT_MIN, INT_MAX, 3, 1, 3},
                                           LevelCase{10, INT_MAX - 5, INT_MAX, 10, 10, 10}));

struct AverageCase
{
    int botsCount;
    int level;
    // Bots killed after they spawn and before the loaded signal.
    int deaths;
    // Sum of the living bots' levels over all bots made, to two decimals. Three bots at level 5
    // with one dead give 10 / 3 = 3.33.
    float average;
};

std::ostream& operator<<(std::ostream& out, const AverageCase& c)
{
    return out << c.botsCount << " bots at level " << c.level << ", " << c.deaths << " dead";
}

class StartCallTest : public BattleStartTest, public ::testing::WithParamInterface<AverageCase>
{
};

// Every bot at the user's level; bots dead before the load do not count, the divisor stays.
TEST_P(StartCallTest, OneFrameAfterLoadingTheBattleStartsWithTheBotsAverageLevel)
{
    const AverageCase c = GetParam();
    Engine::RecordingAnalyticsSink sink;
    Analytics::Connect({&sink, nullptr, nullptr, nullptr});
    int started = 0;
    Engine::MessageBroker::Of(world)
        .Receive<BattleStartedMessage>()
        .Subscribe([&](const BattleStartedMessage&) { ++started; })
        .AddTo(subscriptions);
    // The maximum of 20 lies above every level used in the cases, so it never cuts a bot's level.
    Make(PatchedGameData(Settings(c.botsCount, 20)), c.level);
    Prepare(0, 0);
    runner.RunFrame(0.02);
    ASSERT_EQ(static_cast<int>(Bots().size()), c.botsCount);
    // The records outlast their units, so index i is a different bot each time even though the
    // list is built anew for every step.
    for (int i = 0; i < c.deaths; ++i)
        Bots()[static_cast<std::size_t>(i)]->player->ChangeHealth(-1000, nullptr, nullptr);
    // A whole frame passes without a call or a sound: the starter waits for the loaded signal, not
    // just for time.
    runner.RunFrame(0.02);
    EXPECT_TRUE(backend.starts.empty());
    EXPECT_TRUE(audio.played.empty());

    loop.loaded.OnNext(Engine::Unit{});
    // The call and the cue come within the signal itself, while the start message and the
    // analytics event are still missing at this point.
    ASSERT_EQ(backend.starts.size(), 1u);
    EXPECT_EQ(backend.starts[0].battleId, "battle-1");
    // Compared exactly, so the average has to be the very float nearest to 3.33 or 0.62, not
    // merely close to it.
    EXPECT_EQ(backend.starts[0].averageLevel, c.average);
    // The dead are included here, unlike in the sum of levels: eight bots with three dead are
    // still reported as 8.
    EXPECT_EQ(backend.starts[0].playersCount, c.botsCount);
    EXPECT_EQ(audio.played, std::vector<SoundId>{SoundId::BattleUI_StartRound});
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(sink.Events().empty());

    runner.RunFrame(0.02);
    // Disconnected before the checks, because a failing ASSERT leaves the function and with it
    // ends the life of the local sink.
    Analytics::Reset();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(backend.starts.size(), 1u);
    ASSERT_EQ(sink.Events().size(), 1u);
    EXPECT_EQ(sink.Events()[0].name, "level_start");
    const auto& parameters = sink.Events()[0].parameters;
    const auto heroLevel = std::find_if(parameters.begin(), parameters.end(),
                                        [](const auto& p) { return p.name == "hero_level"; });
    ASSERT_NE(heroLevel, parameters.end());
    // The expected value is built from a 64-bit integer so that it has the same type as the
    // recorded one, and not only the same number.
    EXPECT_EQ(heroLevel->value, Engine::AnalyticsParameter::Value(std::int64_t{c.level}));
}

// The last case has no bots at all: the average must come out as 0 and not as the result of a
// division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, StartCallTest,
                         ::testing::Values(AverageCase{3, 5, 1, 3.33f},
                                           // 5 / 8 = 0.625 exactly: the half goes to the even digit.
                                           AverageCase{8, 1, 3, 0.62f}, AverageCase{4, 2, 0, 2.0f},
                                           AverageCase{0, 3, 0, 0.0f}));

TEST_F(BattleStartTest, WhenTheSpawnPointsRunOutTheBotsStopWithALogLine)
{
    // Sixty bots are more than the arena has points for once those near the user are gone.
    Make(PatchedGameData(Settings(60, 20)), 1);
    Prepare(0, 0);
    // Capturing starts after Prepare, so only the lines of the frame that spawns the bots are
    // counted.
    Engine::ScopedLogCapture log;
    runner.RunFrame(0.02);
    const int spawned = static_cast<int>(Bots().size());
    EXPECT_GT(spawned, 0);
    // Strictly fewer than all points, because the ones close to the user are given up without a
    // bot.
    EXPECT_LT(spawned, spawnPointsCount);
    // One warning for the whole shortage, not one for each bot that found no place.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    runner.RunFrame(0.02);
    EXPECT_EQ(points.botSpawnersParent->childCount(), 0);

    // The backend hears of the bots that are really there.
    loop.loaded.OnNext(Engine::Unit{});
    ASSERT_EQ(backend.starts.size(), 1u);
    // Reported as the number made, not the 60 asked for. All of them are at level 1, so the
    // average is 1 as well.
    EXPECT_EQ(backend.starts[0].playersCount, spawned);
    EXPECT_EQ(backend.starts[0].averageLevel, 1.0f);
}

TEST_F(BattleStartTest, AFailedStartCallDoesNotStopTheBattle)
{
    int started = 0;
    Engine::MessageBroker::Of(world)
        .Receive<BattleStartedMessage>()
        .Subscribe([&](const BattleStartedMessage&) { ++started; })
        .AddTo(subscriptions);
    // The error reaches the subscriber during the call, right after it has been recorded.
    backend.fail = true;
    Make(ShippedGameData(), 1);
    Prepare(0, 0);
    runner.RunFrame(0.02);
    loop.loaded.OnNext(Engine::Unit{});
    runner.RunFrame(0.02);
    // Still one call after a further frame, so the failure is not answered with a retry in that
    // time.
    EXPECT_EQ(backend.starts.size(), 1u);
    EXPECT_EQ(started, 1);
}

// The refusal comes while the start points are built, before any starter or participant exists.
TEST_F(BattleStartTest, AnArenaWithoutASpawnAreaCannotStartABattle)
{
    const ArenaData tutorial = ArenaData::Load(OSTRIK_CONTENT_DIR "/battle/arenas/Tutorial.arena.json");
    EXPECT_THROW(BattleStartPoints::Build(scene, tutorial), ContentException);
}

// Wherever the user lands (up to 49.5 units off the area), the shipped arena keeps a spawn point
// for every bot of the shipped data. Landing places are tried 5 units apart; the clearance is
// widened by as much to cover the places in between.
TEST(BattleStartContentTest, EveryDropPointLeavesASpawnPointForEachBot)
{
    Layers::Load(OSTRIK_CONTENT_DIR "/battle/Layers.json");
    const ArenaData arena = ArenaData::Load(kArena);
    ASSERT_TRUE(arena.spawnArea.has_value());
    const int botsCount = ShippedGameData()->BattleRoyaleConfig().botsCount;
    // Half the area plus the furthest shift of the landing search: for a side of 480 that is 240 +
    // 49.5 = 289.5 units from the centre.
    const Engine::Vector2 half = arena.spawnArea->size * 0.5f + Engine::Vector2(49.5f, 49.5f);
    // Starts at the total number of points and can only fall, so it ends as the count at the worst
    // landing place tried.
    int fewest = static_cast<int>(arena.spawnPoints.size());
    for (float x = -half.x; x <= half.x; x += 5.0f)
    {
        for (float z = -half.y; z <= half.y; z += 5.0f)
        {
            const Engine::Vector2 user = arena.spawnArea->center + Engine::Vector2(x, z);
            // Between four neighbouring tries the furthest place is 2.5 times the root of 2, about
            // 3.54 units, from the nearest one. A point that clears the wider limit at that try
            // therefore still clears the real one in between.
            const auto far = std::count_if(arena.spawnPoints.begin(), arena.spawnPoints.end(),
                                           [&](Engine::Vector2 point) {
                                               return Engine::Vector2::Distance(point, user) >=
                                                      BattleStarter::BotSpawnClearance + 5.0f;
                                           });
            fewest = std::min(fewest, static_cast<int>(far));
        }
    }
    EXPECT_GE(fewest, botsCount);
}

TEST_F(BattleStartTest, TheStarterHearsNothingOnceItIsGone)
{
    Make(ShippedGameData(), 1);
    // The frame after the destroy comes before the signals, so they are sent when the starter is
    // already gone. Neither of them may reach the factory or the backend.
    Engine::Destroy(&starter->gameObject());
    runner.RunFrame(0.02);
    Prepare(0, 0);
    loop.loaded.OnNext(Engine::Unit{});
    EXPECT_TRUE(factory.made.empty());
    EXPECT_TRUE(backend.starts.empty());
}

// `drop` is a share of `size` counted from `center`: (0.5, -0.5) of a 40 by 40 area around the
// origin gives the base (20, 0, -20).
struct AreaCase
{
    const char* what;
    Engine::Vector3 center;
    Engine::Vector2 size;
    Engine::Vector2 drop;
    // Where the search starts.
    Engine::Vector3 base;
    bool pickupAtBase;
    // The base itself is free and is the answer.
    bool exact;
};

TEST_F(BattleStartTest, TheSpawnAreaFindsAFreePlaceOnTheGroundNearTheDropPoint)
{
    // The drop for the centre is 0.0001 and not 0, because zero asks for a random place; 0.0001 of
    // 30 shifts the base from -60 to -59.997. The first and last rows share a base, so only the
    // pickup makes their answers differ.
    const AreaCase cases[] = {
        {"corner (+x, -z)", {0, 0, 0}, {40, 40}, {0.5f, -0.5f}, {20, 0, -20}, false, true},
        {"centre", {-60, 0, -10}, {30, 10}, {0.0001f, 0}, {-59.997f, 0, -10}, false, true},
        {"inside a wall", {-163.5f, 0, -138}, {10, 10}, {0.5f, 0}, {-158.5f, 0, -138}, false, false},
        {"on a pickup", {0, 0, 0}, {40, 40}, {0.5f, -0.5f}, {20, 0, -20}, true, false},
    };
    // Takes the lowest layer in the mask. The -1 for an empty mask is caught by the assertion,
    // before it could be used as a layer.
    const int collectableLayer = [&]
    {
        for (int layer = 0; layer < Engine::LayerMask::LayerCount; ++layer)
            if (layers.CollectableMask.Contains(layer))
                return layer;
        return -1;
    }();
    ASSERT_GE(collectableLayer, 0);
    for (const AreaCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Engine::GameObject* object = scene.CreateGameObject("Area");
        object->transform().SetPosition(c.center);
        auto* area = object->AddComponent<PlayerSpawnArea>();
        area->Construct(layers);
        area->SetSize(c.size.x, c.size.y);
        Engine::GameObject* pickup = nullptr;
        if (c.pickupAtBase)
        {
            pickup = scene.CreateGameObject("Pickup");
            pickup->SetLayer(collectableLayer);
            pickup->transform().SetPosition(c.base);
            pickup->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        }
        runner.RunFrame(0.02);

        const Engine::Vector3 at = area->GetSpawnPosition(c.drop);
        const float distance = Engine::Vector3::Distance(at, c.base);
        if (c.exact)
        {
            EXPECT_LT(distance, 1e-3f);
        }
        else
        {
            // Candidate k lies (k - 1) / 2 units out.
            EXPECT_GE(distance, 0.5f - 1e-3f);
            EXPECT_LE(distance, 49.5f + 1e-3f);
            EXPECT_NEAR(distance * 2.0f, std::round(distance * 2.0f), 1e-3f);
        }
        // Free means that a sphere of radius 1 touches no wall and no collectable. A pickup of
        // radius 0.5 on the base therefore pushes the answer about 1.5 units away or more.
        EXPECT_TRUE(Engine::Physics::Of(world)
                        .OverlapSphere(at, 1.0f, layers.Walls().value | layers.CollectableMask.value)
                        .empty());
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        // Both objects go before the next case, since a pickup left behind would block any later
        // search around the same base.
        Engine::Destroy(object);
        if (pickup != nullptr)
            Engine::Destroy(pickup);
        runner.RunFrame(0.02);
    }
}

// With a size of 20 the coordinates stay within 10 of the origin on both axes. Five different
// results show that each call draws again and does not repeat its first place.
TEST_F(BattleStartTest, AZeroDropPointGivesARandomPlaceInsideTheArea)
{
    Engine::GameObject* object = scene.CreateGameObject("Area");
    object->transform().SetPosition({0, 0, 0});
    auto* area = object->AddComponent<PlayerSpawnArea>();
    area->Construct(layers);
    area->SetSize(20, 20);
    runner.RunFrame(0.02);
    std::set<std::pair<float, float>> places;
    for (int i = 0; i < 5; ++i)
    {
        const Engine::Vector3 at = area->GetSpawnPosition({});
        EXPECT_LE(std::fabs(at.x), 10.0f);
        EXPECT_LE(std::fabs(at.z), 10.0f);
        places.insert({at.x, at.z});
    }
    EXPECT_EQ(places.size(), 5u);
}

// Names come from shuffled pools. The first holds all 145; each later one leaves out the last ten
// drawn and so holds 135.
TEST(BotNamesTest, NamesDoNotComeBackWithinTenDrawsAndNotTwiceInOnePool)
{
    BotNames::Reset();
    const auto& all = BotNames::Names();
    EXPECT_EQ(std::set<std::string_view>(all.begin(), all.end()).size(), 145u);
    EXPECT_EQ(all.front(), "CyberGamer13");
    EXPECT_EQ(all.back(), "CQBChampion");

    // A fixed seed makes the sequence the same on each run, which the check for different orders
    // at the end relies on.
    Engine::Random random(7);
    std::vector<std::string> drawn;
    // One full pool and three shorter ones, 550 draws in all.
    for (int i = 0; i < 145 + 135 * 3; ++i)
        drawn.push_back(BotNames::GetRandomName(random));
    BotNames::Reset();

    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.begin() + 20).size(), 20u);
    // The first pool holds every name, each later one all but the last ten.
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.begin() + 145).size(), 145u);
    for (int pool = 0; pool < 3; ++pool)
    {
        // The later pools begin at draws 145, 280 and 415.
        const auto begin = drawn.begin() + 145 + 135 * pool;
        EXPECT_EQ(std::set<std::string>(begin, begin + 135).size(), 135u) << "pool " << pool + 1;
    }
    std::map<std::string, int> last;
    for (int i = 0; i < static_cast<int>(drawn.size()); ++i)
    {
        EXPECT_NE(std::find(all.begin(), all.end(), drawn[static_cast<std::size_t>(i)]), all.end());
        const auto seen = last.find(drawn[static_cast<std::size_t>(i)]);
        if (seen != last.end())
        {
            // A distance of 11 means that at least ten other names lie between two uses of the
            // same one, also across the border of two pools.
            EXPECT_GE(i - seen->second, 11) << drawn[static_cast<std::size_t>(i)];
        }
        last[drawn[static_cast<std::size_t>(i)]] = i;
    }
    // Not one fixed order: the pools are shuffled anew.
    EXPECT_NE(std::vector<std::string>(drawn.begin() + 145, drawn.begin() + 155),
              std::vector<std::string>(drawn.begin() + 280, drawn.begin() + 290));
}

class BattlePlayersTest : public BattleFixture
{
};

// Counts are published on each change, while the lists and the user's position are read on demand.
// The user can die and still be known as our player, but no longer as a living one.
TEST_F(BattlePlayersTest, TheListFollowsDeathsAndKeepsWhereTheUserDied)
{
    BattlePlayers list;
    std::vector<int> counts;
    Engine::Disposables subscriptions;
    list.PlayersCount().Subscribe([&](int n) { counts.push_back(n); }).AddTo(subscriptions);
    EXPECT_TRUE(counts.empty()) << "heard a count before any participant";

    Player& ours = MakePlayer("Ours", 100, {1, 0, 1});
    Player& a = MakePlayer("A");
    Player& b = MakePlayer("B");
    Player& c = MakePlayer("C");
    list.SetOurPlayer(ours);
    for (Player* p : {&ours, &a, &b, &c})
        list.AddPlayer(*p);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4}));
    std::vector<int> late;
    list.PlayersCount().Subscribe([&](int n) { late.push_back(n); }).AddTo(subscriptions);
    // A late subscriber hears the current count at once, whereas the early one heard nothing while
    // the list was empty.
    EXPECT_EQ(late, std::vector<int>{4});

    // The loss of 1000 is more than the 100 health a unit has, so each such call is a death.
    b.ChangeHealth(-1000, nullptr, nullptr);
    EXPECT_EQ(list.Players(), (std::vector<Player*>{&ours, &a, &c}));
    EXPECT_EQ(list.Bots(), (std::vector<Player*>{&a, &c}));
    EXPECT_EQ(counts.back(), 3);

    ours.transform().SetPosition({5, 0, 7});
    EXPECT_EQ(list.OurPlayerPosition(), Engine::Vector3(5, 0, 7));
    ours.ChangeHealth(-1000, nullptr, nullptr);
    // Moving the dead unit must not move the reported position, which stays at (5, 0, 7), the
    // place of death.
    ours.transform().SetPosition({50, 0, 70});
    EXPECT_EQ(list.OurPlayerPosition(), Engine::Vector3(5, 0, 7));
    EXPECT_EQ(list.OurPlayer(), &ours);
    EXPECT_EQ(list.Players(), (std::vector<Player*>{&a, &c}));
    EXPECT_EQ(list.Bots(), (std::vector<Player*>{&a, &c}));
    a.ChangeHealth(-1000, nullptr, nullptr);
    // One entry for each arrival and each death, with none repeated or skipped. The late
    // subscriber's list starts at 4 and follows the same deaths.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 3, 2, 1}));
    EXPECT_EQ(late, (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(BattlePlayersTest, AListGoneBeforeItsParticipantsLeavesThemNoHandlers)
{
    Player& ours = MakePlayer("Ours");
    Player& bot = MakePlayer("Bot");
    {
        // The inner scope ends the list while both players live on, so the deaths that follow find
        // no list to report to.
        BattlePlayers list;
        list.SetOurPlayer(ours);
        list.AddPlayer(ours);
        list.AddPlayer(bot);
    }
    // Would touch the freed list if its handlers stayed behind.
    ours.ChangeHealth(-1000, nullptr, nullptr);
    bot.ChangeHealth(-1000, nullptr, nullptr);
    EXPECT_TRUE(ours.IsDied());
}

TEST_F(BattlePlayersTest, AParticipantDestroyedWithoutDyingLeavesTheList)
{
    BattlePlayers list;
    Player& a = MakePlayer("A");
    Player& b = MakePlayer("B");
    list.AddPlayer(a);
    list.AddPlayer(b);
    // No health is lost here, so the list cannot rely on the death event alone; it has to notice
    // that the unit is gone by the end of the next frame.
    Engine::Destroy(&a.gameObject());
    Engine::HeadlessRunner(world, 0.02).RunFrame(0.02);
    EXPECT_EQ(list.Players(), std::vector<Player*>{&b});
}

}  // namespace
}  // namespace Ostrik::Tests
