#pragma once

#include "game/core/api/api_service.h"

#include <string_view>

namespace Ostrik::API
{

class TutorialAPI : public ApiService
{
public:
    TutorialAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService);

    ApiObservable<bool> SetTutorialPassed() const;
    // The step goes as its member name, the backend's step identifier.
    ApiObservable<bool> EndTutorialStep(std::string_view stepName) const;
    ApiObservable<BattleRewardDto> EndTutorialBattle() const;

private:
    Lazy<IUserService> _userService;
};

} // namespace Ostrik::API
