/*
 * Declares the trials calls; the user service is kept for the two claims, whose replies carry an
 * updated user.
 */
#pragma once

#include "game/core/api/api_service.h"

namespace Ostrik::API
{

class TrialsAPI : public ApiService
{
public:
    TrialsAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService);

    // Yields null after a failed fetch.
    Engine::Observable<TrialsDataDtoPtr> FetchData() const;
    Engine::Observable<TrialRewardDto> ClaimWins() const;
    Engine::Observable<TrialRewardDto> ClaimKills() const;

private:
    Lazy<IUserService> _userService;
};

}  // namespace Ostrik::API
