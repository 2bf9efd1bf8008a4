/*
 * Backs the battle end screen with the game's services by forwarding each request to one of them.
 * The rules added here cover what is missing or unwanted: no battle config, no user, vibration
 * switched off, or another scene on show.
 */
#include "game/ui/battle_result/core_battle_end.h"

#include "engine/services/vibration.h"
#include "game/core/api/battle_api.h"
#include "game/core/loop/game_loop.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/meta/rate_request_service.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/settings_service.h"

namespace Ostrik::UI
{

Engine::Observable<std::shared_ptr<const API::DoubleBattleReward>> CoreBattleEnd::DoubleBattleReward()
{
    const auto& config = _services.gameLoop->GetState<BattleRoyaleState>().BattleConfig();
    // Without a config, or with a config that has no id, the request goes out with an empty battle
    // id.
    const std::string battleId = config ? config->id.value_or("") : std::string();
    // A failed call yields the empty reply: it carries no user record.
    return _services.battleApi->DoubleBattleReward(battleId).Select(
        [](const API::DoubleBattleReward& reply) -> std::shared_ptr<const API::DoubleBattleReward>
        { return reply.user != nullptr ? std::make_shared<const API::DoubleBattleReward>(reply) : nullptr; });
}

void CoreBattleEnd::EnterMainMenu()
{
    _services.gameLoop->Enter<MainMenuState>();
}

void CoreBattleEnd::TryShowRateRequest()
{
    // Asks for a rating only while the battle scene is still loaded; otherwise the call does
    // nothing.
    if (_services.scenes->IsSceneLoaded(Scenes::BattleRoyale))
        _services.rateRequest->TryShowRateRequest();
}

std::string CoreBattleEnd::UserName() const
{
    const auto& user = _services.userService->User();
    return user != nullptr ? user->Name().Value() : std::string();
}

void CoreBattleEnd::Vibrate(int milliseconds)
{
    // The setting is read on every call, so a change applies at once.
    if (_services.settings->VibrationEnabled().Value())
        _services.vibration->Vibrate(milliseconds);
}

}  // namespace Ostrik::UI
