/*
 * Reads MessagePack from a stream, one token at a time, into `_node`. `NextTokenNearEnd` takes a
 * lead byte, picks a value type or a length from it, and fetches the rest through `ReadNumber` and
 * `ReadBytes`. These serve bytes from a window, `_data` with `_next` and `_end`, that lies over
 * the reader's own buffer or over memory borrowed from the stream; `Refill` moves it on when it
 * runs short. `_consumedBefore` counts the bytes ahead of the window. Nodes refer to reused boxes
 * or to bytes in place, so a value must be taken before the next token is read.
 */
#include "game/data/readers/message_pack_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <streambuf>

#include "engine/core/exceptions.h"
#include "engine/core/utf8.h"
#include "game/data/readers/reader_exception.h"
#include "game/data/readers/string_lookup_table.h"
#include "game/data/readers/text_reader.h"
#include "game/data/values/endian_bit_converter.h"

namespace Ostrik::Data
{
namespace
{
// Builds the number from the most significant byte down: 0x01 0x2C gives 1 * 256 + 44 = 300. At
// most eight bytes fit. The result is not sign-extended, so callers cast it to the width they
// read.
std::uint64_t BigEndian(const std::uint8_t* at, std::size_t bytes) noexcept
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value = (value << 8) | at[i];
    return value;
}

constexpr std::size_t ChunkSize = 64 * 1024;

// The get area of a stream's buffer. A stream that holds its bytes in memory (a string stream) is
// read where they lie instead of being copied into the reader's buffer.
class GetArea : public std::streambuf
{
public:
    static std::span<const std::uint8_t> Of(std::streambuf& source) noexcept
    {
        // `gptr` and `egptr` are protected. Naming them through the derived class yields pointers
        // to members of `std::streambuf` itself, which can then be applied to a stream buffer of
        // any kind.
        const char* begin = (source.*&GetArea::gptr)();
        const char* end = (source.*&GetArea::egptr)();
        if (begin == nullptr || end <= begin)
            return {};
        return {reinterpret_cast<const std::uint8_t*>(begin), static_cast<std::size_t>(end - begin)};
    }

    // Moves the stream's read position by `count` bytes inside its get area (back when negative).
    static void Move(std::streambuf& source, std::int64_t count) noexcept
    {
        // `gbump` takes an int, so a longer move is cut into steps: 3000000000 becomes 2147483647
        // and 852516353.
        constexpr std::int64_t Step = std::numeric_limits<int>::max();
        while (count != 0)
        {
            const std::int64_t step = std::clamp(count, -Step, Step);
            (source.*&GetArea::gbump)(static_cast<int>(step));
            count -= step;
        }
    }
};
}  // namespace

MessagePackReader::MessagePackReader(std::shared_ptr<std::istream> stream, bool leaveOpen, int bufferSize)
    : MessagePackReader(std::move(stream), leaveOpen, bufferSize, &SharedStringsLookupTable())
{
}

// Sizes below 65536 give the default size. `_data` equal to the start of `_buffer` is the sign
// that nothing is borrowed, so the buffer must not be reallocated afterwards. `_maps` has one
// entry more than the nesting allows, for the bottom one.
MessagePackReader::MessagePackReader(std::shared_ptr<std::istream> stream, bool leaveOpen, int bufferSize,
                                     const StringLookupTable* table)
    : Reader(table),
      _inputStream(std::move(stream)),
      _leaveOpen(leaveOpen),
      _buffer(bufferSize >= 65536 ? static_cast<std::size_t>(bufferSize) : DEFAULT_BUFFER_SIZE),
      _maps(new Map[MaxNestingDepth + 1]),
      _data(_buffer.data())
{
    if (_inputStream == nullptr)
        throw Engine::ArgumentNullException("stream");
    // The bottom entry: top-level values are never keys and it never closes.
    _maps[0] = {ReaderToken::None, std::numeric_limits<std::int64_t>::max()};
}

// Borrowed bytes are copied or given back before the stream closes, while its memory still exists.
// With `_leaveOpen` the stream keeps what went back to it.
void MessagePackReader::Dispose()
{
    EndBorrow();
    if (!_leaveOpen)
        CloseStream(_inputStream);
}

// Puts the window over the stream's own memory. The current window must be empty, as unread bytes
// in it would be lost. An area smaller than the buffer is refused, which also assures `Refill`
// that a successful borrow holds the bytes it needs.
bool MessagePackReader::TryBorrow() noexcept
{
    std::streambuf* source = _inputStream != nullptr ? _inputStream->rdbuf() : nullptr;
    if (source == nullptr)
        return false;
    const std::span<const std::uint8_t> area = GetArea::Of(*source);
    if (area.size() < _buffer.size())
        return false;
    // Taken from the stream at once; the memory stays as it is until the stream is read again.
    GetArea::Move(*source, static_cast<std::int64_t>(area.size()));
    _data = area.data();
    _next = 0;
    _end = area.size();
    return true;
}

// Does nothing when nothing is borrowed. With a buffer of 65536 bytes and 150000 unread, 65536 are
// copied and the stream steps back by 84464.
void MessagePackReader::EndBorrow() noexcept
{
    if (_data == _buffer.data())
        return;
    // As if read through the buffer: at most a buffer's worth stays with the reader, the rest goes
    // back to the stream.
    const std::size_t left = _end - _next;
    const std::size_t kept = std::min(left, _buffer.size());
    std::memcpy(_buffer.data(), _data + _next, kept);
    if (left > kept)
        GetArea::Move(*_inputStream->rdbuf(), -static_cast<std::int64_t>(left - kept));
    _consumedBefore += static_cast<std::int64_t>(_next);
    _data = _buffer.data();
    _next = 0;
    _end = kept;
}

// Goes to the stream buffer directly, so the stream's state flags do not change. 0 means the end,
// or no stream at all.
std::size_t MessagePackReader::Read(std::uint8_t* into, std::size_t count)
{
    if (_inputStream == nullptr)
        return 0;
    const auto got =
        _inputStream->rdbuf()->sgetn(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

// The returned pointer stays good only until a later read has to refill, because that overwrites
// the buffer or gives up the borrowed memory.
inline const std::uint8_t* MessagePackReader::ReadToBuffer(std::size_t bytesRequired, bool throwOnEos)
{
    // Nearly always the bytes are there already; the stream is read in the rare other case.
    if (_end - _next < bytesRequired) [[unlikely]]
        return Refill(bytesRequired, throwOnEos);
    const std::uint8_t* at = _data + _next;
    _next += bytesRequired;
    return at;
}

// `bytesRequired` must not exceed the buffer's size, or the loop could not satisfy it; `ReadBytes`
// sends longer requests elsewhere.
const std::uint8_t* MessagePackReader::Refill(std::size_t bytesRequired, bool throwOnEos)
{
    // What is left moves to the buffer's start (borrowed memory is still there: the stream has not
    // been read since).
    const std::size_t left = _end - _next;
    std::uint8_t* const own = _buffer.data();
    // This is memmove because the leftover may overlap its new place. `_data` and `_next` must
    // keep their old values until it is done.
    std::memmove(own, _data + _next, left);
    _consumedBefore += static_cast<std::int64_t>(_next);
    _data = own;
    _end = left;
    _next = 0;
    if (left == 0 && TryBorrow())
    {
        _next = bytesRequired;
        return _data;
    }
    // A stream that would lend its memory gives only the bytes this read lacks, so the next read
    // borrows again instead of copying from here on.
    std::streambuf* source = _inputStream != nullptr ? _inputStream->rdbuf() : nullptr;
    const bool lends = source != nullptr && GetArea::Of(*source).size() >= _buffer.size();
    while (_end < bytesRequired)
    {
        const std::size_t got = Read(own + _end, (lends ? bytesRequired : _buffer.size()) - _end);
        if (got == 0)
        {
            // `NextTokenNearEnd` asks for a lead byte this way, since the stream may rightly end
            // between two tokens. Inside a token the end is an error.
            if (!throwOnEos)
                return nullptr;
            // The error counts what was read of the broken token.
            _consumedBefore += static_cast<std::int64_t>(_end);
            _end = 0;
            throw ReaderException::UnexpectedEndOfStream(this);
        }
        _end += got;
    }
    _next = bytesRequired;
    return own;
}

std::uint64_t MessagePackReader::ReadNumber(std::size_t bytes)
{
    return BigEndian(ReadToBuffer(bytes, true), bytes);
}

std::span<const std::uint8_t> MessagePackReader::ReadBytes(std::int64_t bytesRequired)
{
    // Texts and payloads that fit the buffer, nearly all of them, are taken where they lie.
    if (bytesRequired >= 0 && static_cast<std::uint64_t>(bytesRequired) <= _buffer.size()) [[likely]]
    {
        const auto count = static_cast<std::size_t>(bytesRequired);
        return {ReadToBuffer(count, true), count};
    }
    return ReadLargeBytes(bytesRequired);
}

// Takes lengths beyond the buffer's size. The span lies in borrowed memory or in `_large`, whose
// contents last until the next read that fills it.
std::span<const std::uint8_t> MessagePackReader::ReadLargeBytes(std::int64_t bytesRequired)
{
    if (bytesRequired < 0 || bytesRequired >= (std::int64_t{1} << 31))
        throw Engine::ArgumentOutOfRangeException("bytesRequired");
    const auto count = static_cast<std::size_t>(bytesRequired);
    if (count <= _end - _next)
    {
        // Borrowed memory can hold more than the buffer.
        const std::uint8_t* at = _data + _next;
        _next += count;
        return {at, count};
    }
    if (count <= _buffer.size())
        return {ReadToBuffer(count, true), count};
    // Larger than the buffer: what is buffered, then the stream in pieces, growing only as bytes arrive.
    _large.clear();
    // Must come before the window is reset. For 200000 bytes with 50000 in the window, full reads
    // of 65536, 65536 and 18928 follow. A false length costs little memory, as a chunk is added
    // only after the one before has arrived.
    _large.insert(_large.end(), _data + _next, _data + _end);
    _consumedBefore += static_cast<std::int64_t>(_end);
    _data = _buffer.data();
    _next = _end = 0;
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

void MessagePackReader::ThrowStringTooLong(std::int64_t length)
{
    _node.Replace(ReaderNode());
    throw ReaderException::StringLiteralIsTooLong(this, length, MAX_STRING_LENGTH);
}

// Names the level being opened, one past `_depth`. The node is emptied first, so the reader holds
// no token when the error is built from it.
void MessagePackReader::ThrowNestingIsTooDeep()
{
    _node.Replace(ReaderNode());
    throw ReaderException::NestingIsTooDeep(this, static_cast<std::int64_t>(_depth) + 1, MaxNestingDepth);
}

// The type byte is taken as a value before the payload is read, as that read may refill the
// buffer. An unknown type, or a known one with an unexpected size, is delivered as plain bytes.
void MessagePackReader::ReadExtension(std::int64_t length)
{
    const auto type = static_cast<std::int8_t>(ReadNumber(1));
    if (length > MAX_BINARY_LENGTH)
        throw ReaderException::BinaryDataIsTooLong(this, length, MAX_BINARY_LENGTH);
    const std::span<const std::uint8_t> payload = ReadBytes(length);
    if (!TryReadExtType(type, payload))
        _node.Replace(ReaderNode(ReaderToken::Value, payload));
}

// Returns false without touching the node when type or size does not match. A date with an invalid
// kind and a duration out of range throw instead.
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
            // Four bytes are unsigned seconds. Eight bytes hold nanoseconds in the upper 30 bits
            // and seconds in the lower 34: a word of 2^34 + 5 is 1 nanosecond and 5 seconds.
            // Twelve bytes are nanoseconds, then signed seconds.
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
            // A tick is 100 nanoseconds and the remainder is dropped, so 250 nanoseconds are 2
            // ticks. The seconds of the twelve-byte form can exceed the range, hence the checked
            // arithmetic. The result is a duration, not a date.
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

bool MessagePackReader::NextTokenNearEnd()
{
    // The old node may point into the window, which the next read can overwrite, so it is cleared
    // first.
    _node.Replace(ReaderNode());
    const std::uint8_t* const lead = ReadToBuffer(1, false);
    if (lead == nullptr)
    {
        _node.Replace(ReaderNode(ReaderToken::EndOfStream));
        return false;
    }
    // Copied at once, because later reads may move the window away from `lead`.
    const std::uint8_t format = *lead;
    using Type = MessagePackType;
    // The map, array and string tests below check just an upper bound, so they depend on their
    // order: 0x93 is past the map range and becomes an array of 3 values.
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
        // Keys and values are counted separately: 0x83 announces three pairs, so the count is 6.
        Push(ReaderToken::EndOfObject, 2 * (format & 0x0F));
        _node.Replace(ReaderNode(ReaderToken::BeginObject));
        return true;
    }
    else if (format <= static_cast<std::uint8_t>(Type::FixArrayEnd))
    {
        Push(ReaderToken::EndOfArray, format & 0x0F);
        _node.Replace(ReaderNode(ReaderToken::BeginArray));
        return true;
    }
    else if (format <= static_cast<std::uint8_t>(Type::FixStrEnd))
        ReadString(format & 0x1F, StringToken());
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
                // The codes for 8, 16 and 32 bits follow each other, so the distance from the
                // first gives a length field of 1, 2 or 4 bytes. The same shift serves the other
                // families below. The length is checked before any payload is read.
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
                // The cast to the width read restores the sign: 0xFE is 254 as read and -2 after
                // it.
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
                // These carry no length field: 0xD4 to 0xD8 mean 1, 2, 4, 8 and 16 bytes.
                ReadExtension(std::int64_t{1} << (format - 0xD4));
                break;
            case Type::Str8:
            case Type::Str16:
            case Type::Str32:
            {
                const auto length = static_cast<std::int64_t>(ReadNumber(std::size_t{1} << (format - 0xD9)));
                if (length > MAX_STRING_LENGTH)
                    throw ReaderException::StringLiteralIsTooLong(this, length, MAX_STRING_LENGTH);
                ReadString(length, StringToken());
                break;
            }
            case Type::Array16:
            case Type::Array32:
            {
                const auto count = static_cast<std::int64_t>(ReadNumber(format == 0xDC ? 2 : 4));
                Push(ReaderToken::EndOfArray, count);
                _node.Replace(ReaderNode(ReaderToken::BeginArray));
                return true;
            }
            case Type::Map16:
            case Type::Map32:
            {
                const auto count = static_cast<std::int64_t>(ReadNumber(format == 0xDE ? 2 : 4));
                Push(ReaderToken::EndOfObject, 2 * count);
                _node.Replace(ReaderNode(ReaderToken::BeginObject));
                return true;
            }
            // 0xC1 is the single code left, as the cases and ranges above take all others.
            default:
                throw ReaderException::UnknownMessagePackType("Unused", this);
        }
    }
    // A scalar, string or null uses up one place in the innermost container. Maps and arrays have
    // returned before this line.
    --Top().Counter;
    return true;
}

}  // namespace Ostrik::Data
