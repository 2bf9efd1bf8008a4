/*
 * Copies the registry's game data into a plain catalog and applies that catalog to user records
 * kept as JSON. The catalog is built section by section, then held by the rules next to one random
 * generator. A call finds its route, runs the handler on a copy of the user and keeps the copy
 * only when the reply is 200. Opening a box only decides what is inside, and giving the contents
 * is what changes the user. Every draw comes from the one generator, so results depend on the seed
 * and on the order of the draws.
 */
#include "tools/dev-backend/dev_rules.h"

#include "tools/dev-backend/routes/routes.h"
#include "tools/dev-backend/user_record.h"

#include "game/data/registry/game_data.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <sstream>

namespace Ostrik::DevBackend
{

namespace
{

// A missing text and an empty one both become "", so nothing that reads the catalog can tell them
// apart.
std::string Text(const Data::NullableString& text)
{
    return text.value_or("");
}

// An entry whose item is missing still gives a default grant. Lists built from these, such as an
// offer's items or the wheel's prizes, therefore keep one element per entry of the data.
Grant GrantOf(const Data::ItemWithQuantity* entry)
{
    if (entry == nullptr || entry->Item() == nullptr)
    {
        return {};
    }
    return {Text(entry->Item()->id), static_cast<int>(entry->Item()->type), entry->quantity};
}

// Keeps the price both as read and in whole cents. A price of 4.99 is held in a float as about
// 4.9899998, which times 100 is just under 499. Rounding gives 499 where cutting off would give
// 498.
Catalog::Product ProductOf(const Data::Product* product)
{
    if (product == nullptr)
    {
        return {};
    }
    // The data holds prices as decimal texts read into floats: the nearest cent is the price written.
    return {Text(product->productId), product->enabled, static_cast<int>(product->currencyType),
            product->inGamePrice, std::llround(static_cast<double>(product->inGamePrice) * 100.0)};
}

// "3;5;10" -> {3, 5, 10}; pieces that are not numbers are left out.
std::vector<int> Targets(const std::string& steps)
{
    std::vector<int> targets;
    std::stringstream stream(steps);
    for (std::string piece; std::getline(stream, piece, ';');)
    {
        // Each piece has its own try, so a bad one does not lose those after it. std::stoi skips
        // leading blanks and stops at the first character that is not a digit, so " 5x" counts as
        // 5. An empty piece or one too large for an int throws and is dropped.
        try
        {
            targets.push_back(std::stoi(piece));
        }
        catch (const std::exception&)
        {
        }
    }
    return targets;
}

}  // namespace

// Sections are read independently: one that throws is named in `problems`, and the next still
// runs. Whatever a section stored before it threw stays in the catalog, so a failure at the third
// box leaves the first two.
Catalog Catalog::From(const Data::GameData& data, std::vector<std::string>* problems)
{
    Catalog catalog;
    catalog.changeNumber = data.changeNumber;
    const auto part = [problems](const char* name, const std::function<void()>& read)
    {
        try
        {
            read();
        }
        catch (const std::exception& error)
        {
            // `problems` may be null, in which case a failed section is skipped without a report.
            if (problems != nullptr)
            {
                problems->push_back(std::string(name) + ": " + error.what());
            }
        }
    };
    part("Hero",
         [&]
         {
             for (const auto& hero : data.GetHeros(false))
             {
                 // A hero without an item or a card item is kept with "" in that place, and a
                 // start level below 1 is raised to 1.
                 Hero entry{Text(hero->id),
                            hero->Item() ? Text(hero->Item()->id) : "",
                            hero->CardItem() ? Text(hero->CardItem()->id) : "",
                            std::max(1, hero->startLevel),
                            {}};
                 // Without this inner try the exception would reach `part` and end the whole
                 // section, losing this hero and those after it.
                 try
                 {
                     for (const auto* passive : hero->Passives())
                     {
                         if (passive != nullptr)
                         {
                             entry.passives[Text(passive->id)] = passive->maxLevel;
                         }
                     }
                 }
                 catch (const std::exception& error)
                 {
                     // A hero whose passives do not resolve keeps none.
                     if (problems != nullptr)
                     {
                         problems->push_back("Hero " + entry.id + ": " + error.what());
                     }
                 }
                 catalog.heroes.push_back(std::move(entry));
             }
         });
    part("Currency",
         [&]
         {
             for (const auto& currency : data.GetCurrencies(false))
             {
                 // A currency without an item has no id to be granted by, so neither map gets an
                 // entry for it.
                 if (currency->Item() == nullptr)
                 {
                     continue;
                 }
                 const int type = static_cast<int>(currency->currencyType);
                 // The two maps treat duplicates differently. If items A and B carry the same
                 // currency type, both lead to that type, but the type leads back only to A, the
                 // first one read, because try_emplace does not overwrite.
                 catalog.currencyOfItem[Text(currency->Item()->id)] = type;
                 catalog.itemOfCurrency.try_emplace(type, Text(currency->Item()->id));
             }
         });
    part("Box",
         [&]
         {
             for (const auto& box : data.GetBoxes(false))
             {
                 Box entry;
                 entry.id = Text(box->id);
                 entry.itemId = box->Item() ? Text(box->Item()->id) : "";
                 entry.softMin = box->softCurrencyMin;
                 entry.softMax = box->softCurrencyMax;
                 entry.softChance = box->softCurrencyChance;
                 entry.hardMin = box->hardCurrencyMin;
                 entry.hardMax = box->hardCurrencyMax;
                 entry.hardChance = box->hardCurrencyChance;
                 entry.heroChance = box->heroChance;
                 for (const auto& chance : box->heroes)
                 {
                     if (chance->hero)
                     {
                         // The number stored with a hero is a relative weight, unlike the box's
                         // other chances, which are rolled as percentages.
                         entry.heroes.emplace_back(chance->hero->Id().ToString(), chance->chance);
                     }
                 }
                 entry.commonMin = box->commonCardCountMin;
                 entry.commonMax = box->commonCardCountMax;
                 entry.commonChance = box->commonCardChance;
                 entry.cardHeroesMin = box->heroCardHeroesCountMin;
                 entry.cardHeroesMax = box->heroCardHeroesCountMax;
                 entry.cardsMin = box->heroCardCountMin;
                 entry.cardsMax = box->heroCardCountMax;
                 catalog.boxes.push_back(std::move(entry));
             }
         });
    part("ShopLot",
         [&]
         {
             for (const auto& lot : data.GetShopLots(false))
             {
                 catalog.lots.push_back({Text(lot->id), ProductOf(lot->Product()),
                                         static_cast<int>(lot->category), GrantOf(lot->Item())});
             }
         });
    part("Offer",
         [&]
         {
             for (const auto& offer : data.GetOffers(false))
             {
                 Offer entry{Text(offer->id),
                             ProductOf(offer->Product()),
                             offer->priority,
                             static_cast<int>(offer->audience),
                             offer->duration,
                             offer->oneTime,
                             {}};
                 for (const auto& item : offer->items)
                 {
                     entry.items.push_back(GrantOf(item.get()));
                 }
                 catalog.offers.push_back(std::move(entry));
             }
         });
    part("ShopSettings", [&] { catalog.maxOffers = data.ShopSettings().maxOffersCount; });
    part("WheelOfLuck",
         [&]
         {
             const auto& wheel = data.WheelOfLuck();
             catalog.wheelAttempts = wheel.maxAttempts;
             for (const auto& prize : wheel.rewards)
             {
                 // The prize is itself the item entry, while a step of the trophies road below
                 // refers to one.
                 catalog.wheel.push_back({Text(prize->id), GrantOf(prize.get())});
             }
         });
    part("TrophiesRoad",
         [&]
         {
             for (const auto& step : data.TrophiesRoad().steps)
             {
                 catalog.steps.push_back({Text(step->id), step->points, GrantOf(step->ItemWithQuantity())});
             }
         });
    part("TrialSettings",
         [&]
         {
             const auto& trials = data.TrialSettings();
             catalog.winsTargets = Targets(Text(trials.winsTrialSteps));
             catalog.killsTargets = Targets(Text(trials.killsTrialSteps));
             // A trial whose box or box item is missing ends up with "" as its box item.
             const auto boxItem = [](const Data::Box* box)
             { return box && box->Item() ? Text(box->Item()->id) : ""; };
             catalog.winsBox = boxItem(trials.WinTrialBox());
             catalog.killsBox = boxItem(trials.KillsTrialBox());
         });
    part("BattleRewardSettings",
         [&]
         {
             const auto& reward = data.BattleRewardSettings();
             catalog.guaranteedReward = reward.guaranteedReward;
             catalog.baseReward = reward.baseReward;
             catalog.waveReward = reward.waveRewardMultiplier;
             catalog.killReward = reward.playerKillRewardMultiplier;
             catalog.trophiesWin = reward.tropheisWin;
             catalog.trophiesLose = reward.tropheisLose;
             catalog.trophiesPerKill = reward.tropheisPerKill;
         });
    part("MatchmakingSettings",
         [&]
         {
             const auto& matchmaking = data.MatchmakingSettings();
             for (const auto& band : matchmaking.difficulties)
             {
                 // The values are matched to the band's fields by position: the level range first,
                 // then the offset range.
                 catalog.difficulties.push_back(
                     {band->heroLevelMin, band->heroLevelMax, band->minOffset, band->maxOffset});
             }
             for (const auto& band : matchmaking.difficultyOffset)
             {
                 catalog.summaryOffsets.push_back({band->summaryHeroLevelMin, band->summaryHeroLevelMax,
                                                   band->offsetMin, band->offsetMax});
             }
             catalog.loseStreak = matchmaking.loseStreak;
             catalog.easyGames = matchmaking.easyGameLength;
         });
    part("HeroesSetting",
         [&]
         {
             const auto& heroes = data.HeroesSetting();
             catalog.maxLevel = heroes.maxLevel;
             catalog.passiveCost = heroes.basePassiveUpgradeCost;
             catalog.passiveCostStep = heroes.basePassiveUpgradeCostStep;
             for (const auto& cost : heroes.levelUpgradeCosts)
             {
                 // Money comes first in the pair and cards second, one pair per entry in the order
                 // of the data.
                 catalog.levelCosts.emplace_back(cost->money, cost->cards);
             }
         });
    return catalog;
}

Rules::Rules(Catalog catalog, std::uint32_t seed) : _catalog(std::move(catalog)), _random(seed) {}

// The starting hero is the first in the catalog. With no heroes, the selected hero is null and the
// hero list is empty. Nothing is drawn here, so making a user does not shift later random results.
Json Rules::NewUser(const std::string& id, const std::string& name) const
{
    const Catalog::Hero* first = _catalog.heroes.empty() ? nullptr : &_catalog.heroes.front();
    Json user{{"id", id},
              {"name", name},
              {"currencies",
               {{"soft", StartSoft},
                {"hard", StartHard},
                {"energy", StartEnergy},
                {"commonCards", 0},
                {"softSpended", 0},
                {"softReceived", 0},
                {"hardSpended", 0},
                {"hardReceived", 0},
                {"energySpended", 0},
                {"energyReceived", 0},
                {"commonCardsSpended", 0},
                {"commonCardsReceived", 0}}},
              {"selectedHeroId", first ? Json(first->id) : Json()},
              {"heroes", first ? Json::array({HeroRecord(first->id, first->startLevel)}) : Json::array()},
              {"rated", false},
              {"isTutorialPassed", false},
              {"tutorialStep", ""},
              {"battlesPlayed", 0}};
    // Progress kept for the rules alone, under one key so that Public can strip it in a single
    // step. The wheel starts with the full number of attempts from the catalog.
    user["_standing"] = Json{{"rating", 0},
                             {"maxRating", 0},
                             {"claimed", Json::array()},
                             {"winsCount", 0},
                             {"winsStage", 0},
                             {"killsCount", 0},
                             {"killsStage", 0},
                             {"wheel", _catalog.wheelAttempts},
                             {"purchases", 0},
                             {"revenueCents", 0},
                             {"battles", 0},
                             {"loseStreak", 0},
                             {"easyLeft", 0},
                             {"rewards", Json::object()},
                             {"received", Json::array()},
                             {"bought", Json::array()},
                             {"viewed", false}};
    return user;
}

// Works on a copy, so the stored record keeps its standing.
Json Rules::Public(const Json& user)
{
    Json reply = user;
    reply.erase("_standing");
    return reply;
}

// The pointer leads into the catalog's own list and holds only while that list is unchanged. An
// unknown id gives null.
const Catalog::Hero* Rules::HeroById(const std::string& id) const
{
    const auto it = std::find_if(_catalog.heroes.begin(), _catalog.heroes.end(),
                                 [&](const auto& hero) { return hero.id == id; });
    return it == _catalog.heroes.end() ? nullptr : &*it;
}

// The upper end is left out: a count of 3 gives 0, 1 or 2, which suits an index.
int Rules::Pick(int count)
{
    return _random.Range(0, count);
}

// Both ends are included: 2 and 4 become Range(2, 5), which gives 2, 3 or 4. An equal or reversed
// range returns `min` without using up a draw.
int Rules::Between(int min, int max)
{
    return max <= min ? min : _random.Range(min, max + 1);
}

// A chance of 30 succeeds on the draws 0 to 29. Chances of 0 or less and of 100 or more are
// settled without a draw.
bool Rules::Roll(int percent)
{
    return percent >= 100 || (percent > 0 && _random.Range(0, 100) < percent);
}

// Leaves the user as it is, so ownership is judged as it stood before this box. The order of the
// steps is part of the result: moving one changes what a given seed produces.
std::vector<Grant> Rules::Open(const Json& user, const Catalog::Box& box)
{
    std::vector<Grant> contents;
    const auto currency = [&](int type, int chance, int min, int max)
    {
        const auto item = _catalog.itemOfCurrency.find(type);
        // The roll comes before the item check, so its draw is spent even when the currency has no
        // item.
        if (Roll(chance) && item != _catalog.itemOfCurrency.end())
        {
            if (const int amount = Between(min, max); amount > 0)
            {
                contents.push_back({item->second, CurrencyItem, amount});
            }
        }
    };
    currency(Soft, box.softChance, box.softMin, box.softMax);
    currency(Hard, box.hardChance, box.hardMin, box.hardMax);
    currency(CommonCards, box.commonChance, box.commonMin, box.commonMax);

    // A new hero, by weight among the box's heroes the user does not own yet.
    if (Roll(box.heroChance))
    {
        std::vector<std::pair<const Catalog::Hero*, int>> candidates;
        int total = 0;
        for (const auto& [heroId, weight] : box.heroes)
        {
            const Catalog::Hero* hero = HeroById(heroId);
            if (hero != nullptr && weight > 0 && !Owns(user, heroId))
            {
                candidates.emplace_back(hero, weight);
                total += weight;
            }
        }
        // When no candidate is left, the successful roll yields no hero and nothing in its place.
        if (total > 0)
        {
            // With weights 5, 3 and 2 the pick is 0 to 9. A pick of 6 becomes 1 after the first
            // hero and -2 after the second, so the second wins, as it does for 5, 6 and 7.
            int pick = _random.Range(0, total);
            for (const auto& [hero, weight] : candidates)
            {
                if ((pick -= weight) < 0)
                {
                    // The grant carries the hero's item id, not the hero id, because Give looks
                    // characters up by item.
                    contents.push_back({hero->itemId, CharacterItem, 1});
                    break;
                }
            }
        }
    }

    // Cards of distinct owned heroes.
    std::vector<const Catalog::Hero*> owned;
    // A hero drawn just above is not among these, since the user has not received it yet. Owned
    // heroes the catalog does not know are passed over.
    for (const auto& hero : user["heroes"])
    {
        if (const Catalog::Hero* known = HeroById(hero["id"].get<std::string>()))
        {
            owned.push_back(known);
        }
    }
    // Stops early when the owned heroes run out: a count of 3 for a user with two heroes makes two
    // rounds.
    for (int n = Between(box.cardHeroesMin, box.cardHeroesMax); n > 0 && !owned.empty(); --n)
    {
        const auto at = owned.begin() + _random.Range(0, static_cast<int>(owned.size()));
        if (const int cards = Between(box.cardsMin, box.cardsMax); cards > 0)
        {
            contents.push_back({(*at)->cardItemId, CardItem, cards});
        }
        // Removing the hero keeps the next rounds from picking it again, even if it got no cards.
        // It has to come last, as it invalidates `at`.
        owned.erase(at);
    }
    return contents;
}

// Changes the user and appends to `granted` what was handed over. An item that matches nothing in
// the catalog changes nothing and is not listed.
void Rules::Give(Json& user, const Grant& grant, Json& granted)
{
    Json& money = user["currencies"];
    // Moves the balance and its running total together: 50 of "soft" also adds 50 to
    // "softReceived".
    const auto add = [&money](const char* balance, int amount)
    {
        AddTo(money, balance, amount);
        AddTo(money, std::string(balance) + "Received", amount);
    };
    switch (grant.type)
    {
        case CurrencyItem:
            if (const auto it = _catalog.currencyOfItem.find(grant.itemId);
                it != _catalog.currencyOfItem.end())
            {
                if (const char* balance = BalanceOf(it->second))
                {
                    add(balance, grant.quantity);
                    granted.push_back(ItemJson(grant));
                }
            }
            return;
        case CharacterItem:
            for (const auto& hero : _catalog.heroes)
            {
                if (hero.itemId == grant.itemId)
                {
                    // A hero already owned is not added twice and keeps its record, yet the grant
                    // is still listed.
                    if (!Owns(user, hero.id))
                    {
                        user["heroes"].push_back(HeroRecord(hero.id, hero.startLevel));
                    }
                    granted.push_back(ItemJson(grant));
                    return;
                }
            }
            return;
        case CardItem:
            for (const auto& hero : _catalog.heroes)
            {
                if (hero.cardItemId != grant.itemId)
                {
                    continue;
                }
                // Cards for a hero the user lacks turn into common cards: 5 of them add 5 to
                // "commonCards" and are listed under the common card item instead of the hero's.
                if (Json* owned = FindHero(user, hero.id))
                {
                    AddTo(*owned, "cards", grant.quantity);
                    granted.push_back(ItemJson(grant));
                }
                else if (const auto common = _catalog.itemOfCurrency.find(CommonCards);
                         common != _catalog.itemOfCurrency.end())
                {
                    add("commonCards", grant.quantity);
                    granted.push_back(ItemJson({common->second, CurrencyItem, grant.quantity}));
                }
                return;
            }
            return;
        case BoxItem:
            for (const auto& box : _catalog.boxes)
            {
                if (box.itemId == grant.itemId)
                {
                    // A quantity below 1 still opens one box.
                    for (int i = 0; i < std::max(1, grant.quantity); ++i)
                    {
                        // Each box is opened after the previous one has been given, so a hero won
                        // from the first is no longer a candidate in the second. Open returns
                        // currencies, characters and cards but no boxes, so the recursion goes one
                        // level deep. The list shows the contents, not the box.
                        for (const Grant& content : Open(user, box))
                        {
                            Give(user, content, granted);
                        }
                    }
                    return;
                }
            }
            return;
        default:
            return;
    }
}

Reply Rules::Call(const Route& route, const std::string& param, Json* user, const nlohmann::json& body)
{
    if (user == nullptr)
    {
        Exchange call(*this, nullptr, body, param);
        return route.handler(call);
    }
    // The handler works on a copy, so a call that takes a payment and then refuses leaves the
    // stored user untouched. Random draws are not undone: those made by a refused call stay spent.
    Json changed = *user;
    Exchange call(*this, &changed, body, param);
    Reply reply;
    try
    {
        reply = route.handler(call);
    }
    catch (const Refusal& refusal)
    {
        // A refusal becomes a 400 with its text, while exceptions of other types go on to the
        // caller.
        return {400, refusal.text};
    }
    // Exactly 200 keeps the changes; with any other status they are dropped along with the copy.
    if (reply.status == 200)
    {
        *user = std::move(changed);
    }
    return reply;
}

// Finds the route by method and path, with FindRoute filling in `param`, and passes the user on
// only to routes marked as needing one.
Reply Rules::Call(const std::string& method, const std::string& path, Json& user, const nlohmann::json& body)
{
    std::string param;
    const Route* route = FindRoute(method, path, &param);
    if (route == nullptr)
    {
        return {404, "unknown endpoint"};
    }
    return Call(*route, param, route->user ? &user : nullptr, body);
}

}  // namespace Ostrik::DevBackend
