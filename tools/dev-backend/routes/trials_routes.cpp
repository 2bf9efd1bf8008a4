/*
 * Reports progress in the wins and kills trials and trades a reached target for that trial's box.
 * Both trials share one Claim, which builds the standing's key names from the kind, so "wins"
 * works on winsCount and winsStage. The stage picks the current target from the catalog's list.
 */
#include "tools/dev-backend/routes/routes.h"
#include "tools/dev-backend/user_record.h"

// Targets step through the data's lists and stay at the last; a claim resets the count and opens
// the trial's box.
namespace Ostrik::DevBackend
{

namespace
{

Reply Data(Exchange& call)
{
    return Exchange::Ok(Json{{"winsTarget", TargetAt(call.catalog.winsTargets, call.Stat("winsStage"))},
                             {"winsCount", call.Standing()["winsCount"]},
                             {"killsTarget", TargetAt(call.catalog.killsTargets, call.Stat("killsStage"))},
                             {"killsCount", call.Standing()["killsCount"]}});
}

Reply Claim(Exchange& call, bool wins)
{
    const std::string kind = wins ? "wins" : "kills";
    const std::string stage = kind + "Stage", count = kind + "Count";
    const auto& targets = wins ? call.catalog.winsTargets : call.catalog.killsTargets;
    const int target = TargetAt(targets, call.Stat(stage.c_str()));
    // A target of 0 would be met by every count, so it is refused before the counts are compared.
    if (target <= 0 || call.Stat(count.c_str()) < target)
    {
        return {400, "trial not completed"};
    }
    // Surplus is not carried over: 7 wins on a target of 5 leave 0, not 2.
    call.Standing()[count] = 0;
    call.Count(stage.c_str(), 1);
    Json items = Json::array();
    call.rules.Give(call.User(), {wins ? call.catalog.winsBox : call.catalog.killsBox, BoxItem, 1}, items);
    // The stage has moved by now, so this lookup gives the next target, not the claimed one.
    return Exchange::Ok(Json{{"user", Rules::Public(call.User())},
                             {"items", items},
                             {"newTarget", TargetAt(targets, call.Stat(stage.c_str()))}});
}

constexpr Route Routes[] = {
    {"GET", "v1/trials/data", false, true, Data},
    {"GET", "v1/trials/claim-wins", false, true, [](Exchange& call) { return Claim(call, true); }},
    {"GET", "v1/trials/claim-kills", false, true, [](Exchange& call) { return Claim(call, false); }},
};

}  // namespace

std::span<const Route> TrialsRoutes()
{
    return Routes;
}

}  // namespace Ostrik::DevBackend
