/*
 * Converts between numbers and byte sequences through an abstract base with one final subclass per
 * byte order. Callers take an instance from Little or Big and use the typed methods, which are not
 * virtual; a subclass supplies the raw byte moves and reports its order. The instances have no
 * fields, and the conversions that depend on byte order are const. Overloads are picked by
 * argument type, so the static type of a value decides how many bytes it takes.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/decimal.h"

namespace Ostrik::Data
{

enum class Endianness : int
{
    LittleEndian = 0,
    BigEndian = 1,
};

// Numbers to and from their bytes in a fixed byte order, whatever the machine's. Every failure is an
// argument error raised before anything is read or written.
class EndianBitConverter
{
public:
    // Four bytes seen as a 32-bit integer or a single; it reinterprets bits, it does not convert.
    class Int32SingleUnion
    {
    public:
        // The argument type picks the constructor: 1 stores the bit pattern 1, while 1.0f stores
        // 0x3F800000.
        explicit Int32SingleUnion(std::int32_t i) noexcept : _i(i) {}
        explicit Int32SingleUnion(float f) noexcept;
        std::int32_t AsInt32() const noexcept { return _i; }
        float AsSingle() const noexcept;

    private:
        // The only stored form; the single is made from it on request.
        std::int32_t _i;
    };

    // Virtual because converters are handled through the base type.
    virtual ~EndianBitConverter() = default;

    // These return references to shared instances that callers must not delete.
    static const EndianBitConverter& Little() noexcept;
    static const EndianBitConverter& Big() noexcept;

    virtual bool IsLittleEndian() const noexcept = 0;
    // The return type is qualified because inside the class the plain name Endianness means this
    // method.
    virtual Data::Endianness Endianness() const noexcept = 0;

    // Static because no byte order is involved; each pair of functions undoes the other.
    static std::int64_t DoubleToInt64Bits(double value) noexcept;
    static double Int64BitsToDouble(std::int64_t value) noexcept;
    static std::int32_t SingleToInt32Bits(float value) noexcept;
    static float Int32BitsToSingle(std::int32_t value) noexcept;

    // Each read takes its type's width from startIndex on and ignores what follows. The largest
    // valid startIndex is the size minus the width, so in a 10-byte span ToInt32 accepts 0 to 6.
    bool ToBoolean(std::span<const std::uint8_t> value, std::int64_t startIndex) const;
    char16_t ToChar(std::span<const std::uint8_t> value, std::int64_t startIndex) const;
    std::int16_t ToInt16(std::span<const std::uint8_t> value, std::int64_t startIndex) const;
    std::uint16_t ToUInt16(std::span<const std::uint8_t> value, std::int64_t startIndex) const;
    std::int32_t ToInt32(std::span<const std::uint8_t> value, std::int64_t startIndex) const;
    std::uint32_t ToUInt32(std::span<const std::uint8_t> value, std::int64_t startIndex) const;
    std::int64_t ToInt64(std::span<const std::uint8_t> value, std::int64_t startIndex) const;
    std::uint64_t ToUInt64(std::span<const std::uint8_t> value, std::int64_t startIndex) const;
    float ToSingle(std::span<const std::uint8_t> value, std::int64_t startIndex) const;
    double ToDouble(std::span<const std::uint8_t> value, std::int64_t startIndex) const;
    // Four 32-bit words lo, mid, hi and flags; invalid flags are an argument error.
    Engine::Decimal ToDecimal(std::span<const std::uint8_t> value, std::int64_t startIndex) const;

    // Two upper-case hexadecimal digits per byte, joined by "-", in array order.
    static std::string ToString(std::span<const std::uint8_t> value);
    // Runs from startIndex to the end; a start equal to the size gives an empty text.
    static std::string ToString(std::span<const std::uint8_t> value, std::int64_t startIndex);
    static std::string ToString(std::span<const std::uint8_t> value, std::int64_t startIndex,
                                std::int64_t length);

    // The result is exactly as long as the type is wide, from 1 byte for bool to 16 for a decimal.
    // An integer literal is an int, so GetBytes(1) gives 4 bytes; cast the argument to get another
    // width.
    std::vector<std::uint8_t> GetBytes(bool value) const;
    std::vector<std::uint8_t> GetBytes(char16_t value) const;
    std::vector<std::uint8_t> GetBytes(std::int16_t value) const;
    std::vector<std::uint8_t> GetBytes(std::uint16_t value) const;
    std::vector<std::uint8_t> GetBytes(std::int32_t value) const;
    std::vector<std::uint8_t> GetBytes(std::uint32_t value) const;
    std::vector<std::uint8_t> GetBytes(std::int64_t value) const;
    std::vector<std::uint8_t> GetBytes(std::uint64_t value) const;
    std::vector<std::uint8_t> GetBytes(float value) const;
    std::vector<std::uint8_t> GetBytes(double value) const;
    std::vector<std::uint8_t> GetBytes(const Engine::Decimal& value) const;

    // These write into the caller's buffer from index on and leave its other bytes alone. The
    // buffer is not grown: a value that does not fit is an error.
    void CopyBytes(bool value, std::span<std::uint8_t> buffer, std::int64_t index) const;
    void CopyBytes(char16_t value, std::span<std::uint8_t> buffer, std::int64_t index) const;
    void CopyBytes(std::int16_t value, std::span<std::uint8_t> buffer, std::int64_t index) const;
    void CopyBytes(std::uint16_t value, std::span<std::uint8_t> buffer, std::int64_t index) const;
    void CopyBytes(std::int32_t value, std::span<std::uint8_t> buffer, std::int64_t index) const;
    void CopyBytes(std::uint32_t value, std::span<std::uint8_t> buffer, std::int64_t index) const;
    void CopyBytes(std::int64_t value, std::span<std::uint8_t> buffer, std::int64_t index) const;
    void CopyBytes(std::uint64_t value, std::span<std::uint8_t> buffer, std::int64_t index) const;
    void CopyBytes(float value, std::span<std::uint8_t> buffer, std::int64_t index) const;
    void CopyBytes(double value, std::span<std::uint8_t> buffer, std::int64_t index) const;
    void CopyBytes(const Engine::Decimal& value, std::span<std::uint8_t> buffer, std::int64_t index) const;

protected:
    // Protected because the class is abstract and can only be built as a base.
    EndianBitConverter() = default;

    // The first `bytesToConvert` bytes from `startIndex` as one zero-extended number.
    virtual std::uint64_t FromBytes(const std::uint8_t* buffer, int bytesToConvert) const noexcept = 0;
    // The low `bytes` bytes of `value` written from `index` on.
    virtual void CopyBytesImpl(std::uint64_t value, int bytes, std::uint8_t* buffer) const noexcept = 0;

private:
    // Has to stand before a FromBytes call, which gets a bare pointer and cannot check the length
    // itself.
    std::uint64_t CheckedFromBytes(std::span<const std::uint8_t> value, std::int64_t startIndex,
                                   int bytes) const;
    // The explicit width sets this apart from the public overloads; it must be 1 to 8, as the
    // value has no more bytes.
    void CopyBytes(std::uint64_t value, int bytes, std::span<std::uint8_t> buffer, std::int64_t index) const;
};

// Puts the least significant byte first: the 32-bit value 0x01020304 is stored as 04 03 02 01.
class LittleEndianBitConverter final : public EndianBitConverter
{
public:
    bool IsLittleEndian() const noexcept override { return true; }
    Data::Endianness Endianness() const noexcept override { return Data::Endianness::LittleEndian; }

protected:
    std::uint64_t FromBytes(const std::uint8_t* buffer, int bytesToConvert) const noexcept override;
    void CopyBytesImpl(std::uint64_t value, int bytes, std::uint8_t* buffer) const noexcept override;
};

// Puts the most significant byte first: the 32-bit value 0x01020304 is stored as 01 02 03 04.
class BigEndianBitConverter final : public EndianBitConverter
{
public:
    bool IsLittleEndian() const noexcept override { return false; }
    Data::Endianness Endianness() const noexcept override { return Data::Endianness::BigEndian; }

protected:
    std::uint64_t FromBytes(const std::uint8_t* buffer, int bytesToConvert) const noexcept override;
    void CopyBytesImpl(std::uint64_t value, int bytes, std::uint8_t* buffer) const noexcept override;
};

}  // namespace Ostrik::Data
