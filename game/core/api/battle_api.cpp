/*
 * Builds the backend requests of a battle and hands the caller an observable of each reply. The
 * battle id passed to the later calls names the battle they concern. Replies that carry rewards go
 * through Merged with the user service, while the create and start replies are returned as they
 * come from Post.
 */
#include "game/core/api/battle_api.h"

namespace Ostrik::API
{

BattleAPI::BattleAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService)
    : ApiService(std::move(environment)), _userService(std::move(userService))
{
}

Engine::Observable<BattleConfigDtoPtr> BattleAPI::CreateBattle() const
{
    return Post<BattleConfigDtoPtr>("v1/battle/create-battle");
}

Engine::Observable<bool> BattleAPI::StartBattle(const std::string& battleId, float averageLevel,
                                                int playersCount) const
{
    // The one path with a trailing slash.
    return Post<bool>("v1/battle/start-battle/", BattleStartPayload{battleId, averageLevel, playersCount});
}

Engine::Observable<BattleRewardDto> BattleAPI::GetBattleReward(const std::string& battleId, bool isWin,
                                                               int wavesCount, int kills,
                                                               int playersLeft) const
{
    return Merged(Post<BattleRewardDto>("v1/battle/battle-reward",
                                        BattleRewardPayload{battleId, isWin, wavesCount, kills, playersLeft}),
                  _userService, "battle_reward");
}

Engine::Observable<Ostrik::API::DoubleBattleReward> BattleAPI::DoubleBattleReward(
    const std::string& battleId) const
{
    // Same merge as the plain reward but under another tag, so the two stay distinguishable; only
    // the battle id is sent, and no win or kill figures are repeated.
    return Merged(
        Post<Ostrik::API::DoubleBattleReward>("v1/battle/double-reward", DoubleBattleRewardPayload{battleId}),
        _userService, "battle_reward_ads");
}

}  // namespace Ostrik::API
