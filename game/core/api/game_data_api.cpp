/*
 * Asks one endpoint for the game-data version in two ways, which differ only in how a failed call
 * reaches the subscriber.
 */
#include "game/core/api/game_data_api.h"

namespace Ostrik::API
{

namespace
{
constexpr const char* Path = "v1/game-data/version";
}

GameDataAPI::GameDataAPI(std::shared_ptr<const ApiEnvironment> environment)
    : ApiService(std::move(environment))
{
}

Engine::Observable<int> GameDataAPI::GetVersion() const
{
    return Get<int>(Path);
}

Engine::Observable<int> GameDataAPI::CheckVersion() const
{
    return GetOrFail<int>(Path);
}

}  // namespace Ostrik::API
