#pragma once

#include "engine/core/component.h"
#include "engine/rx/disposable.h"

namespace Engine
{
class Text;
}

namespace Ostrik
{

class BattlePlayers;
class BattleStatisticsService;
class IEndBattleObserver;

// The battle screen's two counters: the players still alive and the user's kills of bots. They go
// when the battle is over for the user.
class GameScreenStatistics : public Engine::Component
{
public:
    // Set on the screen.
    Engine::Text* _alivePlayerCount = nullptr;
    Engine::Text* _killedPlayerCount = nullptr;

    void Construct(BattleStatisticsService& statisticsService, BattlePlayers& battlePlayers,
                   IEndBattleObserver& endBattleObserver);

    void Start() override;
    void OnDestroy() override;

private:
    BattleStatisticsService* _statisticsService = nullptr;
    BattlePlayers* _battlePlayers = nullptr;
    IEndBattleObserver* _endBattleObserver = nullptr;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
