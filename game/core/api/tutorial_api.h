#pragma once

#include "game/core/api/api_service.h"

#include <string_view>

namespace Ostrik::API
{

class TutorialAPI : public ApiService
{
public:
    TutorialAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService);

    Engine::Observable<bool> SetTutorialPassed() const;
    // The step goes as its member name, the backend's step identifier.
    Engine::Observable<bool> EndTutorialStep(std::string_view stepName) const;
    Engine::Observable<BattleRewardDto> EndTutorialBattle() const;

private:
    Lazy<IUserService> _userService;
};

}  // namespace Ostrik::API
