/*
 * Shows the trophy road and hands out its steps' items. A claim looks its step up in the catalog
 * by the id in the path, then checks it against maxRating and the standing's "claimed" list, the
 * one record of what was already given.
 */
#include "tools/dev-backend/routes/routes.h"

#include <algorithm>

// A step is claimable once the best rating reaches its points, once; it gives its item.
namespace Ostrik::DevBackend
{

namespace
{

Reply Data(Exchange& call)
{
    return Exchange::Ok(TrophyRoadState(call));
}

Reply Claim(Exchange& call)
{
    const std::string& id = call.param;
    const auto& steps = call.catalog.steps;
    const auto step = std::find_if(steps.begin(), steps.end(), [&](const auto& s) { return s.id == id; });
    // Compared with maxRating, not the current rating, so losing rating does not lock a step
    // again.
    if (step == steps.end() || call.Stat("maxRating") < step->points)
    {
        return {400, "step locked or unknown"};
    }
    Json& claimed = call.Standing()["claimed"];
    for (const auto& entry : claimed)
    {
        if (entry["trophyId"] == id)
        {
            return {400, "already claimed"};
        }
    }
    Json items = Json::array();
    call.rules.Give(call.User(), step->item, items);
    // Recorded after the give: if Give throws, the step does not count as claimed. The loop above
    // compares trophyId alone.
    claimed.push_back(Json{{"trophyId", id},
                           {"itemId", step->item.itemId},
                           {"quantity", step->item.quantity},
                           {"type", step->item.type}});
    return call.WithItems(items);
}

constexpr Route Routes[] = {
    {"GET", "v1/trophies-road/data", false, true, Data},
    {"GET", "v1/trophies-road/claim/", true, true, Claim},
};

}  // namespace

Json TrophyRoadState(Exchange& call)
{
    return Json{{"currentRating", call.Standing()["rating"]},
                {"maxRating", call.Standing()["maxRating"]},
                {"claimedRewards", call.Standing()["claimed"]}};
}

std::span<const Route> TrophyRoadRoutes()
{
    return Routes;
}

}  // namespace Ostrik::DevBackend
