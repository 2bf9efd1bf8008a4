#pragma once

#include "game/core/api/api_service.h"

namespace Ostrik::API
{

class GameDataAPI : public ApiService
{
public:
    explicit GameDataAPI(std::shared_ptr<const ApiEnvironment> environment);

    // The backend's game-data change number; 0 after a failed call.
    Engine::Observable<int> GetVersion() const;
    // The same call, ended by BackendCallFailedException once a failure is published: a reply of 0
    // then differs from a failed call.
    Engine::Observable<int> CheckVersion() const;
};

}  // namespace Ostrik::API
