/*
 * Pins down how the engine's JSON value parses, looks up, converts, refuses and writes. Literal
 * text goes through Json::Parse and is checked through the accessors or through Dump, so reading
 * and writing also test each other. Numbers are compared both as their source text and as
 * converted values, because a conversion can lose what the text keeps.
 */
#include "engine/io/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace
{

using Engine::Json;
using Engine::JsonException;

TEST(Json, KeepsDocumentOrderRepeatedKeysAndNumberText)
{
    const Json doc = Json::Parse(R"({"b":1,"a":[true,null,"x"],"B":2,"b":3,"n":0.10000000000000000555})");
    ASSERT_TRUE(doc.IsObject());
    ASSERT_EQ(doc.Size(), 5u);
    EXPECT_EQ(doc.Members()[0].first, "b");
    EXPECT_EQ(doc.Members()[1].first, "a");
    // A repeated key: the last one in the body.
    EXPECT_EQ(doc.Find("b")->AsInt64(), 3);
    EXPECT_EQ(doc.FindIgnoringCase("b")->AsInt64(), 3);
    EXPECT_EQ(doc.FindIgnoringCase("A")->Size(), 3u);
    EXPECT_EQ(doc.Find("A"), nullptr);
    EXPECT_EQ(doc.Find("n")->Text(), "0.10000000000000000555");
    EXPECT_DOUBLE_EQ(doc.Find("n")->AsDouble(), 0.1);
    // NumberText takes a number beyond the range of double, and it is the conversion that
    // overflows to infinity.
    EXPECT_EQ(Json::NumberText("-1E400").AsDouble(), -std::numeric_limits<double>::infinity());
    const Json& items = *doc.Find("a");
    EXPECT_TRUE(items.Items()[0].AsBool());
    EXPECT_TRUE(items.Items()[1].IsNull());
    EXPECT_EQ(items.Items()[2].Text(), "x");
    // Written back as read.
    EXPECT_EQ(Json::Parse(doc.Dump()), doc);
}

TEST(Json, IntegersOnlyWhenTheyFit)
{
    struct Case
    {
        const char* text;
        std::optional<std::int64_t> signedValue;
        std::optional<std::uint64_t> unsignedValue;
    };
    // The rows sit on both sides of each limit: 2^63-1 fits both types, 2^64-1 only the unsigned
    // one, 2^64 neither. 2.0 and 1e3 are whole in value but give no integer, as their text has a
    // fraction or an exponent.
    const Case cases[] = {
        {"0", 0, 0u},
        {"-7", -7, std::nullopt},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), 9223372036854775807u},
        {"18446744073709551615", std::nullopt, std::numeric_limits<std::uint64_t>::max()},
        {"18446744073709551616", std::nullopt, std::nullopt},
        {"-9223372036854775809", std::nullopt, std::nullopt},
        {"2.0", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const Json number = Json::Parse(c.text);
        ASSERT_TRUE(number.IsNumber());
        EXPECT_EQ(number.Text(), c.text);
        EXPECT_EQ(number.AsInt64(), c.signedValue);
        EXPECT_EQ(number.AsUInt64(), c.unsignedValue);
    }
}

TEST(Json, RefusesWhatIsNotJsonAndNestingPastTheLimit)
{
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "01", "1 2", "nan", "'a'", "1E400", "{\"a\":1}x"})
    {
        EXPECT_THROW(Json::Parse(text), JsonException) << text;
    }
    const std::string deep = std::string(4, '[') + std::string(4, ']');
    EXPECT_NO_THROW(Json::Parse(deep, 4));
    // deep nests four arrays, just what the limit of 4 allows; one more pair of brackets makes
    // five.
    EXPECT_THROW(Json::Parse("[" + deep + "]", 4), JsonException);
    EXPECT_THROW(Json::NumberText("1."), JsonException);
    EXPECT_EQ(Json::NumberText("-0.50e+2").Dump(), "-0.50e+2");
}

TEST(Json, WritesCompactOrIndented)
{
    Json doc = Json::Object();
    // The byte ff cannot occur in UTF-8, so the dump holds U+FFFD (ef bf bd) in its place.
    doc.Set("name", "a\"\n\xff");
    doc.Set("f", 3.3f);
    doc.Set("whole", 4.0f);
    doc.Set("d", 0.1);
    doc.Set("nan", std::numeric_limits<float>::quiet_NaN());
    // Push has to reach the array stored in doc; on a copy, the dump would show an empty list.
    doc.Set("list", Json::Array()).Push(1);
    doc.Set("empty", Json::Object());
    doc.Set("f", -2);  // replaces in place
    EXPECT_EQ(doc.Dump(),
              "{\"name\":\"a\\\"\\n\xef\xbf\xbd\",\"f\":-2,\"whole\":4.0,\"d\":0.1,\"nan\":null,\"list\":[1],"
              "\"empty\":{}}");
    EXPECT_EQ(Json::Parse(R"({"a":[1,{}],"b":{}})").Dump(2),
              "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": {}\n}");
    // Written with float precision: widened to double first, 3.3f would print as about 3.29999995.
    EXPECT_EQ(Json(3.3f).Dump(), "3.3");
}

}  // namespace
