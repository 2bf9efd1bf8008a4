/*
 * Checks the decimal type's text form, its equality, its limits and its rounding. Values are
 * mostly built by Parse and read back by ToString, which shows the scale that equality ignores.
 */
#include "engine/math/decimal.h"

#include <gtest/gtest.h>

#include "engine/core/exceptions.h"

namespace Engine
{
namespace
{

TEST(Decimal, KeepsItsScaleAndComparesByValue)
{
    EXPECT_EQ(Decimal::Parse("1.50").ToString(), "1.50");
    EXPECT_EQ(Decimal::Parse("-0.05").ToString(), "-0.05");
    EXPECT_EQ(Decimal::Parse("12").ToString(), "12");
    EXPECT_EQ(Decimal::Parse("1.50"), Decimal::Parse("1.5"));
    EXPECT_DOUBLE_EQ(Decimal::Parse("4.99").ToDouble(), 4.99);
    // The digits -150 with a scale of 2 stand for -150 / 100, and the trailing zero is kept.
    EXPECT_EQ(Decimal(-150, 2).ToString(), "-1.50");
    EXPECT_EQ(Decimal(-150, 2), Decimal::Parse("-1.5"));
    EXPECT_THROW(Decimal(1, 29), ArgumentOutOfRangeException);
}

TEST(Decimal, ParseTakesOnlyPlainDigits)
{
    EXPECT_THROW(Decimal::Parse("1,5"), FormatException);
    EXPECT_THROW(Decimal::Parse(""), FormatException);
    EXPECT_THROW(Decimal::Parse("."), FormatException);
    EXPECT_THROW(Decimal::Parse("1.2.3"), FormatException);
    EXPECT_THROW(Decimal::Parse("1e5"), FormatException);
    EXPECT_EQ(Decimal::Parse("79228162514264337593543950335").ToString(), "79228162514264337593543950335");
    // The largest value is 2^96 - 1; one more throws instead of losing digits.
    EXPECT_THROW(Decimal::Parse("79228162514264337593543950336"), OverflowException);
}

TEST(Decimal, FractionDigitsPastTheRangeRoundHalfToEven)
{
    // 28 fraction digits are kept. A final 25 is a tie and goes to the even 2, 35 goes to 4, and
    // 251 is past the tie and goes up to 3.
    EXPECT_EQ(Decimal::Parse("0.00000000000000000000000000025").ToString(), "0.0000000000000000000000000002");
    EXPECT_EQ(Decimal::Parse("0.00000000000000000000000000035").ToString(), "0.0000000000000000000000000004");
    EXPECT_EQ(Decimal::Parse("0.000000000000000000000000000251").ToString(),
              "0.0000000000000000000000000003");
    EXPECT_EQ(Decimal::FromDigits(true, "15", 1).ToString(), "-1.5");
}

}  // namespace
}  // namespace Engine
