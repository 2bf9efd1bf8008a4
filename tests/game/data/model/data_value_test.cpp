/*
 * Checks the generic data value and its ordered map: what an overwrite does to the order, when two
 * values are equal, and how each kind prints.
 */
#include "game/data/model/data_value.h"

#include <gtest/gtest.h>

#include "engine/core/exceptions.h"

namespace Ostrik::Data
{
namespace
{

TEST(DataValueTest, MapKeepsFirstPositionAndTakesTheLaterValue)
{
    DataMap map{{"b", 1}, {"a", 2}};
    // Overwriting works in place: the count stays 2 and "b" stays first, ahead of "a".
    map.Set("b", "again");
    ASSERT_EQ(map.Count(), 2);
    EXPECT_EQ(map.begin()->first, "b");
    EXPECT_EQ(map.Find("b")->AsText(), "again");
    EXPECT_EQ(map.Find("c"), nullptr);
}

TEST(DataValueTest, EqualityIsByKindAndValue)
{
    EXPECT_EQ(DataValue("7"), DataValue("7"));
    EXPECT_FALSE(DataValue("7") == DataValue(7));
    EXPECT_FALSE(DataValue("a") == DataValue("A"));
    // An integer and a floating-point number are different kinds, so 1 and 1.0 are unequal.
    EXPECT_FALSE(DataValue(1) == DataValue(1.0));
    EXPECT_EQ(DataValue(DataList{1, "x"}), DataValue(DataList{1, "x"}));
    EXPECT_EQ(DataValue(), DataValue(nullptr));
    EXPECT_THROW(DataValue(1).AsText(), Engine::InvalidCastException);
}

TEST(DataValueTest, PrintsTheInvariantForm)
{
    EXPECT_EQ(DataValue(2.5).ToString(), "2.5");
    EXPECT_EQ(DataValue(true).ToString(), "True");
    EXPECT_EQ(DataValue(-3).ToString(), "-3");
    EXPECT_EQ(DataValue().ToString(), "");
}

}  // namespace
}  // namespace Ostrik::Data
