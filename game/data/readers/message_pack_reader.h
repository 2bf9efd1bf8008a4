#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/data/readers/raw_buffer.h"
#include "game/data/readers/reader.h"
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
    void ReadExtension(std::int64_t length);
    bool TryReadExtType(std::int8_t extType, std::span<const std::uint8_t> data);
    void Push(ReaderToken closing, std::int64_t counter);
    [[noreturn]] void ThrowNestingIsTooDeep();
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

}  // namespace Ostrik::Data
