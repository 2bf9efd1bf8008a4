/*
 * Feeds hand-built MessagePack bytes to the reader and checks the tokens, values, positions and
 * errors that come out. Small helpers join byte vectors into documents, and two custom stream
 * buffers deliver the same bytes one at a time or in pieces of a fixed size. The broad tests
 * record a walk over a plain string stream, then demand the same list from the other streams, so
 * the way bytes arrive must not show in the result. Columns count the bytes consumed so far, which
 * lets one number check both success and failure. The tests build their own readers and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "game/data/readers/message_pack_reader.h"
#include "game/data/readers/reader_exception.h"
#include "reader_test_support.h"
#include "tests/engine/io/temp_folder.h"

namespace Ostrik::Data
{
namespace
{
using Testing::Token;
using Testing::Tokens;
using T = ReaderToken;
using C = TypeCode;
using Bytes = std::vector<std::uint8_t>;

// The stream holds its own copy of the bytes, so callers may pass a temporary.
std::shared_ptr<std::istream> StreamOf(const Bytes& bytes)
{
    return std::make_shared<std::istringstream>(std::string(bytes.begin(), bytes.end()));
}

std::unique_ptr<MessagePackReader> Pack(const Bytes& bytes)
{
    return std::make_unique<MessagePackReader>(StreamOf(bytes));
}

// Taking the left side by value lets a chain of sums move one growing vector along instead of
// copying it at each step.
Bytes operator+(Bytes left, const Bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

Bytes Repeat(std::uint8_t byte, std::size_t count)
{
    // Parentheses are needed: braces would ask for a list of two elements instead of count copies.
    return Bytes(count, byte);
}

// Gives at most one byte per read, as a slow socket would.
class TrickleBuffer : public std::streambuf
{
public:
    explicit TrickleBuffer(Bytes bytes) : _bytes(std::move(bytes)) {}

protected:
    // A short count is normal here and does not mean the end; only 0 does. A caller has to keep
    // asking until it has what it needs.
    std::streamsize xsgetn(char* s, std::streamsize count) override
    {
        if (count == 0 || _at == _bytes.size())
            return 0;
        *s = static_cast<char>(_bytes[_at++]);
        return 1;
    }
    // There is no get area, so peeking or reading single characters meets the end at once. The
    // bytes come out through bulk reads only.
    int_type underflow() override { return traits_type::eof(); }

private:
    Bytes _bytes;
    std::size_t _at = 0;
};

struct TrickleStream : std::istream
{
    // The base is built before the member buffer exists, so it starts with a null buffer, which
    // marks the stream bad. Setting the real one in the body also clears that state.
    explicit TrickleStream(Bytes bytes) : std::istream(nullptr), buffer(std::move(bytes)) { rdbuf(&buffer); }
    TrickleBuffer buffer;
};

TEST(MessagePackReader, EmptyContainersAndEmptyStream)
{
    auto empty = Pack({});
    EXPECT_FALSE(empty->NextToken());
    EXPECT_EQ(empty->Node().Token(), T::EndOfStream);
    EXPECT_EQ(empty->ColumnNumber(), 0);
    EXPECT_EQ(empty->LineNumber(), 0);

    EXPECT_EQ(Tokens(*Pack({0x90})), (std::vector<Token>{{T::BeginArray, C::Void, ""},
                                                         {T::EndOfArray, C::Void, ""},
                                                         {T::EndOfStream, C::Void, ""}}));
    EXPECT_EQ(Tokens(*Pack({0x80})), (std::vector<Token>{{T::BeginObject, C::Void, ""},
                                                         {T::EndOfObject, C::Void, ""},
                                                         {T::EndOfStream, C::Void, ""}}));
    // Asking for the node before any NextToken reads the first token by itself; many tests below
    // rely on this.
    auto first = Pack({0x07});
    EXPECT_EQ(first->Node().AsInt32(), 7);
}

// In a map, a string where a key is due becomes a Member, and a string where a value is due stays
// a Value. The reader must therefore track its place in each map, also after a nested container
// closes.
TEST(MessagePackReader, StringKeysAreMembersAndValuesAreValues)
{
    // {"a": "b"}
    EXPECT_EQ(Tokens(*Pack({0x81, 0xA1, 'a', 0xA1, 'b'})),
              (std::vector<Token>{{T::BeginObject, C::Void, ""},
                                  {T::Member, C::String, "a"},
                                  {T::Value, C::String, "b"},
                                  {T::EndOfObject, C::Void, ""},
                                  {T::EndOfStream, C::Void, ""}}));
    // {1: "b"}: a key of another type is a value.
    EXPECT_EQ(Tokens(*Pack({0x81, 0x01, 0xA1, 'b'}))[1], (Token{T::Value, C::Int32, "1"}));
    // {"a": ["b"], "c": 1}
    EXPECT_EQ(Tokens(*Pack({0x82, 0xA1, 'a', 0x91, 0xA1, 'b', 0xA1, 'c', 0x01})),
              (std::vector<Token>{{T::BeginObject, C::Void, ""},
                                  {T::Member, C::String, "a"},
                                  {T::BeginArray, C::Void, ""},
                                  {T::Value, C::String, "b"},
                                  {T::EndOfArray, C::Void, ""},
                                  {T::Member, C::String, "c"},
                                  {T::Value, C::Int32, "1"},
                                  {T::EndOfObject, C::Void, ""},
                                  {T::EndOfStream, C::Void, ""}}));
    // Two top-level values in a row.
    EXPECT_EQ(Tokens(*Pack({0x01, 0xC0})).size(), 3u);
}

// Keys in every text form, with enough bytes after them to be read in one go and as the stream's
// last bytes, in a map inside a list inside a map, so the member-name count survives nesting.
TEST(MessagePackReader, KeysInEveryTextFormInNestedMaps)
{
    // The same one-letter name with its length in the type byte, then in one, two and four
    // big-endian bytes. The sizes 2, 3, 4 and 6 differ, so the trace below tells the forms apart.
    const Bytes keys[] = {
        {0xA1, 'k'}, {0xD9, 0x01, 'k'}, {0xDA, 0x00, 0x01, 'k'}, {0xDB, 0x00, 0x00, 0x00, 0x01, 'k'}};
    for (const Bytes& key : keys)
    {
        SCOPED_TRACE(key.size());
        // {k: [{k: "v", k: 1}, 2], k: "v"}
        const Bytes document = Bytes{0x82} + key + Bytes{0x92, 0x82} + key + Bytes{0xA1, 'v'} + key +
                               Bytes{0x01, 0x02} + key + Bytes{0xA1, 'v'};
        // The inner map must not use up the outer one's count: after the list ends, the second k
        // has to be a Member again.
        const std::vector<Token> expected = {
            {T::BeginObject, C::Void, ""}, {T::Member, C::String, "k"},  {T::BeginArray, C::Void, ""},
            {T::BeginObject, C::Void, ""}, {T::Member, C::String, "k"},  {T::Value, C::String, "v"},
            {T::Member, C::String, "k"},   {T::Value, C::Int32, "1"},    {T::EndOfObject, C::Void, ""},
            {T::Value, C::Int32, "2"},     {T::EndOfArray, C::Void, ""}, {T::Member, C::String, "k"},
            {T::Value, C::String, "v"},    {T::EndOfObject, C::Void, ""}};
        std::vector<Token> alone = expected;
        alone.push_back({T::EndOfStream, C::Void, ""});
        EXPECT_EQ(Tokens(*Pack(document)), alone);
        // Followed by nils: every header here has its bytes buffered.
        std::vector<Token> padded = expected;
        // Sixteen bytes are more than the longest text header used here, which is five.
        for (int i = 0; i < 16; ++i)
            padded.push_back({T::Null, C::Void, ""});
        padded.push_back({T::EndOfStream, C::Void, ""});
        EXPECT_EQ(Tokens(*Pack(document + Repeat(0xC0, 16))), padded);
    }
}

// The bytes hold exactly one token, since the test compares their number with the column after it.
struct ScalarCase
{
    Bytes bytes;
    TypeCode type;
    std::string text;
};

TEST(MessagePackReader, ScalarsLandInTheirBoxes)
{
    // The format byte picks the type, not the size of the value: 0x7F is an Int32, while 255
    // behind 0xCC is a UInt32. Single bytes from 0xE0 up are negative, so 0xE0 is 0xE0 - 0x100 =
    // -32. Binary data prints as hex pairs joined by dashes. In the last row C3 lacks its second
    // byte: it turns into U+FFFD, and the 28 after it survives as a parenthesis.
    const ScalarCase cases[] = {
        {{0x7F}, C::Int32, "127"},
        {{0xFF}, C::Int32, "-1"},
        {{0xE0}, C::Int32, "-32"},
        {{0xCC, 0xFF}, C::UInt32, "255"},
        {{0xCD, 0xFF, 0xFF}, C::UInt32, "65535"},
        {{0xCE, 0xFF, 0xFF, 0xFF, 0xFF}, C::UInt32, "4294967295"},
        {{0xCF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, C::UInt64, "18446744073709551615"},
        {{0xD0, 0xFF}, C::Int32, "-1"},
        {{0xD1, 0xFF, 0xFE}, C::Int32, "-2"},
        {{0xD2, 0x80, 0x00, 0x00, 0x00}, C::Int32, "-2147483648"},
        {{0xD3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, C::Int64, "-1"},
        {{0xCA, 0x3F, 0x80, 0x00, 0x00}, C::Single, "1"},
        {{0xCB, 0x40, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, C::Double, "2.5"},
        {{0xC2}, C::Boolean, "False"},
        {{0xC3}, C::Boolean, "True"},
        {{0xC4, 0x02, 0x01, 0xAB}, C::ByteArray, "01-AB"},
        {{0xC5, 0x00, 0x01, 0x7F}, C::ByteArray, "7F"},
        {{0xA0}, C::String, ""},
        {{0xD9, 0x02, 'I', 'd'}, C::String, "Id"},
        {{0xDA, 0x00, 0x02, 0xC3, 0xA9}, C::String, "\xC3\xA9"},
        {{0xA2, 0xC3, 0x28}, C::String, "\xEF\xBF\xBD("},
    };
    for (const ScalarCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto reader = Pack(c.bytes);
        ASSERT_TRUE(reader->NextToken());
        EXPECT_EQ(reader->Node().Token(), T::Value);
        EXPECT_EQ(reader->Node().ValueType(), c.type);
        EXPECT_EQ(reader->Node().AsString(), c.text);
        EXPECT_EQ(reader->ColumnNumber(), static_cast<std::int64_t>(c.bytes.size()));
        EXPECT_FALSE(reader->NextToken());
        // With more bytes after it the header is read in one go: the same token.
        auto followed = Pack(c.bytes + Repeat(0xC0, 16));
        ASSERT_TRUE(followed->NextToken());
        EXPECT_EQ(followed->Node().Token(), T::Value);
        EXPECT_EQ(followed->Node().ValueType(), c.type);
        EXPECT_EQ(followed->Node().AsString(), c.text);
        // The column must stop at the token's end even if more bytes have already been fetched.
        EXPECT_EQ(followed->ColumnNumber(), static_cast<std::int64_t>(c.bytes.size()));
        ASSERT_TRUE(followed->NextToken());
        EXPECT_EQ(followed->Node().Token(), T::Null);
    }
    auto null = Pack({0xC0});
    EXPECT_EQ(null->Node().Token(), T::Null);
    EXPECT_THROW(Pack({0xC1})->NextToken(), ReaderException);
    auto unused = Pack({0xC1});
    try
    {
        unused->NextToken();
    }
    catch (const ReaderException& e)
    {
        EXPECT_EQ(e.Message(), "An unknown Message Pack type 'Unused'.");
        // The type byte counts as read although it is refused.
        EXPECT_EQ(e.ColumnNumber(), 1);
    }
}

TEST(MessagePackReader, StringsAtAndOverTheLimit)
{
    // The length 0x01000001 is 2^24 + 1, one over the limit. No payload follows, so this message
    // rather than an end-of-stream error shows that the length is checked before the text is read.
    auto over = Pack({0xDB, 0x01, 0x00, 0x00, 0x01});
    try
    {
        over->NextToken();
        FAIL();
    }
    catch (const ReaderException& e)
    {
        EXPECT_EQ(e.Message(), "String literal is too long '16777217'. Maximum size is 16777216.");
        EXPECT_EQ(e.ColumnNumber(), 5);
    }
    const Bytes atLimit = Bytes{0xDB, 0x01, 0x00, 0x00, 0x00} + Repeat('x', 16777216);
    auto reader = Pack(atLimit);
    EXPECT_EQ(reader->Node().AsString().size(), 16777216u);
    // The type byte and four length bytes come before the text, hence the 5.
    EXPECT_EQ(reader->ColumnNumber(), 16777216 + 5);

    // Binary data and extensions with such lengths are refused as well.
    auto binaryOver = Pack({0xC6, 0x01, 0x00, 0x00, 0x01});
    EXPECT_THROW(binaryOver->NextToken(), ReaderException);
    auto extOver = Pack({0xC9, 0xFF, 0xFF, 0xFF, 0xFF, 0x07});
    EXPECT_THROW(extOver->NextToken(), ReaderException);
}

TEST(MessagePackReader, DeclaredLengthsBeyondTheInputFailWithoutGrowing)
{
    // A few bytes claiming sixteen megabytes end early; the reader never reserves the claim.
    for (const Bytes& bytes : {Bytes{0xDB, 0x01, 0x00, 0x00, 0x00, 'a'}, Bytes{0xC6, 0x01, 0x00, 0x00, 0x00},
                               Bytes{0xC9, 0x01, 0x00, 0x00, 0x00, 0x05, 0x01}})
    {
        auto reader = Pack(bytes);
        try
        {
            reader->NextToken();
            FAIL();
        }
        catch (const ReaderException& e)
        {
            // The column equals the number of bytes given, so a payload that was only partly there
            // still counts.
            EXPECT_EQ(e.Message(), "Unexpected end of stream.");
            EXPECT_EQ(e.ColumnNumber(), static_cast<std::int64_t>(bytes.size()));
        }
    }
    // Counts are not allocations: a huge array that ends is just the end.
    auto hugeArray = Pack({0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    // The array's start, its one value and the end of the stream: an array cut short gets no
    // closing token.
    EXPECT_EQ(Tokens(*hugeArray).size(), 3u);
}

// Writes the lowest bytes of the value, highest first, and drops the rest: 150 in 4 bytes is 00 00
// 00 96. Negative numbers are cast to unsigned first and go out in two's complement.
Bytes BigEndianBytes(std::uint64_t value, int bytes)
{
    Bytes out;
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return out;
}

// After 0xD8 come a type byte and 16 bytes of payload. Types 40 to 43 give a date, a date with
// offset, a decimal and a GUID, while type 0xFF gives a TimeSpan. Bad content inside a well-formed
// extension surfaces as an Engine argument or overflow exception, not as a ReaderException.
TEST(MessagePackReader, Extensions)
{
    const std::int64_t ticks = DateTime::FromParts(2023, 3, 7, 14, 5, 9, 0, DateTimeKind::Utc).Ticks();
    // One byte of kind, eight of ticks and seven of filler make up the 16.
    auto date =
        Pack(Bytes{0xD8, 40, 1} + BigEndianBytes(static_cast<std::uint64_t>(ticks), 8) + Repeat(0, 7));
    EXPECT_EQ(date->Node().ValueType(), C::DateTime);
    EXPECT_EQ(date->Node().AsString(), "03/07/2023 14:05:09");
    EXPECT_EQ(std::get<DateTime>(date->Node().AsObject()).Kind(), DateTimeKind::Utc);

    auto badKind = Pack(Bytes{0xD8, 40, 3} + Repeat(0, 15));
    EXPECT_THROW(badKind->NextToken(), Engine::ArgumentException);
    // Eight bytes of 0xFF read as -1, so the ticks are taken as signed and then refused.
    auto negativeTicks = Pack(Bytes{0xD8, 40, 0} + Repeat(0xFF, 8) + Repeat(0, 7));
    EXPECT_THROW(negativeTicks->NextToken(), Engine::ArgumentOutOfRangeException);

    // The ticks are already local clock time: the text shows 14:05:09 unchanged, with the offset
    // beside it.
    auto offset = Pack(Bytes{0xD8, 41} + BigEndianBytes(static_cast<std::uint64_t>(ticks), 8) +
                       BigEndianBytes(static_cast<std::uint64_t>(2 * TimeSpan::TicksPerHour), 8));
    EXPECT_EQ(offset->Node().AsString(), "03/07/2023 14:05:09 +02:00");
    // An offset of a single second is refused, where two full hours pass.
    auto oddOffset = Pack(Bytes{0xD8, 41} + BigEndianBytes(static_cast<std::uint64_t>(ticks), 8) +
                          BigEndianBytes(static_cast<std::uint64_t>(TimeSpan::TicksPerSecond), 8));
    EXPECT_THROW(oddOffset->NextToken(), Engine::ArgumentException);

    // 1.50: lo 150, scale 2, words big-endian.
    auto decimal = Pack(Bytes{0xD8, 42} + BigEndianBytes(150, 4) + Repeat(0, 8) + BigEndianBytes(2 << 16, 4));
    EXPECT_EQ(decimal->Node().ValueType(), C::Decimal);
    EXPECT_EQ(decimal->Node().AsString(), "1.50");
    // Conversion to an integer rounds: 1.50 gives 2, where cutting off would give 1.
    EXPECT_EQ(decimal->Node().AsInt32(), 2);
    // A scale of 29 is one above the highest that a decimal can have.
    auto badDecimal = Pack(Bytes{0xD8, 42} + Repeat(0, 12) + BigEndianBytes(29 << 16, 4));
    EXPECT_THROW(badDecimal->NextToken(), Engine::ArgumentException);

    // The first three groups are little-endian, so 78 56 34 12 reads as 12345678; the last eight
    // bytes keep their order.
    auto guid =
        Pack(Bytes{0xD8, 43, 0x78, 0x56, 0x34, 0x12, 0x34, 0x12, 0x78, 0x56, 1, 2, 3, 4, 5, 6, 7, 0xAB});
    EXPECT_EQ(guid->Node().AsString(), "12345678-1234-5678-0102-0304050607ab");

    // Four bytes are unsigned seconds: all bits set is 4294967295, not -1.
    auto seconds = Pack({0xD6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(std::get<TimeSpan>(seconds->Node().AsObject()).Ticks(),
              4294967295LL * TimeSpan::TicksPerSecond);
    // In the eight-byte form the upper 30 bits are nanoseconds and the lower 34 seconds. Bit 33
    // proves that seconds go past 32 bits, and 250 ns become 2 ticks of 100 ns, the half being cut
    // off.
    auto packed =
        Pack(Bytes{0xD7, 0xFF} + BigEndianBytes((std::uint64_t{250} << 34) | (std::uint64_t{1} << 33), 8));
    EXPECT_EQ(std::get<TimeSpan>(packed->Node().AsObject()).Ticks(),
              (std::int64_t{1} << 33) * TimeSpan::TicksPerSecond + 2);
    // The twelve-byte form has nanoseconds first, then 64-bit seconds: 500 ns are 5 ticks.
    auto wide = Pack(Bytes{0xC7, 12, 0xFF} + BigEndianBytes(500, 4) + BigEndianBytes(3, 8));
    EXPECT_EQ(std::get<TimeSpan>(wide->Node().AsObject()).Ticks(), 3 * TimeSpan::TicksPerSecond + 5);
    // These seconds fit 64 bits, but their ticks do not.
    auto tooLong = Pack(Bytes{0xC7, 12, 0xFF} + Repeat(0, 4) + BigEndianBytes(0x7FFFFFFFFFFFFFFF, 8));
    EXPECT_THROW(tooLong->NextToken(), Engine::OverflowException);

    // Wrong lengths and unknown types keep their payload bytes.
    auto shortDate = Pack(Bytes{0xD7, 40} + Repeat(1, 8));
    EXPECT_EQ(shortDate->Node().ValueType(), C::ByteArray);
    EXPECT_EQ(shortDate->Node().Bytes().size(), 8u);
    auto other = Pack({0xC7, 0x02, 0x07, 0xAA, 0xBB});
    EXPECT_EQ(other->Node().AsString(), "AA-BB");
}

TEST(MessagePackReader, TruncationAtEveryPosition)
{
    // {"Id": "abc", "N": [1, 2.5, -300], "B": true, "X": nil}
    const Bytes document = {0x84, 0xA2, 'I',  'd',  0xA3, 'a',  'b',  'c',  0xA1, 'N',
                            0x93, 0x01, 0xCB, 0x40, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0xD1, 0xFE, 0xD4, 0xA1, 'B',  0xC3, 0xA1, 'X',  0xC0};
    // Cuts that fall between tokens just end the stream; cuts inside a token are errors.
    const std::set<std::size_t> between = {0, 1, 4, 8, 10, 11, 12, 21, 24, 26, 27, 29, 30};
    for (std::size_t cut = 0; cut <= document.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        auto reader = Pack(Bytes(document.begin(), document.begin() + static_cast<std::ptrdiff_t>(cut)));
        if (between.contains(cut))
            EXPECT_NO_THROW(Tokens(*reader));
        else
        {
            try
            {
                Tokens(*reader);
                FAIL();
            }
            catch (const ReaderException& e)
            {
                EXPECT_EQ(e.Message(), "Unexpected end of stream.");
                EXPECT_EQ(e.ColumnNumber(), static_cast<std::int64_t>(cut));
            }
        }
    }
}

TEST(MessagePackReader, ShortReadsAndPayloadsPastTheBuffer)
{
    std::string big(200000, 'q');
    const Bytes document = Bytes{0x92, 0xDB} + BigEndianBytes(big.size(), 4) + Bytes(big.begin(), big.end()) +
                           Bytes{0xC6} + BigEndianBytes(70000, 4) + Repeat(0x5A, 70000);
    for (const bool trickle : {false, true})
    {
        SCOPED_TRACE(trickle);
        // The two branches have different pointer types, so one is converted by hand to give the
        // conditional a common type.
        std::shared_ptr<std::istream> stream =
            trickle ? std::shared_ptr<std::istream>(std::make_shared<TrickleStream>(document))
                    : StreamOf(document);
        MessagePackReader reader(stream, false, 10);
        reader.NextToken();
        reader.NextToken();
        EXPECT_EQ(reader.Node().AsString(), big);
        reader.NextToken();
        EXPECT_EQ(reader.Node().Bytes().size(), 70000u);
        // Looking at the last byte shows that the payload was filled to its end, not just sized.
        EXPECT_EQ(reader.Node().Bytes()[69999], 0x5A);
        reader.NextToken();
        EXPECT_EQ(reader.Node().Token(), T::EndOfArray);
        EXPECT_FALSE(reader.NextToken());
        // The array's end takes no bytes, so the column is simply the document's length.
        EXPECT_EQ(reader.ColumnNumber(), static_cast<std::int64_t>(document.size()));
    }
}

// Hands out its bytes in get areas of a fixed size, as a stream over memory in pieces would.
class ChunkBuffer : public std::streambuf
{
public:
    ChunkBuffer(Bytes bytes, std::size_t chunk) : _bytes(std::move(bytes)), _chunk(chunk) {}

protected:
    int_type underflow() override
    {
        if (_at == _bytes.size())
            return traits_type::eof();
        char* begin = reinterpret_cast<char*>(_bytes.data() + _at);
        const std::size_t count = std::min(_chunk, _bytes.size() - _at);
        // The area points into the vector itself, so what was handed out stays valid for as long
        // as the buffer lives.
        setg(begin, begin, begin + count);
        // Moves on when bytes are handed out, not when they are read.
        _at += count;
        // The conversion keeps a byte of 0xFF distinct from the end-of-file value.
        return traits_type::to_int_type(*begin);
    }

private:
    Bytes _bytes;
    std::size_t _chunk;
    std::size_t _at = 0;
};

struct ChunkStream : std::istream
{
    ChunkStream(Bytes bytes, std::size_t chunk) : std::istream(nullptr), buffer(std::move(bytes), chunk)
    {
        rdbuf(&buffer);
    }
    ChunkBuffer buffer;
};

// A few hundred kilobytes with every common kind of token: strings short and long, with two-byte
// characters and malformed bytes, integers of each width, floats, binaries and nested containers.
Bytes LargeDocument()
{
    const std::size_t count = 3000;
    Bytes out = Bytes{0xDD} + BigEndianBytes(count, 4);
    const auto add = [&out](const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); };
    for (std::size_t i = 0; i < count; ++i)
    {
        // A map of seven pairs: Id, Name, N, Text, Bin, L and M. The count in 0x87 must match what
        // the body adds, or the reader would take later keys for values.
        add({0x87, 0xA2, 'I', 'd', 0xD9, 30});
        add(Repeat(static_cast<std::uint8_t>('a' + i % 26), 30));
        add({0xA4, 'N', 'a', 'm', 'e', 0xA4, 'H', 'e', 'r', 'o', 0xA1, 'N'});
        // The six forms take turns, from a single byte to nine bytes. Adding i to 0x80000000 gives
        // signed values just above the lowest 32-bit integer.
        const Bytes numbers[] = {{0x05},
                                 {0xE3},
                                 Bytes{0xCD} + BigEndianBytes(i, 2),
                                 Bytes{0xD2} + BigEndianBytes(0x80000000 + i, 4),
                                 Bytes{0xCF} + BigEndianBytes(i << 40, 8),
                                 Bytes{0xCB, 0x40, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};
        add(numbers[i % 6]);
        // Texts of every length up to a few hundred bytes, some with "é", some with a stray byte.
        Bytes text = Repeat(static_cast<std::uint8_t>('t'), (i * 37) % 300);
        // For i = 21 the length is 777 % 300 = 177: the two-byte character lands at 88 and 89, and
        // the stray byte at 174. The length check keeps the index size - 3 from wrapping below
        // zero on short texts.
        if (text.size() > 4 && i % 3 == 0)
            text[text.size() / 2] = 0xC3, text[text.size() / 2 + 1] = 0xA9;
        if (text.size() > 4 && i % 7 == 0)
            text[text.size() - 3] = 0xFF;
        // Lengths stay below 300 but may pass 255, so they need the two-byte form.
        add(Bytes{0xA4, 'T', 'e', 'x', 't', 0xDA} + BigEndianBytes(text.size(), 2));
        add(text);
        add({0xA3, 'B', 'i', 'n', 0xC4, static_cast<std::uint8_t>(i % 20)});
        add(Repeat(0x42, i % 20));
        add({0xA1, 'L', 0x92, 0xC3, 0x80, 0xA1, 'M', 0xDE, 0x00, 0x01, 0xA1, 'k', 0xC0});
    }
    return out;
}

// Each token with the position after it; an error ends the list with its message and position.
std::vector<std::string> Walk(std::shared_ptr<std::istream> stream)
{
    std::vector<std::string> steps;
    MessagePackReader reader(std::move(stream));
    try
    {
        while (reader.NextToken())
            steps.push_back(reader.ToString() + "@" + std::to_string(reader.ColumnNumber()));
        steps.push_back("end@" + std::to_string(reader.ColumnNumber()));
    }
    catch (const ReaderException& e)
    {
        steps.push_back(e.Message() + "@" + std::to_string(e.ColumnNumber()));
    }
    return steps;
}

TEST(MessagePackReader, EveryKindOfStreamGivesTheSameTokens)
{
    const Bytes document = LargeDocument();
    // The fixed cut at three buffers plus one byte must fall inside the document.
    ASSERT_GT(document.size(), 4u * MessagePackReader::DEFAULT_BUFFER_SIZE);
    // Whole, cut inside a long text, inside a header and right after the first byte of a token.
    const std::size_t cuts[] = {document.size(), document.size() - 1, document.size() / 2 + 17,
                                3 * MessagePackReader::DEFAULT_BUFFER_SIZE + 1, 70001};
    for (const std::size_t cut : cuts)
    {
        SCOPED_TRACE(cut);
        const Bytes bytes(document.begin(), document.begin() + static_cast<std::ptrdiff_t>(cut));
        // Read in place from one string, or in place from pieces larger than the buffer (tokens
        // cross their ends), or copied: pieces smaller than the buffer, one byte at a time.
        const std::vector<std::string> expected = Walk(StreamOf(bytes));
        // Guards against lists that agree only because both stopped early.
        ASSERT_GT(expected.size(), 1000u);
        // Whether the walk ends cleanly or with an error, its last column must equal the bytes
        // available.
        EXPECT_TRUE(expected.back().ends_with("@" + std::to_string(cut))) << expected.back();
        EXPECT_EQ(Walk(std::make_shared<ChunkStream>(bytes, 70000)), expected);
        EXPECT_EQ(Walk(std::make_shared<ChunkStream>(bytes, 65535)), expected);
        EXPECT_EQ(Walk(std::make_shared<ChunkStream>(bytes, 4096)), expected);
        if (cut == document.size())
        {
            EXPECT_EQ(Walk(std::make_shared<TrickleStream>(bytes)), expected);
        }
    }
}

// Member names: known ones of every length around the short-name limit, near misses of them (one
// byte changed at either end, one shorter, one longer), names outside ASCII and malformed ones. More
// distinct names than a reader remembers, so remembered ones are replaced.

// Each member name as read, marked when it is the table's own instance of the text.
std::vector<std::string> MemberNamesRead(std::shared_ptr<std::istream> stream)
{
    const StringLookupTable& table = Reader::SharedStringsLookupTable();
    std::vector<std::string> read;
    MessagePackReader reader(std::move(stream));
    while (reader.NextToken())
    {
        const ReaderNode node = reader.Node();
        if (node.Token() != T::Member)
            continue;
        const std::string_view text = node.Text();
        read.push_back(std::string(text) + (table.KnownText(text).data() == text.data() ? "=shared" : ""));
    }
    return read;
}

// The names three times over, each to a nil, after `padding` nils. A name in its shortest form, or
// in the longer form read the careful way.
Bytes NamesDocument(const std::vector<std::string>& names, std::size_t padding, bool shortest)
{
    Bytes out = Bytes{0xDD} + BigEndianBytes(padding + 1, 4) + Repeat(0xC0, padding) + Bytes{0xDF} +
                BigEndianBytes(3 * names.size(), 4);
    for (int round = 0; round < 3; ++round)
        for (const std::string& name : names)
        {
            // The short form has five bits for the length, which stops at 31.
            if (shortest && name.size() < 32)
                out.push_back(static_cast<std::uint8_t>(0xA0 | name.size()));
            else
                out.insert(out.end(), {0xD9, static_cast<std::uint8_t>(name.size())});
            out.insert(out.end(), name.begin(), name.end());
            out.push_back(0xC0);
        }
    return out;
}

TEST(MessagePackReader, MemberNamesInEveryFormAndPlaceAreTheTablesOwn)
{
    const std::vector<std::string> names = Testing::NamesAndNearMisses();
    // The reference comes from the longer form without padding, so the runs below compare both
    // forms as well as the streams.
    const std::vector<std::string> expected = MemberNamesRead(StreamOf(NamesDocument(names, 0, false)));
    ASSERT_EQ(expected.size(), 3 * names.size());
    EXPECT_EQ(expected.front(), names.front() + "=shared");
    // The last name, which begins with a euro sign, carries no mark: it is read correctly but is
    // not in the table.
    EXPECT_EQ(expected.back(), "\xE2\x82\xACuro12345678");
    // Every name at every offset from the ends of the pieces: in place, from pieces larger than the
    // buffer that end inside names, copied in small pieces.
    for (std::size_t padding = 0; padding < 24; ++padding)
    {
        SCOPED_TRACE(padding);
        const Bytes shortest = NamesDocument(names, padding, true);
        // Only a document longer than 70000 bytes has a piece end inside it at that chunk size.
        ASSERT_GT(shortest.size(), 70000u);
        EXPECT_EQ(MemberNamesRead(StreamOf(shortest)), expected);
        EXPECT_EQ(MemberNamesRead(std::make_shared<ChunkStream>(shortest, 70000)), expected);
        EXPECT_EQ(MemberNamesRead(std::make_shared<ChunkStream>(shortest, 4096)), expected);
    }
}

// A name among the last bytes of the input, with fewer bytes after it than a word: from memory read
// in place, from the buffer and one byte at a time.
TEST(MessagePackReader, MemberNamesAtTheEndOfTheInput)
{
    const StringLookupTable& table = Reader::SharedStringsLookupTable();
    for (std::size_t length = 1; length <= 17; ++length)
    {
        // A null data pointer means that the table does not know the text, so this finds a known
        // name of just this length.
        const auto known = std::find_if(SharedStrings().begin(), SharedStrings().end(),
                                        [&](std::string_view text)
                                        { return text.size() == length && table.KnownText(text).data(); });
        ASSERT_NE(known, SharedStrings().end());
        // The run of tildes has the same length but is expected to be unknown, so it must come
        // back unmarked.
        for (const std::string& name : {std::string(*known), std::string(length, '~')})
        {
            SCOPED_TRACE(name);
            // The 70000 nils push the name far into the input, and just one byte, the nil value,
            // follows it. Lengths up to 17 fit the short form.
            const Bytes bytes = Bytes{0x92, 0xDD} + BigEndianBytes(70000, 4) + Repeat(0xC0, 70000) +
                                Bytes{0x81, static_cast<std::uint8_t>(0xA0 | length)} +
                                Bytes(name.begin(), name.end()) + Bytes{0xC0};
            const std::vector<std::string> expected = {name + (name == *known ? "=shared" : "")};
            EXPECT_EQ(MemberNamesRead(StreamOf(bytes)), expected);
            EXPECT_EQ(MemberNamesRead(std::make_shared<Testing::GuardedStream>(bytes)), expected);
            EXPECT_EQ(MemberNamesRead(std::make_shared<ChunkStream>(bytes, 4096)), expected);
            EXPECT_EQ(MemberNamesRead(std::make_shared<TrickleStream>(bytes)), expected);
        }
    }
}

TEST(MessagePackReader, DisposeLeavingTheStreamOpenKeepsTheRestReadable)
{
    const Bytes document = LargeDocument();
    const std::vector<std::string> expected = Walk(StreamOf(document));
    for (const std::size_t chunk : {document.size(), std::size_t{70000}, std::size_t{4096}})
    {
        SCOPED_TRACE(chunk);
        MessagePackReader reader(std::make_shared<ChunkStream>(document, chunk), true);
        std::vector<std::string> steps;
        while (reader.NextToken())
        {
            steps.push_back(reader.ToString() + "@" + std::to_string(reader.ColumnNumber()));
            // The list grows by one per token, so this fires once, in the middle of the document.
            // The same reader then goes on: its tokens and columns must match an undisturbed walk,
            // so nothing read ahead may be lost.
            if (steps.size() == 5000)
                reader.Dispose();
        }
        steps.push_back("end@" + std::to_string(reader.ColumnNumber()));
        EXPECT_EQ(steps, expected);
    }
}

TEST(MessagePackReader, NestingDepthIsBounded)
{
    const auto depth = static_cast<std::size_t>(Reader::MaxNestingDepth);
    // With depth - 1 lists of one element around an empty one, exactly the permitted depth is
    // reached: one start and one end for each, plus the end of the stream. One more level must
    // throw.
    EXPECT_EQ(Tokens(*Pack(Repeat(0x91, depth - 1) + Bytes{0x90})).size(), 2 * depth + 1);
    EXPECT_THROW(Tokens(*Pack(Repeat(0x91, depth) + Bytes{0x90})), ReaderException);
}

TEST(MessagePackReader, ArgumentsAndDispose)
{
    try
    {
        MessagePackReader reader(nullptr);
        FAIL();
    }
    catch (const Engine::ArgumentNullException& e)
    {
        EXPECT_EQ(e.ParamName(), "stream");
    }
    const EngineTests::TempFolder folder;
    const std::string path = (folder / "dispose.bin").string();
    // The temporary stream closes at the end of the statement, so the byte is in the file before
    // it is opened for reading.
    std::ofstream(path) << '\x01';
    // The test keeps its own pointer, so the file can only be closed here by Dispose, not by the
    // last owner going away.
    auto kept = std::make_shared<std::ifstream>(path);
    MessagePackReader leaveOpen(kept, true);
    leaveOpen.Dispose();
    EXPECT_TRUE(kept->is_open());
    MessagePackReader owner(kept, false);
    owner.Dispose();
    // A second Dispose must do no harm.
    owner.Dispose();
    EXPECT_FALSE(kept->is_open());
}

}  // namespace
}  // namespace Ostrik::Data
