#pragma once

#include "tools/dev-backend/dev_rules.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The stand-in's endpoints: one table per area, as the client's API services are split.
namespace Ostrik::DevBackend
{

// One call being answered. The user record is a working copy: the caller keeps its changes only
// when the reply is 200.
class Exchange
{
public:
    Exchange(Rules& rules, Json* user, const nlohmann::json& body, std::string param);

    Rules& rules;
    const Catalog& catalog;
    const nlohmann::json& body;
    const std::string param;  // the path after a prefix route's path

    // Only for routes that take a user.
    Json& User();
    Json& Standing();
    Json& Money();

    // Moves a balance and its received or spent total; refused when either leaves its range.
    void Change(const char* balance, std::int64_t amount);
    void Count(const char* key, std::int64_t delta);
    int Stat(const char* key);
    // Whether a list of the standing holds `id`.
    bool Listed(const char* key, const std::string& id);

    // A body member of the wanted kind, else the fallback; an integer beyond MaxBodyNumber either
    // way is refused.
    std::int64_t Int(const char* key, std::int64_t fallback = 0) const;
    std::string Text(const char* key) const;

    static Reply Ok(const Json& value);
    Reply UserReply();
    Reply WithItems(const Json& items);

private:
    Json* _user;
};

using Handler = Reply (*)(Exchange&);

struct Route
{
    std::string_view method;
    std::string_view path;
    bool prefix = false;  // the path is followed by a parameter
    bool user = true;     // answered for a known user
    Handler handler = nullptr;
};

std::span<const Route> UserRoutes();
std::span<const Route> BattleRoutes();
std::span<const Route> ShopRoutes();
std::span<const Route> TrialsRoutes();
std::span<const Route> TrophyRoadRoutes();
std::span<const Route> TutorialRoutes();
std::span<const Route> DebugRoutes();
std::span<const Route> GameDataRoutes();

// Every area's routes.
const std::vector<Route>& AllRoutes();
// The route answering a call: an exact path first, else the longest prefix; `param` gets what
// follows a prefix. Null when none.
const Route* FindRoute(std::string_view method, std::string_view path, std::string* param);

// Shared by the battle and tutorial areas: the reward of a finished battle.
Reply BattleReward(Exchange& call, bool tutorial);
// The trophy road as its data call and the rating change give it.
Json TrophyRoadState(Exchange& call);
// The target at a stage of a trial's steps; past the last, the last.
int TargetAt(const std::vector<int>& targets, int stage);

}  // namespace Ostrik::DevBackend
