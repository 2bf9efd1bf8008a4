// The whole headless match as the battle command runs it: started and ended by the battle's own
// services, with the backend's calls seen from outside.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/match_run.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/rx/subject.h"
#include "game/battle/match/battle_installers.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/bot_names.h"
#include "game/battle/match/character_vfx_controller.h"
#include "game/battle/match/player.h"
#include "game/battle/match/player_ai.h"
#include "game/battle/match/zombie_ai.h"
#include "game/battle/units/camera_controller.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/move_direction_point.h"
#include "game/battle/units/weapon_reloading_renderer.h"
#include "game/battle/units/zombie.h"
#include "game/core/shared/parents_service.h"
#include "game/data/registry/game_data.h"
#include "tests/game/battle/battle_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// Answers the start call at once and the reward request when the test says so.
class RecordingBackend final : public IBattleBackend
{
public:
    struct Start
    {
        std::string battleId;
        float averageLevel;
        int playersCount;
    };
    struct Reward
    {
        std::string battleId;
        bool isWin;
        int kills;
        int playersLeft;
    };

    Engine::Observable<bool> StartBattle(const std::string& battleId, float averageLevel,
                                         int playersCount) override
    {
        starts.push_back({battleId, averageLevel, playersCount});
        return Engine::Rx::Return(true);
    }
    Engine::Observable<API::BattleRewardDto> GetBattleReward(const std::string& battleId, bool isWin, int,
                                                             int kills, int playersLeft) override
    {
        rewards.push_back({battleId, isWin, kills, playersLeft});
        return answer;
    }

    std::vector<Start> starts;
    std::vector<Reward> rewards;
    Engine::Subject<API::BattleRewardDto> answer;
};

MatchRun::Options Options(std::uint32_t seed, IBattleBackend* backend)
{
    MatchRun::Options options;
    options.seed = seed;
    options.contentDir = OSTRIK_CONTENT_DIR;
    options.data = ShippedGameData();
    options.input = std::string(OSTRIK_CONTENT_DIR "/battle/input/Battle.input.json");
    options.backend = backend;
    options.config = API::BattleConfigDto{std::string("battle-7"), 0, 0};
    return options;
}

TEST(HeadlessMatchTest, StartsOnceEndsForTheUserAndAsksForOneRewardWhichItAnnounces)
{
    RecordingBackend backend;
    MatchRun run(Options(3, &backend));
    const int bots = ShippedGameData()->BattleRoyaleConfig().botsCount;
    // Bots at the user's hero level (offsets 0): the start call went out once the state had loaded.
    ASSERT_EQ(backend.starts.size(), 1u);
    EXPECT_EQ(backend.starts[0].battleId, "battle-7");
    EXPECT_EQ(backend.starts[0].playersCount, bots);
    EXPECT_FLOAT_EQ(backend.starts[0].averageLevel, 1.0f);
    EXPECT_TRUE(backend.rewards.empty());

    while (run.Frame())
    {
    }
    ASSERT_TRUE(run.Finished());
    ASSERT_EQ(backend.rewards.size(), 1u);
    EXPECT_FALSE(run.Announced());
    // Nothing more happens while the answer is on its way.
    EXPECT_FALSE(run.Frame());
    API::BattleRewardDto reward;
    reward.soft = 35;
    backend.answer.OnNext(reward);
    ASSERT_TRUE(run.Announced());

    const MatchRun::Result result = run.GetResult();
    EXPECT_EQ(result.rewardRequests, 1);
    ASSERT_TRUE(result.reward.has_value());
    EXPECT_EQ(result.reward->soft, 35);
    EXPECT_EQ(result.win, backend.rewards[0].isWin);
    EXPECT_EQ(result.kills, backend.rewards[0].kills);
    EXPECT_EQ(result.playersLeft, backend.rewards[0].playersLeft);
    // A loss places the user after everyone still alive; a win leaves nobody.
    EXPECT_EQ(result.place, result.win ? 1 : result.playersLeft + 1);
    if (result.win)
    {
        EXPECT_EQ(result.playersLeft, 0);
    }
    EXPECT_LE(result.playersLeft, bots);
}

TEST(HeadlessMatchTest, WithoutABackendTheSameSeedGivesTheSameMatch)
{
    std::optional<MatchRun::Result> first;
    for (int round = 0; round < 2; ++round)
    {
        // Bot names carry over from battle to battle within a program, and so do their draws.
        BotNames::Reset();
        MatchRun run(Options(5, nullptr));
        while (run.Frame())
        {
        }
        ASSERT_TRUE(run.Finished());
        ASSERT_TRUE(run.Announced());
        const MatchRun::Result result = run.GetResult();
        EXPECT_EQ(result.rewardRequests, 1);
        if (!first)
            first = result;
        else
        {
            EXPECT_EQ(result.hash, first->hash);
            EXPECT_EQ(result.place, first->place);
            EXPECT_EQ(result.seconds, first->seconds);
        }
    }
}

// Resting pickups keep the narrow phase's last answer; the match must see the very trigger events,
// step by step, that testing every pair each step gives, and end the same.
TEST(HeadlessMatchTest, KeptTriggerAnswersGiveTheEventsOfAFullTestEveryStep)
{
    using Event = std::tuple<int, Engine::TriggerEvent::Kind, std::uint32_t, std::uint32_t>;
    std::vector<Event> events[2];
    std::uint64_t hashes[2] = {};
    for (int round = 0; round < 2; ++round)
    {
        BotNames::Reset();
        // Played to the end: the user's own end may come early, the bots' fights give the events.
        MatchRun::Options options = Options(5, nullptr);
        options.playToEnd = true;
        MatchRun run(options);
        Engine::PhysicsWorld& physics = Engine::Physics::Of(run.World()).world();
        physics.SetKeepRestingAnswers(round == 0);
        std::vector<Event>& seen = events[round];
        // After the simulation's own system, which finds the step's contacts.
        run.World().AddSystem(
            Engine::FramePhase::AfterFixedStep,
            [&seen, &physics, &run]
            {
                for (const Engine::TriggerEvent& e : physics.TriggerEvents())
                    seen.emplace_back(run.Frames(), e.kind, e.trigger.index, e.other.index);
            },
            1);
        while (run.Frame())
        {
        }
        ASSERT_TRUE(run.Finished());
        hashes[round] = run.GetResult().hash;
    }
    EXPECT_GT(events[0].size(), 10u);
    EXPECT_EQ(events[0], events[1]);
    EXPECT_EQ(hashes[0], hashes[1]);
}

// Every living object of a kind in the run's scenes.
template <class T>
std::vector<T*> Living(MatchRun& run)
{
    return run.World().sceneManager().FindObjectsOfType<T>();
}

TEST(HeadlessMatchTest, AfterTheUsersLossTheBotsFightOnAndTheBattlesEndStopsEverything)
{
    BotNames::Reset();
    MatchRun::Options options = Options(1, nullptr);
    // Standing still, the user falls while many bots still fight.
    options.input.reset();
    options.playToEnd = true;
    MatchRun run(options);
    bool lossDecided = false;
    while (run.Frame())
        if (run.Finished() && !lossDecided)
        {
            lossDecided = true;
            const MatchRun::Result atLoss = run.GetResult();
            ASSERT_FALSE(atLoss.win);
            ASSERT_GT(atLoss.playersLeft, 1) << "the user's loss should come while others fight on";
            EXPECT_FALSE(run.BattleOver());
            EXPECT_FALSE(Living<AI::PlayerAi>(run).empty());
        }
    ASSERT_TRUE(lossDecided);
    ASSERT_TRUE(run.BattleOver());
    const MatchRun::Result result = run.GetResult();
    EXPECT_TRUE(result.battleOver);
    EXPECT_EQ(result.rewardRequests, 1);
    EXPECT_FALSE(result.win);

    // One participant is left; the bots' and zombies' AI are gone and no unit keeps a condition.
    Engine::HeadlessRunner runner(run.World(), 0.02);
    runner.RunFrames(1);
    int alive = 0;
    for (Player* player : Living<Player>(run))
        alive += player->IsDied() ? 0 : 1;
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(Living<AI::PlayerAi>(run).empty());
    EXPECT_TRUE(Living<AI::ZombieAi>(run).empty());
    for (Character* unit : Living<Character>(run))
        EXPECT_TRUE(unit->Conditions().empty()) << unit->name();

    // The zone holds its circle and no zombie comes any more.
    const auto zones = Living<BattleRoyaleZone>(run);
    ASSERT_EQ(zones.size(), 1u);
    const float radius = zones[0]->CurrentRadius();
    const std::size_t zombies = Living<Zombie>(run).size();
    runner.RunFrames(50 * 60);
    EXPECT_EQ(zones[0]->CurrentRadius(), radius);
    EXPECT_LE(Living<Zombie>(run).size(), zombies);
}

TEST(HeadlessMatchTest, OneOfTwentySeedsSeesAGrenadeHurtAUnit)
{
    // The first seed of twenty whose match sees a grenade hurt a unit; every match plays to its end.
    int hurtBy = 0;
    for (std::uint32_t seed = 1; seed <= 20 && hurtBy == 0; ++seed)
    {
        BotNames::Reset();
        MatchRun::Options options = Options(seed, nullptr);
        options.playToEnd = true;
        MatchRun run(options);
        std::set<Character*> heard;
        while (run.Frame())
            for (Character* unit : Living<Character>(run))
                if (heard.insert(unit).second)
                    unit->OnGetDamage += [&hurtBy](Character&, const DamageInfo& hit)
                    {
                        if (dynamic_cast<const Grenade*>(hit.Source().get()) != nullptr)
                            ++hurtBy;
                    };
    }
    EXPECT_GT(hurtBy, 0);
}

const Player* User(MatchRun& run)
{
    for (Player* player : Living<Player>(run))
        if (player->IsControlled().Value())
            return player;
    return nullptr;
}

TEST(HeadlessMatchTest, TheSceneCameraFollowsTheUserAndWhatItSeesDecidesTheBotsOffCameraDamage)
{
    BotNames::Reset();
    MatchRun run(Options(1, nullptr));
    const auto rigs = Living<CameraController>(run);
    ASSERT_EQ(rigs.size(), 1u);
    ASSERT_NE(Engine::Camera::main(run.World()), nullptr) << "the rig's camera is the main camera";
    const Player* user = User(run);
    ASSERT_NE(user, nullptr);

    // A bot beside the user is on screen, one far away is not; the AI weighs what the camera sees
    // once a second, so a bot that has stayed on screen, or off it, for longer than that has been
    // judged so.
    constexpr double Settled = 1.3;
    constexpr float Near = 6.0f;
    constexpr float Far = 80.0f;
    struct Stay
    {
        double seenFor = 0.0;
        double unseenFor = 0.0;
    };
    std::map<const AI::PlayerAi*, Stay> stays;
    int near = 0, far = 0, judgedSeen = 0, judgedUnseen = 0, followed = 0, frames = 0;
    while (run.Frame() && !user->IsDied())
    {
        ++frames;
        const Engine::Vector3 at = user->transform().position();
        const Engine::Vector3 rig = rigs[0]->transform().position();
        followed += Engine::Vector3::Distance({rig.x, 0, rig.z}, {at.x, 0, at.z}) < 3.0f ? 1 : 0;
        for (AI::PlayerAi* ai : Living<AI::PlayerAi>(run))
        {
            const auto* bot = ai->GetComponent<Player>();
            if (bot == nullptr || bot->IsDied() || !ai->Initialized())
                continue;
            const float distance = Engine::Vector3::Distance(bot->transform().position(), at);
            const bool seen = bot->IsVisible();
            if (distance < Near)
            {
                ++near;
                EXPECT_TRUE(seen) << bot->name() << " at " << distance;
            }
            if (distance > Far)
            {
                ++far;
                EXPECT_FALSE(seen) << bot->name() << " at " << distance;
            }
            Stay& stay = stays[ai];
            stay.seenFor = seen ? stay.seenFor + 0.02 : 0.0;
            stay.unseenFor = seen ? 0.0 : stay.unseenFor + 0.02;
            if (stay.seenFor > Settled)
            {
                ++judgedSeen;
                EXPECT_FALSE(ai->HasOutsideCameraMod()) << bot->name() << " at " << distance;
            }
            if (stay.unseenFor > Settled)
            {
                ++judgedUnseen;
                EXPECT_TRUE(ai->HasOutsideCameraMod()) << bot->name() << " at " << distance;
            }
        }
    }
    EXPECT_GT(near, 0);
    EXPECT_GT(far, 0);
    EXPECT_GT(judgedSeen, 0);
    EXPECT_GT(judgedUnseen, 0);
    EXPECT_GT(followed, frames * 9 / 10);
}

TEST(HeadlessMatchTest, TheUsersMoveMarkerAndTheUnitsEffectsHaveTheirServices)
{
    BotNames::Reset();
    MatchRun run(Options(2, nullptr));
    const auto markers = Living<MoveDirectionPoint>(run);
    ASSERT_EQ(markers.size(), 1u);
    const auto parents = Living<ParentsService>(run);
    ASSERT_EQ(parents.size(), 1u);
    // The scripted user moves: the marker leads it along the input.
    bool moved = false;
    std::size_t effects = 0, bullets = 0;
    while (run.Frame())
    {
        moved = moved || markers[0]->IsMoving();
        effects = std::max<std::size_t>(effects, parents[0]->Vfx()->childCount());
        bullets = std::max<std::size_t>(bullets, parents[0]->Bullets()->childCount());
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(effects, 0u) << "the units' and weapons' effects spawn under the scene's effects parent";
    EXPECT_GT(bullets, 0u) << "bullets fly under the scene's bullets parent";
}

TEST(HeadlessMatchTest, TheMatchPlaysTheSameWithoutItsPresentation)
{
    for (const std::uint32_t seed : {1u, 4u})
    {
        SCOPED_TRACE(seed);
        std::optional<MatchRun::Result> shown;
        for (const bool presentation : {true, false})
        {
            BotNames::Reset();
            MatchRun::Options options = Options(seed, nullptr);
            options.presentation = presentation;
            options.playToEnd = true;
            MatchRun run(options);
            if (!presentation)
            {
                EXPECT_TRUE(Living<CharacterVfxController>(run).empty());
                EXPECT_TRUE(Living<WeaponReloadingRenderer>(run).empty());
            }
            while (run.Frame())
            {
            }
            const MatchRun::Result result = run.GetResult();
            ASSERT_TRUE(result.battleOver);
            if (!shown)
            {
                shown = result;
                continue;
            }
            EXPECT_EQ(result.hash, shown->hash);
            EXPECT_EQ(result.seconds, shown->seconds);
            EXPECT_EQ(result.place, shown->place);
            EXPECT_EQ(result.kills, shown->kills);
            EXPECT_EQ(result.damageDealt, shown->damageDealt);
        }
    }
    // Later matches of this program build the shipped templates whole again.
    RegisterBattleContent(OSTRIK_CONTENT_DIR);
}

}  // namespace
}  // namespace Ostrik::Tests
