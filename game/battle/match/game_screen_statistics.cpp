/*
 * Keeps two text fields in step with the battle's live numbers and switches its own object off
 * once the user's result is announced. Start subscribes to whichever services Construct has
 * supplied, so Construct has to come first; the subscriptions gather in _disposables.
 */
#include "game/battle/match/game_screen_statistics.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_statistics_service.h"
#include "game/battle/match/end_battle_observer.h"

namespace Ostrik
{

namespace
{
void Show(Engine::Text* field, int value)
{
    // A field left unset on the screen is skipped, and the other counter still works.
    if (field != nullptr)
        field->SetText(std::to_string(value));
}
}  // namespace

void GameScreenStatistics::Construct(BattleStatisticsService& statisticsService, BattlePlayers& battlePlayers,
                                     IEndBattleObserver& endBattleObserver)
{
    _statisticsService = &statisticsService;
    _battlePlayers = &battlePlayers;
    _endBattleObserver = &endBattleObserver;
}

void GameScreenStatistics::Start()
{
    if (_battlePlayers != nullptr)
        _battlePlayers->PlayersCount()
            .Subscribe([this](int count) { Show(_alivePlayerCount, count); })
            .AddTo(_disposables);
    if (_statisticsService != nullptr)
        _statisticsService->OurPlayerBotKillsCount()
            .Subscribe([this](int kills) { Show(_killedPlayerCount, kills); })
            .AddTo(_disposables);
    if (_endBattleObserver != nullptr)
        _endBattleObserver->OnGameFinishForPlayer()
            .Subscribe([this](const GameFinishForPlayerData&) { gameObject().SetActive(false); })
            .AddTo(_disposables);
}

void GameScreenStatistics::OnDestroy()
{
    // The handlers capture this component, so they have to be cut off before it is gone.
    _disposables.Dispose();
}

}  // namespace Ostrik
