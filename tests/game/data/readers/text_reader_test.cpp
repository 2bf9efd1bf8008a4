/*
 * Runs TextReader over streams that give out bytes in small pieces, to check that taking text in
 * place cuts it into the same chunks as copying it. ReadAll drains one reader either way and
 * records what came out; the main test crosses the inputs with two kinds of stream buffer, several
 * piece sizes and several capacities, then compares the records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "game/data/readers/text_reader.h"

namespace Ostrik::Data
{
namespace
{
// Hands out at most `piece` bytes per read, so the text reader refills in the middle of characters.
class PieceBuffer final : public std::stringbuf
{
public:
    PieceBuffer(std::string bytes, std::streamsize piece) : std::stringbuf(std::move(bytes)), _piece(piece) {}

protected:
    std::streamsize xsgetn(char* into, std::streamsize count) override
    {
        // A short count here is not the end of the input; the rest follows on later calls.
        return std::stringbuf::xsgetn(into, std::min(count, _piece));
    }

private:
    std::streamsize _piece;
};

// Holds at most `piece` bytes buffered at a time, as a file's buffer does, so a reader that takes
// the buffered bytes where they are finds characters cut at the buffer's end.
class PieceAreaBuffer final : public std::streambuf
{
public:
    PieceAreaBuffer(std::string bytes, std::streamsize piece) : _bytes(std::move(bytes)), _piece(piece) {}

protected:
    int_type underflow() override
    {
        // The interface allows a call while bytes remain, and the window must not move on then or
        // those bytes would be lost.
        if (gptr() != egptr())
            return traits_type::to_int_type(*gptr());
        if (_next == _bytes.size())
            return traits_type::eof();
        char* begin = _bytes.data() + _next;
        _next = std::min(_bytes.size(), _next + static_cast<std::size_t>(_piece));
        // The get area is a window onto _bytes itself, with no copy. Eight bytes in pieces of 3
        // give windows of 3, 3 and 2.
        setg(begin, begin, _bytes.data() + _next);
        // to_int_type turns byte 0xFF, which opens the UTF-16 case, into 255 so that it is not
        // mistaken for end of file.
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string _bytes;
    std::streamsize _piece;
    std::size_t _next = 0;
};

template <class Buffer>
class PieceStream final : public std::istream
{
public:
    PieceStream(std::string bytes, std::streamsize piece)
        : std::istream(nullptr), _buffer(std::move(bytes), piece)
    {
        // The base is constructed before _buffer exists, so it starts with a null buffer and its
        // bad bit set. Attaching the buffer here also clears that state.
        rdbuf(&_buffer);
    }

private:
    Buffer _buffer;
};

// The chunks in the order they came, and how many of them were taken in place.
struct Chunks
{
    std::vector<std::string> pieces;
    int inPlace = 0;
};

// Every chunk a reader gives, taking the bytes in place where it offers them.
template <class Buffer>
Chunks ReadAll(const std::string& bytes, std::streamsize piece, std::size_t capacity, TextEncoding encoding,
               bool inPlace)
{
    TextReader reader(std::make_shared<PieceStream<Buffer>>(bytes, piece), encoding);
    Chunks chunks;
    std::string buffer(capacity, '\0');
    for (;;)
    {
        if (inPlace)
        {
            const std::string_view view = reader.ReadInPlace(capacity);
            // Null data means that nothing can be had in place just now, not that the input has
            // ended. One copying Read then gets past the obstacle, and only its 0 ends the loop.
            if (view.data() != nullptr)
            {
                EXPECT_FALSE(view.empty());
                chunks.pieces.emplace_back(view);
                ++chunks.inPlace;
                continue;
            }
        }
        const std::size_t got = reader.Read(buffer.data(), capacity);
        if (got == 0)
            return chunks;
        chunks.pieces.emplace_back(buffer.data(), got);
    }
}

std::string Joined(const std::vector<std::string>& pieces)
{
    std::string all;
    for (const std::string& piece : pieces)
        all += piece;
    return all;
}

TEST(TextReader, ReadingInPlaceGivesTheChunksReadWouldGive)
{
    const struct
    {
        const char* name;
        std::string bytes;
        // A default that a byte-order mark in the bytes overrules: two cases pass the wrong
        // encoding on purpose.
        TextEncoding encoding;
        // Whether some chunks come in place: 1 yes, 0 never, -1 depending on where reads stop.
        int inPlace;
    } cases[] = {
        {"ascii", std::string(300, 'a') + "{\"Id\": 5}", TextEncoding::Utf8, 1},
        {"two-byte", "\xD0\x97\xD0\xB0\xD0\xB1\xD0\xB5\xD1\x80\xD0\xB8 x \xC3\xA9\xC3\xA9",
         TextEncoding::Utf8, 1},
        {"four-byte", "a\xF0\x9F\x98\x80\xF0\x9F\x98\x80" + std::string(40, 'b') + "\xF0\x9F\x98\x80",
         TextEncoding::Utf8, 1},
        {"malformed",
         "ab\x80"
         "cd\xE2\x82"
         "ef\xC0\xAF"
         "gh\xED\xA0\x80"
         "ij",
         TextEncoding::Utf8, -1},
        {"cut at the end", "abcdef\xF0\x9F", TextEncoding::Utf8, -1},
        {"byte-order mark", "\xEF\xBB\xBF" + std::string(50, 'z'), TextEncoding::Utf16LittleEndian, 1},
        {"utf-16",
         std::string("\xFF\xFE"
                     "a\0b\0c\0",
                     8),
         TextEncoding::Utf8, 0},
        {"empty", "", TextEncoding::Utf8, 0},
    };
    // Pieces of 1 cut every multi-byte character, while 1 << 20 exceeds all inputs and cuts none.
    // Capacity 4 just holds the longest UTF-8 character; 5 and 7 leave a remainder after it.
    for (const auto& test : cases)
        for (const std::streamsize piece : {1, 3, 7, 1 << 20})
            for (const std::size_t capacity : {4u, 5u, 7u, 64u, 4096u})
            {
                SCOPED_TRACE(::testing::Message()
                             << test.name << ", pieces of " << piece << ", capacity " << capacity);
                const Chunks copied = ReadAll<PieceBuffer>(test.bytes, piece, capacity, test.encoding, false);
                const Chunks inPlace = ReadAll<PieceBuffer>(test.bytes, piece, capacity, test.encoding, true);
                EXPECT_EQ(inPlace.pieces, copied.pieces);
                EXPECT_EQ(copied.inPlace, 0);
                if (test.inPlace >= 0)
                {
                    EXPECT_EQ(inPlace.inPlace > 0, test.inPlace == 1);
                }
                // Read from the stream's own small buffer, with characters cut at its every end.
                const Chunks areaCopied =
                    ReadAll<PieceAreaBuffer>(test.bytes, piece, capacity, test.encoding, false);
                const Chunks areaInPlace =
                    ReadAll<PieceAreaBuffer>(test.bytes, piece, capacity, test.encoding, true);
                EXPECT_EQ(areaInPlace.pieces, areaCopied.pieces);
                // The two buffers may stop reads in different places, so across them only the
                // joined text has to match.
                EXPECT_EQ(Joined(areaCopied.pieces), Joined(copied.pieces));
                if (test.inPlace >= 0)
                {
                    EXPECT_EQ(areaInPlace.inPlace > 0, test.inPlace == 1);
                }
            }
}

TEST(TextReader, NothingInPlaceBelowTheLeastReadOrAfterDispose)
{
    TextReader reader(std::make_shared<std::istringstream>("abcdef"));
    EXPECT_EQ(reader.ReadInPlace(TextReader::MinimumRead - 1).data(), nullptr);
    // Starts at "abcd", which shows that the refused call before it consumed nothing.
    EXPECT_EQ(reader.ReadInPlace(TextReader::MinimumRead), "abcd");
    reader.Dispose();
    // "ef" is still unread, yet a disposed reader offers nothing.
    EXPECT_EQ(reader.ReadInPlace(64).data(), nullptr);
}

}  // namespace
}  // namespace Ostrik::Data
