/*
 * Moves a user's balances, heroes, shop state and rating directly, without the prices and
 * conditions of normal play. The handlers still write through the shared helpers, such as Change,
 * AddTo and CheckedSum, so the limits and running totals kept there go on applying. Amounts arrive
 * in "value" as a signed difference, and a missing one counts as 0.
 */
#include "tools/dev-backend/routes/routes.h"
#include "tools/dev-backend/user_record.h"

#include <algorithm>

// The development endpoints.
namespace Ostrik::DevBackend
{

namespace
{

// A balance moved by the given value, never below zero.
Reply ChangeCurrency(Exchange& call, const char* balance)
{
    // A balance of 30 and a value of -50 give -30: the balance ends at 0, and the spent total
    // grows by 30, not 50.
    call.Change(balance, std::max(call.Int("value"), -call.Money()[balance].get<std::int64_t>()));
    return call.UserReply();
}

// A hero already owned keeps its level and cards, so unlocking twice neither resets it nor adds a
// second record.
void Unlock(Json& user, const Catalog::Hero& hero)
{
    if (!Owns(user, hero.id))
    {
        user["heroes"].push_back(HeroRecord(hero.id, hero.startLevel));
    }
}

Reply AllHeroes(Exchange& call)
{
    for (const auto& hero : call.catalog.heroes)
    {
        Unlock(call.User(), hero);
    }
    return call.UserReply();
}

// The id is looked up in the game data, not in the user's list, so 404 means the data has no such
// hero.
Reply UnlockHero(Exchange& call)
{
    const Catalog::Hero* hero = call.rules.HeroById(call.Text("hero"));
    if (hero == nullptr)
    {
        return {404, "unknown hero"};
    }
    Unlock(call.User(), *hero);
    return call.UserReply();
}

Reply RemoveHero(Exchange& call)
{
    const std::string id = call.Text("hero");
    auto& heroes = call.User()["heroes"];
    for (auto hero = heroes.begin(); hero != heroes.end(); ++hero)
    {
        if ((*hero)["id"] == id)
        {
            // Erasing invalidates the iterator, so the loop must end here. An id the user does not
            // own is no error: the reply is the unchanged user.
            heroes.erase(hero);
            break;
        }
    }
    return call.UserReply();
}

// A missing level counts as 1. With a highest level of 50, 80 becomes 50 and 0 becomes 1; data
// without levels leaves MaxKept as the limit.
Reply HeroLevel(Exchange& call)
{
    Json* hero = FindHero(call.User(), call.Text("hero"));
    if (hero == nullptr)
    {
        return {404, "hero not owned"};
    }
    // Within the data's levels, or every later sum of levels would start from nonsense.
    const std::int64_t highest = call.catalog.maxLevel > 0 ? call.catalog.maxLevel : MaxKept;
    (*hero)["level"] = std::clamp<std::int64_t>(call.Int("level", 1), 1, highest);
    return call.UserReply();
}

Reply AddHeroCards(Exchange& call)
{
    Json* hero = FindHero(call.User(), call.Text("hero"));
    if (hero == nullptr)
    {
        return {404, "hero not owned"};
    }
    const std::int64_t cards = (*hero)["cards"].get<std::int64_t>();
    // Taking away more cards than the hero has stops at zero: 3 cards and a value of -10 leave
    // none.
    AddTo(*hero, "cards", std::max(call.Int("value"), -cards));
    return call.UserReply();
}

// Reopens the daily lots and one-time offers and refills the wheel. The purchase count and the
// used receipts stay, so the user is still treated as a payer and an old receipt is still refused.
Reply ResetShop(Exchange& call)
{
    Json& standing = call.Standing();
    standing["wheel"] = call.catalog.wheelAttempts;
    standing["received"] = Json::array();
    standing["bought"] = Json::array();
    standing["viewed"] = false;
    return Exchange::Ok(true);
}

// Only the list of claimed steps is emptied; the rating and its maximum stay as they are.
Reply ResetTrophies(Exchange& call)
{
    call.Standing()["claimed"] = Json::array();
    return Exchange::Ok(true);
}

Reply ChangeRating(Exchange& call)
{
    Json& standing = call.Standing();
    const std::int64_t rating = CheckedSum(
        0, std::max<std::int64_t>(0, standing["rating"].get<std::int64_t>() + call.Int("value")), "rating");
    standing["rating"] = rating;
    // The maximum only rises: from 100 with a maximum of 120, a value of -150 gives a rating of 0
    // and leaves 120.
    standing["maxRating"] = std::max(rating, standing["maxRating"].get<std::int64_t>());
    return Exchange::Ok(TrophyRoadState(call));
}

// A small coin gift, so the reward screen can be tried.
Reply TestReward(Exchange& call)
{
    Json items = Json::array();
    // Data without a soft currency item gives nothing, and the reply carries an empty item list.
    if (const auto soft = call.catalog.itemOfCurrency.find(Soft); soft != call.catalog.itemOfCurrency.end())
    {
        call.rules.Give(call.User(), {soft->second, CurrencyItem, 10}, items);
    }
    return call.WithItems(items);
}

// A lambda without captures converts to the plain function pointer a Route holds, which lets four
// paths share ChangeCurrency with different balances.
constexpr Route Routes[] = {
    {"POST", "v1/debug/soft-currency", false, true,
     [](Exchange& call) { return ChangeCurrency(call, "soft"); }},
    {"POST", "v1/debug/hard-currency", false, true,
     [](Exchange& call) { return ChangeCurrency(call, "hard"); }},
    {"POST", "v1/debug/cards-currency", false, true,
     [](Exchange& call) { return ChangeCurrency(call, "commonCards"); }},
    {"POST", "v1/debug/energy-currency", false, true,
     [](Exchange& call) { return ChangeCurrency(call, "energy"); }},
    {"POST", "v1/debug/all-heroes", false, true, AllHeroes},
    {"POST", "v1/debug/unlock-hero", false, true, UnlockHero},
    {"POST", "v1/debug/remove-hero", false, true, RemoveHero},
    {"POST", "v1/debug/hero-lvl", false, true, HeroLevel},
    {"POST", "v1/debug/add-hero-cards", false, true, AddHeroCards},
    {"POST", "v1/debug/reset-shop", false, true, ResetShop},
    {"POST", "v1/debug/reset-trophies", false, true, ResetTrophies},
    {"POST", "v1/debug/change-raiting", false, true, ChangeRating},
    {"GET", "v1/debug/test-reward", false, true, TestReward},
};

}  // namespace

std::span<const Route> DebugRoutes()
{
    return Routes;
}

}  // namespace Ostrik::DevBackend
