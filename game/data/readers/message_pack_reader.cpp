#include "game/data/readers/message_pack_reader.h"

#include <algorithm>
#include <cstring>

#include "engine/core/exceptions.h"
#include "game/data/readers/reader_exception.h"
#include "game/data/readers/string_lookup_table.h"
#include "game/data/readers/text_reader.h"
#include "game/data/values/endian_bit_converter.h"
#include "game/data/values/utf8.h"

namespace Ostrik::Data
{
namespace
{
std::uint64_t BigEndian(const std::uint8_t* at, std::size_t bytes) noexcept
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value = (value << 8) | at[i];
    return value;
}

constexpr std::size_t ChunkSize = 64 * 1024;
}  // namespace

MessagePackReader::MessagePackReader(std::shared_ptr<std::istream> stream, bool leaveOpen, int bufferSize)
    : MessagePackReader(std::move(stream), leaveOpen, bufferSize, &SharedStringsLookupTable())
{
}

MessagePackReader::MessagePackReader(std::shared_ptr<std::istream> stream, bool leaveOpen, int bufferSize,
                                     const StringLookupTable* table)
    : Reader(table),
      _inputStream(std::move(stream)),
      _leaveOpen(leaveOpen),
      _buffer(bufferSize >= 65536 ? static_cast<std::size_t>(bufferSize) : DEFAULT_BUFFER_SIZE),
      _maps(new Map[MaxNestingDepth])
{
    if (_inputStream == nullptr)
        throw Engine::ArgumentNullException("stream");
}

void MessagePackReader::Dispose()
{
    if (!_leaveOpen)
        CloseStream(_inputStream);
}

std::size_t MessagePackReader::Read(std::uint8_t* into, std::size_t count)
{
    if (_inputStream == nullptr)
        return 0;
    const auto got =
        _inputStream->rdbuf()->sgetn(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

inline bool MessagePackReader::ReadToBuffer(std::size_t bytesRequired, bool throwOnEos)
{
    // Nearly always the bytes are there already; the stream is read in the rare other case.
    if (_end - _next < bytesRequired) [[unlikely]]
        return Refill(bytesRequired, throwOnEos);
    _at = _next;
    _next += bytesRequired;
    return true;
}

bool MessagePackReader::Refill(std::size_t bytesRequired, bool throwOnEos)
{
    std::memmove(_buffer.data(), _buffer.data() + _next, _end - _next);
    _consumedBefore += static_cast<std::int64_t>(_next);
    _end -= _next;
    _next = 0;
    while (_end < bytesRequired)
    {
        const std::size_t got = Read(_buffer.data() + _end, _buffer.size() - _end);
        if (got == 0)
        {
            if (!throwOnEos)
                return false;
            // The error counts what was read of the broken token.
            _consumedBefore += static_cast<std::int64_t>(_end);
            _end = 0;
            throw ReaderException::UnexpectedEndOfStream(this);
        }
        _end += got;
    }
    _at = 0;
    _next = bytesRequired;
    return true;
}

std::uint64_t MessagePackReader::ReadNumber(std::size_t bytes)
{
    ReadToBuffer(bytes, true);
    return BigEndian(_buffer.data() + _at, bytes);
}

inline std::span<const std::uint8_t> MessagePackReader::ReadBytes(std::int64_t bytesRequired)
{
    // Texts and payloads that fit the buffer, nearly all of them, are taken where they lie.
    if (bytesRequired >= 0 && static_cast<std::uint64_t>(bytesRequired) <= _buffer.size()) [[likely]]
    {
        const auto count = static_cast<std::size_t>(bytesRequired);
        ReadToBuffer(count, true);
        return {_buffer.data() + _at, count};
    }
    return ReadLargeBytes(bytesRequired);
}

std::span<const std::uint8_t> MessagePackReader::ReadLargeBytes(std::int64_t bytesRequired)
{
    if (bytesRequired < 0 || bytesRequired >= (std::int64_t{1} << 31))
        throw Engine::ArgumentOutOfRangeException("bytesRequired");
    const auto count = static_cast<std::size_t>(bytesRequired);
    if (count <= _buffer.size())
    {
        ReadToBuffer(count, true);
        return {_buffer.data() + _at, count};
    }
    // Larger than the buffer: what is buffered, then the stream in pieces, growing only as bytes arrive.
    _large.clear();
    _large.insert(_large.end(), _buffer.data() + _next, _buffer.data() + _end);
    _consumedBefore += static_cast<std::int64_t>(_end);
    _at = _next = _end = 0;
    while (_large.size() < count)
    {
        const std::size_t have = _large.size();
        _large.resize(have + std::min(ChunkSize, count - have));
        const std::size_t got = Read(_large.data() + have, _large.size() - have);
        _large.resize(have + got);
        _consumedBefore += static_cast<std::int64_t>(got);
        if (got == 0)
            throw ReaderException::UnexpectedEndOfStream(this);
    }
    return {_large.data(), count};
}

void MessagePackReader::Push(ReaderToken closing, std::int64_t counter)
{
    if (static_cast<std::int64_t>(_depth) >= MaxNestingDepth)
        throw ReaderException::NestingIsTooDeep(this, static_cast<std::int64_t>(_depth) + 1, MaxNestingDepth);
    _maps[_depth++] = {closing, counter};
}

inline void MessagePackReader::DecrementClosingTokenCounter() noexcept
{
    if (_depth > 0)
        --Top().Counter;
}

void MessagePackReader::ReadString(std::int64_t length)
{
    // A string in a map at an even count is a key.
    const bool member =
        _depth > 0 && Top().Token == ReaderToken::EndOfObject && Top().Counter > 0 && Top().Counter % 2 == 0;
    const ReaderToken token = member ? ReaderToken::Member : ReaderToken::Value;
    if (length == 0)
    {
        _node.Replace(ReaderNode(token, std::string_view(StringLookupTable::EmptyString())));
        return;
    }
    const std::span<const std::uint8_t> bytes = ReadBytes(length);
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string_view shared =
        _stringLookupTable != nullptr ? _stringLookupTable->KnownText(raw) : std::string_view();
    if (shared.data() != nullptr)
        _node.Replace(ReaderNode(token, shared));
    else if (Utf8::IsValid(bytes))
        _node.Replace(ReaderNode(token, raw));
    else
    {
        _text = Utf8::Sanitized(bytes);
        _node.Replace(ReaderNode(token, std::string_view(_text)));
    }
}

void MessagePackReader::ReadExtension(std::int64_t length)
{
    const auto type = static_cast<std::int8_t>(ReadNumber(1));
    if (length > MAX_BINARY_LENGTH)
        throw ReaderException::BinaryDataIsTooLong(this, length, MAX_BINARY_LENGTH);
    const std::span<const std::uint8_t> payload = ReadBytes(length);
    if (!TryReadExtType(type, payload))
        _node.Replace(ReaderNode(ReaderToken::Value, payload));
}

bool MessagePackReader::TryReadExtType(std::int8_t extType, std::span<const std::uint8_t> data)
{
    const std::uint8_t* at = data.data();
    switch (extType)
    {
        case static_cast<std::int8_t>(MessagePackExtentionType::DateTime):
            if (data.size() != 16)
                return false;
            if (at[0] > 2)
                throw Engine::ArgumentException("Invalid DateTimeKind value.", "kind");
            _dateBox.Value =
                DateTime(static_cast<std::int64_t>(BigEndian(at + 1, 8)), static_cast<DateTimeKind>(at[0]));
            _node.Replace(ReaderNode(ReaderToken::Value, &_dateBox));
            return true;
        case static_cast<std::int8_t>(MessagePackExtentionType::DateTimeOffset):
            if (data.size() != 16)
                return false;
            _dateOffsetBox.Value = DateTimeOffset(static_cast<std::int64_t>(BigEndian(at, 8)),
                                                  TimeSpan(static_cast<std::int64_t>(BigEndian(at + 8, 8))));
            _node.Replace(ReaderNode(ReaderToken::Value, &_dateOffsetBox));
            return true;
        case static_cast<std::int8_t>(MessagePackExtentionType::Decimal):
            if (data.size() != 16)
                return false;
            _decimalBox.Value = EndianBitConverter::Big().ToDecimal(data, 0);
            _node.Replace(ReaderNode(ReaderToken::Value, &_decimalBox));
            return true;
        case 43:
            if (data.size() != 16)
                return false;
            _guidBox.Value = Guid::FromBytes(at);
            _node.Replace(ReaderNode(ReaderToken::Value, &_guidBox));
            return true;
        case -1:
        {
            std::int64_t seconds = 0;
            std::uint64_t nanoseconds = 0;
            if (data.size() == 4)
                seconds = static_cast<std::int64_t>(BigEndian(at, 4));
            else if (data.size() == 8)
            {
                const std::uint64_t word = BigEndian(at, 8);
                nanoseconds = word >> 34;
                seconds = static_cast<std::int64_t>(word & ((std::uint64_t{1} << 34) - 1));
            }
            else if (data.size() == 12)
            {
                nanoseconds = BigEndian(at, 4);
                seconds = static_cast<std::int64_t>(BigEndian(at + 4, 8));
            }
            else
                return false;
            std::int64_t ticks = 0;
            if (__builtin_mul_overflow(seconds, TimeSpan::TicksPerSecond, &ticks) ||
                __builtin_add_overflow(ticks, static_cast<std::int64_t>(nanoseconds / 100), &ticks))
                throw Engine::OverflowException("TimeSpan overflowed because the duration is too long.");
            _timeSpanBox.Value = TimeSpan(ticks);
            _node.Replace(ReaderNode(ReaderToken::Value, &_timeSpanBox));
            return true;
        }
        default:
            return false;
    }
}

bool MessagePackReader::NextToken()
{
    if (_depth > 0 && Top().Counter == 0)
    {
        _node.Replace(ReaderNode(Top().Token));
        --_depth;
        DecrementClosingTokenCounter();
        return true;
    }
    _node.Replace(ReaderNode());
    if (!ReadToBuffer(1, false))
    {
        _node.Replace(ReaderNode(ReaderToken::EndOfStream));
        return false;
    }
    const std::uint8_t format = _buffer[_at];
    using Type = MessagePackType;
    if (format <= static_cast<std::uint8_t>(Type::PositiveFixIntEnd))
    {
        _int32Box.Value = format;
        _node.Replace(ReaderNode(ReaderToken::Value, &_int32Box));
    }
    else if (format >= static_cast<std::uint8_t>(Type::NegativeFixIntStart))
    {
        _int32Box.Value = static_cast<std::int8_t>(format);
        _node.Replace(ReaderNode(ReaderToken::Value, &_int32Box));
    }
    else if (format <= static_cast<std::uint8_t>(Type::FixMapEnd))
    {
        Push(ReaderToken::EndOfObject, 2 * (format & 0x0F) + 1);
        _node.Replace(ReaderNode(ReaderToken::BeginObject));
    }
    else if (format <= static_cast<std::uint8_t>(Type::FixArrayEnd))
    {
        Push(ReaderToken::EndOfArray, (format & 0x0F) + 1);
        _node.Replace(ReaderNode(ReaderToken::BeginArray));
    }
    else if (format <= static_cast<std::uint8_t>(Type::FixStrEnd))
        ReadString(format & 0x1F);
    else
    {
        switch (static_cast<Type>(format))
        {
            case Type::Nil:
                _node.Replace(ReaderNode(ReaderToken::Null));
                break;
            case Type::False:
                _node.Replace(ReaderNode(ReaderToken::Value, &_falseBox));
                break;
            case Type::True:
                _node.Replace(ReaderNode(ReaderToken::Value, &_trueBox));
                break;
            case Type::Bin8:
            case Type::Bin16:
            case Type::Bin32:
            {
                const auto length = static_cast<std::int64_t>(ReadNumber(std::size_t{1} << (format - 0xC4)));
                if (length > MAX_BINARY_LENGTH)
                    throw ReaderException::BinaryDataIsTooLong(this, length, MAX_BINARY_LENGTH);
                _node.Replace(ReaderNode(ReaderToken::Value, ReadBytes(length)));
                break;
            }
            case Type::Ext8:
            case Type::Ext16:
            case Type::Ext32:
                ReadExtension(static_cast<std::int64_t>(ReadNumber(std::size_t{1} << (format - 0xC7))));
                break;
            case Type::Float32:
                _singleBox.Value =
                    EndianBitConverter::Int32BitsToSingle(static_cast<std::int32_t>(ReadNumber(4)));
                _node.Replace(ReaderNode(ReaderToken::Value, &_singleBox));
                break;
            case Type::Float64:
                _doubleBox.Value =
                    EndianBitConverter::Int64BitsToDouble(static_cast<std::int64_t>(ReadNumber(8)));
                _node.Replace(ReaderNode(ReaderToken::Value, &_doubleBox));
                break;
            case Type::UInt8:
            case Type::UInt16:
            case Type::UInt32:
                _uInt32Box.Value = static_cast<std::uint32_t>(ReadNumber(std::size_t{1} << (format - 0xCC)));
                _node.Replace(ReaderNode(ReaderToken::Value, &_uInt32Box));
                break;
            case Type::UInt64:
                _uInt64Box.Value = ReadNumber(8);
                _node.Replace(ReaderNode(ReaderToken::Value, &_uInt64Box));
                break;
            case Type::Int8:
                _int32Box.Value = static_cast<std::int8_t>(ReadNumber(1));
                _node.Replace(ReaderNode(ReaderToken::Value, &_int32Box));
                break;
            case Type::Int16:
                _int32Box.Value = static_cast<std::int16_t>(ReadNumber(2));
                _node.Replace(ReaderNode(ReaderToken::Value, &_int32Box));
                break;
            case Type::Int32:
                _int32Box.Value = static_cast<std::int32_t>(ReadNumber(4));
                _node.Replace(ReaderNode(ReaderToken::Value, &_int32Box));
                break;
            case Type::Int64:
                _int64Box.Value = static_cast<std::int64_t>(ReadNumber(8));
                _node.Replace(ReaderNode(ReaderToken::Value, &_int64Box));
                break;
            case Type::FixExt1:
            case Type::FixExt2:
            case Type::FixExt4:
            case Type::FixExt8:
            case Type::FixExt16:
                ReadExtension(std::int64_t{1} << (format - 0xD4));
                break;
            case Type::Str8:
            case Type::Str16:
            case Type::Str32:
            {
                const auto length = static_cast<std::int64_t>(ReadNumber(std::size_t{1} << (format - 0xD9)));
                if (length > MAX_STRING_LENGTH)
                    throw ReaderException::StringLiteralIsTooLong(this, length, MAX_STRING_LENGTH);
                ReadString(length);
                break;
            }
            case Type::Array16:
            case Type::Array32:
            {
                const auto count = static_cast<std::int64_t>(ReadNumber(format == 0xDC ? 2 : 4));
                Push(ReaderToken::EndOfArray, count + 1);
                _node.Replace(ReaderNode(ReaderToken::BeginArray));
                break;
            }
            case Type::Map16:
            case Type::Map32:
            {
                const auto count = static_cast<std::int64_t>(ReadNumber(format == 0xDE ? 2 : 4));
                Push(ReaderToken::EndOfObject, 2 * count + 1);
                _node.Replace(ReaderNode(ReaderToken::BeginObject));
                break;
            }
            default:
                throw ReaderException::UnknownMessagePackType("Unused", this);
        }
    }
    DecrementClosingTokenCounter();
    return true;
}

}  // namespace Ostrik::Data
