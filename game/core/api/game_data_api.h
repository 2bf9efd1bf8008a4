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
};

}  // namespace Ostrik::API
