#include "game/core/api/game_data_api.h"

namespace Ostrik::API
{

GameDataAPI::GameDataAPI(std::shared_ptr<const ApiEnvironment> environment)
    : ApiService(std::move(environment))
{
}

Engine::Observable<int> GameDataAPI::GetVersion() const
{
    return Get<int>("v1/game-data/version");
}

}  // namespace Ostrik::API
