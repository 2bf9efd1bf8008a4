/*
 * Runs the zombie spawner with wave settings written by each test and records what it creates.
 * Start swaps in the edited data, builds the spawner and announces the battle. Placement tests
 * then call SpawnZombie directly with the timers pushed out of reach, while rhythm tests let
 * frames pass and read the factory's list of zombies. Chances are mostly set to 0 or 100 to take
 * the luck out of the result.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/rx/message_broker.h"
#include "game/battle/match/zombie_spawner.h"
#include "game/core/shared/broker_messages.h"
#include "game/data/registry/game_data.h"
#include "tests/game/battle/ai_fixture.h"

namespace Ostrik::Tests
{
namespace
{

class FakeOurPlayer final : public IOurPlayer
{
public:
    Player* OurPlayer() const override { return player; }
    Engine::Vector3 OurPlayerPosition() const override
    {
        // A living player gives its current position; with no player, or a dead one, the place of
        // death is used.
        return player != nullptr && !player->IsDied() ? player->transform().position() : diedAt;
    }
    Player* player = nullptr;
    Engine::Vector3 diedAt;
};

// Zombies from the unit template with their AI, and the frame each was made in.
class TemplateZombies final : public IZombieFactory
{
public:
    explicit TemplateZombies(std::function<Zombie*(Engine::Vector3)> make) : _make(std::move(make)) {}
    Zombie* Create(Engine::Vector3 position) override
    {
        Zombie* zombie = _make(position);
        // The frame number lets a test group zombies that came from the same spawn step.
        made.emplace_back(zombie->world().time().frameCount(), zombie);
        return zombie;
    }
    std::vector<std::pair<int, Zombie*>> made;

private:
    std::function<Zombie*(Engine::Vector3)> _make;
};

// Every wave of the zombie spawner set to the same values.
void SetSpawnerWaves(nlohmann::json& collections, int initialDelay, const nlohmann::json& values)
{
    // Changes the first spawner document. Keys that are not in values keep their shipped settings
    // in each wave.
    auto& spawner = collections["ZombieSpawner"][0];
    spawner["InitialDelay"] = initialDelay;
    for (auto& wave : spawner["WavesSettings"])
        for (const auto& [key, value] : values.items())
            wave[key] = value;
}

class ZombieSpawnerTest : public AiFixture
{
protected:
    ZombieSpawnerTest()
        : zombies(
              [this](Engine::Vector3 at)
              {
                  Zombie& zombie = Spawn<Zombie>("Zombie", at);
                  // The AI gets the grid and the battle's end here, before the spawner receives
                  // the zombie.
                  zombie.AI()->Construct(&grid, &endBattle);
                  return &zombie;
              })
    {
        BuildArena();
    }

    // The order matters: the data set is replaced before the spawner takes gameData, and
    // Initialize runs before the message is published, so the spawner is ready to receive it.
    ZombieSpawner& Start(const nlohmann::json& waves, int initialDelay = 1)
    {
        UseDataSet(DataWith([&](nlohmann::json& c) { SetSpawnerWaves(c, initialDelay, waves); }));
        spawner =
            std::make_unique<ZombieSpawner>(world, grid, gameData, &zone, layers, ours, zombies, &endBattle);
        spawner->Initialize();
        Engine::MessageBroker::Of(world).Publish(BattleStartedMessage{});
        return *spawner;
    }

    FakeOurPlayer ours;
    TemplateZombies zombies;
    // Declared last, so it is destroyed before ours and zombies, which it was given.
    std::unique_ptr<ZombieSpawner> spawner;
};

TEST_F(ZombieSpawnerTest, NearTheUsersPlayerEveryZombieStandsFiftyUnitsAwayAndHunts)
{
    Player& user = Spawn("User", {0, 0, 0});
    ours.player = &user;
    // A second living player far off, to show that with a chance of 100 the user's surroundings
    // are chosen all the same.
    Spawn("Bot", {120, 0, 120});
    // The delay and interval of 1000 keep scheduled spawns out of the test, leaving the direct
    // calls below.
    ZombieSpawner& s = Start({{"NearPlayerSpawnChance", 100}, {"SpawnInterval", 1000}}, 1000);
    for (int i = 0; i < 12; ++i)
    {
        Zombie* zombie = s.SpawnZombie();
        ASSERT_NE(zombie, nullptr);
        EXPECT_NEAR(Engine::Vector3::Distance(zombie->transform().position(), user.transform().position()),
                    50.0f, 1e-3f);
        const auto* ai = zombie->GetComponent<AI::ZombieAi>();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->State(), AI::ZombieAiState::Attack);
    }
}

TEST_F(ZombieSpawnerTest, WithTheUserDeadZombiesComeAroundLivingBotsFarFromWhereTheUserDied)
{
    Player& user = Spawn("User", {0, 0, 0}, 10.0f);
    ours.player = &user;
    ours.diedAt = {0, 0, 0};
    Player& bot = Spawn("Bot", {60, 0, 0});
    // Already dead when spawning starts, so no zombie may appear around it.
    Player& dead = Spawn("DeadBot", {-100, 0, -100}, 10.0f);
    user.ChangeHealth(-100, nullptr, nullptr);
    dead.ChangeHealth(-100, nullptr, nullptr);
    ZombieSpawner& s = Start({{"NearPlayerSpawnChance", 100}, {"SpawnInterval", 1000}}, 1000);
    int placed = 0;
    for (int i = 0; i < 20; ++i)
        if (Zombie* zombie = s.SpawnZombie())
        {
            ++placed;
            const Engine::Vector3 at = zombie->transform().position();
            EXPECT_NEAR(Engine::Vector3::Distance(at, bot.transform().position()), 50.0f, 1e-3f);
            EXPECT_GT(Engine::Vector3::Distance(at, ours.diedAt), 49.0f);
        }
    EXPECT_GT(placed, 0);
    bot.ChangeHealth(-100000, nullptr, nullptr);
    EXPECT_EQ(s.SpawnZombie(), nullptr);  // nobody left to spawn near
}

TEST_F(ZombieSpawnerTest, EachSpawnStepMakesFromMinToMaxZombiesInOneFrame)
{
    Player& user = Spawn("User", {0, 0, 0});
    ours.player = &user;
    Start({{"NearPlayerSpawnChance", 100},
           {"SpawnInterval", 1},
           {"MinZombiesCount", 2},
           {"MaxZombiesCount", 4},
           {"HoldChance", 0}});
    Seconds(0.9);
    EXPECT_TRUE(zombies.made.empty());  // the initial delay
    // About 30 steps at one per second; the check for 29 leaves one to spare.
    Seconds(30.0);
    std::map<int, int> perFrame;
    for (const auto& [frame, zombie] : zombies.made)
        ++perFrame[frame];
    std::set<int> counts;
    for (const auto& [frame, count] : perFrame)
        counts.insert(count);
    EXPECT_GE(perFrame.size(), 29u);
    // Both ends of the range must turn up, so the maximum is inclusive. With this many steps it is
    // very unlikely that one of the three counts stays away by chance.
    EXPECT_EQ(counts, (std::set<int>{2, 3, 4}));
}

TEST_F(ZombieSpawnerTest, AHoldSpawnsNothingWhileTheSpawnStepsKeepTheirRhythm)
{
    Player& user = Spawn("User", {0, 0, 0});
    ours.player = &user;
    ZombieSpawner& s = Start({{"NearPlayerSpawnChance", 100},
                              {"SpawnInterval", 1},
                              {"MinZombiesCount", 1},
                              {"MaxZombiesCount", 1},
                              {"HoldChance", 100},
                              {"HoldCheckInterval", 2},
                              {"HoldTime", 5}});
    // Spawns at 1 and 2 s; the first hold roll at 1 + 2 s holds for 5 s.
    Seconds(2.5);
    EXPECT_FALSE(s.IsHolding());
    const std::size_t before = zombies.made.size();
    EXPECT_EQ(before, 2u);
    Seconds(1.0);
    EXPECT_TRUE(s.IsHolding());
    Seconds(4.0);
    EXPECT_TRUE(s.IsHolding());
    // Nothing was added up to 7.5 s, so the step at 3 s, when the hold began, made no zombie
    // either.
    EXPECT_EQ(zombies.made.size(), before);
    Seconds(1.0);  // the hold ended at 8 s; the step at 9 s spawns again
    EXPECT_FALSE(s.IsHolding());
    Seconds(1.0);
    EXPECT_GT(zombies.made.size(), before);
}

TEST_F(ZombieSpawnerTest, BeyondTheLastWaveSettingTheLastOneStays)
{
    Player& user = Spawn("User", {0, 0, 0});
    ours.player = &user;
    ZombieSpawner& s = Start({{"SpawnInterval", 1000}}, 1000);
    // Read after Start, which replaces the data set; the addresses compared below must come from
    // the data the spawner uses.
    const auto& waves = gameData->GD()->ZombieSpawner().wavesSettings;
    // Pairs of wave number and expected index. With five settings, waves 4, 5 and 40 would all use
    // index 4.
    const std::vector<std::pair<int, int>> cases{{0, 0},
                                                 {1, 1},
                                                 {waves.Count() - 1, waves.Count() - 1},
                                                 {waves.Count(), waves.Count() - 1},
                                                 {40, waves.Count() - 1}};
    for (const auto& [wave, index] : cases)
    {
        zone.wave = wave;
        // Compares addresses, so it must be the very same settings object and not one with equal
        // values.
        EXPECT_EQ(&s.CurrentWaveSettings(), waves[static_cast<std::size_t>(index)].get()) << wave;
    }
}

TEST_F(ZombieSpawnerTest, AfterTheBattleFinishesNoZombieComes)
{
    Player& user = Spawn("User", {0, 0, 0});
    ours.player = &user;
    Start({{"NearPlayerSpawnChance", 100}, {"SpawnInterval", 1}, {"HoldChance", 0}});
    Seconds(3.5);
    const std::size_t before = zombies.made.size();
    // Makes sure the spawner was running, or an unchanged count afterwards would prove nothing.
    EXPECT_GT(before, 0u);
    endBattle.Finish();
    Seconds(5.0);
    EXPECT_EQ(zombies.made.size(), before);
}

TEST_F(ZombieSpawnerTest, NothingSpawnsBeforeTheBattleStarts)
{
    Player& user = Spawn("User", {0, 0, 0});
    ours.player = &user;
    // No initial delay and a step each second, so 5 s would bring zombies if the spawner ran
    // without the start message.
    UseDataSet(DataWith([&](nlohmann::json& c) { SetSpawnerWaves(c, 0, {{"SpawnInterval", 1}}); }));
    // Built by hand because Start would also publish the message that begins the battle.
    ZombieSpawner idle(world, grid, gameData, &zone, layers, ours, zombies, &endBattle);
    idle.Initialize();
    Seconds(5.0);
    EXPECT_TRUE(zombies.made.empty());
}

}  // namespace
}  // namespace Ostrik::Tests
