#include "game/battle/match/end_battle_observer.h"

#include <memory>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/rx/frame_timers.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/battle_statistics_service.h"
#include "game/battle/match/player.h"
#include "game/battle/units/unit_events.h"

namespace Ostrik
{

EndBattleObserver::EndBattleObserver(BattlePlayers& battlePlayers, IBattleBackend& battleAPI,
                                     const IBattleRoyaleLoop& gameLoop, Engine::World& world)
    : _battlePlayers(battlePlayers), _battleAPI(battleAPI), _gameLoop(gameLoop), _world(world)
{
}

EndBattleObserver::~EndBattleObserver()
{
    _disposable.Dispose();
    _pending.Dispose();
}

void EndBattleObserver::Initialize()
{
    // The battle starter makes the participants on the loaded frame; they are all in the list one
    // frame later.
    Engine::Rx::DelayFrame(_gameLoop.StateLoaded().Take(1), _world, 1)
        .Subscribe([this] { Subscribe(); })
        .AddTo(_disposable);
}

void EndBattleObserver::Dispose()
{
    _disposable.Dispose();
}

void EndBattleObserver::Subscribe()
{
    if (Player* our = _battlePlayers.OurPlayer())
        Listen(*our, our->OnDeath, [this](const DeathInfo&) { EndGame(false); }).AddTo(_pending);
    // Hears the current count at once: a battle without bots is won here.
    _battlePlayers.PlayersCount()
        .Where([](int count) { return count == 1; })
        .Subscribe([this] { LastPlayerLeft(); })
        .AddTo(_disposable);
}

void EndBattleObserver::LastPlayerLeft()
{
    if (_battleFinished)
        return;
    const Player* our = _battlePlayers.OurPlayer();
    if (our != nullptr && !our->IsDied())
        EndGame(true);
    _battleFinished = true;
    _onBattleFinish.Execute();
}

void EndBattleObserver::EndGame(bool isWin)
{
    // One end per battle: a user who dies in the blast that killed the last bot has already won.
    if (_gameEnded)
        return;
    _gameEnded = true;
    // The player list has already let the dead user go.
    const int place = isWin ? 1 : _battlePlayers.Count() + 1;
    const auto config = _gameLoop.BattleConfig();
    const std::string battleId = config.has_value() ? config->id.value_or("") : std::string();
    const int wavesCount = _statisticsService != nullptr ? _statisticsService->WavesCount() : 0;
    const int playersLeft = static_cast<int>(_battlePlayers.Bots().size());
    // The kills so far: the killer hears of a kill only after the victim's death listeners, so a
    // last bot the user kills itself is not yet among them.
    const int kills =
        _statisticsService != nullptr ? _statisticsService->OurPlayerBotKillsCount().Value() : 0;
    RequestReward(battleId, isWin, place, wavesCount, kills, playersLeft);
}

void EndBattleObserver::RequestReward(const std::string& battleId, bool isWin, int place, int wavesCount,
                                      int kills, int playersLeft)
{
    // The result is announced once, with an empty reward when the call fails or ends without one.
    auto answered = std::make_shared<bool>(false);
    auto fail = [this, answered, isWin, place](const std::string& why)
    {
        if (*answered)
            return;
        *answered = true;
        Engine::Debug::LogWarning("Battle reward not received (" + why + "); the result goes without it");
        Announce(isWin, place, API::BattleRewardDto{});
    };
    try
    {
        _battleAPI.GetBattleReward(battleId, isWin, wavesCount, kills, playersLeft)
            .Subscribe(
                [this, answered, isWin, place](const API::BattleRewardDto& reward)
                {
                    if (*answered)
                        return;
                    *answered = true;
                    Announce(isWin, place, reward);
                },
                [fail](std::exception_ptr) { fail("the call failed"); }, [fail] { fail("no answer"); })
            .AddTo(_pending);
    }
    catch (const std::exception& error)
    {
        fail(error.what());
    }
}

void EndBattleObserver::Announce(bool isWin, int place, const API::BattleRewardDto& reward)
{
    _onGameFinishForPlayer.Execute(GameFinishForPlayerData(isWin, place, reward));
}

}  // namespace Ostrik
