#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "game/data/readers/raw_buffer.h"
#include "game/data/readers/reader.h"
#include "game/data/readers/recent_texts.h"
#include "game/data/readers/string_lookup_table.h"
#include "game/data/readers/strong_box.h"

namespace Ostrik::Data
{

// Token reader of MessagePack bytes (big-endian): the same token stream as the JSON reader, with
// string map keys as Member tokens. Lengths are checked against the limits, and large payloads are
// read in pieces, so a declared length never allocates more than the input actually holds.
class MessagePackReader final : public Reader
{
public:
    static constexpr int DEFAULT_BUFFER_SIZE = 65535;
    static constexpr std::int64_t MAX_STRING_LENGTH = 16777216;
    static constexpr std::int64_t MAX_BINARY_LENGTH = 16777216;

    enum class MessagePackType : std::uint8_t
    {
        PositiveFixIntStart = 0x00,
        PositiveFixIntEnd = 0x7F,
        FixMapStart = 0x80,
        FixMapEnd = 0x8F,
        FixArrayStart = 0x90,
        FixArrayEnd = 0x9F,
        FixStrStart = 0xA0,
        FixStrEnd = 0xBF,
        Nil = 0xC0,
        Unused = 0xC1,
        False = 0xC2,
        True = 0xC3,
        Bin8 = 0xC4,
        Bin16 = 0xC5,
        Bin32 = 0xC6,
        Ext8 = 0xC7,
        Ext16 = 0xC8,
        Ext32 = 0xC9,
        Float32 = 0xCA,
        Float64 = 0xCB,
        UInt8 = 0xCC,
        UInt16 = 0xCD,
        UInt32 = 0xCE,
        UInt64 = 0xCF,
        Int8 = 0xD0,
        Int16 = 0xD1,
        Int32 = 0xD2,
        Int64 = 0xD3,
        FixExt1 = 0xD4,
        FixExt2 = 0xD5,
        FixExt4 = 0xD6,
        FixExt8 = 0xD7,
        FixExt16 = 0xD8,
        Str8 = 0xD9,
        Str16 = 0xDA,
        Str32 = 0xDB,
        Array16 = 0xDC,
        Array32 = 0xDD,
        Map16 = 0xDE,
        Map32 = 0xDF,
        NegativeFixIntStart = 0xE0,
        NegativeFixIntEnd = 0xFF,
    };

    enum class MessagePackExtentionType : std::uint8_t
    {
        None = 0,
        DateTime = 40,
        DateTimeOffset = 41,
        Decimal = 42,
    };

    // One open container: the closing token it ends with and the tokens it still owes.
    struct Map
    {
        ReaderToken Token;
        std::int64_t Counter;
    };

    // An argument-null error ("stream") without a stream. The buffer is never below 65535 bytes.
    explicit MessagePackReader(std::shared_ptr<std::istream> stream, bool leaveOpen = false,
                               int bufferSize = DEFAULT_BUFFER_SIZE);
    // With a table of known strings of the caller's choice; null shares nothing.
    MessagePackReader(std::shared_ptr<std::istream> stream, bool leaveOpen, int bufferSize,
                      const StringLookupTable* table);

    // Inline: the document readers call it through this final type on every check.
    ReaderNode Node() override
    {
        if (_node.Token() == ReaderToken::None) [[unlikely]]
            NextToken();
        return _node;
    }
    std::int64_t LineNumber() const override { return 0; }
    std::int64_t ColumnNumber() const override { return _consumedBefore + static_cast<std::int64_t>(_next); }
    // Inline too, for the same reason; the virtual call reaches the same code.
    bool NextToken() override;
    void Dispose() override;

private:
    // Most tokens have all their header bytes in the buffer: read them without a check per byte.
    static constexpr std::size_t LongestHeader = 9;

    // The careful path for the last bytes of a buffer, and for the rare types.
    bool NextTokenNearEnd();
    // Makes `bytesRequired` bytes available and returns where they start; null at the end of the
    // stream unless `throwOnEos`, which makes it an error.
    const std::uint8_t* ReadToBuffer(std::size_t bytesRequired, bool throwOnEos);
    const std::uint8_t* Refill(std::size_t bytesRequired, bool throwOnEos);
    // Reads straight from the stream's own memory when it holds a buffer's worth or more.
    bool TryBorrow() noexcept;
    void EndBorrow() noexcept;
    // The next `bytesRequired` bytes, valid until the next read.
    std::span<const std::uint8_t> ReadBytes(std::int64_t bytesRequired);
    std::span<const std::uint8_t> ReadLargeBytes(std::int64_t bytesRequired);
    std::size_t Read(std::uint8_t* into, std::size_t count);
    std::uint64_t ReadNumber(std::size_t bytes);
    void ReadString(std::int64_t length, ReaderToken token);
    // The node for a text: the table's instance when it knows the text (`shared`), else the bytes.
    void TakeText(std::span<const std::uint8_t> bytes, std::string_view shared, ReaderToken token);
    // A member name of a short text form, the header byte already taken.
    void ReadMemberName(std::size_t length);
    void ReadExtension(std::int64_t length);
    bool TryReadExtType(std::int8_t extType, std::span<const std::uint8_t> data);
    void Push(ReaderToken closing, std::int64_t counter);
    [[noreturn]] void ThrowNestingIsTooDeep();
    [[noreturn]] void ThrowStringTooLong(std::int64_t length);
    // The innermost open container; below the first one a bottom entry that never closes.
    Map& Top() noexcept { return _maps[_depth]; }
    // A string in a map at an even count is a key.
    ReaderToken StringToken() noexcept
    {
        const Map& top = Top();
        return top.Token == ReaderToken::EndOfObject && (top.Counter & 1) == 0 ? ReaderToken::Member
                                                                               : ReaderToken::Value;
    }

    std::shared_ptr<std::istream> _inputStream;
    bool _leaveOpen;
    RawBuffer<std::uint8_t> _buffer;
    std::unique_ptr<Map[]> _maps;
    RecentTexts _recentNames;
    std::size_t _depth = 0;
    ReaderNode _node;
    // The bytes being read: the buffer, or memory of the stream's own that is already taken from it.
    const std::uint8_t* _data;
    // _next is the first unread byte of _data, _end the end of what it holds. Bytes consumed before
    // _data are counted in _consumedBefore.
    std::size_t _next = 0;
    std::size_t _end = 0;
    std::int64_t _consumedBefore = 0;
    // Payloads larger than the buffer, and texts that needed mending.
    std::vector<std::uint8_t> _large;
    std::string _text;

    StrongBox<std::int32_t> _int32Box;
    StrongBox<std::uint32_t> _uInt32Box;
    StrongBox<std::int64_t> _int64Box;
    StrongBox<std::uint64_t> _uInt64Box;
    StrongBox<float> _singleBox;
    StrongBox<double> _doubleBox;
    StrongBox<Decimal> _decimalBox;
    StrongBox<DateTime> _dateBox;
    StrongBox<DateTimeOffset> _dateOffsetBox;
    StrongBox<TimeSpan> _timeSpanBox;
    StrongBox<Guid> _guidBox;
    StrongBox<bool> _trueBox{true};
    StrongBox<bool> _falseBox{false};
};

// What a lead byte starts, for one dispatch per token. In the header so the token loop of a caller
// that knows the reader's type is compiled together with it.
namespace MessagePackLeads
{
// A big-endian word of 2, 4 or 8 bytes in one load.
template <class Word>
Word LoadBigEndian(const std::uint8_t* at) noexcept
{
    Word word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::little)
    {
        if constexpr (sizeof word == 2)
            word = static_cast<Word>(__builtin_bswap16(word));
        else if constexpr (sizeof word == 4)
            word = __builtin_bswap32(word);
        else
            word = __builtin_bswap64(word);
    }
    return word;
}

enum class Lead : std::uint8_t
{
    Other,
    FixInt,
    FixMap,
    FixArray,
    FixStr,
    Nil,
    False,
    True,
    Float32,
    Float64,
    UInt8,
    UInt16,
    UInt32,
    UInt64,
    Int8,
    Int16,
    Int32,
    Int64,
    Str8,
    Str16,
    Str32,
    Array16,
    Array32,
    Map16,
    Map32,
};

inline constexpr std::array<Lead, 256> LeadKinds = []
{
    std::array<Lead, 256> kinds{};
    for (std::size_t i = 0x00; i <= 0x7F; ++i)
        kinds[i] = Lead::FixInt;
    for (std::size_t i = 0x80; i <= 0x8F; ++i)
        kinds[i] = Lead::FixMap;
    for (std::size_t i = 0x90; i <= 0x9F; ++i)
        kinds[i] = Lead::FixArray;
    for (std::size_t i = 0xA0; i <= 0xBF; ++i)
        kinds[i] = Lead::FixStr;
    for (std::size_t i = 0xE0; i <= 0xFF; ++i)
        kinds[i] = Lead::FixInt;
    kinds[0xC0] = Lead::Nil;
    kinds[0xC2] = Lead::False;
    kinds[0xC3] = Lead::True;
    kinds[0xCA] = Lead::Float32;
    kinds[0xCB] = Lead::Float64;
    kinds[0xCC] = Lead::UInt8;
    kinds[0xCD] = Lead::UInt16;
    kinds[0xCE] = Lead::UInt32;
    kinds[0xCF] = Lead::UInt64;
    kinds[0xD0] = Lead::Int8;
    kinds[0xD1] = Lead::Int16;
    kinds[0xD2] = Lead::Int32;
    kinds[0xD3] = Lead::Int64;
    kinds[0xD9] = Lead::Str8;
    kinds[0xDA] = Lead::Str16;
    kinds[0xDB] = Lead::Str32;
    kinds[0xDC] = Lead::Array16;
    kinds[0xDD] = Lead::Array32;
    kinds[0xDE] = Lead::Map16;
    kinds[0xDF] = Lead::Map32;
    return kinds;
}();
}  // namespace MessagePackLeads

inline void MessagePackReader::Push(ReaderToken closing, std::int64_t counter)
{
    if (static_cast<std::int64_t>(_depth) >= MaxNestingDepth) [[unlikely]]
        ThrowNestingIsTooDeep();
    _maps[++_depth] = {closing, counter};
}

inline void MessagePackReader::ReadString(std::int64_t length, ReaderToken token)
{
    if (length == 0)
    {
        _node.Replace(ReaderNode(token, std::string_view(StringLookupTable::EmptyString())));
        return;
    }
    std::span<const std::uint8_t> bytes;
    if (static_cast<std::uint64_t>(length) <= _end - _next) [[likely]]
    {
        bytes = {_data + _next, static_cast<std::size_t>(length)};
        _next += static_cast<std::size_t>(length);
    }
    else
    {
        // Reading on may fail; the node is none until it succeeds.
        _node.Replace(ReaderNode());
        bytes = ReadBytes(length);
    }
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    TakeText(bytes, _stringLookupTable != nullptr ? _stringLookupTable->KnownText(raw) : std::string_view(),
             token);
}

inline void MessagePackReader::TakeText(std::span<const std::uint8_t> bytes, std::string_view shared,
                                        ReaderToken token)
{
    if (shared.data() != nullptr)
        _node.Replace(ReaderNode(token, shared));
    else if (Engine::Utf8::IsValid(bytes))
        _node.Replace(
            ReaderNode(token, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    else
    {
        _text = Engine::Utf8::Sanitized(bytes);
        _node.Replace(ReaderNode(token, std::string_view(_text)));
    }
}

[[gnu::always_inline]] inline void MessagePackReader::ReadMemberName(std::size_t length)
{
    // Eight bytes may be loaded past a shorter name, so the buffer must hold them.
    if (length - 1 >= RecentTexts::Longest || _end - _next < std::max<std::size_t>(length, 8)) [[unlikely]]
    {
        ReadString(static_cast<std::int64_t>(length), ReaderToken::Member);
        return;
    }
    const std::uint8_t* const at = _data + _next;
    _next += length;
    if (const char* shared =
            _recentNames.Answer(_stringLookupTable, reinterpret_cast<const char*>(at), length)) [[likely]]
        _node.Replace(ReaderNode(ReaderToken::Member, std::string_view(shared, length)));
    else
        TakeText({at, length}, {}, ReaderToken::Member);
}

inline bool MessagePackReader::NextToken()
{
    Map& top = Top();
    if (top.Counter == 0)
    {
        _node.Replace(ReaderNode(top.Token));
        --_depth;
        --Top().Counter;
        return true;
    }
    if (_end - _next < LongestHeader) [[unlikely]]
        return NextTokenNearEnd();
    const std::uint8_t* const at = _data + _next;
    const std::uint8_t format = at[0];
    // Half the tokens are member names: where one is due, a short text is taken without the dispatch.
    if (top.Token == ReaderToken::EndOfObject && (top.Counter & 1) == 0 && (format & 0xE0) == 0xA0) [[likely]]
    {
        _next += 1;
        ReadMemberName(format & 0x1F);
        --top.Counter;
        return true;
    }
    switch (MessagePackLeads::LeadKinds[format])
    {
        case MessagePackLeads::Lead::FixInt:
            _next += 1;
            _int32Box.Value = static_cast<std::int8_t>(format);
            _node.Replace(ReaderNode(ReaderToken::Value, &_int32Box));
            break;
        case MessagePackLeads::Lead::FixMap:
            _next += 1;
            Push(ReaderToken::EndOfObject, 2 * (format & 0x0F));
            _node.Replace(ReaderNode(ReaderToken::BeginObject));
            return true;
        case MessagePackLeads::Lead::FixArray:
            _next += 1;
            Push(ReaderToken::EndOfArray, format & 0x0F);
            _node.Replace(ReaderNode(ReaderToken::BeginArray));
            return true;
        case MessagePackLeads::Lead::FixStr:
            _next += 1;
            ReadString(format & 0x1F, StringToken());
            break;
        case MessagePackLeads::Lead::Nil:
            _next += 1;
            _node.Replace(ReaderNode(ReaderToken::Null));
            break;
        case MessagePackLeads::Lead::False:
            _next += 1;
            _node.Replace(ReaderNode(ReaderToken::Value, &_falseBox));
            break;
        case MessagePackLeads::Lead::True:
            _next += 1;
            _node.Replace(ReaderNode(ReaderToken::Value, &_trueBox));
            break;
        case MessagePackLeads::Lead::Float32:
            _next += 5;
            _singleBox.Value = std::bit_cast<float>(MessagePackLeads::LoadBigEndian<std::uint32_t>(at + 1));
            _node.Replace(ReaderNode(ReaderToken::Value, &_singleBox));
            break;
        case MessagePackLeads::Lead::Float64:
            _next += 9;
            _doubleBox.Value = std::bit_cast<double>(MessagePackLeads::LoadBigEndian<std::uint64_t>(at + 1));
            _node.Replace(ReaderNode(ReaderToken::Value, &_doubleBox));
            break;
        case MessagePackLeads::Lead::UInt8:
            _next += 2;
            _uInt32Box.Value = at[1];
            _node.Replace(ReaderNode(ReaderToken::Value, &_uInt32Box));
            break;
        case MessagePackLeads::Lead::UInt16:
            _next += 3;
            _uInt32Box.Value = MessagePackLeads::LoadBigEndian<std::uint16_t>(at + 1);
            _node.Replace(ReaderNode(ReaderToken::Value, &_uInt32Box));
            break;
        case MessagePackLeads::Lead::UInt32:
            _next += 5;
            _uInt32Box.Value = MessagePackLeads::LoadBigEndian<std::uint32_t>(at + 1);
            _node.Replace(ReaderNode(ReaderToken::Value, &_uInt32Box));
            break;
        case MessagePackLeads::Lead::UInt64:
            _next += 9;
            _uInt64Box.Value = MessagePackLeads::LoadBigEndian<std::uint64_t>(at + 1);
            _node.Replace(ReaderNode(ReaderToken::Value, &_uInt64Box));
            break;
        case MessagePackLeads::Lead::Int8:
            _next += 2;
            _int32Box.Value = static_cast<std::int8_t>(at[1]);
            _node.Replace(ReaderNode(ReaderToken::Value, &_int32Box));
            break;
        case MessagePackLeads::Lead::Int16:
            _next += 3;
            _int32Box.Value =
                static_cast<std::int16_t>(MessagePackLeads::LoadBigEndian<std::uint16_t>(at + 1));
            _node.Replace(ReaderNode(ReaderToken::Value, &_int32Box));
            break;
        case MessagePackLeads::Lead::Int32:
            _next += 5;
            _int32Box.Value =
                static_cast<std::int32_t>(MessagePackLeads::LoadBigEndian<std::uint32_t>(at + 1));
            _node.Replace(ReaderNode(ReaderToken::Value, &_int32Box));
            break;
        case MessagePackLeads::Lead::Int64:
            _next += 9;
            _int64Box.Value =
                static_cast<std::int64_t>(MessagePackLeads::LoadBigEndian<std::uint64_t>(at + 1));
            _node.Replace(ReaderNode(ReaderToken::Value, &_int64Box));
            break;
        case MessagePackLeads::Lead::Str8:
            _next += 2;
            ReadString(at[1], StringToken());
            break;
        case MessagePackLeads::Lead::Str16:
            _next += 3;
            ReadString(MessagePackLeads::LoadBigEndian<std::uint16_t>(at + 1), StringToken());
            break;
        case MessagePackLeads::Lead::Str32:
        {
            _next += 5;
            const std::int64_t length = MessagePackLeads::LoadBigEndian<std::uint32_t>(at + 1);
            if (length > MAX_STRING_LENGTH)
                ThrowStringTooLong(length);
            ReadString(length, StringToken());
            break;
        }
        case MessagePackLeads::Lead::Array16:
            _next += 3;
            Push(ReaderToken::EndOfArray, MessagePackLeads::LoadBigEndian<std::uint16_t>(at + 1));
            _node.Replace(ReaderNode(ReaderToken::BeginArray));
            return true;
        case MessagePackLeads::Lead::Array32:
            _next += 5;
            Push(ReaderToken::EndOfArray, MessagePackLeads::LoadBigEndian<std::uint32_t>(at + 1));
            _node.Replace(ReaderNode(ReaderToken::BeginArray));
            return true;
        case MessagePackLeads::Lead::Map16:
            _next += 3;
            Push(ReaderToken::EndOfObject,
                 2 * std::int64_t{MessagePackLeads::LoadBigEndian<std::uint16_t>(at + 1)});
            _node.Replace(ReaderNode(ReaderToken::BeginObject));
            return true;
        case MessagePackLeads::Lead::Map32:
            _next += 5;
            Push(ReaderToken::EndOfObject,
                 2 * std::int64_t{MessagePackLeads::LoadBigEndian<std::uint32_t>(at + 1)});
            _node.Replace(ReaderNode(ReaderToken::BeginObject));
            return true;
        case MessagePackLeads::Lead::Other:
            return NextTokenNearEnd();
    }
    --top.Counter;
    return true;
}

}  // namespace Ostrik::Data
