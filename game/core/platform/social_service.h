#pragma once

#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/services/games_service.h"

#include <string>

namespace Ostrik
{

// Signs the player in to the platform's games service and keeps the id and name the backend gets.
class SocialService
{
public:
    explicit SocialService(Engine::IGamesService& gamesService);

    // Yields true once the games service has answered a sign-in, whatever the answer; never fails.
    Engine::Observable<bool> Init();

    bool Authorized() const noexcept { return _authorized; }
    // Empty until a sign-in has succeeded.
    const std::string& GoogleId() const noexcept { return _googleId; }
    const std::string& SocialName() const noexcept { return _socialName; }

private:
    Engine::IGamesService* _gamesService;
    bool _authorized = false;
    std::string _googleId;
    std::string _socialName;
    Engine::ReactiveProperty<bool> _initialized{false};
};

}  // namespace Ostrik
