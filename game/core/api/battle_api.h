/*
 * Declares the battle calls as const methods that return observables, with the user service as the
 * one member added to the ApiService base.
 */
#pragma once

#include "game/core/api/api_service.h"

namespace Ostrik::API
{

class BattleAPI : public ApiService
{
public:
    BattleAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService);

    Engine::Observable<BattleConfigDtoPtr> CreateBattle() const;
    Engine::Observable<bool> StartBattle(const std::string& battleId, float averageLevel,
                                         int playersCount) const;
    Engine::Observable<BattleRewardDto> GetBattleReward(const std::string& battleId, bool isWin,
                                                        int wavesCount, int kills, int playersLeft) const;
    // The return type needs its full name, since inside the class the plain name means this
    // method.
    Engine::Observable<Ostrik::API::DoubleBattleReward> DoubleBattleReward(const std::string& battleId) const;

private:
    Lazy<IUserService> _userService;
};

}  // namespace Ostrik::API
