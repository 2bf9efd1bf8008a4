#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/decimal.h"
#include "game/data/readers/plain_value.h"
#include "game/data/readers/reader_token.h"
#include "game/data/readers/strong_box.h"
#include "game/data/values/date_time.h"
#include "game/data/values/time_span.h"

namespace Ostrik::Data
{

// The current token of a reader: its kind and a reference to its value. The value is not owned:
// it is a box or a buffer of the reader, or a shared string, and is valid only until the reader's
// next token. Convert (AsString, AsInt32, ...) or copy before advancing.
class ReaderNode
{
public:
    // How the value is referenced.
    enum class ValueKind : std::uint8_t
    {
        None,
        Box,
        Text,
        Bytes,
    };

    // The two texts AsDateTime accepts, in this order.
    static constexpr std::array<std::string_view, 2> DateTimeFormats = {"yyyy-MM-ddTHH:mm:ss.fffZ", "o"};

    constexpr ReaderNode() noexcept = default;
    constexpr explicit ReaderNode(ReaderToken token) noexcept : _token(token) {}
    // An argument-null error ("value") for a missing box.
    ReaderNode(ReaderToken token, const IStrongBox* value) : _token(token), _kind(ValueKind::Box), _box(value)
    {
        if (value == nullptr)
            ThrowMissingValue();
        _type = value->ValueType();
    }
    ReaderNode(ReaderToken token, std::string_view text) noexcept
        : _token(token),
          _type(TypeCode::String),
          _kind(ValueKind::Text),
          _text(text.data()),
          _size(text.size())
    {
    }
    ReaderNode(ReaderToken token, std::span<const std::uint8_t> bytes) noexcept
        : _token(token),
          _type(TypeCode::ByteArray),
          _kind(ValueKind::Bytes),
          _bytes(bytes.data()),
          _size(bytes.size())
    {
    }

    ReaderToken Token() const noexcept { return _token; }
    // The box's declared type, String for a text, Byte[] for bytes, Void without a value.
    TypeCode ValueType() const noexcept { return _type; }
    bool HasValue() const noexcept { return _type != TypeCode::Void; }

    ValueKind Kind() const noexcept { return _kind; }
    const IStrongBox* Box() const noexcept { return _kind == ValueKind::Box ? _box : nullptr; }
    std::string_view Text() const noexcept
    {
        return _kind == ValueKind::Text ? std::string_view(_text, _size) : std::string_view();
    }
    std::span<const std::uint8_t> Bytes() const noexcept
    {
        return _kind == ValueKind::Bytes ? std::span<const std::uint8_t>(_bytes, _size)
                                         : std::span<const std::uint8_t>();
    }

    bool AsBoolean() const;
    std::uint8_t AsByte() const;
    std::int16_t AsInt16() const;
    std::int32_t AsInt32() const;
    std::int64_t AsInt64() const;
    std::int8_t AsSByte() const;
    std::uint16_t AsUInt16() const;
    std::uint32_t AsUInt32() const;
    std::uint64_t AsUInt64() const;
    float AsSingle() const;
    double AsDouble() const;
    Decimal AsDecimal() const;
    // "" without a value, never a missing text.
    std::string AsString() const;
    DateTime AsDateTime() const;
    TimeSpan AsTimeSpan() const;
    PlainValue AsObject() const;

    // "{token}:{value text}"
    std::string ToString() const;

private:
    template <class Target>
    Target ConvertTo() const;
    [[noreturn]] static void ThrowMissingValue();

    ReaderToken _token = ReaderToken::None;
    TypeCode _type = TypeCode::Void;
    ValueKind _kind = ValueKind::None;
    union
    {
        const IStrongBox* _box = nullptr;
        const char* _text;
        const std::uint8_t* _bytes;
    };
    std::size_t _size = 0;
};

}  // namespace Ostrik::Data
