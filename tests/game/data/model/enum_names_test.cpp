/*
 * Checks for each listed enumeration that names and values convert both ways, that values count up
 * from zero without gaps, and that a value with no name prints as its number.
 */
#include <gtest/gtest.h>

#include "game/data/enums.h"

namespace Ostrik::Data
{
namespace
{

template <class E>
class EnumNamesTest : public testing::Test
{
};

using Enumerations =
    testing::Types<ItemType, CurrencyType, PassiveType, WeaponAnimationSet, LevelUpBonusColor,
                   ShopLotCategory, OfferCategory, ProductType, AudienceType, OfferTrigger>;
// An enumeration added to the type list above gets the whole round-trip test.
TYPED_TEST_SUITE(EnumNamesTest, Enumerations);

TYPED_TEST(EnumNamesTest, NamesRoundTripAndValuesRunFromNone)
{
    int expected = 0;
    for (const auto& member : EnumMembers<TypeParam>::Members())
    {
        EXPECT_EQ(static_cast<int>(member.value), expected++);
        EXPECT_EQ(ParseEnum<TypeParam>(member.name), member.value);
        EXPECT_EQ(EnumToString(member.value), member.name);
    }
    EXPECT_EQ(EnumToString(TypeParam{}), "None");
    EXPECT_EQ(EnumToString(static_cast<TypeParam>(99)), "99");
    // Parsing respects case and reports a miss as an empty result.
    EXPECT_FALSE(ParseEnum<TypeParam>("none").has_value());
}

TEST(EnumNamesTest, ValuesAsStoredInTheData)
{
    // Fixed numbers catch a member inserted or moved: the round-trip test would still pass, but
    // the values after it would shift.
    EXPECT_EQ(static_cast<int>(PassiveType::CritChancePelbo), 36);
    EXPECT_EQ(static_cast<int>(WeaponAnimationSet::Stick), 12);
    EXPECT_EQ(static_cast<int>(LevelUpBonusColor::Gray), 6);
    EXPECT_EQ(static_cast<int>(OfferTrigger::TriggerTimeEvent), 6);
    EXPECT_EQ(EnumToString(CurrencyType::CommonCards), "CommonCards");
}

}  // namespace
}  // namespace Ostrik::Data
