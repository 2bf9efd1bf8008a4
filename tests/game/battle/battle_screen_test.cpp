/*
 * Checks that the battle screen's counters follow the match: participants still alive, and bots
 * killed by the user. Kills are dealt as ordinary damage, the statistics service and the player
 * list pick them up, and the screen's texts are read a frame later. The end of the battle for the
 * user must then hide the screen.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/rx/message_broker.h"
#include "engine/services/analytics_sink.h"
#include "engine/ui/graphic.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/battle_statistics_service.h"
#include "game/battle/match/game_screen_statistics.h"
#include "game/core/platform/analytics.h"
#include "game/core/shared/broker_messages.h"
#include "tests/game/battle/match_fixture.h"

namespace Ostrik::Tests
{
namespace
{

class SomeUser final : public IBattleUser
{
public:
    std::string Name() const override { return "User"; }
    std::shared_ptr<Hero> SelectedHero() const override { return nullptr; }
    int BattlesPlayed() const override { return 5; }
    GraphicType Graphics() const override { return GraphicType::Low; }
};

class BattleScreenTest : public MatchFixture
{
protected:
    // Analytics is connected through static calls, so the link would outlive the fixture. The
    // destructor body cuts it while `sink` still exists, as members are destroyed after that body
    // has run.
    BattleScreenTest() { Analytics::Connect({&sink, nullptr, nullptr, nullptr}); }
    ~BattleScreenTest() override { Analytics::Reset(); }

    static void Kill(Character& victim, Character& killer)
    {
        // The damage far exceeds the health of the units here, so one call kills. The killer
        // travels inside the damage info, which is how a kill can be credited.
        victim.GetDamage(DamageInfo(100000, false, {}, Engine::Ref<Character>(&killer), nullptr));
    }

    Engine::RecordingAnalyticsSink sink;
    SomeUser userService;
    BattlePlayers players;
    // Declared after the user and the player list because it is built from references to both.
    BattleStatisticsService statistics{userService, players, endBattle, nullptr, world};
};

TEST_F(BattleScreenTest, TheCountersShowPlayersAliveAndTheUsersBotKillsUntilTheBattleIsOverForTheUser)
{
    Player& user = Spawn("User", {0, 0, 0});
    user.SetAsOwnPlayer();
    Player& bot1 = Spawn("Bot 1", {4, 0, 0});
    Player& bot2 = Spawn("Bot 2", {8, 0, 0});
    Zombie& zombie = Spawn<Zombie>("Zombie", {0, 0, 6});
    players.SetOurPlayer(user);
    for (Player* p : {&user, &bot1, &bot2})
        players.AddPlayer(*p);
    statistics.Initialize();
    Engine::MessageBroker::Of(world).Publish(BattleStartedMessage{});

    Engine::GameObject* screen = scene.CreateGameObject("Battle screen");
    auto* counters = screen->AddComponent<GameScreenStatistics>();
    // Both texts are assigned before Construct, and a frame runs before they are read for the
    // first time.
    counters->_alivePlayerCount =
        scene.CreateGameObject("Alive", &screen->transform())->AddComponent<Engine::Text>();
    counters->_killedPlayerCount =
        scene.CreateGameObject("Kills", &screen->transform())->AddComponent<Engine::Text>();
    counters->Construct(statistics, players, endBattle);
    runner.RunFrames(1);

    struct Step
    {
        const char* what;
        Character* victim;  // none: nothing happens
        Character* killer;
        const char* alive;
        const char* kills;
    };
    // The steps build on each other. A zombie changes neither number, and a bot killed by another
    // bot lowers the living from 2 to 1 but leaves the user's kills at 1.
    const Step steps[] = {
        {"at once", nullptr, nullptr, "3", "0"},
        {"the user kills a bot", &bot1, &user, "2", "1"},
        {"the user kills a zombie", &zombie, &user, "2", "1"},
        {"a bot kills a bot", &bot2, &bot1, "1", "1"},
    };
    for (const Step& s : steps)
    {
        if (s.victim != nullptr)
            Kill(*s.victim, *s.killer);
        runner.RunFrames(1);
        EXPECT_EQ(counters->_alivePlayerCount->text(), s.alive) << s.what;
        EXPECT_EQ(counters->_killedPlayerCount->text(), s.kills) << s.what;
    }

    endBattle.FinishForPlayer(true, 1);
    EXPECT_FALSE(screen->activeSelf()) << "the counters go with the battle's end for the user";
}

}  // namespace
}  // namespace Ostrik::Tests
