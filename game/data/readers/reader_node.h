#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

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
// Sixteen bytes, so a node is passed and returned in registers: every token goes through one.
// A referenced text or byte range is below 4 GiB; the readers cap theirs far lower.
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
    constexpr explicit ReaderNode(ReaderToken token) noexcept : _token(static_cast<std::uint8_t>(token)) {}
    // An argument-null error ("value") for a missing box.
    ReaderNode(ReaderToken token, const IStrongBox* value)
        : _token(static_cast<std::uint8_t>(token)), _kind(ValueKind::Box), _box(value)
    {
        if (value == nullptr)
            ThrowMissingValue();
        _type = static_cast<std::uint8_t>(value->ValueType());
    }
    ReaderNode(ReaderToken token, std::string_view text) noexcept
        : _token(static_cast<std::uint8_t>(token)),
          _type(static_cast<std::uint8_t>(TypeCode::String)),
          _kind(ValueKind::Text),
          _size(static_cast<std::uint32_t>(text.size())),
          _text(text.data())
    {
    }
    ReaderNode(ReaderToken token, std::span<const std::uint8_t> bytes) noexcept
        : _token(static_cast<std::uint8_t>(token)),
          _type(static_cast<std::uint8_t>(TypeCode::ByteArray)),
          _kind(ValueKind::Bytes),
          _size(static_cast<std::uint32_t>(bytes.size())),
          _bytes(bytes.data())
    {
    }

    ReaderToken Token() const noexcept { return static_cast<ReaderToken>(_token); }
    // The box's declared type, String for a text, Byte[] for bytes, Void without a value.
    TypeCode ValueType() const noexcept { return static_cast<TypeCode>(_type); }
    bool HasValue() const noexcept { return ValueType() != TypeCode::Void; }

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

    // Token and type codes fit a byte each.
    std::uint8_t _token = static_cast<std::uint8_t>(ReaderToken::None);
    std::uint8_t _type = static_cast<std::uint8_t>(TypeCode::Void);
    ValueKind _kind = ValueKind::None;
    std::uint32_t _size = 0;
    union
    {
        const IStrongBox* _box = nullptr;
        const char* _text;
        const std::uint8_t* _bytes;
    };
};

static_assert(sizeof(ReaderNode) == 16 && std::is_trivially_copyable_v<ReaderNode>);

}  // namespace Ostrik::Data
