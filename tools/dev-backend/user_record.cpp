#include "tools/dev-backend/user_record.h"

#include <algorithm>

namespace Ostrik::DevBackend
{

std::int64_t CheckedSum(std::int64_t a, std::int64_t b, const std::string& what)
{
    // Both sides stay far inside 64 bits: kept values are 32-bit, body values bounded.
    const std::int64_t sum = a + b;
    if (sum < 0 || sum > MaxKept)
    {
        throw Refusal{what + " out of range"};
    }
    return sum;
}

void AddTo(Json& record, const std::string& key, std::int64_t delta)
{
    record[key] = CheckedSum(record[key].get<std::int64_t>(), delta, key);
}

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
