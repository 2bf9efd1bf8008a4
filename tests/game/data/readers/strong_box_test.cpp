/*
 * Pins down how single values convert between types. A StrongBox holds one typed value and
 * converts it, throwing on overflow or on a cast that makes no sense; a ReaderNode pairs a token
 * with nothing, a text, bytes or a box, and gives the box's conversions or parses the text. Boxed
 * and textual values follow different rules, so they are tested apart: a boxed 2.5 rounds to the
 * integer 2, while the text 4.0 is refused as an integer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/data/readers/reader_node.h"
#include "game/data/readers/strong_box.h"

namespace Ostrik::Data
{
namespace
{
TEST(StrongBox, IntegerConversionsCheckTheTargetRange)
{
    // 300 is over the limits of Byte (255) and SByte (127) but fits Int16.
    const StrongBox<std::int32_t> box(300);
    EXPECT_THROW(box.AsByte(), Engine::OverflowException);
    EXPECT_THROW(box.AsSByte(), Engine::OverflowException);
    EXPECT_EQ(box.AsInt16(), 300);
    EXPECT_TRUE(box.AsBoolean());
    EXPECT_EQ(box.AsDouble(), 300.0);
    EXPECT_EQ(box.AsDecimal().ToString(), "300");
    EXPECT_EQ(box.ToString(), "300");

    // A negative value is refused by unsigned targets and does not wrap round to 4294967295.
    const StrongBox<std::int32_t> negative(-1);
    EXPECT_THROW(negative.AsUInt32(), Engine::OverflowException);
    EXPECT_THROW(negative.AsUInt64(), Engine::OverflowException);
    EXPECT_EQ(negative.AsInt64(), -1);

    const StrongBox<std::uint64_t> huge(std::numeric_limits<std::uint64_t>::max());
    EXPECT_THROW(huge.AsInt64(), Engine::OverflowException);
    EXPECT_EQ(huge.ToString(), "18446744073709551615");
}

TEST(StrongBox, OverflowNamesTheTargetType)
{
    // 1 << 40 is 1099511627776, past the Int32 limit of 2147483647. The message names the target
    // type, not the Int64 the value came from.
    try
    {
        (void)StrongBox<std::int64_t>(1LL << 40).AsInt32();
        FAIL();
    }
    catch (const Engine::OverflowException& e)
    {
        EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int32.");
    }
}

// The value is also tried as a float, so a new case must round the same way after narrowing; 1e9
// does, being exact in both types.
struct RoundCase
{
    double value;
    std::int32_t expected;
};

TEST(StrongBox, FloatingPointRoundsHalvesToEven)
{
    // 2.5 and 3.5 both lie halfway and go to their even neighbours, 2 and 4; rounding halves away
    // from zero would give 3 for the first.
    for (const RoundCase c :
         {RoundCase{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.4999, 0}, {1e9, 1000000000}})
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(StrongBox<double>(c.value).AsInt32(), c.expected);
        EXPECT_EQ(StrongBox<float>(static_cast<float>(c.value)).AsInt32(), c.expected);
    }
    EXPECT_THROW(StrongBox<double>(std::nan("")).AsInt32(), Engine::OverflowException);
    EXPECT_THROW(StrongBox<double>(INFINITY).AsInt64(), Engine::OverflowException);
    // The range applies to the rounded value: .5 goes to the even 2147483648, one too many, while
    // .4 goes down to the limit itself.
    EXPECT_THROW(StrongBox<double>(2147483647.5).AsInt32(), Engine::OverflowException);
    EXPECT_EQ(StrongBox<double>(2147483647.4).AsInt32(), 2147483647);
    // -0.6 rounds to -1, which no unsigned type holds; -0.4 rounds to zero and passes despite its
    // sign.
    EXPECT_THROW(StrongBox<double>(-0.6).AsUInt32(), Engine::OverflowException);
    EXPECT_EQ(StrongBox<double>(-0.4).AsUInt32(), 0u);
    EXPECT_FALSE(StrongBox<double>(0.0).AsBoolean());
    // NaN does not equal zero, so it counts as true.
    EXPECT_TRUE(StrongBox<double>(std::nan("")).AsBoolean());
    // Narrowing to float does not throw: a value beyond its range becomes infinity.
    EXPECT_TRUE(std::isinf(StrongBox<double>(1e300).AsSingle()));
}

TEST(StrongBox, FloatingPointToDecimalKeepsSignificantDigits)
{
    EXPECT_EQ(StrongBox<double>(0.1).AsDecimal().ToString(), "0.1");
    // A double keeps 15 significant digits on its way to a decimal, a float 7.
    EXPECT_EQ(StrongBox<double>(1.0 / 3.0).AsDecimal().ToString(), "0.333333333333333");
    EXPECT_EQ(StrongBox<float>(1.0f / 3.0f).AsDecimal().ToString(), "0.3333333");
    EXPECT_EQ(StrongBox<double>(2.5e20).AsDecimal().ToString(), "250000000000000000000");
    // The largest decimal is about 7.9e28, so 1e29 does not fit.
    EXPECT_THROW(StrongBox<double>(1e29).AsDecimal(), Engine::OverflowException);
    EXPECT_THROW(StrongBox<double>(std::nan("")).AsDecimal(), Engine::OverflowException);
}

TEST(StrongBox, DecimalRoundsAndKeepsItsScale)
{
    // The arguments are the low, middle and high words and then the flags, with the scale from bit
    // 16 up: 150 at scale 2 is 1.50, and the trailing zero is kept.
    const Decimal oneAndHalf = Decimal::FromBits(150, 0, 0, 2 << 16);
    const StrongBox<Decimal> box(oneAndHalf);
    EXPECT_EQ(box.ToString(), "1.50");
    EXPECT_EQ(box.AsInt32(), 2);
    EXPECT_EQ(StrongBox<Decimal>(Decimal::FromBits(25, 0, 0, 1 << 16)).AsInt32(), 2);
    // The flags hold the sign in the top bit and scale 1, so 25 reads as -2.5 and rounds to the
    // even -2.
    EXPECT_EQ(
        StrongBox<Decimal>(Decimal::FromBits(25, 0, 0, static_cast<std::int32_t>(0x80010000u))).AsInt32(),
        -2);
    EXPECT_DOUBLE_EQ(box.AsDouble(), 1.5);
    EXPECT_TRUE(box.AsBoolean());
    EXPECT_FALSE(StrongBox<Decimal>(Decimal()).AsBoolean());
    // Three words of -1 set all 96 bits, giving the largest decimal, far above Int64.
    EXPECT_THROW(StrongBox<Decimal>(Decimal::FromBits(-1, -1, -1, 0)).AsInt64(), Engine::OverflowException);
    EXPECT_EQ(Decimal::FromBits(-1, -1, -1, 0).ToString(), "79228162514264337593543950335");
    // A scale of 29 is one over the largest, 28. The next line sets a flag bit that belongs to
    // neither scale nor sign.
    EXPECT_THROW(Decimal::FromBits(1, 0, 0, 29 << 16), Engine::ArgumentException);
    EXPECT_THROW(Decimal::FromBits(1, 0, 0, 1), Engine::ArgumentException);
}

TEST(StrongBox, BooleanIsOneOrZero)
{
    const StrongBox<bool> yes(true);
    EXPECT_EQ(yes.AsInt32(), 1);
    EXPECT_EQ(yes.AsDouble(), 1.0);
    EXPECT_EQ(yes.ToString(), "True");
    EXPECT_EQ(StrongBox<bool>(false).AsUInt64(), 0u);
    EXPECT_EQ(StrongBox<bool>(false).ToString(), "False");
}

TEST(StrongBox, DatesTimesAndGuidsDoNotBecomeNumbers)
{
    // The 1234 counts ticks of 100 ns, 0.0001234 s, which the text form drops. The month comes
    // first in that form.
    const StrongBox<DateTime> date(DateTime::FromParts(2023, 3, 7, 14, 5, 9, 1234, DateTimeKind::Utc));
    EXPECT_THROW(date.AsInt64(), Engine::InvalidCastException);
    EXPECT_THROW(date.AsBoolean(), Engine::InvalidCastException);
    EXPECT_EQ(date.ToString(), "03/07/2023 14:05:09");

    // The ticks are the clock time at that offset: the text shows the same 14:05:09 and is not
    // shifted by the offset. Hours and minutes are negated together, as both belong to the sign.
    const StrongBox<DateTimeOffset> offset(DateTimeOffset(
        date.Value.Ticks(), TimeSpan(-(5 * TimeSpan::TicksPerHour + 30 * TimeSpan::TicksPerMinute))));
    EXPECT_EQ(offset.ToString(), "03/07/2023 14:05:09 -05:30");
    EXPECT_THROW(offset.AsDouble(), Engine::InvalidCastException);

    // The 5 is five ticks, hence a fraction of seven digits, .0000005.
    const StrongBox<TimeSpan> span(TimeSpan(-(TimeSpan::TicksPerDay + 2 * TimeSpan::TicksPerHour + 5)));
    EXPECT_EQ(span.ToString(), "-1.02:00:00.0000005");
    EXPECT_THROW(span.AsInt32(), Engine::InvalidCastException);

    // The first three groups are stored with their lowest byte first, so 78 56 34 12 prints as
    // 12345678; the last eight bytes print in the order given.
    const std::uint8_t bytes[16] = {0x78, 0x56, 0x34, 0x12, 0x34, 0x12, 0x78, 0x56,
                                    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xAB};
    const StrongBox<Guid> guid(Guid::FromBytes(bytes));
    EXPECT_EQ(guid.ToString(), "12345678-1234-5678-0102-0304050607ab");
    EXPECT_THROW(guid.AsUInt16(), Engine::InvalidCastException);
}

TEST(StrongBox, StoreTakesOnlyItsOwnType)
{
    StrongBox<std::int32_t> box(5);
    box.Store(std::int32_t{7});
    EXPECT_EQ(box.Value, 7);
    try
    {
        // 9 would fit an Int32, but the type has to match exactly and no conversion is tried.
        box.Store(std::int64_t{9});
        FAIL();
    }
    catch (const Engine::ArgumentException& e)
    {
        EXPECT_EQ(e.Message(), "Unable to store value of type 'Int64' in container of type 'Int32'");
    }
    EXPECT_THROW(box.Store(PlainValue(std::string("x"))), Engine::ArgumentException);
    // Neither refused store has touched the value.
    EXPECT_EQ(box.Value, 7);
    box.Store(PlainValue(std::int32_t{11}));
    EXPECT_EQ(box.Value, 11);
    EXPECT_EQ(box.ValueType(), TypeCode::Int32);
}

// Text values convert by the invariant rules; a node over a plain text uses them too.
TEST(InvariantText, TextConversions)
{
    auto node = [](std::string_view text) { return ReaderNode(ReaderToken::Value, text); };
    EXPECT_EQ(node(" 42 ").AsInt32(), 42);
    EXPECT_EQ(node("+7").AsInt32(), 7);
    EXPECT_EQ(node("-128").AsSByte(), -128);
    // A decimal point is refused even where the number is whole.
    EXPECT_THROW(node("4.0").AsInt32(), Engine::FormatException);
    EXPECT_THROW(node("").AsInt32(), Engine::FormatException);
    EXPECT_THROW(node("1 2").AsInt32(), Engine::FormatException);
    EXPECT_THROW(node("2147483648").AsInt32(), Engine::OverflowException);
    EXPECT_THROW(node("99999999999999999999").AsUInt64(), Engine::OverflowException);
    // A well-formed number outside the target's range is an overflow, not a format error; for
    // unsigned targets that includes negative numbers.
    EXPECT_THROW(node("-1").AsUInt32(), Engine::OverflowException);
    EXPECT_TRUE(node("true").AsBoolean());
    EXPECT_TRUE(node(" TrUe\t").AsBoolean());
    // The explicit length 6 takes in the NUL after the word, which is ignored like trailing white
    // space.
    EXPECT_FALSE(node(std::string_view("False\0", 6)).AsBoolean());
    EXPECT_THROW(node("1").AsBoolean(), Engine::FormatException);
    EXPECT_DOUBLE_EQ(node("1,000.5").AsDouble(), 1000.5);
    EXPECT_DOUBLE_EQ(node(" -1.5e3 ").AsDouble(), -1500.0);
    EXPECT_DOUBLE_EQ(node(".5").AsDouble(), 0.5);
    EXPECT_TRUE(std::isinf(node("-Infinity").AsDouble()));
    EXPECT_TRUE(std::isnan(node("NaN").AsSingle()));
    // Text too large for a double becomes infinity and does not throw, unlike the integer and
    // decimal conversions.
    EXPECT_TRUE(std::isinf(node("1e400").AsDouble()));
    // Spellings such as "inf", which the C library's strtod accepts, are refused here.
    EXPECT_THROW(node("inf").AsDouble(), Engine::FormatException);
    EXPECT_THROW(node("1e").AsDouble(), Engine::FormatException);
    EXPECT_THROW(node("abc").AsSingle(), Engine::FormatException);
    EXPECT_EQ(node("1,234.50").AsDecimal().ToString(), "1234.50");
    // The sign may also follow the digits. An exponent, as in the next line, is refused for
    // decimals though AsDouble takes it.
    EXPECT_EQ(node("2.5-").AsDecimal().ToString(), "-2.5");
    EXPECT_THROW(node("1e5").AsDecimal(), Engine::FormatException);
    // One more than the largest decimal, which ends in 335.
    EXPECT_THROW(node("79228162514264337593543950336").AsDecimal(), Engine::OverflowException);
}

TEST(InvariantText, FloatingPointTextForm)
{
    EXPECT_EQ(StrongBox<double>(2.5).ToString(), "2.5");
    EXPECT_EQ(StrongBox<double>(-0.0001).ToString(), "-0.0001");
    // Exponent form starts once the whole part needs more digits than the type keeps: 1e15 has 16
    // digits against 15 for a double, while the next value has exactly 15. For a float the limit
    // is 7, so 1e7 switches too.
    EXPECT_EQ(StrongBox<double>(1e15).ToString(), "1E+15");
    EXPECT_EQ(StrongBox<double>(123456789012345.0).ToString(), "123456789012345");
    EXPECT_EQ(StrongBox<double>(1.5e-7).ToString(), "1.5E-07");
    EXPECT_EQ(StrongBox<double>(0.1).ToString(), "0.1");
    // Seven digits hide the float's error; printed to a double's 15 digits it would be
    // 0.100000001490116.
    EXPECT_EQ(StrongBox<float>(0.1f).ToString(), "0.1");
    EXPECT_EQ(StrongBox<float>(1e7f).ToString(), "1E+07");
    EXPECT_EQ(StrongBox<double>(INFINITY).ToString(), "Infinity");
    EXPECT_EQ(StrongBox<double>(-INFINITY).ToString(), "-Infinity");
    EXPECT_EQ(StrongBox<double>(std::nan("")).ToString(), "NaN");
}

TEST(ReaderNode, MissingValueGivesDefaults)
{
    // A node without a value converts to zero, false or an empty text, whereas an empty text as
    // value throws for numbers. AsObject still tells the two apart through monostate.
    const ReaderNode null(ReaderToken::Null);
    EXPECT_FALSE(null.HasValue());
    EXPECT_EQ(null.ValueType(), TypeCode::Void);
    EXPECT_EQ(null.AsInt32(), 0);
    EXPECT_FALSE(null.AsBoolean());
    EXPECT_EQ(null.AsString(), "");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(null.AsObject()));
    EXPECT_EQ(ReaderNode(ReaderToken::EndOfObject).ToString(), "EndOfObject:");
    EXPECT_EQ(ReaderNode(ReaderToken::Value, std::string_view("abc")).ToString(), "Value:abc");
    // A null box is refused; a node without a value is built from the token alone.
    EXPECT_THROW(ReaderNode(ReaderToken::Value, static_cast<const IStrongBox*>(nullptr)),
                 Engine::ArgumentNullException);
}

TEST(ReaderNode, BoxesDeclareTheirTypeAndConvertThemselves)
{
    const StrongBox<bool> yes(true);
    const ReaderNode node(ReaderToken::Value, &yes);
    EXPECT_EQ(node.ValueType(), TypeCode::Boolean);
    EXPECT_EQ(node.AsString(), "True");
    EXPECT_EQ(node.AsInt32(), 1);
    EXPECT_EQ(std::get<bool>(node.AsObject()), true);
    EXPECT_EQ(node.ToString(), "Value:True");

    const std::uint8_t bytes[] = {0x01, 0xAB};
    // Bytes come back as bytes and have no numeric conversion.
    const ReaderNode binary(ReaderToken::Value, std::span<const std::uint8_t>(bytes));
    EXPECT_EQ(TypeName(binary.ValueType()), "Byte[]");
    EXPECT_THROW(binary.AsInt32(), Engine::InvalidCastException);
    EXPECT_EQ(std::get<ByteArray>(binary.AsObject()), ByteArray({0x01, 0xAB}));
}

TEST(ReaderNode, DatesAndTimeSpansGoThroughText)
{
    auto node = [](std::string_view text) { return ReaderNode(ReaderToken::Value, text); };
    const DateTime utc = node("2023-03-07T14:05:09.123Z").AsDateTime();
    // The three digits .123 are 1230000 ticks of 100 ns.
    EXPECT_EQ(utc, DateTime::FromParts(2023, 3, 7, 14, 5, 9, 1230000, DateTimeKind::Utc));
    EXPECT_EQ(node("2023-03-07T14:05:09.1234567").AsDateTime().Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(node("2023-03-07T14:05:09.1234567Z").AsDateTime().Ticks(),
              DateTime::FromParts(2023, 3, 7, 14, 5, 9, 1234567, DateTimeKind::Utc).Ticks());
    EXPECT_EQ(node("2023-03-07T14:05:09.1234567+02:00").AsDateTime().Kind(), DateTimeKind::Local);
    // The fraction needs three digits with a Z, or seven. The slashed form is the one a boxed date
    // prints, so that text does not read back as a date here.
    for (const char* bad : {"2023-03-07T14:05:09.12Z", "2023-03-07T14:05:09Z", "2023-02-30T14:05:09.123Z",
                            "03/07/2023 14:05:09", "2023-03-07T14:05:09.123"})
        EXPECT_THROW(node(bad).AsDateTime(), Engine::FormatException) << bad;

    // A lone number counts days, while two parts, as in 10:30 below, are hours and minutes.
    EXPECT_EQ(node("3").AsTimeSpan(), TimeSpan(3 * TimeSpan::TicksPerDay));
    // The sign covers every part, and .5 of a second is 5000000 ticks.
    EXPECT_EQ(node(" -1.02:03:04.5").AsTimeSpan(),
              TimeSpan(-(TimeSpan::TicksPerDay + 2 * TimeSpan::TicksPerHour + 3 * TimeSpan::TicksPerMinute +
                         4 * TimeSpan::TicksPerSecond + 5000000)));
    EXPECT_EQ(node("10:30").AsTimeSpan(),
              TimeSpan(10 * TimeSpan::TicksPerHour + 30 * TimeSpan::TicksPerMinute));
    EXPECT_THROW(node("10:").AsTimeSpan(), Engine::FormatException);
    EXPECT_THROW(node("x").AsTimeSpan(), Engine::FormatException);
    // An hour over 23 has the right form but is out of range, hence an overflow and not a format
    // error.
    EXPECT_THROW(node("25:00").AsTimeSpan(), Engine::OverflowException);
    EXPECT_THROW(node("99999999999").AsTimeSpan(), Engine::OverflowException);
    // A time span in a box converts back unchanged.
    const StrongBox<TimeSpan> span(TimeSpan(123456789));
    // 123456789 ticks are 12.3456789 s, so all seven fraction digits must survive.
    EXPECT_EQ(ReaderNode(ReaderToken::Value, &span).AsTimeSpan(), span.Value);
}

}  // namespace
}  // namespace Ostrik::Data
