/*
 * Checks how JSON text becomes values: escape decoding, the integer parsers, and the box that
 * converts its stored characters when asked. Tables of cases run in loops and stream the input
 * into the failure message, so a failing row names itself. The box tests build their subject
 * through one helper and meet the same rules on digits and ranges from the outside. Errors are
 * told apart by type: a bad character is a FormatException, a number too big for its type an
 * OverflowException. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/readers/json_reader.h"

namespace Ostrik::Data
{
namespace
{
using Utils = JsonReader::JsonUtils;

// The fields view string literals, so a table copies no text and its views stay valid for the
// whole test.
struct EscapeCase
{
    std::string_view raw;
    std::string_view text;
};

TEST(JsonUtils, DecodesEveryEscapeForm)
{
    // Three digits after a backslash are decimal, not octal: 065 is 65, the letter A, and 233 is
    // U+00E9. A surrogate pair joins into one code point: D83D gives 0x3D << 10, DE00 gives 0x200,
    // and with 0x10000 added they make U+1F600, four bytes of UTF-8. An unknown escape loses its
    // backslash, but a backslash with nothing after it is kept.
    const EscapeCase cases[] = {
        {R"(A\nB)", "A\nB"},
        {R"(plain)", "plain"},
        {R"(\"\'\/\\)", "\"'/\\"},
        {R"(\b\f\n\r\t)", "\b\f\n\r\t"},
        {R"(\u0041)", "A"},
        {R"(\u00e9)", "\xC3\xA9"},
        {R"(\x41)", "A"},
        {R"(\065)", "A"},
        {R"(\233)", "\xC3\xA9"},
        {R"(\q)", "q"},
        {"a\\\xC3\xA9", "a\xC3\xA9"},
        {R"(end\)", "end\\"},
        {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},
        // Halves of a pair alone would make broken UTF-8: each becomes U+FFFD.
        {R"(\uD83Dx)", "\xEF\xBF\xBDx"},
        {R"(\uDE00)", "\xEF\xBF\xBD"},
        {R"(\uD83D\u0041)",
         "\xEF\xBF\xBD"
         "A"},
        {R"(\uD83D)", "\xEF\xBF\xBD"},
        {R"(\uD83D\q\")", "\xEF\xBF\xBDq\""},
    };
    for (const EscapeCase& c : cases)
        EXPECT_EQ(Utils::UnEscape(c.raw), c.text) << c.raw;
}

TEST(JsonUtils, DecodesEscapesAmidLongRuns)
{
    // Plain runs of every length around the 16-byte chunks the decoder copies at once.
    const EscapeCase cases[] = {
        {R"(\n)", "\n"},
        {R"(\u00e9)", "\xC3\xA9"},
        {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},
        {R"(\uD83D)", "\xEF\xBF\xBD"},
        {R"(\\\")", "\\\""},
        {"\\\xC3\xA9", "\xC3\xA9"},
    };
    // Steps of 3 and 5 move both escapes across the chunk edges: the first starts at 0, 3, 6 and
    // so on up to 39, giving 14 times 8 layouts for each case.
    for (const EscapeCase& c : cases)
        for (std::size_t before = 0; before < 40; before += 3)
            for (std::size_t between = 0; between < 40; between += 5)
            {
                const std::string head(before, 'a');
                const std::string gap(between, 'b');
                // With an empty gap the two escapes touch, so two lone high halves in a row must
                // give two replacement characters, not a pair. The closing z shows that decoding
                // goes on after the last escape.
                const std::string raw = head + std::string(c.raw) + gap + std::string(c.raw) + "z";
                const std::string text = head + std::string(c.text) + gap + std::string(c.text) + "z";
                EXPECT_EQ(Utils::UnEscape(raw), text) << raw;
                // Ending on an escape and on a lone backslash.
                EXPECT_EQ(Utils::UnEscape(head + gap + std::string(c.raw)), head + gap + std::string(c.text));
                EXPECT_EQ(Utils::UnEscape(head + std::string(c.raw) + gap + "\\"),
                          head + std::string(c.text) + gap + "\\");
            }
}

TEST(JsonUtils, BadEscapeDigitsAreFormatErrors)
{
    // Each form needs its full count of digits: four after u, two after x, three in the decimal
    // form. A short run fails just like a wrong character.
    for (const std::string_view raw : {R"(\u00G1)", R"(\u00)", R"(\x4)", R"(\xZZ)", R"(\06)", R"(\0a5)"})
        EXPECT_THROW(Utils::UnEscape(raw), Engine::FormatException) << raw;
}

TEST(JsonUtils, CountsAndArgumentChecks)
{
    // Eighteen characters that decode to six: a, three times A, a line feed and b.
    const std::string raw = R"(a\u0041\x41\065\nb)";
    EXPECT_EQ(Utils::GetUnEscapedCount(raw.data(), raw.size(), 0, static_cast<std::int64_t>(raw.size())), 6);
    // Offset 1 and count 6 cut out just the first escape, so both are measured in raw characters,
    // not decoded ones.
    EXPECT_EQ(Utils::UnEscapeBuffer(raw.data(), raw.size(), 1, 6), "A");
    EXPECT_THROW(Utils::UnEscapeBuffer(nullptr, 0, 0, 0), Engine::ArgumentNullException);
    EXPECT_THROW(Utils::UnEscapeBuffer(raw.data(), raw.size(), 0, -1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(Utils::UnEscapeBuffer(raw.data(), raw.size(), -1, 1), Engine::ArgumentOutOfRangeException);
    // The range must fit as a whole: 10 + 20 runs past the 18 characters although the offset alone
    // is valid.
    EXPECT_THROW(Utils::GetUnEscapedCount(raw.data(), raw.size(), 10, 20),
                 Engine::ArgumentOutOfRangeException);
}

TEST(JsonUtils, IntegerParsersReadRawDigitsOnly)
{
    // Empty text is zero, not an error; so is a lone minus further down.
    EXPECT_EQ(Utils::StringToInt32(""), 0);
    EXPECT_EQ(Utils::StringToInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Utils::StringToInt32("2147483647"), std::numeric_limits<std::int32_t>::max());
    EXPECT_THROW(Utils::StringToInt32("2147483648"), Engine::OverflowException);
    EXPECT_THROW(Utils::StringToInt32("-2147483649"), Engine::OverflowException);
    EXPECT_EQ(Utils::StringToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(Utils::StringToInt64("9223372036854775808"), Engine::OverflowException);
    EXPECT_EQ(Utils::StringToUInt64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_THROW(Utils::StringToUInt64("18446744073709551616"), Engine::OverflowException);
    // A sign is a bad character for an unsigned parser, hence a format error rather than an
    // overflow.
    EXPECT_THROW(Utils::StringToUInt32("-1"), Engine::FormatException);
    EXPECT_EQ(Utils::StringToUInt32("4294967295"), 4294967295u);
    for (const std::string_view bad : {"+5", " 5", "1.5", "1e3", "5 ", "1-"})
        EXPECT_THROW(Utils::StringToInt32(bad), Engine::FormatException) << bad;
    // Around the longest digit runs that cannot overflow, read without overflow checks.
    EXPECT_EQ(Utils::StringToInt32("999999999"), 999999999);
    EXPECT_EQ(Utils::StringToInt32("-999999999"), -999999999);
    // Ten digits can pass the 32-bit limit, so this must still be caught where nine digits need no
    // check.
    EXPECT_THROW(Utils::StringToInt32("9999999999"), Engine::OverflowException);
    EXPECT_EQ(Utils::StringToInt64("999999999999999999"), 999999999999999999LL);
    EXPECT_EQ(Utils::StringToUInt64("9999999999999999999"), 9999999999999999999ULL);
    // Overflow depends on the value, not the length: leading zeros make 22 digits here, and the
    // number still fits.
    EXPECT_EQ(Utils::StringToUInt32("0000000000004294967295"), 4294967295u);
    EXPECT_EQ(Utils::StringToInt32("-"), 0);
    // The slash and the colon are the neighbours of 0 and 9 in ASCII, so they catch a digit test
    // that is off by one. The longer inputs put the bad character right after 8 and after 18 good
    // digits.
    for (const std::string_view bad : {"12a", "1/", "1:", "-1a", "9 ", "12345678 ", "123456789012345678x"})
        EXPECT_THROW(Utils::StringToInt64(bad), Engine::FormatException) << bad;
    // Both letter cases count as hex digits, but a 0x prefix is refused.
    EXPECT_EQ(Utils::HexStringToUInt32("aF09"), 0xAF09u);
    EXPECT_THROW(Utils::HexStringToUInt32("0x1"), Engine::FormatException);
}

TEST(JsonUtils, DigitRunsOfEveryLengthAndEveryBadPlace)
{
    // Runs are read eight digits at a time where they cannot overflow: every length, a sign or
    // not, and each place for a character just outside the digits.
    for (std::size_t length = 1; length <= 19; ++length)
    {
        std::string digits;
        std::uint64_t expected = 0;
        for (std::size_t i = 0; i < length; ++i)
        {
            // Steps of 7 modulo 10 visit all ten digits before repeating: 3, 0, 7, 4, 1, 8, 5, 2,
            // 9, 6. The run starts with 3, so no length has a leading zero.
            digits += static_cast<char>('0' + (i * 7 + 3) % 10);
            expected = expected * 10 + (i * 7 + 3) % 10;
        }
        SCOPED_TRACE(digits);
        EXPECT_EQ(Utils::StringToUInt64(digits), expected);
        // Any 18 digits fit a signed 64-bit integer, with either sign; 19 digits may not.
        if (length <= 18)
        {
            EXPECT_EQ(Utils::StringToInt64(digits), static_cast<std::int64_t>(expected));
            EXPECT_EQ(Utils::StringToInt64("-" + digits), -static_cast<std::int64_t>(expected));
        }
        // The byte 0xC0 has its high bit set, so it is negative where char is signed and tests the
        // digit check from that side too.
        for (std::size_t at = 0; at < length; ++at)
            for (const char bad : {'/', ':', ' ', '\xC0'})
            {
                std::string broken = digits;
                broken[at] = bad;
                EXPECT_THROW(Utils::StringToUInt64(broken), Engine::FormatException) << broken;
                EXPECT_THROW(Utils::StringToInt64("-" + broken), Engine::FormatException) << broken;
            }
    }
}

// For a string the range includes its quotes, which Raw then leaves out.
JsonReader::JsonValueBox Box(std::string_view range, TypeCode type)
{
    JsonReader::JsonValueBox box;
    box.Store(range, type);
    return box;
}

TEST(JsonValueBox, ConvertsItsCharactersOnDemand)
{
    const auto quoted = Box(R"("A\nB")", TypeCode::String);
    EXPECT_EQ(quoted.ToString(), "A\nB");
    EXPECT_EQ(std::get<std::string>(quoted.AsObject()), "A\nB");
    EXPECT_EQ(quoted.Raw(), R"(A\nB)");

    const auto minusTwelve = Box(R"("-12")", TypeCode::String);
    // Quoted digits convert like bare ones, under the same rules on signs.
    EXPECT_EQ(minusTwelve.AsInt32(), -12);
    EXPECT_EQ(minusTwelve.AsInt64(), -12);
    EXPECT_THROW(minusTwelve.AsUInt32(), Engine::FormatException);

    EXPECT_EQ(Box("2147483648", TypeCode::Int64).AsInt64(), 2147483648LL);
    EXPECT_THROW(Box("2147483648", TypeCode::Int64).AsInt32(), Engine::OverflowException);
    EXPECT_EQ(Box("-2147483648", TypeCode::Int64).AsInt32(), std::numeric_limits<std::int32_t>::min());
    // Narrow types are checked against their own limits on both sides: 40000 is above 32767 and
    // -40000 below -32768.
    EXPECT_THROW(Box("40000", TypeCode::Int32).AsInt16(), Engine::OverflowException);
    EXPECT_THROW(Box("-40000", TypeCode::Int32).AsInt16(), Engine::OverflowException);
    EXPECT_EQ(Box("-100", TypeCode::Int32).AsSByte(), -100);
    EXPECT_THROW(Box("-200", TypeCode::Int32).AsSByte(), Engine::OverflowException);
    EXPECT_THROW(Box("256", TypeCode::Int32).AsByte(), Engine::OverflowException);
    EXPECT_EQ(Box("255", TypeCode::Int32).AsByte(), 255);
    EXPECT_THROW(Box("65536", TypeCode::Int32).AsUInt16(), Engine::OverflowException);

    // Even 10.0, a whole number, is refused: the integer conversions take digits, not a point or
    // an exponent.
    for (const std::string_view number : {"1.5", "1e3", "10.0"})
        EXPECT_THROW(Box(number, TypeCode::Double).AsInt32(), Engine::FormatException) << number;
    EXPECT_FLOAT_EQ(Box("1e3", TypeCode::Double).AsSingle(), 1000.0f);
    // The text keeps its trailing zero, and the decimal keeps its scale of 2.
    EXPECT_EQ(Box("2.50", TypeCode::Double).ToString(), "2.50");
    EXPECT_FLOAT_EQ(Box("2.50", TypeCode::Double).AsSingle(), 2.5f);
    EXPECT_EQ(Box("2.50", TypeCode::Double).AsDecimal().ToString(), "2.50");

    EXPECT_TRUE(Box(R"("true")", TypeCode::String).AsBoolean());
    // The characters decide, in any letter case; the type given to the box does not stand in the
    // way.
    EXPECT_TRUE(Box("TRUE", TypeCode::Double).AsBoolean());
    EXPECT_THROW(Box("10", TypeCode::Int32).AsBoolean(), Engine::FormatException);
    EXPECT_THROW(Box(R"("x")", TypeCode::String).Store(PlainValue(1)), Engine::InvalidCastException);
}

}  // namespace
}  // namespace Ostrik::Data
