#pragma once

#include "game/core/api/api_service.h"

namespace Ostrik::API
{

class TrialsAPI : public ApiService
{
public:
    TrialsAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService);

    ApiObservable<TrialsDataDto> FetchData() const;
    ApiObservable<TrialRewardDto> ClaimWins() const;
    ApiObservable<TrialRewardDto> ClaimKills() const;

private:
    Lazy<IUserService> _userService;
};

} // namespace Ostrik::API
