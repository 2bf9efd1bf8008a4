/*
 * Fetches trial progress and claims the rewards for wins and kills. Both claims run through Merged
 * with a label of their own, so the user service can tell which claim changed the user.
 */
#include "game/core/api/trials_api.h"

namespace Ostrik::API
{

TrialsAPI::TrialsAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService)
    : ApiService(std::move(environment)), _userService(std::move(userService))
{
}

Engine::Observable<TrialsDataDtoPtr> TrialsAPI::FetchData() const
{
    return Get<TrialsDataDtoPtr>("v1/trials/data");
}

Engine::Observable<TrialRewardDto> TrialsAPI::ClaimWins() const
{
    return Merged(Get<TrialRewardDto>("v1/trials/claim-wins"), _userService, "trial_wins");
}

Engine::Observable<TrialRewardDto> TrialsAPI::ClaimKills() const
{
    return Merged(Get<TrialRewardDto>("v1/trials/claim-kills"), _userService, "trial_kills");
}

}  // namespace Ostrik::API
