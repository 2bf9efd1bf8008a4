/*
 * Plays the backend's game rules in memory: a small inline data set becomes a Catalog, Rules
 * answers calls by method and path, and one JSON user record carries the state from call to call.
 * Calls change that record in place, so tests read balances, heroes and standing straight from it,
 * and compare it with an earlier copy to show that a refused call left no trace. Order matters
 * within a test, as each expected number builds on the calls before it. A separate test checks the
 * route table that maps a method and path to its handler.
 */
#include "tools/dev-backend/dev_rules.h"
#include "game/data/registry/game_data.h"
#include "tools/dev-backend/routes/routes.h"

#include "engine/services/store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Ostrik::Data::GameData;
using Ostrik::DevBackend::Catalog;
using Ostrik::DevBackend::Json;
using Ostrik::DevBackend::Reply;
using Ostrik::DevBackend::Rules;

// Three heroes, four currencies, a full and an empty box, lots, offers, a wheel, a road, trials,
// reward and matchmaking settings.
constexpr const char* DataSet = R"({"ChangeNumber":3,"Collections":{
  "Hero":[
    {"Id":"hero1","Item":{"Id":"item_hero1","Type":1},"CardItem":{"Id":"cards_hero1","Type":3},"StartLevel":1,
     "Passives":[{"Id":"pass1"}]},
    {"Id":"hero2","Item":{"Id":"item_hero2","Type":1},"CardItem":{"Id":"cards_hero2","Type":3},"StartLevel":2},
    {"Id":"hero3","Item":{"Id":"item_hero3","Type":1},"CardItem":{"Id":"cards_hero3","Type":3},"StartLevel":1}],
  "HeroPassive":[{"Id":"pass1","MaxLevel":3}],
  "HeroesSetting":[{"Id":"heroes","MaxLevel":3,"BasePassiveUpgradeCost":4,"BasePassiveUpgradeCostStep":50,
    "LevelUpgradeCosts":[{"Id":"c0","Level":0},{"Id":"c1","Level":1,"Money":100},
                         {"Id":"c2","Level":2,"Money":20,"Cards":5},{"Id":"c3","Level":3,"Money":1}]}],
  "Currency":[{"Id":"c_soft","Item":{"Id":"soft","Type":2},"CurrencyType":1},
              {"Id":"c_hard","Item":{"Id":"hard","Type":2},"CurrencyType":2},
              {"Id":"c_energy","Item":{"Id":"energy","Type":2},"CurrencyType":4},
              {"Id":"c_zcommon","Item":{"Id":"common","Type":2},"CurrencyType":5}],
  "Box":[{"Id":"box_all","Item":{"Id":"chest_all","Type":4},
          "SoftCurrencyMin":10,"SoftCurrencyMax":20,"SoftCurrencyChance":100,
          "HardCurrencyMin":1,"HardCurrencyMax":1,"HardCurrencyChance":100,
          "CommonCardCountMin":5,"CommonCardCountMax":5,"CommonCardChance":100,
          "HeroChance":100,"Heroes":[{"Id":"bh2","Hero":{"Id":"hero2"},"Chance":1},{"Id":"bh3","Hero":{"Id":"hero3"},"Chance":1}],
          "HeroCardHeroesCountMin":1,"HeroCardHeroesCountMax":1,"HeroCardCountMin":3,"HeroCardCountMax":3},
         {"Id":"box_none","Item":{"Id":"chest_none","Type":4}}],
  "ShopLot":[
    {"Id":"lot_soft","Category":3,"Item":{"Id":"i1","Item":{"Id":"hard"},"Quantity":5},
     "Product":{"Id":"p1","Enabled":true,"ProductId":"buy_hard","CurrencyType":1,"InGamePrice":50}},
    {"Id":"lot_box","Category":2,"Item":{"Id":"i2","Item":{"Id":"chest_all"},"Quantity":1},
     "Product":{"Id":"p2","Enabled":true,"ProductId":"buy_box","CurrencyType":2,"InGamePrice":10}},
    {"Id":"lot_daily","Category":1,"IsFree":true,"Item":{"Id":"i3","Item":{"Id":"soft"},"Quantity":100},
     "Product":{"Id":"p3","Enabled":true,"ProductId":"daily","CurrencyType":1,"InGamePrice":0}},
    {"Id":"lot_cards","Category":1,"Item":{"Id":"i4","Item":{"Id":"cards_hero3"},"Quantity":7},
     "Product":{"Id":"p4","Enabled":true,"ProductId":"daily_cards","CurrencyType":1,"InGamePrice":0}}],
  "Offer":[
    {"Id":"offer_all","Audience":3,"Priority":1,"Duration":600,"OneTime":true,
     "Items":[{"Id":"o1","Item":{"Id":"item_hero2"},"Quantity":1},{"Id":"o2","Item":{"Id":"soft"},"Quantity":1000}],
     "Product":{"Id":"p5","Enabled":true,"ProductId":"com.offer_all","CurrencyType":3,"InGamePrice":4.99}},
    {"Id":"offer_new","Audience":2,"Priority":9,
     "Product":{"Id":"p6","Enabled":true,"ProductId":"com.offer_new","CurrencyType":3}},
    {"Id":"offer_payers","Audience":1,"Priority":5,
     "Product":{"Id":"p7","Enabled":true,"ProductId":"com.offer_payers","CurrencyType":3}},
    {"Id":"offer_off","Audience":3,"Priority":99,"Product":{"Id":"p8","Enabled":false,"ProductId":"com.off"}}],
  "ShopSettings":[{"Id":"shop","MaxOffersCount":2}],
  "WheelOfLuck":[{"Id":"wheel","MaxAttempts":2,"Rewards":[{"Id":"w_soft","Item":{"Id":"soft"},"Quantity":25},
                                                        {"Id":"w_hard","Item":{"Id":"hard"},"Quantity":2}]}],
  "TrophiesRoad":[{"Id":"road","Steps":[
    {"Id":"s1","Points":0,"ItemWithQuantity":{"Id":"r1","Item":{"Id":"soft"},"Quantity":50}},
    {"Id":"s2","Points":30,"ItemWithQuantity":{"Id":"r2","Item":{"Id":"chest_all"},"Quantity":1}}]}],
  "TrialSettings":[{"Id":"trials","WinsTrialSteps":"1;3","WinTrialBox":{"Id":"box_none"},
                    "KillsTrialSteps":"5","KillsTrialBox":{"Id":"box_all"}}],
  "BattleRewardSettings":[{"Id":"rewards","GuaranteedReward":10,"BaseReward":50,"WaveRewardMultiplier":1.5,
                           "PlayerKillRewardMultiplier":2,"TropheisWin":10,"TropheisLose":5,"TropheisPerKill":1}],
  "MatchmakingSettings":[{"Id":"mm","LoseStreak":2,"EasyGameLength":1,
    "Difficulties":[{"Id":"d1","HeroLevelMin":1,"HeroLevelMax":3,"MinOffset":-2,"MaxOffset":0},
                    {"Id":"d2","HeroLevelMin":4,"HeroLevelMax":9,"MinOffset":-1,"MaxOffset":1}],
    "DifficultyOffset":[{"Id":"o1","SummaryHeroLevelMin":0,"SummaryHeroLevelMax":5,"OffsetMin":0,"OffsetMax":0},
                        {"Id":"o2","SummaryHeroLevelMin":6,"SummaryHeroLevelMax":99,"OffsetMin":1,"OffsetMax":2}]}]}})";

// Reads the JSON through the game's own data loader, so the tests depend on the same field names
// as real data. Pass `problems` to collect what the catalog could not read; with null the caller
// does not look at it.
Catalog CatalogOf(const std::string& json, std::vector<std::string>* problems = nullptr)
{
    const GameData data(std::make_shared<std::istringstream>(json), GameData::Format::Json);
    return Catalog::From(data, problems);
}

// One user playing against one set of rules. gtest builds a new fixture for each test, so no
// purchases or battles carry over between tests.
class StandInRules : public ::testing::Test
{
protected:
    // The fixed default seed makes random draws repeat from run to run.
    explicit StandInRules(std::uint32_t seed = 7)
        : rules(CatalogOf(DataSet), seed), user(rules.NewUser("u1", "Player1"))
    {
    }

    // The call's status and parsed body (null when the body is not JSON).
    std::pair<int, Json> Call(const std::string& method, const std::string& path,
                              const Json& body = Json::object())
    {
        // Passes the fixture's own record, so whatever the call changes is visible in `user`
        // afterwards.
        const Reply reply = rules.Call(method, path, user, body);
        return {reply.status, Json::parse(reply.body, nullptr, false)};
    }
    // For calls that must succeed. A status other than 200 is recorded as a failure but the test
    // goes on with the body it got, so use Call where a refusal is expected.
    Json Post(const std::string& path, const Json& body = Json::object())
    {
        auto [status, reply] = Call("POST", path, body);
        EXPECT_EQ(status, 200) << path << ": " << reply.dump();
        return reply;
    }
    Json Get(const std::string& path)
    {
        auto [status, reply] = Call("GET", path);
        EXPECT_EQ(status, 200) << path << ": " << reply.dump();
        return reply;
    }
    // A battle the stand-in created for this user.
    std::string Battle() { return Post("v1/battle/create-battle")["id"]; }
    // The currency must already be a key of the record, because a const JSON lookup does not add a
    // missing one.
    int Balance(const char* currency) const { return user["currencies"][currency].get<int>(); }
    // The part of the record that the public view leaves out. It is returned by reference, so it
    // always reflects the latest call.
    Json& Standing() { return user["_standing"]; }
    // Returns null when the user does not own the hero. The pointer goes into `user`, so fetch it
    // again after a call that may add heroes or after the record is replaced.
    const Json* Hero(const std::string& id) const
    {
        for (const auto& hero : user["heroes"])
            if (hero["id"] == id)
                return &hero;
        return nullptr;
    }

    // Must stay declared before `user`: members are initialised in this order, and the user is
    // made by these rules.
    Rules rules;
    Json user;
};

// The hero, the level and the wheel's two attempts come from the data set, the balances from
// constants in Rules.
TEST_F(StandInRules, NewUserHasTheFirstHeroAndTheStartingBalances)
{
    EXPECT_EQ(user["selectedHeroId"], "hero1");
    ASSERT_EQ(user["heroes"].size(), 1u);
    EXPECT_EQ(user["heroes"][0]["level"], 1);
    EXPECT_EQ(Balance("soft"), Rules::StartSoft);
    EXPECT_EQ(Balance("hard"), Rules::StartHard);
    EXPECT_EQ(Balance("energy"), Rules::StartEnergy);
    EXPECT_EQ(Standing()["wheel"], 2);
    EXPECT_FALSE(Rules::Public(user).contains("_standing"));

    // Every part of the data set was read.
    std::vector<std::string> problems;
    const Catalog catalog = CatalogOf(DataSet, &problems);
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(catalog.heroes.size(), 3u);
    EXPECT_EQ(catalog.winsTargets, (std::vector<int>{1, 3}));
    // The lookup runs from the currency's type number to its item id, here 5 to "common".
    EXPECT_EQ(catalog.itemOfCurrency.at(5), "common");
}

// Guards the real data file, whose contents can change without this test: each part must have at
// least one entry, and there must be exactly four currencies.
TEST_F(StandInRules, TheShippedDataSetGivesEveryPart)
{
    std::ifstream file(OSTRIK_GAME_DATA_FILE, std::ios::binary);
    std::vector<std::string> problems;
    const Catalog catalog = CatalogOf(std::string(std::istreambuf_iterator<char>(file), {}), &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (const bool filled :
         {!catalog.heroes.empty(), !catalog.boxes.empty(), !catalog.lots.empty(), !catalog.offers.empty(),
          !catalog.wheel.empty(), !catalog.steps.empty(), !catalog.winsTargets.empty(),
          !catalog.killsTargets.empty(), !catalog.difficulties.empty(), !catalog.summaryOffsets.empty(),
          !catalog.levelCosts.empty(), catalog.itemOfCurrency.size() == 4})
    {
        EXPECT_TRUE(filled);
    }
}

// The offsets are the sum of two bands, one picked by the hero's level and one by the summed
// levels of all owned heroes.
TEST_F(StandInRules, BattleOffsetsFollowTheMatchmakingBands)
{
    struct Case
    {
        int heroLevel;
        bool allHeroes;  // hero2 (level 2) and hero3 (level 1) owned too
        int minOffset, maxOffset;
    };
    // Level 5 alone gives d2 (-1..1) plus o1 (0..0). With hero2 and hero3 the sum is 5 + 2 + 1 =
    // 8, so o2 (1..2) applies and the result is 0..3. Level 12 lies above d2's top of 9 and still
    // uses d2.
    for (const Case c : {Case{1, false, -2, 0}, Case{5, false, -1, 1}, Case{5, true, 0, 3},
                         Case{3, true, -1, 2}, Case{12, false, 0, 3}})
    {
        SCOPED_TRACE(c.heroLevel);
        // A new user for each case, so that heroes and levels from the previous one don't add to
        // the sum.
        user = rules.NewUser("u", "n");
        if (c.allHeroes)
            Post("v1/debug/all-heroes");
        // Set on the record: the development route keeps levels within the data's.
        user["heroes"][0]["level"] = c.heroLevel;
        const Json config = Post("v1/battle/create-battle");
        EXPECT_EQ(config["minOffset"], c.minOffset);
        EXPECT_EQ(config["maxOffset"], c.maxOffset);
    }

    // Two losses in a row make the next battle an easy one, then the bands apply again.
    user = rules.NewUser("u", "n");
    // Level 5 would normally give -1..1, which makes the easy battle's -2..-2 easy to tell apart.
    user["heroes"][0]["level"] = 5;
    for (int i = 0; i < 2; ++i)
        Post("v1/battle/battle-reward", {{"battleId", Battle()}, {"isWin", false}});
    // Creating the easy battle is enough to use it up: no reward is posted for it, yet the next
    // one is back to a maximum of 1.
    const Json easy = Post("v1/battle/create-battle");
    EXPECT_EQ(easy["minOffset"], -2);
    EXPECT_EQ(easy["maxOffset"], -2);
    EXPECT_EQ(Post("v1/battle/create-battle")["maxOffset"], 1);
    EXPECT_NE(easy["id"], Post("v1/battle/create-battle")["id"]);
}

// The four battles run on one user, so `total` is the rating carried from row to row while
// `rating` is the change that the reply reports.
TEST_F(StandInRules, BattleRewardsFollowTheRewardSettings)
{
    struct Case
    {
        bool win;
        int waves, kills;
        int soft, rating, total;
    };
    // soft = 10 + 50 on a win + floor(waves * 1.5) + kills * 2; trophies +10 / -5, +1 per kill, never below
    // 0.
    std::string battle;
    // First row: 10 + 50 + floor(4.5) + 4 = 68 coins and 10 + 2 = 12 trophies. In the last row a
    // loss would cost 5, but only 3 are left, so the reply reports -3 and the total stops at 0.
    for (const Case c : {Case{true, 3, 2, 68, 12, 12}, Case{false, 1, 0, 11, -5, 7},
                         Case{false, 0, 1, 12, -4, 3}, Case{false, 0, 0, 10, -3, 0}})
    {
        const int softBefore = Balance("soft");
        // Each reward needs its own battle. The last id is kept for the doubling below.
        battle = Battle();
        const Json reward =
            Post("v1/battle/battle-reward",
                 {{"battleId", battle}, {"isWin", c.win}, {"wavesCount", c.waves}, {"kills", c.kills}});
        EXPECT_EQ(reward["soft"], c.soft);
        EXPECT_EQ(reward["rating"], c.rating);
        EXPECT_EQ(Balance("soft"), softBefore + c.soft);
        EXPECT_EQ(Standing()["rating"], c.total);
        // The user sent back with the reward must already hold the new balance.
        EXPECT_EQ(reward["user"]["currencies"]["soft"], Balance("soft"));
    }
    // The peak stays at the 12 reached after the first battle, although the rating has since
    // fallen to 0.
    EXPECT_EQ(Standing()["maxRating"], 12);
    EXPECT_EQ(Standing()["winsCount"], 1);
    EXPECT_EQ(Standing()["killsCount"], 3);
    EXPECT_EQ(user["battlesPlayed"], 4);
    EXPECT_EQ(Hero("hero1")->at("battlesPlayed"), 4);

    // The last reward of a battle doubles once.
    const int soft = Balance("soft");
    // The last battle paid 10 coins. The reply gives the doubled total of 20, while the balance
    // grows only by the missing 10.
    EXPECT_EQ(Post("v1/battle/double-reward", {{"battleId", battle}})["soft"], 20);
    EXPECT_EQ(Balance("soft"), soft + 10);
    EXPECT_EQ(Call("POST", "v1/battle/double-reward", {{"battleId", battle}}).first, 400);
}

// A reward is for a battle the stand-in created for this user, and only once.
TEST_F(StandInRules, RewardOnlyForACreatedBattleOnce)
{
    const std::string first = Battle();
    // Ids count up from 1 for each user, which the malformed ids below rely on.
    ASSERT_EQ(first, "battle-1");
    for (const char* id : {"", "b", "battle-0", "battle-2", "battle-01", "battle-+1", "battle-1x",
                           "battle-99999999999999999999", "x-battle-1"})
    {
        SCOPED_TRACE(id);
        // A full copy, so that any change a refused reward makes to the record shows up, not only
        // one to the coins.
        const Json before = user;
        EXPECT_EQ(Call("POST", "v1/battle/battle-reward", {{"battleId", id}, {"isWin", true}}).first, 400);
        EXPECT_EQ(user, before);
    }
    // The valid id still works after all the refusals, so none of them used the battle up.
    Post("v1/battle/battle-reward", {{"battleId", first}, {"isWin", true}});
    const Json rewarded = user;
    EXPECT_EQ(Call("POST", "v1/battle/battle-reward", {{"battleId", first}, {"isWin", true}}).first, 400);
    EXPECT_EQ(user, rewarded);
    Post("v1/battle/battle-reward", {{"battleId", Battle()}, {"isWin", false}});
    EXPECT_EQ(user["battlesPlayed"], 2);
}

// Levels stay within the data's range, and however high the kept ones are their sum cannot wrap.
TEST_F(StandInRules, LevelsStayInRangeAndTheirSumCannotWrap)
{
    // hero2 has to be owned before its level can be set.
    Post("v1/debug/all-heroes");
    // Requests outside the range are pulled to its nearest end rather than refused: the data's
    // MaxLevel is 3 and the lowest level is 1, even for hero2, which starts at 2.
    for (const auto& [asked, kept] : {std::pair{1000000000, 3}, std::pair{-5, 1}, std::pair{2, 2}})
    {
        SCOPED_TRACE(asked);
        Post("v1/debug/hero-lvl", {{"hero", "hero2"}, {"level", asked}});
        EXPECT_EQ(Hero("hero2")->at("level"), kept);
    }
    // Written straight to the record because the route would limit the level to 3. Three heroes at
    // this level add up to 6442450941, more than 32 bits hold.
    for (auto& hero : user["heroes"])
        hero["level"] = 2147483647;
    for (int i = 0; i < 2; ++i)
    {
        // Huge levels land in the top bands: d2 (-1..1) plus o2 (1..2) gives 0..3.
        const Json config = Post("v1/battle/create-battle");
        EXPECT_EQ(config["minOffset"], 0);
        EXPECT_EQ(config["maxOffset"], 3);
    }
}

TEST_F(StandInRules, ShopListsAndSellsFromTheShopData)
{
    // Non-payer: offer_new (priority 9) and offer_all; offer_payers is for payers, offer_off is disabled.
    const auto offerIds = [&]
    {
        // Asks the shop anew at each call, because the list depends on what the user has bought by
        // then.
        std::vector<std::string> ids;
        const Json shop = Get("v1/shop/personal");
        for (const auto& offer : shop["offers"])
            ids.push_back(offer["id"]);
        return ids;
    };
    // Highest priority first, and no more than the two that MaxOffersCount allows.
    EXPECT_EQ(offerIds(), (std::vector<std::string>{"offer_new", "offer_all"}));
    const Json shop = Get("v1/shop/personal");
    EXPECT_EQ(shop["offers"][1]["timeLeft"], 600);
    // Only the lots of category 1 are daily ones. They come back as lot_cards, then lot_daily, the
    // reverse of their order in the data.
    EXPECT_EQ(shop["dailyLots"],
              Json::parse(R"([{"id":"lot_cards","received":false},{"id":"lot_daily","received":false}])"));
    EXPECT_EQ(shop["wheelOfLuckAttempts"], 2);

    struct Case
    {
        const char* productId;
        int adjustSoft;  // applied first
        int status;
        int soft, hard;  // balances afterwards
    };
    // The rows run in order on one user who starts with 100 coins and 10 bucks, so each row's
    // balances follow from the row before: 100 - 50 = 50, less 1 is 49, plus 100 is 149, plus 1000
    // is 1149.
    const Case cases[] = {
        {"buy_hard", 0, 200, 50, 15},         // 50 coins for 5 bucks
        {"buy_hard", -1, 400, 49, 15},        // one coin short
        {"daily", 0, 200, 149, 15},           // free daily coins
        {"daily", 0, 400, 149, 15},           // once
        {"nothing", 0, 400, 149, 15},         // unknown product
        {"com.offer_all", 0, 200, 1149, 15},  // real money: nothing taken; hero2 and 1000 coins given
        {"com.offer_all", 0, 400, 1149, 15},  // the same store receipt again: refused
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.productId);
        if (c.adjustSoft != 0)
            Post("v1/debug/soft-currency", {{"value", c.adjustSoft}});
        // Each purchase carries the store's receipt of its own transaction.
        const std::string transaction = std::string("t-") + c.productId;
        // Derived from the product id alone, so a repeated product also repeats its transaction.
        // The last row depends on that to present the same receipt twice.
        const auto [status, reply] =
            Call("POST", "v1/shop/purchase-lot",
                 {{"productId", c.productId},
                  {"transactionId", transaction},
                  {"receipt", Engine::LocalReceipt::Sign(c.productId, transaction)}});
        EXPECT_EQ(status, c.status) << reply.dump();
        EXPECT_EQ(Balance("soft"), c.soft);
        EXPECT_EQ(Balance("hard"), c.hard);
    }
    // Without a receipt the store signed for this product and transaction, nothing is granted.
    for (const std::string& receipt : {std::string(), Engine::LocalReceipt::Sign("buy_hard", "t-9"),
                                       Engine::LocalReceipt::Sign("com.offer_all", "t-8")})
    {
        // The three receipts are an empty one, one signed for another product under this
        // transaction, and one signed for this product under another transaction.
        const auto [status, reply] =
            Call("POST", "v1/shop/purchase-lot",
                 {{"productId", "com.offer_all"}, {"transactionId", "t-9"}, {"receipt", receipt}});
        EXPECT_EQ(status, 400) << receipt;
        EXPECT_EQ(Balance("soft"), 1149);
    }
    EXPECT_NE(Hero("hero2"), nullptr);
    // The coin purchase and the daily lot went through as well, but only the real-money purchase
    // counts here and makes the user a payer.
    EXPECT_EQ(Standing()["purchases"], 1);
    // Now a payer, and the one-time offer is gone.
    EXPECT_EQ(offerIds(), (std::vector<std::string>{"offer_payers"}));

    // Cards of a hero the user does not own become common cards.
    const Json cards = Post("v1/shop/purchase-lot", {{"productId", "daily_cards"}});
    // The lot holds seven cards of hero3, whom the user does not own. No receipt is sent, as the
    // lot is not sold for real money.
    EXPECT_EQ(cards["items"], Json::parse(R"([{"itemId":"common","type":2,"quantity":7}])"));
    // The balance is kept under "commonCards", although the item's id is "common".
    EXPECT_EQ(Balance("commonCards"), 7);
}

// The draw is seeded: one seed gives one box, another seed the same kinds within the same ranges.
TEST_F(StandInRules, BoxesOpenByTheirOddsWithASeededDraw)
{
    // Builds new rules and a new buyer each time, so the draw starts from the seed and not from
    // wherever an earlier box left it.
    const auto open = [](std::uint32_t seed)
    {
        Rules seeded(CatalogOf(DataSet), seed);
        Json buyer = seeded.NewUser("u", "n");
        const Reply reply = seeded.Call("POST", "v1/shop/purchase-lot", buyer, {{"productId", "buy_box"}});
        EXPECT_EQ(reply.status, 200);
        // The buyer is returned too, so that the items can be checked against what was really
        // credited.
        return std::make_pair(Json::parse(reply.body)["items"], buyer);
    };
    const auto [items, buyer] = open(11);
    EXPECT_EQ(items, open(11).first);
    for (const std::uint32_t seed : {11u, 12u, 13u})
    {
        const auto [drawn, owner] = open(seed);
        // Stops the test here if the count is wrong, since the checks below index into the list.
        // All chances in this box are 100, so there are always five items in a fixed order; only
        // the coin amount and the hero vary.
        ASSERT_EQ(drawn.size(), 5u) << drawn.dump();
        EXPECT_EQ(drawn[0]["itemId"], "soft");
        EXPECT_GE(drawn[0]["quantity"], 10);
        EXPECT_LE(drawn[0]["quantity"], 20);
        EXPECT_EQ(drawn[1], Json::parse(R"({"itemId":"hard","type":2,"quantity":1})"));
        EXPECT_EQ(drawn[2], Json::parse(R"({"itemId":"common","type":2,"quantity":5})"));
        EXPECT_EQ(drawn[3]["type"], 1);  // hero2 or hero3, neither owned
        EXPECT_NE(drawn[3]["itemId"], "item_hero1");
        // The cards go to hero1, the one hero owned before the box was opened, and not to the hero
        // just drawn from it.
        EXPECT_EQ(drawn[4], Json::parse(R"({"itemId":"cards_hero1","type":3,"quantity":3})"));
        EXPECT_EQ(owner["heroes"].size(), 2u);
        EXPECT_EQ(owner["heroes"][0]["cards"], 3);
        // The box costs 10 bucks and contains 1, which is credited to the same balance.
        EXPECT_EQ(owner["currencies"]["hard"], Rules::StartHard - 10 + 1);
    }
}

TEST_F(StandInRules, WheelTrialsAndTrophyRoad)
{
    // The wheel: its attempts, a prize of its list, given at once; the reset refills it.
    for (int spin = 0; spin < 2; ++spin)
    {
        // Two spins are exactly the data's MaxAttempts, so the one after the loop must be refused.
        const Json result = Get("v1/shop/spin-wheel-of-luck");
        const std::string prize = result["rewardId"];
        EXPECT_TRUE(prize == "w_soft" || prize == "w_hard") << prize;
        // rewardId names the entry in the wheel's list, while the item's own id is a different
        // string.
        EXPECT_EQ(result["items"][0]["itemId"], prize == "w_soft" ? "soft" : "hard");
    }
    EXPECT_EQ(Call("GET", "v1/shop/spin-wheel-of-luck").first, 400);
    Post("v1/debug/reset-shop");
    EXPECT_EQ(Get("v1/shop/personal")["wheelOfLuckAttempts"], 2);

    // Trials: targets from "1;3", staying at the last; the kills trial opens the full box.
    EXPECT_EQ(Call("GET", "v1/trials/claim-wins").first, 400);
    // One battle feeds three checks: a win for the first target of 1, five kills for the kills
    // target, and 10 + 5 = 15 trophies for the road.
    Post("v1/battle/battle-reward", {{"battleId", Battle()}, {"isWin", true}, {"kills", 5}});
    EXPECT_EQ(Get("v1/trials/claim-wins")["newTarget"], 3);
    // Claiming moved the wins target to 3 and set its count back to 0. The kills are not claimed
    // yet, so their count still stands at 5.
    EXPECT_EQ(Get("v1/trials/data"),
              Json::parse(R"({"winsTarget":3,"winsCount":0,"killsTarget":5,"killsCount":5})"));
    const Json kills = Get("v1/trials/claim-kills");
    // The kills list has the single target 5, so the claim leaves the target where it was.
    EXPECT_EQ(kills["newTarget"], 5);
    EXPECT_EQ(kills["items"].size(), 5u);

    // Trophy road: 15 trophies from the win; s2 needs 30.
    EXPECT_EQ(Get("v1/trophies-road/claim/s1")["items"],
              Json::parse(R"([{"itemId":"soft","type":2,"quantity":50}])"));
    // The three refusals have different reasons: s1 is already claimed, s2 needs 30 trophies and
    // the user has 15, and the last step does not exist.
    EXPECT_EQ(Call("GET", "v1/trophies-road/claim/s1").first, 400);
    EXPECT_EQ(Call("GET", "v1/trophies-road/claim/s2").first, 400);
    EXPECT_EQ(Call("GET", "v1/trophies-road/claim/nope").first, 400);
    // Brings the rating to exactly 30, so the claim also shows that reaching the threshold is
    // enough.
    Post("v1/debug/change-raiting", {{"value", 15}});
    // One of the box's two heroes is already owned from the kills box, and the count still has to
    // be five.
    EXPECT_EQ(Get("v1/trophies-road/claim/s2")["items"].size(), 5u);
    // The claimed list records the step's own item, the box, and not what came out of it.
    EXPECT_EQ(Get("v1/trophies-road/data")["claimedRewards"][1],
              Json::parse(R"({"trophyId":"s2","itemId":"chest_all","quantity":1,"type":4})"));
}

TEST_F(StandInRules, UpgradesPayTheHeroSettingsCosts)
{
    // Level 1 -> 2: 100 coins; 2 -> 3: 20 coins and 5 cards; 3 is the highest.
    EXPECT_EQ(Hero("hero1")->at("level"), 1);
    // A cost is looked up by the level being left: c1 is the price from 1 to 2. Its 100 coins are
    // the whole starting balance.
    Post("v1/heroes/upgrade/hero1");
    EXPECT_EQ(Balance("soft"), 0);
    // Refused because neither the 20 coins nor the 5 cards of the next step are there yet.
    EXPECT_EQ(Call("POST", "v1/heroes/upgrade/hero1").first, 400);
    Post("v1/debug/soft-currency", {{"value", 20}});
    Post("v1/debug/add-hero-cards", {{"hero", "hero1"}, {"value", 5}});
    Post("v1/heroes/upgrade/hero1");
    EXPECT_EQ(Hero("hero1")->at("level"), 3);
    EXPECT_EQ(Hero("hero1")->at("cards"), 0);
    // Level 3 has a cost entry of one coin. With 50 coins at hand, the refusal can only come from
    // the highest level.
    Post("v1/debug/soft-currency", {{"value", 50}});
    EXPECT_EQ(Call("POST", "v1/heroes/upgrade/hero1").first, 400);

    // Passive 1 -> 2 costs 4 energy, 2 -> 3 costs ceil(4 * 1.5) = 6; 3 is its highest.
    Post("v1/heroes/upgrade-passive/hero1", {{"passiveId", "pass1"}});
    EXPECT_EQ(Balance("energy"), Rules::StartEnergy - 4);
    Post("v1/heroes/upgrade-passive/hero1", {{"passiveId", "pass1"}});
    // Both steps together cost 4 + 6 = 10, counted from the starting balance.
    EXPECT_EQ(Balance("energy"), Rules::StartEnergy - 10);
    EXPECT_EQ(Hero("hero1")->at("passivesUpgrades"), Json::parse(R"([{"id":"pass1","level":3}])"));
    // The first passive is at its highest level, the second is not one of hero1's.
    for (const char* passive : {"pass1", "other"})
        EXPECT_EQ(Call("POST", "v1/heroes/upgrade-passive/hero1", {{"passiveId", passive}}).first, 400);

    // Tutorial progress is kept on the user.
    Post("v1/tutorial/end-tutorial-step", {{"step", "win_screen"}});
    EXPECT_EQ(user["tutorialStep"], "win_screen");
    Post("v1/tutorial/set-tutorial-passed");
    EXPECT_EQ(user["isTutorialPassed"], true);
}

// The tutorial battle is rewarded once, and never after the tutorial is passed.
TEST_F(StandInRules, TutorialBattleRewardedOnce)
{
    const int soft = Balance("soft");
    // The amount is not pinned down, only that something is paid.
    EXPECT_GT(Post("v1/tutorial/end-tutorial-battle")["soft"], 0);
    // The battle's end marks the tutorial as passed by itself, which is what blocks a second
    // reward.
    EXPECT_EQ(user["isTutorialPassed"], true);
    const Json rewarded = user;
    EXPECT_GT(Balance("soft"), soft);
    EXPECT_EQ(Call("POST", "v1/tutorial/end-tutorial-battle").first, 400);
    EXPECT_EQ(user, rewarded);
}

// Each method and path is answered by one route, found as itself; a prefix route passes on the rest.
TEST(StandInRoutes, EveryRouteIsFoundAsItselfAndOnlyOnce)
{
    // Collects the method and path pairs met so far; emplace reports false for a pair that is
    // already there.
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const Ostrik::DevBackend::Route& route : Ostrik::DevBackend::AllRoutes())
    {
        SCOPED_TRACE(std::string(route.method) + " " + std::string(route.path));
        EXPECT_TRUE(seen.emplace(route.method, route.path).second);
        ASSERT_NE(route.handler, nullptr);
        // Starts with a leftover value so that a lookup which fails to write the parameter is
        // noticed: an exact route has to clear it.
        std::string param = "stale";
        const std::string path = std::string(route.path) + (route.prefix ? "hero1" : "");
        // Compares addresses, so it is not enough to find an equal entry. A prefix route that
        // catches another route's path would fail here.
        EXPECT_EQ(Ostrik::DevBackend::FindRoute(route.method, path, &param), &route);
        EXPECT_EQ(param, route.prefix ? "hero1" : "");
    }
    // In turn: a prefix route under the wrong method, an unknown path, extra text after an exact
    // route, and a method the path does not answer to.
    for (const auto& [method, path] :
         {std::pair{"GET", "v1/heroes/upgrade/hero1"}, std::pair{"POST", "v1/nothing"},
          std::pair{"POST", "v1/users/name/x"}, std::pair{"DELETE", "v1/users/name"}})
    {
        EXPECT_EQ(Ostrik::DevBackend::FindRoute(method, path, nullptr), nullptr) << method << " " << path;
    }
}

TEST_F(StandInRules, UnknownCallIsNotFoundAndChangesNothing)
{
    const Json before = user;
    EXPECT_EQ(Call("POST", "v1/users/unknown").first, 404);
    // This path exists for POST only. An unmatched call gives 404, whereas a known route that
    // refuses its input gives 400.
    EXPECT_EQ(Call("GET", "v1/users/name").first, 404);
    EXPECT_EQ(user, before);
}

// Numbers from a body are bounded, and no sum leaves what the client's 32-bit fields hold.
TEST_F(StandInRules, OutOfRangeNumbersAreRefusedAndChangeNothing)
{
    struct Case
    {
        const char* path;
        Json body;
    };
    // Some values would look harmless if cut down to 32 bits: 4294967297 would become level 1 and
    // 4294967296 a change of 0. Likewise 18446744073709551615 read as a signed 64-bit number is
    // -1.
    const Case cases[] = {
        {"v1/debug/soft-currency", {{"value", 2147483647}}},
        {"v1/debug/soft-currency", {{"value", 1000000000000}}},
        {"v1/debug/hard-currency", {{"value", -9223372036854775807LL}}},
        {"v1/debug/energy-currency", {{"value", 18446744073709551615ULL}}},
        {"v1/debug/add-hero-cards", {{"hero", "hero1"}, {"value", 2147483647}}},
        {"v1/debug/hero-lvl", {{"hero", "hero1"}, {"level", 4294967297LL}}},
        {"v1/debug/change-raiting", {{"value", 4294967296LL}}},
        {"v1/battle/battle-reward", {{"battleId", "battle-1"}, {"isWin", true}, {"kills", 2147483647}}},
        {"v1/battle/battle-reward", {{"battleId", "battle-1"}, {"wavesCount", 1000000001}}},
    };
    // The battle must exist so that the reward rows are refused for their numbers and not for an
    // unknown id. Each refusal leaves it open for the next row.
    ASSERT_EQ(Battle(), "battle-1");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path + (" " + c.body.dump()));
        const Json before = user;
        EXPECT_EQ(Call("POST", c.path, c.body).first, 400);
        EXPECT_EQ(user, before);
    }
    // Within range, sums that would pass the 32-bit limit are refused too.
    for (int i = 0; i < 2; ++i)
        Post("v1/debug/soft-currency", {{"value", 1000000000}});
    // A value that was accepted twice is refused the third time: 100 + 3000000000 would pass
    // 2147483647.
    EXPECT_EQ(Call("POST", "v1/debug/soft-currency", {{"value", 1000000000}}).first, 400);
    EXPECT_EQ(Balance("soft"), Rules::StartSoft + 2000000000);
    // A negative change is still accepted, so a balance near the limit can be brought down again.
    Post("v1/debug/soft-currency", {{"value", -1000000000}});
    EXPECT_EQ(Balance("soft"), Rules::StartSoft + 1000000000);
}

// A name is 1 to 24 letters, counted as letters rather than bytes, with no control characters.
TEST_F(StandInRules, NamesCountLettersAndRefuseControls)
{
    // Each of these letters takes two bytes in UTF-8, so 24 of them are 48 bytes and would fail a
    // limit counted in bytes.
    std::string accents;
    for (int i = 0; i < 24; ++i)
        accents += "\xc3\xa9";
    struct Case
    {
        std::string name;
        bool accepted;
    };
    // The escaped rows cover the delete character, the control U+0085 in its two-byte form, a byte
    // that UTF-8 never uses, a sequence cut after its first byte, and an overlong two-byte form of
    // a slash. The last row is accepted because its four-byte character counts as one letter.
    const Case cases[] = {
        {"Neo", true},
        {accents, true},
        {accents + "e", false},
        {std::string(24, 'n'), true},
        {std::string(25, 'n'), false},
        {"", false},
        {"a\nb", false},
        {"tab\there", false},
        {"del\x7f", false},
        {"c1\xc2\x85", false},
        {"bad\xff", false},
        {"cut\xc3", false},
        {"long\xc0\xaf", false},
        {"\xf0\x9f\x98\x80 smile", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string before = user["name"];
        // A refused name is still answered with status 200; only the body, true or false, tells
        // the two cases apart.
        EXPECT_EQ(Post("v1/users/name", {{"name", c.name}}), Json(c.accepted));
        // After a refusal the name is the one from the last accepted row, not the user's first
        // name.
        EXPECT_EQ(user["name"], c.accepted ? c.name : before);
    }
}

}  // namespace
