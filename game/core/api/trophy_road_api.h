#pragma once

#include "game/core/api/api_service.h"

namespace Ostrik::API
{

class TrophyRoadAPI : public ApiService
{
public:
    TrophyRoadAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService);

    Engine::Observable<TrophiesRoadDto> FetchData() const;
    // Merges the reply's user record under "trophy_road" and yields its items.
    Engine::Observable<ItemList> Claim(const std::string& trophyId) const;

private:
    Lazy<IUserService> _userService;
};

}  // namespace Ostrik::API
