#include "tools/dev-backend/user_record.h"

#include <algorithm>

namespace Ostrik::DevBackend
{

const char* BalanceOf(int currencyType)
{
    switch (currencyType)
    {
        case Soft:
            return "soft";
        case Hard:
            return "hard";
        case Energy:
            return "energy";
        case CommonCards:
            return "commonCards";
        default:
            return nullptr;
    }
}

Json* FindHero(Json& user, const std::string& id)
{
    for (auto& hero : user["heroes"])
    {
        if (hero["id"] == id)
        {
            return &hero;
        }
    }
    return nullptr;
}

bool Owns(const Json& user, const std::string& heroId)
{
    return std::any_of(user["heroes"].begin(), user["heroes"].end(),
                       [&](const Json& hero) { return hero["id"] == heroId; });
}

Json HeroRecord(const std::string& id, int level)
{
    return Json{{"id", id},          {"cards", 0},         {"level", level},
                {"isViewed", false}, {"battlesPlayed", 0}, {"passivesUpgrades", Json::array()}};
}

Json ItemJson(const Grant& grant)
{
    return Json{{"itemId", grant.itemId}, {"type", grant.type}, {"quantity", grant.quantity}};
}

}  // namespace Ostrik::DevBackend
