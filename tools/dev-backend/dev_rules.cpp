#include "tools/dev-backend/dev_rules.h"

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

// ItemType and CurrencyType numbers of the game data.
enum : int
{
    CharacterItem = 1,
    CurrencyItem = 2,
    CardItem = 3,
    BoxItem = 4,
};
enum : int
{
    Soft = 1,
    Hard = 2,
    Real = 3,
    Energy = 4,
    CommonCards = 5,
};
// AudienceType numbers.
enum : int
{
    Payers = 1,
    NonPayers = 2,
};
constexpr int DailyCategory = 1;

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

std::string Text(const Data::NullableString& text)
{
    return text.value_or("");
}

Grant GrantOf(const Data::ItemWithQuantity* entry)
{
    if (entry == nullptr || entry->Item() == nullptr)
    {
        return {};
    }
    return {Text(entry->Item()->id), static_cast<int>(entry->Item()->type), entry->quantity};
}

Catalog::Product ProductOf(const Data::Product* product)
{
    if (product == nullptr)
    {
        return {};
    }
    return {Text(product->productId), product->enabled, static_cast<int>(product->currencyType),
            product->inGamePrice};
}

// "3;5;10" -> {3, 5, 10}; pieces that are not numbers are left out.
std::vector<int> Targets(const std::string& steps)
{
    std::vector<int> targets;
    std::stringstream stream(steps);
    for (std::string piece; std::getline(stream, piece, ';');)
    {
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

int IntOf(const nlohmann::json& body, const char* key, int fallback = 0)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::string TextOf(const nlohmann::json& body, const char* key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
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

// The band holding `value`; below every band the first, above every band the last.
const Catalog::Band* BandOf(const std::vector<Catalog::Band>& bands, int value)
{
    for (const auto& band : bands)
    {
        if (value >= band.min && value <= band.max)
        {
            return &band;
        }
    }
    if (bands.empty())
    {
        return nullptr;
    }
    return value < bands.front().min ? &bands.front() : &bands.back();
}

int TargetAt(const std::vector<int>& targets, int stage)
{
    return targets.empty() ? 0
                           : targets[static_cast<std::size_t>(
                                 std::min<int>(stage, static_cast<int>(targets.size()) - 1))];
}

}  // namespace

Catalog Catalog::From(const Data::GameData& data, std::vector<std::string>* problems)
{
    Catalog catalog;
    const auto part = [problems](const char* name, const std::function<void()>& read)
    {
        try
        {
            read();
        }
        catch (const std::exception& error)
        {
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
                 Hero entry{Text(hero->id),
                            hero->Item() ? Text(hero->Item()->id) : "",
                            hero->CardItem() ? Text(hero->CardItem()->id) : "",
                            std::max(1, hero->startLevel),
                            {}};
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
                 if (currency->Item() == nullptr)
                 {
                     continue;
                 }
                 const int type = static_cast<int>(currency->currencyType);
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
                 catalog.levelCosts.emplace_back(cost->money, cost->cards);
             }
         });
    return catalog;
}

Rules::Rules(Catalog catalog, std::uint32_t seed) : _catalog(std::move(catalog)), _random(seed) {}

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
    user["_standing"] = Json{{"rating", 0},
                             {"maxRating", 0},
                             {"claimed", Json::array()},
                             {"winsCount", 0},
                             {"winsStage", 0},
                             {"killsCount", 0},
                             {"killsStage", 0},
                             {"wheel", _catalog.wheelAttempts},
                             {"purchases", 0},
                             {"revenue", 0.0},
                             {"battles", 0},
                             {"loseStreak", 0},
                             {"easyLeft", 0},
                             {"rewards", Json::object()},
                             {"received", Json::array()},
                             {"bought", Json::array()},
                             {"viewed", false}};
    return user;
}

Json Rules::Public(const Json& user)
{
    Json reply = user;
    reply.erase("_standing");
    return reply;
}

const Catalog::Hero* Rules::HeroById(const std::string& id) const
{
    const auto it = std::find_if(_catalog.heroes.begin(), _catalog.heroes.end(),
                                 [&](const auto& hero) { return hero.id == id; });
    return it == _catalog.heroes.end() ? nullptr : &*it;
}

int Rules::Between(int min, int max)
{
    return max <= min ? min : _random.Range(min, max + 1);
}

bool Rules::Roll(int percent)
{
    return percent >= 100 || (percent > 0 && _random.Range(0, 100) < percent);
}

std::vector<Grant> Rules::Open(const Json& user, const Catalog::Box& box)
{
    std::vector<Grant> contents;
    const auto currency = [&](int type, int chance, int min, int max)
    {
        const auto item = _catalog.itemOfCurrency.find(type);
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
        if (total > 0)
        {
            int pick = _random.Range(0, total);
            for (const auto& [hero, weight] : candidates)
            {
                if ((pick -= weight) < 0)
                {
                    contents.push_back({hero->itemId, CharacterItem, 1});
                    break;
                }
            }
        }
    }

    // Cards of distinct owned heroes.
    std::vector<const Catalog::Hero*> owned;
    for (const auto& hero : user["heroes"])
    {
        if (const Catalog::Hero* known = HeroById(hero["id"].get<std::string>()))
        {
            owned.push_back(known);
        }
    }
    for (int n = Between(box.cardHeroesMin, box.cardHeroesMax); n > 0 && !owned.empty(); --n)
    {
        const auto at = owned.begin() + _random.Range(0, static_cast<int>(owned.size()));
        if (const int cards = Between(box.cardsMin, box.cardsMax); cards > 0)
        {
            contents.push_back({(*at)->cardItemId, CardItem, cards});
        }
        owned.erase(at);
    }
    return contents;
}

void Rules::Give(Json& user, const Grant& grant, Json& granted)
{
    Json& money = user["currencies"];
    const auto add = [&money](const char* balance, int amount)
    {
        money[balance] = money[balance].get<int>() + amount;
        const std::string total = std::string(balance) + "Received";
        money[total] = money[total].get<int>() + amount;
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
                if (Json* owned = FindHero(user, hero.id))
                {
                    (*owned)["cards"] = (*owned)["cards"].get<int>() + grant.quantity;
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
                    for (int i = 0; i < std::max(1, grant.quantity); ++i)
                    {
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

Reply Rules::Call(const std::string& method, const std::string& path, Json& user, const nlohmann::json& body)
{
    Json changed = user;
    Reply reply = Answer(method, path, changed, body);
    if (reply.status == 200)
    {
        user = std::move(changed);
    }
    return reply;
}

Reply Rules::Answer(const std::string& method, const std::string& path, Json& user,
                    const nlohmann::json& body)
{
    Json& standing = user["_standing"];
    Json& money = user["currencies"];
    const auto change = [&money](const char* balance, int amount)
    {
        money[balance] = money[balance].get<int>() + amount;
        const std::string total = std::string(balance) + (amount >= 0 ? "Received" : "Spended");
        money[total] = money[total].get<int>() + (amount >= 0 ? amount : -amount);
    };
    const auto ok = [](const Json& value) { return Reply{200, value.dump()}; };
    const auto userReply = [&] { return ok(Public(user)); };
    const auto withItems = [&](const Json& items) {
        return ok(Json{{"user", Public(user)}, {"items", items}});
    };
    const auto rest = [&path](const std::string& prefix) { return path.substr(prefix.size()); };
    const auto count = [&standing](const char* key, int delta)
    { standing[key] = standing[key].get<int>() + delta; };
    const bool get = method == "GET";
    const bool post = method == "POST";

    // Users and heroes.
    if (post && path == "v1/users/name")
    {
        const std::string name = TextOf(body, "name");
        if (name.empty() || name.size() > 24)
        {
            return ok(false);
        }
        user["name"] = name;
        return ok(true);
    }
    if (get && path == "v1/users/send-rate")
    {
        user["rated"] = true;
        return ok(true);
    }
    if (post && StartsWith(path, "v1/heroes/upgrade-passive/"))
    {
        const std::string heroId = rest("v1/heroes/upgrade-passive/");
        Json* hero = FindHero(user, heroId);
        const Catalog::Hero* data = HeroById(heroId);
        const std::string passive = TextOf(body, "passiveId");
        if (hero == nullptr || data == nullptr || !data->passives.contains(passive))
        {
            return {400, "unknown hero or passive"};
        }
        const int maxLevel = data->passives.at(passive);
        Json* entry = nullptr;
        for (auto& upgraded : (*hero)["passivesUpgrades"])
        {
            if (upgraded["id"] == passive)
            {
                entry = &upgraded;
            }
        }
        const int level = entry != nullptr ? (*entry)["level"].get<int>() : 1;
        // Energy from level L: ceil(base * (1 + step * (L - 1) / 100)).
        const int cost = static_cast<int>(
            std::ceil((static_cast<float>(_catalog.passiveCostStep * (level - 1)) / 100.0f + 1.0f) *
                      static_cast<float>(_catalog.passiveCost)));
        if (level >= maxLevel || money["energy"].get<int>() < cost)
        {
            return {400, "cannot upgrade passive"};
        }
        change("energy", -cost);
        if (entry == nullptr)
        {
            (*hero)["passivesUpgrades"].push_back(Json{{"id", passive}, {"level", level + 1}});
        }
        else
        {
            (*entry)["level"] = level + 1;
        }
        return userReply();
    }
    if (post && StartsWith(path, "v1/heroes/upgrade/"))
    {
        Json* hero = FindHero(user, rest("v1/heroes/upgrade/"));
        if (hero == nullptr)
        {
            return {404, "hero not owned"};
        }
        const int level = (*hero)["level"].get<int>();
        if (level >= _catalog.maxLevel || level < 0 ||
            static_cast<std::size_t>(level) >= _catalog.levelCosts.size())
        {
            return {400, "hero at its highest level"};
        }
        const auto [cost, cards] = _catalog.levelCosts[static_cast<std::size_t>(level)];
        if (money["soft"].get<int>() < cost || (*hero)["cards"].get<int>() < cards)
        {
            return {400, "not enough coins or cards"};
        }
        change("soft", -cost);
        (*hero)["cards"] = (*hero)["cards"].get<int>() - cards;
        (*hero)["level"] = level + 1;
        return userReply();
    }
    if (post && StartsWith(path, "v1/heroes/viewed/"))
    {
        Json* hero = FindHero(user, rest("v1/heroes/viewed/"));
        if (hero != nullptr)
        {
            (*hero)["isViewed"] = true;
        }
        return ok(hero != nullptr);
    }
    if (post && StartsWith(path, "v1/heroes/select/"))
    {
        const std::string id = rest("v1/heroes/select/");
        if (FindHero(user, id) == nullptr)
        {
            return ok(false);
        }
        user["selectedHeroId"] = id;
        return ok(true);
    }
    if (post && StartsWith(path, "v1/heroes/use-common-cards/"))
    {
        Json* hero = FindHero(user, rest("v1/heroes/use-common-cards/"));
        if (hero == nullptr)
        {
            return {404, "hero not owned"};
        }
        const int cards = money["commonCards"].get<int>();
        change("commonCards", -cards);
        (*hero)["cards"] = (*hero)["cards"].get<int>() + cards;
        return userReply();
    }

    // Battles: the bots' offsets from the band of the selected hero's level plus the band of the
    // summed levels; after a lose streak the next few battles take the easiest band alone.
    if (post && path == "v1/battle/create-battle")
    {
        int selectedLevel = 1, summedLevels = 0;
        for (const auto& hero : user["heroes"])
        {
            summedLevels += hero["level"].get<int>();
            if (hero["id"] == user["selectedHeroId"])
            {
                selectedLevel = hero["level"].get<int>();
            }
        }
        int minOffset = 0, maxOffset = 0;
        if (standing["easyLeft"].get<int>() > 0 && !_catalog.difficulties.empty())
        {
            count("easyLeft", -1);
            minOffset = maxOffset = _catalog.difficulties.front().offsetMin;
        }
        else
        {
            if (const auto* band = BandOf(_catalog.difficulties, selectedLevel))
            {
                minOffset += band->offsetMin;
                maxOffset += band->offsetMax;
            }
            if (const auto* band = BandOf(_catalog.summaryOffsets, summedLevels))
            {
                minOffset += band->offsetMin;
                maxOffset += band->offsetMax;
            }
        }
        count("battles", 1);
        return ok(Json{{"id", "battle-" + std::to_string(standing["battles"].get<int>())},
                       {"minOffset", minOffset},
                       {"maxOffset", maxOffset}});
    }
    if (post && path == "v1/battle/start-battle/")
    {
        return ok(!TextOf(body, "battleId").empty());
    }
    // Coins: guaranteed + base on a win + waves * wave multiplier + kills * kill multiplier;
    // trophies: the win or loss amount plus the kills', never below zero in total.
    if ((post && path == "v1/battle/battle-reward") || (post && path == "v1/tutorial/end-tutorial-battle"))
    {
        const bool tutorial = path == "v1/tutorial/end-tutorial-battle";
        const bool win = tutorial || (body.contains("isWin") && body["isWin"] == true);
        const int kills = std::max(0, IntOf(body, "kills"));
        const int waves = std::max(0, IntOf(body, "wavesCount"));
        const int soft = _catalog.guaranteedReward + (win ? _catalog.baseReward : 0) +
                         static_cast<int>(std::floor(static_cast<float>(waves) * _catalog.waveReward)) +
                         static_cast<int>(std::floor(static_cast<float>(kills) * _catalog.killReward));
        const int before = standing["rating"].get<int>();
        const int after = std::max(0, before + (win ? _catalog.trophiesWin : -_catalog.trophiesLose) +
                                          kills * _catalog.trophiesPerKill);
        change("soft", soft);
        standing["rating"] = after;
        standing["maxRating"] = std::max(after, standing["maxRating"].get<int>());
        count("killsCount", kills);
        count("winsCount", win ? 1 : 0);
        standing["loseStreak"] = win ? 0 : standing["loseStreak"].get<int>() + 1;
        if (_catalog.loseStreak > 0 && standing["loseStreak"].get<int>() >= _catalog.loseStreak)
        {
            standing["loseStreak"] = 0;
            standing["easyLeft"] = _catalog.easyGames;
        }
        user["battlesPlayed"] = user["battlesPlayed"].get<int>() + 1;
        if (Json* hero =
                user["selectedHeroId"].is_string() ? FindHero(user, user["selectedHeroId"]) : nullptr)
        {
            (*hero)["battlesPlayed"] = (*hero)["battlesPlayed"].get<int>() + 1;
        }
        if (tutorial)
        {
            user["isTutorialPassed"] = true;
        }
        const std::string battleId = TextOf(body, "battleId");
        if (!battleId.empty())
        {
            standing["rewards"][battleId] = Json{{"soft", soft}, {"hard", 0}, {"rating", after - before}};
        }
        return ok(Json{{"user", Public(user)},
                       {"soft", soft},
                       {"hard", 0},
                       {"rating", after - before},
                       {"currentWins", standing["winsCount"]},
                       {"targetWins", TargetAt(_catalog.winsTargets, standing["winsStage"].get<int>())},
                       {"items", Json::array()}});
    }
    if (post && path == "v1/battle/double-reward")
    {
        Json& rewards = standing["rewards"];
        const std::string battleId = TextOf(body, "battleId");
        if (!rewards.contains(battleId) || rewards[battleId].contains("doubled"))
        {
            return {400, "no reward to double"};
        }
        Json& reward = rewards[battleId];
        reward["doubled"] = true;
        change("soft", reward["soft"].get<int>());
        change("hard", reward["hard"].get<int>());
        return ok(Json{{"user", Public(user)},
                       {"soft", 2 * reward["soft"].get<int>()},
                       {"hard", 2 * reward["hard"].get<int>()},
                       {"rating", reward["rating"]}});
    }

    // Shop: the enabled offers for the user's audience, highest priority first, up to the shop's
    // limit; the daily lots of the data with this user's received flags.
    const auto listed = [&standing](const char* key, const std::string& id)
    {
        const Json& ids = standing[key];
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    if (get && path == "v1/shop/personal")
    {
        const bool payer = standing["purchases"].get<int>() > 0;
        std::vector<const Catalog::Offer*> shown;
        for (const auto& offer : _catalog.offers)
        {
            const bool audience =
                (offer.audience != Payers || payer) && (offer.audience != NonPayers || !payer);
            if (offer.product.enabled && audience && !(offer.oneTime && listed("bought", offer.id)))
            {
                shown.push_back(&offer);
            }
        }
        std::stable_sort(shown.begin(), shown.end(),
                         [](const auto* a, const auto* b) { return a->priority > b->priority; });
        if (_catalog.maxOffers > 0 && shown.size() > static_cast<std::size_t>(_catalog.maxOffers))
        {
            shown.resize(static_cast<std::size_t>(_catalog.maxOffers));
        }
        Json offers = Json::array(), lots = Json::array();
        for (const auto* offer : shown)
        {
            offers.push_back(Json{{"id", offer->id},
                                  {"timeLeft", offer->duration > 0 ? offer->duration : DailySeconds},
                                  {"viewed", standing["viewed"]}});
        }
        for (const auto& lot : _catalog.lots)
        {
            if (lot.category == DailyCategory)
            {
                lots.push_back(Json{{"id", lot.id}, {"received", listed("received", lot.id)}});
            }
        }
        return ok(Json{{"offers", offers},
                       {"dailyLots", lots},
                       {"dailyTimeLeft", DailySeconds},
                       {"wheelOfLuckAttempts", standing["wheel"]}});
    }
    if (post && path == "v1/shop/mark-viewed")
    {
        standing["viewed"] = true;
        return ok(true);
    }
    // A lot or offer by its product id: in-game prices are taken from the balance, real-money ones
    // were paid to the store; a daily lot sells once.
    if (post && path == "v1/shop/purchase-lot")
    {
        const std::string productId = TextOf(body, "productId");
        const auto lot = std::find_if(_catalog.lots.begin(), _catalog.lots.end(),
                                      [&](const auto& l) { return l.product.productId == productId; });
        const auto offer = std::find_if(_catalog.offers.begin(), _catalog.offers.end(),
                                        [&](const auto& o) { return o.product.productId == productId; });
        if (productId.empty() || (lot == _catalog.lots.end() && offer == _catalog.offers.end()))
        {
            return {400, "unknown product"};
        }
        const Catalog::Product& product = lot != _catalog.lots.end() ? lot->product : offer->product;
        const bool daily = lot != _catalog.lots.end() && lot->category == DailyCategory;
        if (daily && listed("received", lot->id))
        {
            return {400, "already received"};
        }
        if (const char* balance = BalanceOf(product.currencyType))
        {
            const int price = static_cast<int>(std::ceil(product.price));
            if (money[balance].get<int>() < price)
            {
                return {400, std::string("not enough ") + balance};
            }
            change(balance, -price);
        }
        else if (product.currencyType == Real)
        {
            count("purchases", 1);
            standing["revenue"] = standing["revenue"].get<double>() + static_cast<double>(product.price);
        }
        Json items = Json::array();
        if (lot != _catalog.lots.end())
        {
            Give(user, lot->item, items);
            if (daily)
            {
                standing["received"].push_back(lot->id);
            }
        }
        else
        {
            for (const Grant& item : offer->items)
            {
                Give(user, item, items);
            }
            standing["bought"].push_back(offer->id);
        }
        return ok(Json{{"user", Public(user)},
                       {"items", items},
                       {"isRestoreRequest", false},
                       {"totalPurchases", standing["purchases"]},
                       {"totalApproximateRevenue", standing["revenue"]}});
    }
    if (get && path == "v1/shop/spin-wheel-of-luck")
    {
        if (standing["wheel"].get<int>() <= 0 || _catalog.wheel.empty())
        {
            return {400, "no spins left"};
        }
        count("wheel", -1);
        const auto& prize =
            _catalog
                .wheel[static_cast<std::size_t>(_random.Range(0, static_cast<int>(_catalog.wheel.size())))];
        Json items = Json::array();
        Give(user, prize.item, items);
        return ok(Json{{"user", Public(user)}, {"items", items}, {"rewardId", prize.id}});
    }

    // Trials: targets step through the data's lists and stay at the last; a claim opens the trial's box.
    if (get && path == "v1/trials/data")
    {
        return ok(Json{{"winsTarget", TargetAt(_catalog.winsTargets, standing["winsStage"].get<int>())},
                       {"winsCount", standing["winsCount"]},
                       {"killsTarget", TargetAt(_catalog.killsTargets, standing["killsStage"].get<int>())},
                       {"killsCount", standing["killsCount"]}});
    }
    if (get && (path == "v1/trials/claim-wins" || path == "v1/trials/claim-kills"))
    {
        const bool wins = path == "v1/trials/claim-wins";
        const std::string kind = wins ? "wins" : "kills";
        const auto& targets = wins ? _catalog.winsTargets : _catalog.killsTargets;
        const int target = TargetAt(targets, standing[kind + "Stage"].get<int>());
        if (target <= 0 || standing[kind + "Count"].get<int>() < target)
        {
            return {400, "trial not completed"};
        }
        standing[kind + "Count"] = 0;
        count((kind + "Stage").c_str(), 1);
        Json items = Json::array();
        Give(user, {wins ? _catalog.winsBox : _catalog.killsBox, BoxItem, 1}, items);
        return ok(Json{{"user", Public(user)},
                       {"items", items},
                       {"newTarget", TargetAt(targets, standing[kind + "Stage"].get<int>())}});
    }

    // Trophy road.
    if (get && path == "v1/trophies-road/data")
    {
        return ok(Json{{"currentRating", standing["rating"]},
                       {"maxRating", standing["maxRating"]},
                       {"claimedRewards", standing["claimed"]}});
    }
    if (get && StartsWith(path, "v1/trophies-road/claim/"))
    {
        const std::string id = rest("v1/trophies-road/claim/");
        const auto step = std::find_if(_catalog.steps.begin(), _catalog.steps.end(),
                                       [&](const auto& s) { return s.id == id; });
        if (step == _catalog.steps.end() || standing["maxRating"].get<int>() < step->points)
        {
            return {400, "step locked or unknown"};
        }
        for (const auto& claimed : standing["claimed"])
        {
            if (claimed["trophyId"] == id)
            {
                return {400, "already claimed"};
            }
        }
        Json items = Json::array();
        Give(user, step->item, items);
        standing["claimed"].push_back(Json{{"trophyId", id},
                                           {"itemId", step->item.itemId},
                                           {"quantity", step->item.quantity},
                                           {"type", step->item.type}});
        return withItems(items);
    }

    // Tutorial.
    if (post && path == "v1/tutorial/set-tutorial-passed")
    {
        user["isTutorialPassed"] = true;
        return ok(true);
    }
    if (post && path == "v1/tutorial/end-tutorial-step")
    {
        const std::string step = TextOf(body, "step");
        if (step.empty())
        {
            return ok(false);
        }
        user["tutorialStep"] = step;
        return ok(true);
    }

    // Development endpoints.
    const std::pair<const char*, const char*> currencyPaths[] = {{"v1/debug/soft-currency", "soft"},
                                                                 {"v1/debug/hard-currency", "hard"},
                                                                 {"v1/debug/cards-currency", "commonCards"},
                                                                 {"v1/debug/energy-currency", "energy"}};
    for (const auto& [currencyPath, currency] : currencyPaths)
    {
        if (post && path == currencyPath)
        {
            change(currency, std::max(IntOf(body, "value"), -money[currency].get<int>()));
            return userReply();
        }
    }
    const auto unlock = [&user](const Catalog::Hero& hero)
    {
        if (!Owns(user, hero.id))
        {
            user["heroes"].push_back(HeroRecord(hero.id, hero.startLevel));
        }
    };
    if (post && path == "v1/debug/all-heroes")
    {
        std::for_each(_catalog.heroes.begin(), _catalog.heroes.end(), unlock);
        return userReply();
    }
    if (post && path == "v1/debug/unlock-hero")
    {
        const Catalog::Hero* hero = HeroById(TextOf(body, "hero"));
        if (hero == nullptr)
        {
            return {404, "unknown hero"};
        }
        unlock(*hero);
        return userReply();
    }
    if (post && path == "v1/debug/remove-hero")
    {
        const std::string id = TextOf(body, "hero");
        auto& heroes = user["heroes"];
        for (auto hero = heroes.begin(); hero != heroes.end(); ++hero)
        {
            if ((*hero)["id"] == id)
            {
                heroes.erase(hero);
                break;
            }
        }
        return userReply();
    }
    if (post && (path == "v1/debug/hero-lvl" || path == "v1/debug/add-hero-cards"))
    {
        Json* hero = FindHero(user, TextOf(body, "hero"));
        if (hero == nullptr)
        {
            return {404, "hero not owned"};
        }
        if (path == "v1/debug/hero-lvl")
        {
            (*hero)["level"] = std::max(1, IntOf(body, "level", 1));
        }
        else
        {
            (*hero)["cards"] = std::max(0, (*hero)["cards"].get<int>() + IntOf(body, "value"));
        }
        return userReply();
    }
    if (post && path == "v1/debug/reset-shop")
    {
        standing["wheel"] = _catalog.wheelAttempts;
        standing["received"] = Json::array();
        standing["bought"] = Json::array();
        standing["viewed"] = false;
        return ok(true);
    }
    if (post && path == "v1/debug/reset-trophies")
    {
        standing["claimed"] = Json::array();
        return ok(true);
    }
    if (post && path == "v1/debug/change-raiting")
    {
        const int rating = std::max(0, standing["rating"].get<int>() + IntOf(body, "value"));
        standing["rating"] = rating;
        standing["maxRating"] = std::max(rating, standing["maxRating"].get<int>());
        return ok(Json{{"currentRating", standing["rating"]},
                       {"maxRating", standing["maxRating"]},
                       {"claimedRewards", standing["claimed"]}});
    }
    // A small coin gift, so the reward screen can be tried.
    if (get && path == "v1/debug/test-reward")
    {
        Json items = Json::array();
        if (const auto soft = _catalog.itemOfCurrency.find(Soft); soft != _catalog.itemOfCurrency.end())
        {
            Give(user, {soft->second, CurrencyItem, 10}, items);
        }
        return withItems(items);
    }
    return {404, "unknown endpoint"};
}

}  // namespace Ostrik::DevBackend
