#pragma once

#include "engine/math/random.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ostrik::Data
{
class GameData;
}

namespace Ostrik::DevBackend
{

using Json = nlohmann::ordered_json;

// An item id with its kind (the ItemType number) and a count, as the replies list them.
struct Grant
{
    std::string itemId;
    int type = 0;
    int quantity = 0;
};

// What the rules read of the game data, taken out of the registry once. A part the data set lacks
// stays empty, and the calls that need it refuse.
struct Catalog
{
    struct Hero
    {
        std::string id, itemId, cardItemId;
        int startLevel = 1;
        std::map<std::string, int> passives;  // id -> max level
    };
    struct Box
    {
        std::string id, itemId;
        int softMin = 0, softMax = 0, softChance = 0;
        int hardMin = 0, hardMax = 0, hardChance = 0;
        int heroChance = 0;
        std::vector<std::pair<std::string, int>> heroes;  // hero id, weight
        int commonMin = 0, commonMax = 0, commonChance = 0;
        int cardHeroesMin = 0, cardHeroesMax = 0, cardsMin = 0, cardsMax = 0;
    };
    struct Product
    {
        std::string productId;
        bool enabled = false;
        int currencyType = 0;
        float price = 0.0f;
        // The price in whole cents: money is added up exactly, never in binary fractions.
        std::int64_t cents = 0;
    };
    struct Lot
    {
        std::string id;
        Product product;
        int category = 0;
        Grant item;
    };
    struct Offer
    {
        std::string id;
        Product product;
        int priority = 0, audience = 0, duration = 0;
        bool oneTime = false;
        std::vector<Grant> items;
    };
    struct Prize
    {
        std::string id;
        Grant item;
    };
    struct Step
    {
        std::string id;
        int points = 0;
        Grant item;
    };
    struct Band
    {
        int min = 0, max = 0, offsetMin = 0, offsetMax = 0;
    };

    std::vector<Hero> heroes;                   // id order
    std::map<std::string, int> currencyOfItem;  // item id -> CurrencyType
    std::map<int, std::string> itemOfCurrency;  // CurrencyType -> item id of its first currency
    std::vector<Box> boxes;
    std::vector<Lot> lots;
    std::vector<Offer> offers;
    int maxOffers = 0;
    std::vector<Prize> wheel;
    int wheelAttempts = 0;
    std::vector<Step> steps;
    std::vector<int> winsTargets, killsTargets;
    std::string winsBox, killsBox;  // item ids
    int guaranteedReward = 0, baseReward = 0, trophiesWin = 0, trophiesLose = 0, trophiesPerKill = 0;
    float waveReward = 0.0f, killReward = 0.0f;
    std::vector<Band> difficulties, summaryOffsets;
    int loseStreak = 0, easyGames = 0;
    int maxLevel = 0;
    std::vector<std::pair<int, int>> levelCosts;  // money, cards: entry L prices the upgrade from level L
    int passiveCost = 0, passiveCostStep = 0;
    int changeNumber = 0;                     // the data's version
    std::shared_ptr<const std::string> file;  // the data file as served for download

    // Reads each part on its own, so a data set without, say, a wheel still gives the rest; the
    // parts that fail are named in `problems`.
    static Catalog From(const Data::GameData& data, std::vector<std::string>* problems = nullptr);
};

struct Reply
{
    int status = 200;
    std::string body;
    // What the call changed, for the request trace; empty for most.
    std::string trace;
};

struct Route;

// The stand-in's game rules over one user record (its standing kept under "_standing"): plain and
// deterministic, every draw from one seeded source. The endpoints themselves are in routes/.
class Rules
{
public:
    static constexpr int StartSoft = 100;
    static constexpr int StartHard = 10;
    static constexpr int StartEnergy = 20;
    static constexpr int DailySeconds = 86400;

    Rules(Catalog catalog, std::uint32_t seed);

    const Catalog& catalog() const { return _catalog; }
    Json NewUser(const std::string& id, const std::string& name) const;
    // The record as the client sees it: the standing left out.
    static Json Public(const Json& user);

    // Answers one call on its route; `user` is null only for a route that takes none. Anything but
    // 200 leaves the user unchanged.
    Reply Call(const Route& route, const std::string& param, Json* user, const nlohmann::json& body);
    // The same by method and path; 404 when no route answers it.
    Reply Call(const std::string& method, const std::string& path, Json& user, const nlohmann::json& body);

    // Gives one item and adds what the user really got to `granted`: a box gives its draw, cards of a
    // hero the user does not own become common cards.
    void Give(Json& user, const Grant& grant, Json& granted);
    const Catalog::Hero* HeroById(const std::string& id) const;
    // A uniform draw in [0, count).
    int Pick(int count);
    // Takes a store transaction as paid for; false when some purchase already used it.
    bool UseReceipt(const std::string& transactionId) { return _usedReceipts.insert(transactionId).second; }

private:
    std::vector<Grant> Open(const Json& user, const Catalog::Box& box);
    int Between(int min, int max);
    bool Roll(int percent);

    Catalog _catalog;
    Engine::Random _random;
    std::set<std::string> _usedReceipts;
};

}  // namespace Ostrik::DevBackend
