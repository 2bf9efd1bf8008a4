/*
 * Records how one battle goes for a driver that runs it frame by frame. The first reward request
 * passing through RewardRequests marks the user's end and fixes win, kills, waves and players
 * left; before it, Result takes waves and players left live from the battle's services. Frame has
 * to run once per battle frame, since both the time and the hash build on its count.
 */
#include "game/battle/match/battle_watch.h"

#include "engine/di/container.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_state_hash.h"
#include "game/battle/match/battle_statistics_service.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/player.h"
#include "game/battle/units/level_controller.h"

namespace Ostrik
{

Engine::Observable<API::BattleRewardDto> RewardRequests::GetBattleReward(const std::string& battleId,
                                                                         bool isWin, int wavesCount,
                                                                         int kills, int playersLeft)
{
    ++requests;
    // A later request is counted and still passed on, but does not overwrite the first, so the
    // reported outcome stays as it was at the user's end.
    if (!request)
        request = Request{isWin, wavesCount, kills, playersLeft};
    return ForwardingBattleBackend::GetBattleReward(battleId, isWin, wavesCount, kills, playersLeft);
}

BattleWatch::BattleWatch(Engine::Container& battle, const RewardRequests& requests, double frameSeconds)
    : _battle(battle), _requests(requests), _frameSeconds(frameSeconds)
{
    auto& end = battle.Resolve<IEndBattleObserver>();
    // Both handlers hold `this`, so the watch must stay at one address; the header deletes copying
    // for the same reason.
    end.OnGameFinishForPlayer()
        .Subscribe([this](const GameFinishForPlayerData& data) { _reward = data.Reward(); })
        .AddTo(_subscriptions);
    end.OnBattleFinish().Subscribe([this](Engine::Unit) { _battleOver = true; }).AddTo(_subscriptions);
}

void BattleWatch::Frame()
{
    ++_frames;
    // Once the player is gone the last level seen stays, so Result can still report it.
    if (const Player* our = _battle.Resolve<BattlePlayers>().OurPlayer();
        our != nullptr && our->LevelController != nullptr)
        _ourLevel = our->LevelController->Level().Value();
}

BattleResult BattleWatch::Result() const
{
    const auto& request = _requests.request;
    BattleResult result;
    result.finished = request.has_value();
    result.win = result.finished && request->isWin;
    result.kills = result.finished ? request->kills : 0;
    // Battle time, not wall-clock time: 600 frames of 0.05 seconds give 30.
    result.seconds = static_cast<double>(_frames) * _frameSeconds;
    const auto& statistics = _battle.Resolve<BattleStatisticsService>();
    result.waves = result.finished ? request->wavesCount : statistics.WavesCount();
    result.playersLeft = result.finished ? request->playersLeft
                                         : static_cast<int>(_battle.Resolve<BattlePlayers>().Bots().size());
    // A loss with 4 others alive gives place 5. While the battle is unfinished the place stays 0,
    // and it enters the hash below as such.
    if (result.finished)
        result.place = result.win ? 1 : result.playersLeft + 1;
    result.rewardRequests = _requests.requests;
    result.reward = _reward;
    result.damageDealt = statistics.TotalGameDamage();
    result.itemsCollected = statistics.CollectedItemsCount();
    result.level = _ourLevel;
    result.grenadesThrown = statistics.UsedGrenadesCount();
    result.battleOver = _battleOver;
    BattleStateHash hash;
    hash.Add(static_cast<std::uint64_t>(_frames));
    hash.Add(static_cast<std::uint64_t>(result.kills));
    hash.Add(static_cast<std::uint64_t>(result.place));
    hash.AddBattle(_battle.Resolve<MapGridService>());
    result.hash = hash.Value();
    return result;
}

}  // namespace Ostrik
