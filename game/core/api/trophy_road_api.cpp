/*
 * Fetches trophy road data and claims its rewards; Claim merges before Select, which drops the
 * user record.
 */
#include "game/core/api/trophy_road_api.h"

namespace Ostrik::API
{

TrophyRoadAPI::TrophyRoadAPI(std::shared_ptr<const ApiEnvironment> environment,
                             Lazy<IUserService> userService)
    : ApiService(std::move(environment)), _userService(std::move(userService))
{
}

Engine::Observable<TrophiesRoadDto> TrophyRoadAPI::FetchData() const
{
    return Get<TrophiesRoadDto>("v1/trophies-road/data");
}

Engine::Observable<ItemList> TrophyRoadAPI::Claim(const std::string& trophyId) const
{
    // The id becomes a single path segment, so it is encoded; a raw slash in it would split the
    // path.
    return Merged(Get<ReceivedItemsDto>("v1/trophies-road/claim/" + EncodePathSegment(trophyId)),
                  _userService, "trophy_road")
        .Select([](const ReceivedItemsDto& reply) { return reply.items; });
}

}  // namespace Ostrik::API
