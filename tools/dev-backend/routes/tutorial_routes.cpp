#include "tools/dev-backend/routes/routes.h"

// The tutorial's step and passed flag are kept on the user.
namespace Ostrik::DevBackend
{

namespace
{

Reply SetPassed(Exchange& call)
{
    call.User()["isTutorialPassed"] = true;
    Reply reply = Exchange::Ok(true);
    reply.trace = call.User()["id"].get<std::string>() + " passed the tutorial";
    return reply;
}

Reply EndStep(Exchange& call)
{
    const std::string step = call.Text("step");
    if (step.empty())
    {
        return Exchange::Ok(false);
    }
    call.User()["tutorialStep"] = step;
    Reply reply = Exchange::Ok(true);
    reply.trace = call.User()["id"].get<std::string>() + " left the tutorial step " + step;
    return reply;
}

constexpr Route Routes[] = {
    {"POST", "v1/tutorial/set-tutorial-passed", false, true, SetPassed},
    {"POST", "v1/tutorial/end-tutorial-step", false, true, EndStep},
    {"POST", "v1/tutorial/end-tutorial-battle", false, true,
     [](Exchange& call) -> Reply
     {
         // Rewarded once: the reward marks the tutorial passed, and a passed one earns nothing more.
         if (call.User()["isTutorialPassed"] == true)
         {
             return {400, "tutorial already passed"};
         }
         return BattleReward(call, true);
     }},
};

}  // namespace

std::span<const Route> TutorialRoutes()
{
    return Routes;
}

}  // namespace Ostrik::DevBackend
