/*
 * Checks conversion between bytes and values in big-endian and little-endian order against byte
 * patterns written out by hand. Reading, bounds, writing and the text and bit views are tested in
 * turn on two shared converters. Failing calls are checked for their exception type and in places
 * for its parameter name or message.
 */
#include <gtest/gtest.h>

#include "engine/core/exceptions.h"
#include "game/data/values/endian_bit_converter.h"

namespace Ostrik::Data
{
namespace
{
using Bytes = std::vector<std::uint8_t>;
const EndianBitConverter& Big = EndianBitConverter::Big();
const EndianBitConverter& Little = EndianBitConverter::Little();

TEST(EndianBitConverter, ReadsInBothOrders)
{
    const Bytes pair = {0x12, 0x34};
    // Big-endian takes the first byte as the high one: 0x12 * 256 + 0x34 = 4660. Little-endian
    // swaps the roles and gives 0x3412 = 13330.
    EXPECT_EQ(Big.ToUInt16(pair, 0), 0x1234);
    EXPECT_EQ(Little.ToUInt16(pair, 0), 0x3412);
    EXPECT_EQ(Big.ToChar(pair, 0), u'\x1234');
    // 0xFFFE is 65534 unsigned; as a signed 16-bit value it is 65534 - 65536 = -2.
    EXPECT_EQ(Big.ToInt16(Bytes{0xFF, 0xFE}, 0), -2);
    const Bytes ones = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Big.ToUInt32(ones, 0), 4294967295u);
    EXPECT_EQ(Big.ToInt32(ones, 0), -1);
    EXPECT_EQ(Big.ToSingle(Bytes{0x3F, 0x80, 0x00, 0x00}, 0), 1.0f);
    EXPECT_EQ(Little.ToSingle(Bytes{0x00, 0x00, 0x80, 0x3F}, 0), 1.0f);
    // The exponent field 0x400 is 1024, less the bias 1023 gives 1, and the fraction bits give
    // 1.25, hence 1.25 * 2 = 2.5.
    EXPECT_EQ(Big.ToDouble(Bytes{0x40, 0x04, 0, 0, 0, 0, 0, 0}, 0), 2.5);
    EXPECT_EQ(Big.ToInt64(Bytes{0x80, 0, 0, 0, 0, 0, 0, 0}, 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Little.ToUInt64(Bytes{1, 0, 0, 0, 0, 0, 0, 0}, 0), 1u);
    // Any nonzero byte reads as true, not just 1.
    EXPECT_TRUE(Big.ToBoolean(Bytes{0, 2}, 1));
    EXPECT_FALSE(Big.ToBoolean(Bytes{0}, 0));
    EXPECT_TRUE(Little.IsLittleEndian());
    EXPECT_EQ(Big.Endianness(), Endianness::BigEndian);
}

TEST(EndianBitConverter, ChecksItsBounds)
{
    const Bytes six(6);
    // Four bytes from index 2 end exactly at the size of 6; from index 3 they would need a
    // seventh.
    EXPECT_NO_THROW(Big.ToInt32(six, 2));
    try
    {
        Big.ToInt32(six, 3);
        FAIL();
    }
    catch (const Engine::ArgumentOutOfRangeException& e)
    {
        EXPECT_EQ(e.ParamName(), "startIndex");
    }
    EXPECT_THROW(Big.ToInt16(six, -1), Engine::ArgumentOutOfRangeException);
    // A default span has no data pointer and is reported as a null array, not as one that is too
    // short.
    EXPECT_THROW(Big.ToInt16(std::span<const std::uint8_t>(), 0), Engine::ArgumentNullException);
    EXPECT_THROW(Big.ToDecimal(Bytes(16), 1), Engine::ArgumentOutOfRangeException);
    Bytes badFlags(16);
    // The length is right here, so the failure is about content and has a different exception
    // type.
    badFlags[15] = 1;
    EXPECT_THROW(Big.ToDecimal(badFlags, 0), Engine::ArgumentException);
}

TEST(EndianBitConverter, WritesInBothOrders)
{
    EXPECT_EQ(Big.GetBytes(std::int32_t{1}), (Bytes{0, 0, 0, 1}));
    EXPECT_EQ(Little.GetBytes(std::int32_t{1}), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(Big.GetBytes(true), (Bytes{1}));
    EXPECT_EQ(Big.GetBytes(std::int16_t{-2}), (Bytes{0xFF, 0xFE}));
    EXPECT_EQ(Big.GetBytes(1.0f), (Bytes{0x3F, 0x80, 0, 0}));
    EXPECT_EQ(Little.GetBytes(2.5), (Bytes{0, 0, 0, 0, 0, 0, 0x04, 0x40}));
    // The third byte of the last argument holds the scale: 150 with scale 2 is 150 / 100, and the
    // trailing zero survives as "1.50".
    const Engine::Decimal value = Engine::Decimal::FromBits(150, 0, 0, 2 << 16);
    const Bytes decimal = Big.GetBytes(value);
    EXPECT_EQ(Big.ToDecimal(decimal, 0), value);
    EXPECT_EQ(Little.ToDecimal(Little.GetBytes(value), 0).ToString(), "1.50");

    // The filler shows that bytes outside the target stay untouched.
    Bytes buffer(6, 0xEE);
    Big.CopyBytes(std::uint16_t{0x1234}, buffer, 4);
    EXPECT_EQ(buffer, (Bytes{0xEE, 0xEE, 0xEE, 0xEE, 0x12, 0x34}));
    try
    {
        Big.CopyBytes(std::int32_t{1}, buffer, 3);
        FAIL();
    }
    catch (const Engine::ArgumentOutOfRangeException& e)
    {
        EXPECT_EQ(e.Message(), "Buffer not big enough for value");
    }
    EXPECT_THROW(Big.CopyBytes(std::int32_t{1}, buffer, -1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(Big.CopyBytes(value, buffer, 0), Engine::ArgumentOutOfRangeException);
    // The refused copies must not have written part of a value.
    EXPECT_EQ(buffer, (Bytes{0xEE, 0xEE, 0xEE, 0xEE, 0x12, 0x34}));
    try
    {
        Big.CopyBytes(std::int32_t{1}, std::span<std::uint8_t>(), 0);
        FAIL();
    }
    catch (const Engine::ArgumentNullException& e)
    {
        EXPECT_EQ(e.Message(), "Byte array must not be null");
    }
}

TEST(EndianBitConverter, TextAndBitViews)
{
    const Bytes bytes = {0x01, 0xAB, 0x00};
    // The last argument is a length, not an end index. A start equal to the size gives an empty
    // text, while 2 + 2 goes past the 3 bytes and throws.
    EXPECT_EQ(EndianBitConverter::ToString(bytes, 0, 2), "01-AB");
    EXPECT_EQ(EndianBitConverter::ToString(bytes), "01-AB-00");
    EXPECT_EQ(EndianBitConverter::ToString(bytes, 1), "AB-00");
    EXPECT_EQ(EndianBitConverter::ToString(bytes, 3), "");
    EXPECT_THROW(EndianBitConverter::ToString(bytes, 2, 2), Engine::ArgumentException);
    EXPECT_EQ(EndianBitConverter::DoubleToInt64Bits(1.0), 0x3FF0000000000000LL);
    EXPECT_EQ(EndianBitConverter::Int32BitsToSingle(0x3F800000), 1.0f);
    EXPECT_EQ(EndianBitConverter::Int32SingleUnion(1.0f).AsInt32(), 0x3F800000);
    // The bits are reinterpreted, not converted: exponent 128 - 127 = 1 and fraction 1.25 give
    // 2.5.
    EXPECT_EQ(EndianBitConverter::Int32SingleUnion(0x40200000).AsSingle(), 2.5f);
}

}  // namespace
}  // namespace Ostrik::Data
