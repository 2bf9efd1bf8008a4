/*
 * Moves numbers to and from bytes by shifting a 64-bit value, so the layout depends on the chosen
 * converter and not on the machine. Typed reads pass through CheckedFromBytes to the virtual
 * FromBytes and then narrow or reinterpret the result. Writes go from a typed CopyBytes or
 * GetBytes through a range check to the virtual CopyBytesImpl. Those two virtual methods are the
 * only steps that place bytes by order. The converters hold no data, so one shared instance of
 * each order is enough.
 */
#include "game/data/values/endian_bit_converter.h"

#include <bit>

#include "engine/core/exceptions.h"
#include "game/data/values/invariant_text.h"

namespace Ostrik::Data
{

EndianBitConverter::Int32SingleUnion::Int32SingleUnion(float f) noexcept : _i(std::bit_cast<std::int32_t>(f))
{
}

float EndianBitConverter::Int32SingleUnion::AsSingle() const noexcept
{
    return std::bit_cast<float>(_i);
}

const EndianBitConverter& EndianBitConverter::Little() noexcept
{
    // Built on the first call, once even if several threads arrive together, and kept until the
    // program ends.
    static const LittleEndianBitConverter instance;
    return instance;
}

const EndianBitConverter& EndianBitConverter::Big() noexcept
{
    static const BigEndianBitConverter instance;
    return instance;
}

// The bits are copied unchanged, so negative zero and NaN payloads survive; 1.0 gives
// 0x3FF0000000000000.
std::int64_t EndianBitConverter::DoubleToInt64Bits(double value) noexcept
{
    return std::bit_cast<std::int64_t>(value);
}
double EndianBitConverter::Int64BitsToDouble(std::int64_t value) noexcept
{
    return std::bit_cast<double>(value);
}
std::int32_t EndianBitConverter::SingleToInt32Bits(float value) noexcept
{
    return std::bit_cast<std::int32_t>(value);
}
float EndianBitConverter::Int32BitsToSingle(std::int32_t value) noexcept
{
    return std::bit_cast<float>(value);
}

std::uint64_t EndianBitConverter::CheckedFromBytes(std::span<const std::uint8_t> value,
                                                   std::int64_t startIndex, int bytes) const
{
    // An empty span with a null pointer is reported as a null argument; an empty span with a real
    // pointer fails the range check instead.
    if (value.data() == nullptr)
        throw Engine::ArgumentNullException("value");
    // The width is subtracted from the size because adding it to startIndex could overflow. The
    // size is made signed first: 2 bytes and a width of 4 give a limit of -2, so no index passes,
    // where an unsigned size would wrap to a huge limit.
    if (startIndex < 0 || startIndex > static_cast<std::int64_t>(value.size()) - bytes)
        throw Engine::ArgumentOutOfRangeException("startIndex");
    return FromBytes(value.data() + startIndex, bytes);
}

bool EndianBitConverter::ToBoolean(std::span<const std::uint8_t> value, std::int64_t startIndex) const
{
    // Any nonzero byte reads as true, not just the 1 that GetBytes writes.
    return CheckedFromBytes(value, startIndex, 1) != 0;
}

char16_t EndianBitConverter::ToChar(std::span<const std::uint8_t> value, std::int64_t startIndex) const
{
    return static_cast<char16_t>(CheckedFromBytes(value, startIndex, 2));
}

std::int16_t EndianBitConverter::ToInt16(std::span<const std::uint8_t> value, std::int64_t startIndex) const
{
    // Narrowing keeps the low 16 bits, which restores the sign: FF FE in big-endian order gives
    // 0xFFFE, which is -2.
    return static_cast<std::int16_t>(CheckedFromBytes(value, startIndex, 2));
}

std::uint16_t EndianBitConverter::ToUInt16(std::span<const std::uint8_t> value, std::int64_t startIndex) const
{
    return static_cast<std::uint16_t>(CheckedFromBytes(value, startIndex, 2));
}

std::int32_t EndianBitConverter::ToInt32(std::span<const std::uint8_t> value, std::int64_t startIndex) const
{
    return static_cast<std::int32_t>(CheckedFromBytes(value, startIndex, 4));
}

std::uint32_t EndianBitConverter::ToUInt32(std::span<const std::uint8_t> value, std::int64_t startIndex) const
{
    return static_cast<std::uint32_t>(CheckedFromBytes(value, startIndex, 4));
}

std::int64_t EndianBitConverter::ToInt64(std::span<const std::uint8_t> value, std::int64_t startIndex) const
{
    return static_cast<std::int64_t>(CheckedFromBytes(value, startIndex, 8));
}

std::uint64_t EndianBitConverter::ToUInt64(std::span<const std::uint8_t> value, std::int64_t startIndex) const
{
    return CheckedFromBytes(value, startIndex, 8);
}

float EndianBitConverter::ToSingle(std::span<const std::uint8_t> value, std::int64_t startIndex) const
{
    // The integer is read in this converter's order, then its bits are reinterpreted; a numeric
    // cast would turn 0x3F800000 into 1065353216 instead of 1.0.
    return Int32BitsToSingle(ToInt32(value, startIndex));
}

double EndianBitConverter::ToDouble(std::span<const std::uint8_t> value, std::int64_t startIndex) const
{
    return Int64BitsToDouble(ToInt64(value, startIndex));
}

Engine::Decimal EndianBitConverter::ToDecimal(std::span<const std::uint8_t> value,
                                              std::int64_t startIndex) const
{
    // Called for its checks alone; the result is dropped, since sixteen bytes do not fit in 64
    // bits. Testing the whole range first also means the offsets added below cannot overflow.
    CheckedFromBytes(value, startIndex, 16);
    // The word order is the same for both converters; only the bytes inside each word follow the
    // byte order.
    return Engine::Decimal::FromBits(ToInt32(value, startIndex), ToInt32(value, startIndex + 4),
                                     ToInt32(value, startIndex + 8), ToInt32(value, startIndex + 12));
}

std::string EndianBitConverter::ToString(std::span<const std::uint8_t> value)
{
    return ToString(value, 0, static_cast<std::int64_t>(value.size()));
}

std::string EndianBitConverter::ToString(std::span<const std::uint8_t> value, std::int64_t startIndex)
{
    // A start beyond the end gives a negative length, but the overload called here checks the
    // start first, so the error names startIndex.
    return ToString(value, startIndex, static_cast<std::int64_t>(value.size()) - startIndex);
}

std::string EndianBitConverter::ToString(std::span<const std::uint8_t> value, std::int64_t startIndex,
                                         std::int64_t length)
{
    // Unlike the reads, this accepts an empty span with a null pointer, which gives an empty text
    // for a zero start and length.
    if (value.data() == nullptr && !value.empty())
        throw Engine::ArgumentNullException("value");
    if (startIndex < 0 || startIndex > static_cast<std::int64_t>(value.size()))
        throw Engine::ArgumentOutOfRangeException("startIndex");
    if (length < 0 || startIndex + length > static_cast<std::int64_t>(value.size()))
        throw Engine::ArgumentOutOfRangeException("length");
    return InvariantText::BytesToText(
        value.subspan(static_cast<std::size_t>(startIndex), static_cast<std::size_t>(length)));
}

// The bounds are settled here because CopyBytesImpl gets a bare pointer and cannot know where the
// buffer ends.
void EndianBitConverter::CopyBytes(std::uint64_t value, int bytes, std::span<std::uint8_t> buffer,
                                   std::int64_t index) const
{
    if (buffer.data() == nullptr)
        throw Engine::ArgumentNullException("buffer", "Byte array must not be null");
    if (index < 0 || index > static_cast<std::int64_t>(buffer.size()) - bytes)
        throw Engine::ArgumentOutOfRangeException("buffer", "Buffer not big enough for value");
    CopyBytesImpl(value, bytes, buffer.data() + index);
}

// Defines CopyBytes and GetBytes for one type; Bytes is its width and Bits the expression that
// turns value into an integer. GetBytes fills its vector through CopyBytes, so both give the same
// layout. A std::int16_t of -2 becomes 0xFFFE, stored as FE FF little-endian or FF FE big-endian.
#define OSTRIK_COPY_BYTES(Type, Bytes, Bits)                                                                 \
    void EndianBitConverter::CopyBytes(Type value, std::span<std::uint8_t> buffer, std::int64_t index) const \
    {                                                                                                        \
        CopyBytes(static_cast<std::uint64_t>(Bits), Bytes, buffer, index);                                   \
    }                                                                                                        \
    std::vector<std::uint8_t> EndianBitConverter::GetBytes(Type value) const                                 \
    {                                                                                                        \
        std::vector<std::uint8_t> bytes(Bytes);                                                              \
        CopyBytes(value, bytes, 0);                                                                          \
        return bytes;                                                                                        \
    }

// Signed types narrower than 64 bits go through their unsigned type so that widening fills with
// zeros; floating-point values go in as bit patterns.
OSTRIK_COPY_BYTES(bool, 1, value ? 1 : 0)
OSTRIK_COPY_BYTES(char16_t, 2, value)
OSTRIK_COPY_BYTES(std::int16_t, 2, static_cast<std::uint16_t>(value))
OSTRIK_COPY_BYTES(std::uint16_t, 2, value)
OSTRIK_COPY_BYTES(std::int32_t, 4, static_cast<std::uint32_t>(value))
OSTRIK_COPY_BYTES(std::uint32_t, 4, value)
OSTRIK_COPY_BYTES(std::int64_t, 8, value)
OSTRIK_COPY_BYTES(std::uint64_t, 8, value)
OSTRIK_COPY_BYTES(float, 4, static_cast<std::uint32_t>(SingleToInt32Bits(value)))
OSTRIK_COPY_BYTES(double, 8, DoubleToInt64Bits(value))

#undef OSTRIK_COPY_BYTES

void EndianBitConverter::CopyBytes(const Engine::Decimal& value, std::span<std::uint8_t> buffer,
                                   std::int64_t index) const
{
    // All sixteen bytes are checked before the first is written.
    if (buffer.data() == nullptr)
        throw Engine::ArgumentNullException("buffer", "Byte array must not be null");
    // The limit leaves room for all four words, so the unchecked CopyBytesImpl calls below stay
    // inside the buffer.
    if (index < 0 || index > static_cast<std::int64_t>(buffer.size()) - 16)
        throw Engine::ArgumentOutOfRangeException("buffer", "Buffer not big enough for value");
    const auto words = value.GetBits();
    for (std::size_t i = 0; i < 4; ++i)
        CopyBytesImpl(static_cast<std::uint32_t>(words[i]), 4,
                      buffer.data() + index + static_cast<std::int64_t>(4 * i));
}

std::vector<std::uint8_t> EndianBitConverter::GetBytes(const Engine::Decimal& value) const
{
    std::vector<std::uint8_t> bytes(16);
    CopyBytes(value, bytes, 0);
    return bytes;
}

std::uint64_t LittleEndianBitConverter::FromBytes(const std::uint8_t* buffer,
                                                  int bytesToConvert) const noexcept
{
    std::uint64_t result = 0;
    // Starts at the last byte, the most significant one: 34 12 gives 0x12, then 0x1234.
    for (int i = bytesToConvert - 1; i >= 0; --i)
        result = (result << 8) | buffer[i];
    return result;
}

void LittleEndianBitConverter::CopyBytesImpl(std::uint64_t value, int bytes,
                                             std::uint8_t* buffer) const noexcept
{
    // The low byte goes first and each shift brings down the next: 0x1234 in two bytes is stored
    // as 34 12. Bits above the width are dropped.
    for (int i = 0; i < bytes; ++i, value >>= 8)
        buffer[i] = static_cast<std::uint8_t>(value);
}

std::uint64_t BigEndianBitConverter::FromBytes(const std::uint8_t* buffer, int bytesToConvert) const noexcept
{
    std::uint64_t result = 0;
    // Starts at the first byte, the most significant one: 12 34 gives 0x12, then 0x1234.
    for (int i = 0; i < bytesToConvert; ++i)
        result = (result << 8) | buffer[i];
    return result;
}

void BigEndianBitConverter::CopyBytesImpl(std::uint64_t value, int bytes, std::uint8_t* buffer) const noexcept
{
    // Fills backwards because the shift yields the low byte first: 0x1234 puts 34 at index 1, then
    // 12 at index 0.
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        buffer[i] = static_cast<std::uint8_t>(value);
}

}  // namespace Ostrik::Data
