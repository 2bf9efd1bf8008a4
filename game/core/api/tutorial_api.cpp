/*
 * Reports tutorial progress to the backend. Only the end of the tutorial battle brings back a user
 * record, so it alone goes through Merged.
 */
#include "game/core/api/tutorial_api.h"

namespace Ostrik::API
{

TutorialAPI::TutorialAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService)
    : ApiService(std::move(environment)), _userService(std::move(userService))
{
}

Engine::Observable<bool> TutorialAPI::SetTutorialPassed() const
{
    return Post("v1/tutorial/set-tutorial-passed");
}

Engine::Observable<bool> TutorialAPI::EndTutorialStep(std::string_view stepName) const
{
    // The payload gets its own string, since a string_view doesn't keep the caller's text alive.
    return Post<bool>("v1/tutorial/end-tutorial-step", TutorialStepPayload{std::string(stepName)});
}

Engine::Observable<BattleRewardDto> TutorialAPI::EndTutorialBattle() const
{
    return Merged(Post<BattleRewardDto>("v1/tutorial/end-tutorial-battle"), _userService,
                  "tutorial_end_battle");
}

}  // namespace Ostrik::API
