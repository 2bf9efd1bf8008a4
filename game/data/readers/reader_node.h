#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    constexpr explicit ReaderNode(ReaderToken token) noexcept
        : _head(Head(token, TypeCode::Void, ValueKind::None, 0))
    {
    }
    // An argument-null error ("value") for a missing box.
    ReaderNode(ReaderToken token, const IStrongBox* value)
    {
        if (value == nullptr)
            ThrowMissingValue();
        _head = Head(token, value->ValueType(), ValueKind::Box, 0);
        _box = value;
    }
    ReaderNode(ReaderToken token, std::string_view text) noexcept
        : _head(Head(token, TypeCode::String, ValueKind::Text, text.size())), _text(text.data())
    {
    }
    ReaderNode(ReaderToken token, std::span<const std::uint8_t> bytes) noexcept
        : _head(Head(token, TypeCode::ByteArray, ValueKind::Bytes, bytes.size())), _bytes(bytes.data())
    {
    }

    // Takes `node` with one 16-byte store. A reader's node is read back whole right after the reader
    // wrote it, and a load is taken from the store it follows only when one store wrote all of it.
    void Replace(const ReaderNode& node) noexcept
    {
#if defined(__SSE2__)
        std::uint64_t value;
        std::memcpy(&value, &node._box, sizeof value);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(this),
                         _mm_set_epi64x(static_cast<long long>(value), static_cast<long long>(node._head)));
#else
        *this = node;
#endif
    }

    ReaderToken Token() const noexcept
    {
        return static_cast<ReaderToken>(_head & 0xFF);
    }
    // The box's declared type, String for a text, Byte[] for bytes, Void without a value.
    TypeCode ValueType() const noexcept
    {
        return static_cast<TypeCode>((_head >> 8) & 0xFF);
    }
    bool HasValue() const noexcept
    {
        return ValueType() != TypeCode::Void;
    }

    ValueKind Kind() const noexcept
    {
        return static_cast<ValueKind>((_head >> 16) & 0xFF);
    }
    const IStrongBox* Box() const noexcept
    {
        return Kind() == ValueKind::Box ? _box : nullptr;
    }
    std::string_view Text() const noexcept
    {
        return Kind() == ValueKind::Text ? std::string_view(_text, Size()) : std::string_view();
    }
    std::span<const std::uint8_t> Bytes() const noexcept
    {
        return Kind() == ValueKind::Bytes ? std::span<const std::uint8_t>(_bytes, Size())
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

    // Token, type and kind in the low bytes, the size in the high half. One word written at once, so
    // a node read back right after it was made is forwarded from the store instead of stalling.
    static constexpr std::uint64_t Head(ReaderToken token, TypeCode type, ValueKind kind,
                                        std::size_t size) noexcept
    {
        return static_cast<std::uint64_t>(static_cast<std::uint8_t>(token)) |
               static_cast<std::uint64_t>(static_cast<std::uint8_t>(type)) << 8 |
               static_cast<std::uint64_t>(kind) << 16 | static_cast<std::uint64_t>(size) << 32;
    }
    std::size_t Size() const noexcept
    {
        return static_cast<std::size_t>(_head >> 32);
    }

    std::uint64_t _head = Head(ReaderToken::None, TypeCode::Void, ValueKind::None, 0);
    union
    {
        const IStrongBox* _box = nullptr;
        const char* _text;
        const std::uint8_t* _bytes;
    };
};

static_assert(sizeof(ReaderNode) == 16 && std::is_trivially_copyable_v<ReaderNode>);

}  // namespace Ostrik::Data
