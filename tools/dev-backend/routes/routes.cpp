/*
 * Finds the handler for a call and provides the Exchange it works through. The area tables are
 * joined once into a single list, which FindRoute searches by method and path. A handler then
 * reads the body with Int and Text, moves numbers with Change and Count, and wraps its answer in
 * one of the reply helpers. An Exchange only borrows the rules, user and body, so they must
 * outlive it.
 */
#include "tools/dev-backend/routes/routes.h"

#include "tools/dev-backend/user_record.h"

#include <algorithm>
#include <utility>

namespace Ostrik::DevBackend
{

Exchange::Exchange(Rules& rules_, Json* user, const nlohmann::json& body_, std::string param_)
    : rules(rules_), catalog(rules_.catalog()), body(body_), param(std::move(param_)), _user(user)
{
}

Json& Exchange::User()
{
    return *_user;
}

Json& Exchange::Standing()
{
    return (*_user)["_standing"];
}

Json& Exchange::Money()
{
    return (*_user)["currencies"];
}

void Exchange::Change(const char* balance, std::int64_t amount)
{
    Json& money = Money();
    AddTo(money, balance, amount);
    // An amount of -20 on "soft" lowers it by 20 and raises "softSpended" by 20; the totals
    // themselves never take a negative step.
    AddTo(money, std::string(balance) + (amount >= 0 ? "Received" : "Spended"),
          amount >= 0 ? amount : -amount);
}

void Exchange::Count(const char* key, std::int64_t delta)
{
    AddTo(Standing(), key, delta);
}

int Exchange::Stat(const char* key)
{
    // The key must already be in the standing: a missing one would be added as null, and get<int>
    // throws on that.
    return Standing()[key].get<int>();
}

bool Exchange::Listed(const char* key, const std::string& id)
{
    const Json& ids = Standing()[key];
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::int64_t Exchange::Int(const char* key, std::int64_t fallback) const
{
    const auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer())
    {
        return fallback;
    }
    // Unsigned values are compared as unsigned. Read as signed first, 18446744073709551615 would
    // turn into -1 and pass the check.
    const bool inRange =
        it->is_number_unsigned()
            ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(MaxBodyNumber)
            : it->get<std::int64_t>() >= -MaxBodyNumber && it->get<std::int64_t>() <= MaxBodyNumber;
    if (!inRange)
    {
        throw Refusal{std::string(key) + " out of range"};
    }
    return it->get<std::int64_t>();
}

std::string Exchange::Text(const char* key) const
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Reply Exchange::Ok(const Json& value)
{
    // Text that is not valid UTF-8 gets replacement characters; by default dump would throw on it.
    return Reply{200, value.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

Reply Exchange::UserReply()
{
    return Ok(Rules::Public(User()));
}

Reply Exchange::WithItems(const Json& items)
{
    return Ok(Json{{"user", Rules::Public(User())}, {"items", items}});
}

const std::vector<Route>& AllRoutes()
{
    // Built on the first call and never changed afterwards, so the pointers FindRoute returns stay
    // valid.
    static const std::vector<Route> routes = []
    {
        std::vector<Route> all;
        for (const auto area : {UserRoutes(), BattleRoutes(), ShopRoutes(), TrialsRoutes(),
                                TrophyRoadRoutes(), TutorialRoutes(), DebugRoutes(), GameDataRoutes()})
        {
            all.insert(all.end(), area.begin(), area.end());
        }
        return all;
    }();
    return routes;
}

const Route* FindRoute(std::string_view method, std::string_view path, std::string* param)
{
    const Route* found = nullptr;
    for (const Route& route : AllRoutes())
    {
        if (route.method != method)
        {
            continue;
        }
        if (!route.prefix && route.path == path)
        {
            found = &route;
            break;
        }
        // With prefixes "a/" and "a/b/", the path "a/b/7" takes the second and the parameter "7".
        // The search goes on after a prefix match because an exact path further down still wins.
        if (route.prefix && path.starts_with(route.path) &&
            (found == nullptr || route.path.size() > found->path.size()))
        {
            found = &route;
        }
    }
    if (found != nullptr && param != nullptr)
    {
        *param = found->prefix ? std::string(path.substr(found->path.size())) : std::string();
    }
    return found;
}

// For targets 5, 10, 20, stage 1 gives 10 and stage 7 gives 20; an empty list gives 0. The stage
// must not be negative, as only the upper end is limited.
int TargetAt(const std::vector<int>& targets, int stage)
{
    return targets.empty() ? 0
                           : targets[static_cast<std::size_t>(
                                 std::min<int>(stage, static_cast<int>(targets.size()) - 1))];
}

}  // namespace Ostrik::DevBackend
