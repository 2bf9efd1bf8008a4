#pragma once

#include "game/core/api/api_service.h"

namespace Ostrik::API
{

class BattleAPI : public ApiService
{
public:
    BattleAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService);

    ApiObservable<BattleConfigDtoPtr> CreateBattle() const;
    ApiObservable<bool> StartBattle(const std::string& battleId, float averageLevel, int playersCount) const;
    ApiObservable<BattleRewardDto> GetBattleReward(const std::string& battleId, bool isWin, int wavesCount, int kills,
                                                   int playersLeft) const;
    ApiObservable<Ostrik::API::DoubleBattleReward> DoubleBattleReward(const std::string& battleId) const;

private:
    Lazy<IUserService> _userService;
};

} // namespace Ostrik::API
