#pragma once

#include "engine/core/component.h"

namespace Ostrik
{

class UserService;

// Ends the analytics session whenever the game pauses or quits with a user loaded.
class AppPauseHandler final : public Engine::Component
{
public:
    void Constuct(UserService& userService) { _userService = &userService; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void EndSession() const;

    UserService* _userService = nullptr;
};

}  // namespace Ostrik
