#include "game/core/api/records.h"

#include <gtest/gtest.h>

namespace
{

using namespace Ostrik::API;

TEST(Records, EmptyObjectGivesDefaultsEverywhere)
{
    const auto user = ParseReply<UserDtoPtr>("{}");
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->id);
    EXPECT_FALSE(user->name);
    EXPECT_FALSE(user->currencies);
    EXPECT_FALSE(user->selectedHeroId);
    EXPECT_FALSE(user->heroes);
    EXPECT_FALSE(user->rated);
    EXPECT_FALSE(user->isTutorialPassed);
    EXPECT_FALSE(user->tutorialStep);
    EXPECT_EQ(user->battlesPlayed, 0);

    const auto config = ParseReply<BattleConfigDtoPtr>("{}");
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->id);
    EXPECT_EQ(config->minOffset, 0);
    EXPECT_EQ(config->maxOffset, 0);

    const auto reward = ParseReply<BattleRewardDto>("{}");
    EXPECT_FALSE(reward.user);
    EXPECT_FALSE(reward.items);
    EXPECT_EQ(reward.soft + reward.hard + reward.rating + reward.currentWins + reward.targetWins, 0);

    const auto doubled = ParseReply<DoubleBattleReward>("{}");
    EXPECT_FALSE(doubled.user);
    EXPECT_EQ(doubled.soft + doubled.hard + doubled.rating, 0);

    const auto purchase = ParseReply<PurchaseResultDto>("{}");
    EXPECT_FALSE(purchase.user);
    EXPECT_FALSE(purchase.items);
    EXPECT_FALSE(purchase.isRestoreRequest);
    EXPECT_EQ(purchase.totalPurchases, 0);
    EXPECT_TRUE(purchase.totalApproximateRevenue.IsZero());

    const auto received = ParseReply<ReceivedItemsDto>("{}");
    EXPECT_FALSE(received.user);
    EXPECT_FALSE(received.items);

    const auto shop = ParseReply<ShopDataDto>("{}");
    EXPECT_FALSE(shop.offers);
    EXPECT_FALSE(shop.dailyLots);
    EXPECT_EQ(shop.dailyTimeLeft + shop.wheelOfLuckAttempts, 0);

    const auto trial = ParseReply<TrialRewardDto>("{}");
    EXPECT_FALSE(trial.user);
    EXPECT_FALSE(trial.items);
    EXPECT_EQ(trial.newTarget, 0);

    const auto trials = ParseReply<TrialsDataDto>("{}");
    EXPECT_EQ(trials.winsTarget + trials.winsCount + trials.killsTarget + trials.killsCount, 0);

    const auto road = ParseReply<TrophiesRoadDto>("{}");
    EXPECT_EQ(road.currentRating + road.maxRating, 0);
    EXPECT_FALSE(road.claimedRewards);

    const auto wheel = ParseReply<WheelOfLuckDto>("{}");
    EXPECT_FALSE(wheel.user);
    EXPECT_FALSE(wheel.items);
    EXPECT_FALSE(wheel.rewardId);

    const auto items = ParseReply<ReceivedItemsDto>(R"({"items":[{}]})");
    ASSERT_TRUE(items.items);
    ASSERT_EQ(items.items->size(), 1u);
    EXPECT_FALSE(items.items->front().itemId);
    EXPECT_EQ(items.items->front().type, ItemType::None);
    EXPECT_EQ(items.items->front().quantity, 0);
}

constexpr const char* FullUser = R"({
  "id": "u-1", "name": "Zed", "selectedHeroId": "Hero_1", "rated": true, "isTutorialPassed": true,
  "tutorialStep": "win_screen", "battlesPlayed": 7,
  "currencies": {"soft": 1, "hard": 2, "energy": 3, "commonCards": 4, "softSpended": 5, "softReceived": 6,
                 "hardSpended": 7, "hardReceived": 8, "energySpended": 9, "energyReceived": 10,
                 "commonCardsSpended": 11, "commonCardsReceived": 12},
  "heroes": [{"id": "Hero_1", "cards": 5, "level": 3, "isViewed": true, "battlesPlayed": 2,
              "passivesUpgrades": [{"id": "P1", "level": 2}, {"id": "P2", "level": 1}]},
             {"id": "Hero_2", "level": 1}]
})";

TEST(Records, FullUserSample)
{
    const auto user = ParseReply<UserDtoPtr>(FullUser);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, "u-1");
    EXPECT_EQ(user->name, "Zed");
    EXPECT_EQ(user->selectedHeroId, "Hero_1");
    EXPECT_TRUE(user->rated);
    EXPECT_TRUE(user->isTutorialPassed);
    EXPECT_EQ(user->tutorialStep, "win_screen");
    EXPECT_EQ(user->battlesPlayed, 7);
    ASSERT_TRUE(user->currencies);
    const CurrenciesDto& c = *user->currencies;
    EXPECT_EQ((std::vector<int>{c.soft, c.hard, c.energy, c.commonCards, c.softSpended, c.softReceived,
                                c.hardSpended, c.hardReceived, c.energySpended, c.energyReceived,
                                c.commonCardsSpended, c.commonCardsReceived}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    ASSERT_TRUE(user->heroes);
    ASSERT_EQ(user->heroes->size(), 2u);
    const HeroDto& first = user->heroes->at(0);
    EXPECT_EQ(first.id, "Hero_1");
    EXPECT_EQ(first.cards, 5);
    EXPECT_EQ(first.level, 3);
    EXPECT_TRUE(first.isViewed);
    EXPECT_EQ(first.battlesPlayed, 2);
    ASSERT_TRUE(first.passivesUpgrades);
    ASSERT_EQ(first.passivesUpgrades->size(), 2u);
    EXPECT_EQ(first.passivesUpgrades->at(0).id, "P1");
    EXPECT_EQ(first.passivesUpgrades->at(0).level, 2);
    EXPECT_EQ(first.passivesUpgrades->at(1).id, "P2");
    EXPECT_FALSE(user->heroes->at(1).passivesUpgrades);
}

TEST(Records, FullSamplesOfTheOtherReplies)
{
    const std::string user = FullUser;
    const auto reward =
        ParseReply<BattleRewardDto>(R"({"user":)" + user +
                                    R"(,"soft":10,"hard":2,"rating":15,"currentWins":3,"targetWins":5,
            "items":[{"itemId":"I1","type":2,"quantity":100},{"itemId":"I2","type":"Box","quantity":1}]})");
    ASSERT_TRUE(reward.user);
    EXPECT_EQ(reward.user->id, "u-1");
    EXPECT_EQ(reward.soft, 10);
    EXPECT_EQ(reward.hard, 2);
    EXPECT_EQ(reward.rating, 15);
    EXPECT_EQ(reward.currentWins, 3);
    EXPECT_EQ(reward.targetWins, 5);
    ASSERT_TRUE(reward.items);
    ASSERT_EQ(reward.items->size(), 2u);
    EXPECT_EQ(reward.items->at(0).itemId, "I1");
    EXPECT_EQ(reward.items->at(0).type, ItemType::Currency);
    EXPECT_EQ(reward.items->at(0).quantity, 100);
    EXPECT_EQ(reward.items->at(1).type, ItemType::Box);

    const auto doubled = ParseReply<DoubleBattleReward>(R"({"user":{},"soft":20,"hard":4,"rating":30})");
    EXPECT_TRUE(doubled.user);
    EXPECT_EQ(doubled.soft, 20);
    EXPECT_EQ(doubled.hard, 4);
    EXPECT_EQ(doubled.rating, 30);

    const auto purchase = ParseReply<PurchaseResultDto>(
        R"({"user":{"id":"u"},"items":[],"isRestoreRequest":true,"totalPurchases":1,"totalApproximateRevenue":4.99})");
    EXPECT_EQ(purchase.user->id, "u");
    ASSERT_TRUE(purchase.items);
    EXPECT_TRUE(purchase.items->empty());
    EXPECT_TRUE(purchase.isRestoreRequest);
    EXPECT_EQ(purchase.totalPurchases, 1);
    EXPECT_EQ(purchase.totalApproximateRevenue.ToString(), "4.99");

    // Revenue keeps the digits sent, which a double would not.
    struct Case
    {
        const char* sent;
        const char* kept;
    };
    for (const Case c :
         {Case{"12345678901234567.89", "12345678901234567.89"}, Case{"0.1", "0.1"}, Case{"-2.50", "-2.50"},
          Case{"7", "7"}, Case{"1.5e3", "1500"}, Case{"25E-3", "0.025"}})
    {
        const auto bought =
            ParseReply<PurchaseResultDto>(std::string(R"({"totalApproximateRevenue":)") + c.sent + "}");
        EXPECT_EQ(bought.totalApproximateRevenue.ToString(), c.kept) << c.sent;
    }
    EXPECT_THROW(ParseReply<PurchaseResultDto>(R"({"totalApproximateRevenue":"4.99"})"),
                 RecordFormatException);
    EXPECT_THROW(ParseReply<PurchaseResultDto>(R"({"totalApproximateRevenue":1e99})"), RecordFormatException);

    const auto shop = ParseReply<ShopDataDto>(
        R"({"offers":[{"id":"O1","timeLeft":60,"viewed":true}],"dailyLots":[{"id":"L1","received":true},{"id":"L2"}],
            "dailyTimeLeft":3600,"wheelOfLuckAttempts":2})");
    ASSERT_TRUE(shop.offers);
    EXPECT_EQ(shop.offers->at(0).id, "O1");
    EXPECT_EQ(shop.offers->at(0).timeLeft, 60);
    EXPECT_TRUE(shop.offers->at(0).viewed);
    ASSERT_EQ(shop.dailyLots->size(), 2u);
    EXPECT_TRUE(shop.dailyLots->at(0).received);
    EXPECT_FALSE(shop.dailyLots->at(1).received);
    EXPECT_EQ(shop.dailyTimeLeft, 3600);
    EXPECT_EQ(shop.wheelOfLuckAttempts, 2);

    const auto trial = ParseReply<TrialRewardDto>(
        R"({"user":{},"items":[{"itemId":"I","type":3,"quantity":2}],"newTarget":9})");
    EXPECT_EQ(trial.newTarget, 9);
    EXPECT_EQ(trial.items->at(0).type, ItemType::Card);

    const auto trials =
        ParseReply<TrialsDataDto>(R"({"winsTarget":5,"winsCount":2,"killsTarget":50,"killsCount":7})");
    EXPECT_EQ(trials.winsTarget, 5);
    EXPECT_EQ(trials.winsCount, 2);
    EXPECT_EQ(trials.killsTarget, 50);
    EXPECT_EQ(trials.killsCount, 7);

    const auto road = ParseReply<TrophiesRoadDto>(
        R"({"currentRating":120,"maxRating":150,"claimedRewards":[{"trophyId":"T1","itemId":"I","quantity":3,"type":"Currency"},
            {"trophyId":"T2","type":2}]})");
    EXPECT_EQ(road.currentRating, 120);
    EXPECT_EQ(road.maxRating, 150);
    ASSERT_EQ(road.claimedRewards->size(), 2u);
    EXPECT_EQ(road.claimedRewards->at(0).trophyId, "T1");
    EXPECT_EQ(road.claimedRewards->at(0).quantity, 3);
    // A kind by name and by number read alike.
    EXPECT_EQ(road.claimedRewards->at(0).type, road.claimedRewards->at(1).type);

    const auto wheel = ParseReply<WheelOfLuckDto>(R"({"user":{"name":"n"},"items":[],"rewardId":"R3"})");
    EXPECT_EQ(wheel.user->name, "n");
    EXPECT_EQ(wheel.rewardId, "R3");

    const auto config = ParseReply<BattleConfigDtoPtr>(R"({"id":"b1","minOffset":-2,"maxOffset":3})");
    EXPECT_EQ(config->id, "b1");
    EXPECT_EQ(config->minOffset, -2);
    EXPECT_EQ(config->maxOffset, 3);
}

TEST(Records, NullsLeaveStringsListsAndRecordsAbsent)
{
    const auto user = ParseReply<UserDtoPtr>(
        R"({"id":null,"currencies":null,"heroes":null,"tutorialStep":null,"name":"x"})");
    EXPECT_FALSE(user->id);
    EXPECT_FALSE(user->currencies);
    EXPECT_FALSE(user->heroes);
    EXPECT_FALSE(user->tutorialStep);
    EXPECT_EQ(user->name, "x");

    const auto empty = ParseReply<UserDtoPtr>(R"({"heroes":[]})");
    ASSERT_TRUE(empty->heroes);
    EXPECT_TRUE(empty->heroes->empty());

    EXPECT_FALSE(ParseReply<UserDtoPtr>("null"));
    EXPECT_FALSE(ParseReply<BattleConfigDtoPtr>("null"));
}

TEST(Records, UnknownKeysAreIgnoredAndKeysMatchIgnoringCase)
{
    const auto config = ParseReply<BattleConfigDtoPtr>(
        R"({"ID":"b","MinOffset":1,"maxoffset":2,"extra":{"deep":[1,2,3]},"another":null})");
    EXPECT_EQ(config->id, "b");
    EXPECT_EQ(config->minOffset, 1);
    EXPECT_EQ(config->maxOffset, 2);

    // The exact spelling wins over a case variant.
    const auto both = ParseReply<TrialsDataDto>(R"({"WinsCount":1,"winsCount":2})");
    EXPECT_EQ(both.winsCount, 2);

    // Without the exact spelling, or with it given twice, the last in the body counts.
    struct Case
    {
        const char* body;
        int winsCount;
    };
    for (const Case c :
         {Case{R"({"WINSCOUNT":1,"WinsCount":2})", 2}, Case{R"({"WinsCount":2,"WINSCOUNT":1})", 1},
          Case{R"({"winsCount":1,"WINSCOUNT":3,"winsCount":2})", 2}})
    {
        EXPECT_EQ(ParseReply<TrialsDataDto>(c.body).winsCount, c.winsCount) << c.body;
    }
}

TEST(Records, ScalarReplies)
{
    EXPECT_TRUE(ParseReply<bool>("true"));
    EXPECT_FALSE(ParseReply<bool>("false"));
    EXPECT_EQ(ParseReply<int>("42"), 42);
    EXPECT_EQ(ParseReply<int>(" -7 "), -7);
}

TEST(Records, BodiesThatDoNotFitTheTypeAreRejected)
{
    const char* bodies[] = {
        "",                             // empty
        "not json",                     //
        "{\"winsCount\":",              // truncated
        R"({"winsCount":null})",        // null number
        R"({"winsCount":"3"})",         // text for a number
        R"({"winsCount":1.5})",         // fraction for an int
        R"({"winsCount":4294967296})",  // beyond 32 bits
        R"({"winsCount":true})",        // flag for a number
        "[]",                           // not an object
        "null",                         // a value record is never absent
    };
    for (const char* body : bodies)
    {
        EXPECT_THROW(ParseReply<TrialsDataDto>(body), RecordFormatException) << body;
    }
    EXPECT_THROW(ParseReply<bool>("1"), RecordFormatException);
    EXPECT_THROW(ParseReply<bool>("\"true\""), RecordFormatException);
    EXPECT_THROW(ParseReply<int>("null"), RecordFormatException);
    EXPECT_THROW(ParseReply<DailyLotDto>(R"({"received":null})"), RecordFormatException);
    EXPECT_THROW(ParseReply<ReceivedItemsDto>(R"({"items":[null]})"), RecordFormatException);
    EXPECT_THROW(ParseReply<ReceivedItemsDto>(R"({"items":[{"type":"Sword"}]})"), RecordFormatException);
    EXPECT_THROW(ParseReply<UserDtoPtr>(R"({"name":5})"), RecordFormatException);
    EXPECT_THROW(ParseReply<UserDtoPtr>(R"({"heroes":{}})"), RecordFormatException);
}

TEST(Records, NestingIsBounded)
{
    const std::string deep = "{\"x\":" + std::string(200, '[') + std::string(200, ']') + "}";
    EXPECT_THROW(ParseReply<TrialsDataDto>(deep), RecordFormatException);
}

TEST(Records, Constructors)
{
    const HeroDto hero("Hero_3", 3, 0, false);
    EXPECT_EQ(hero.id, "Hero_3");
    EXPECT_EQ(hero.level, 3);
    EXPECT_EQ(hero.cards, 0);
    EXPECT_FALSE(hero.isViewed);
    EXPECT_EQ(hero.battlesPlayed, 0);
    ASSERT_TRUE(hero.passivesUpgrades);
    EXPECT_TRUE(hero.passivesUpgrades->empty());

    const ItemInfoDto item("I9", ItemType::Character, 1);
    EXPECT_EQ(item.itemId, "I9");
    EXPECT_EQ(item.type, ItemType::Character);
    EXPECT_EQ(item.quantity, 1);
}

}  // namespace
