#include "game/core/api/payloads.h"

#include <gtest/gtest.h>

namespace
{

using namespace Ostrik::API;

TEST(Payloads, BodiesAreByteExactWithKeysInProtocolOrder)
{
    struct Case
    {
        std::string body;
        std::string expected;
    };
    const Case cases[] = {
        {FetchUserPayload{"", ""}.ToJson(), R"({"googleId":"","socialName":"","isEditorUser":false})"},
        {FetchUserPayload{"g1", "Ann \"A\""}.ToJson(),
         R"({"googleId":"g1","socialName":"Ann \"A\"","isEditorUser":false})"},
        {BattleStartPayload{"b1", 3.3f, 12}.ToJson(),
         R"({"battleId":"b1","averageLevel":3.3,"playersCount":12})"},
        {BattleStartPayload{"b1", 4.0f, 1}.ToJson(),
         R"({"battleId":"b1","averageLevel":4.0,"playersCount":1})"},
        {BattleRewardPayload{"b2", true, 3, 4, 5}.ToJson(),
         R"({"battleId":"b2","isWin":true,"wavesCount":3,"kills":4,"playersLeft":5})"},
        {DoubleBattleRewardPayload{"b3"}.ToJson(), R"({"battleId":"b3"})"},
        {PurchasePayload{"p", "$0.99", "t-1", "r"}.ToJson(),
         R"({"productId":"p","price":"$0.99","transactionId":"t-1","receipt":"r"})"},
        {TutorialStepPayload{"win_screen"}.ToJson(), R"({"step":"win_screen"})"},
        {ChangeNamePayload{"Ünï"}.ToJson(), "{\"name\":\"Ünï\"}"},
        {UpgradePassivePayload{"Pass_1"}.ToJson(), R"({"passiveId":"Pass_1"})"},
        {ValuePayload{-250}.ToJson(), R"({"value":-250})"},
        {HeroPayload{"Hero_1"}.ToJson(), R"({"hero":"Hero_1"})"},
        {HeroLevelPayload{"Hero_1", 30}.ToJson(), R"({"hero":"Hero_1","level":30})"},
        {HeroCardsPayload{"Hero_1", 10}.ToJson(), R"({"hero":"Hero_1","value":10})"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.body, c.expected);
    }
    EXPECT_STREQ(EmptyPayload, "{}");
}

TEST(Payloads, InvalidTextIsReplacedNotFatal)
{
    EXPECT_EQ(ChangeNamePayload{"a\xff"}.ToJson(), "{\"name\":\"a\xef\xbf\xbd\"}");
}

}  // namespace
