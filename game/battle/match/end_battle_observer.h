#pragma once

#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_command.h"
#include "game/battle/units/unit_services.h"
#include "game/core/api/records.h"

namespace Engine
{
class World;
}

namespace Ostrik
{

class BattlePlayers;
class IBattleBackend;
class IBattleRoyaleLoop;

// How the battle ended for the user.
class GameFinishForPlayerData
{
public:
    GameFinishForPlayerData(bool isWin, int place, API::BattleRewardDto reward)
        : _isWin(isWin), _place(place), _reward(std::move(reward))
    {
    }

    bool IsWin() const noexcept { return _isWin; }
    // 1 for a win; for a loss, the participants alive after the user's death plus one.
    int Place() const noexcept { return _place; }
    const API::BattleRewardDto& Reward() const noexcept { return _reward; }

private:
    bool _isWin;
    int _place;
    API::BattleRewardDto _reward;
};

// The battle-royale end: the user loses when the user's participant dies and wins when it is the
// last one left. The user's result comes once per battle, after the backend's reward answer (an
// empty reward when the call fails); the battle finishes for everyone when one participant is left.
class EndBattleObserver final : public IEndBattleObserver,
                                public Engine::IInitializable,
                                public Engine::IDisposable
{
public:
    EndBattleObserver(BattlePlayers& battlePlayers, IBattleBackend& battleAPI,
                      const IBattleRoyaleLoop& gameLoop, Engine::World& world);
    ~EndBattleObserver() override;
    EndBattleObserver(const EndBattleObserver&) = delete;
    EndBattleObserver& operator=(const EndBattleObserver&) = delete;

    Engine::Observable<Engine::Unit> OnBattleFinish() const override { return _onBattleFinish; }
    Engine::Observable<GameFinishForPlayerData> OnGameFinishForPlayer() const override
    {
        return _onGameFinishForPlayer;
    }
    void SetStatisticsService(BattleStatisticsService& statisticsService) override
    {
        _statisticsService = &statisticsService;
    }

    // Watches the battle from one frame after the battle-royale state has loaded.
    void Initialize() override;
    // Stops watching the player count; the user's death and a reward answer on its way still count.
    void Dispose() override;

private:
    void Subscribe();
    void LastPlayerLeft();
    void EndGame(bool isWin);
    void RequestReward(const std::string& battleId, bool isWin, int place, int wavesCount, int kills,
                       int playersLeft);
    void Announce(bool isWin, int place, const API::BattleRewardDto& reward);

    Engine::ReactiveCommand<> _onBattleFinish;
    Engine::ReactiveCommand<GameFinishForPlayerData> _onGameFinishForPlayer;
    BattlePlayers& _battlePlayers;
    BattleStatisticsService* _statisticsService = nullptr;
    IBattleBackend& _battleAPI;
    const IBattleRoyaleLoop& _gameLoop;
    Engine::World& _world;
    Engine::Disposables _disposable;
    // Outside _disposable: they outlive Dispose and end with the observer.
    Engine::Disposables _pending;
    bool _gameEnded = false;
    bool _battleFinished = false;
};

}  // namespace Ostrik
