/*
 * Turns a byte stream into chunks of UTF-8, either copied out by Read or lent as a view by
 * ReadInPlace. Both go through InPlace first, which passes on well-formed UTF-8 as it stands; when
 * that gives nothing, Read decodes character by character. Bytes that cannot be lent from the
 * stream's own buffer wait in _raw between _rawBegin and _rawEnd, where FillRaw puts them. The
 * first read settles the encoding from a byte-order mark, and _exhausted tells the decoder whether
 * a cut character can still be completed.
 */
#include "game/data/readers/text_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>

#include "engine/core/exceptions.h"
#include "engine/core/utf8.h"

namespace Ostrik::Data
{
namespace
{
constexpr std::size_t RawSize = 64 * 1024;
constexpr char32_t Replacement = Engine::Utf8::Replacement;

std::uint32_t Unit16(const std::uint8_t* at, bool little) noexcept
{
    return little ? (at[0] | at[1] << 8) : (at[0] << 8 | at[1]);
}

std::uint32_t Unit32(const std::uint8_t* at, bool little) noexcept
{
    // Each byte is widened to unsigned first, because a promoted int cannot hold a byte of 0x80 or
    // more shifted left by 24.
    return little ? (static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                     static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24)
                  : (static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
                     static_cast<std::uint32_t>(at[2]) << 8 | static_cast<std::uint32_t>(at[3]));
}
}  // namespace

TextReader::TextReader(std::shared_ptr<std::istream> stream, TextEncoding encoding)
    : _stream(std::move(stream)), _encoding(encoding), _raw(RawSize)
{
    // Tests the member, not the parameter, which is empty once it has been moved from.
    if (_stream == nullptr)
        throw Engine::ArgumentNullException("stream");
}

void CloseStream(std::shared_ptr<std::istream>& stream)
{
    // Only file streams have a close; others are just released. A null pointer fails both casts,
    // so closing twice does nothing more.
    if (auto* file = dynamic_cast<std::ifstream*>(stream.get()))
        file->close();
    else if (auto* both = dynamic_cast<std::fstream*>(stream.get()))
        both->close();
    stream.reset();
}

void TextReader::Dispose()
{
    CloseStream(_stream);
    _exhausted = true;
}

bool TextReader::FillRaw()
{
    if (_exhausted)
        return false;
    // Moving the unread bytes to the front leaves all free room in one piece behind them. It also
    // overwrites what an earlier view into _raw showed.
    if (_rawBegin > 0)
    {
        std::memmove(_raw.data(), _raw.data() + _rawBegin, _rawEnd - _rawBegin);
        _rawEnd -= _rawBegin;
        _rawBegin = 0;
    }
    // Callers come here with at most a cut character pending, so there is room; a request for zero
    // bytes would be taken for the end of the stream.
    const auto got = _stream->rdbuf()->sgetn(reinterpret_cast<char*>(_raw.data() + _rawEnd),
                                             static_cast<std::streamsize>(_raw.size() - _rawEnd));
    if (got <= 0)
    {
        _exhausted = true;
        return false;
    }
    _rawEnd += static_cast<std::size_t>(got);
    return true;
}

void TextReader::DetectByteOrderMark()
{
    // The longest mark has four bytes, and a stream may give fewer at a time.
    while (_rawEnd - _rawBegin < 4 && FillRaw())
    {
    }
    const std::uint8_t* b = _raw.data() + _rawBegin;
    const std::size_t n = _rawEnd - _rawBegin;
    auto starts = [&](std::initializer_list<std::uint8_t> mark)
    {
        if (n < mark.size())
            return false;
        return std::memcmp(b, mark.begin(), mark.size()) == 0;
    };
    std::size_t skip = 0;
    // The order matters: FF FE 00 00 starts with the UTF-16 mark FF FE, so the four-byte mark has
    // to be tried first.
    if (starts({0xEF, 0xBB, 0xBF}))
        _encoding = TextEncoding::Utf8, skip = 3;
    else if (starts({0xFF, 0xFE, 0x00, 0x00}))
        _encoding = TextEncoding::Utf32LittleEndian, skip = 4;
    else if (starts({0x00, 0x00, 0xFE, 0xFF}))
        _encoding = TextEncoding::Utf32BigEndian, skip = 4;
    else if (starts({0xFF, 0xFE}))
        _encoding = TextEncoding::Utf16LittleEndian, skip = 2;
    else if (starts({0xFE, 0xFF}))
        _encoding = TextEncoding::Utf16BigEndian, skip = 2;
    _rawBegin += skip;
}

// Expects at least one byte. A result of 0 asks for more input and comes only before _exhausted is
// set; after that a cut character becomes one replacement, so the caller always moves on.
std::size_t TextReader::DecodeOne(const std::uint8_t* at, const std::uint8_t* end,
                                  char32_t& cp) const noexcept
{
    const auto available = static_cast<std::size_t>(end - at);
    switch (_encoding)
    {
        case TextEncoding::Utf8:
            return Engine::Utf8::Decode(at, end, _exhausted, cp);
        case TextEncoding::Utf16LittleEndian:
        case TextEncoding::Utf16BigEndian:
        {
            const bool little = _encoding == TextEncoding::Utf16LittleEndian;
            if (available < 2)
            {
                if (!_exhausted)
                    return 0;
                cp = Replacement;
                return available;
            }
            const std::uint32_t unit = Unit16(at, little);
            if (unit < 0xD800 || unit > 0xDFFF)
            {
                cp = unit;
                return 2;
            }
            if (unit >= 0xDC00)
            {
                cp = Replacement;
                return 2;
            }
            if (available < 4)
            {
                if (!_exhausted)
                    return 0;
                cp = Replacement;
                return 2;
            }
            const std::uint32_t second = Unit16(at + 2, little);
            if (second < 0xDC00 || second > 0xDFFF)
            {
                // Only the first unit is consumed, so the second is decoded by itself: D800 0041
                // gives U+FFFD and then "A".
                cp = Replacement;
                return 2;
            }
            // Ten bits come from each half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((unit - 0xD800) << 10) + (second - 0xDC00);
            return 4;
        }
        case TextEncoding::Utf32LittleEndian:
        case TextEncoding::Utf32BigEndian:
        {
            if (available < 4)
            {
                if (!_exhausted)
                    return 0;
                cp = Replacement;
                return available;
            }
            const std::uint32_t value = Unit32(at, _encoding == TextEncoding::Utf32LittleEndian);
            cp = (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) ? Replacement : value;
            return 4;
        }
    }
    // Reached only for a value outside the enumeration; consuming one byte keeps Read from looping
    // forever.
    cp = Replacement;
    return 1;
}

namespace
{
// The get area of a stream buffer, which the standard opens to derived classes only.
struct GetArea : std::streambuf
{
    // Naming the protected member through the derived class gives a pointer to a base member,
    // which works on any stream buffer; no GetArea object is ever needed.
    static const char* Next(std::streambuf& buffer) noexcept { return (buffer.*&GetArea::gptr)(); }
    static const char* End(std::streambuf& buffer) noexcept { return (buffer.*&GetArea::egptr)(); }
    static void Skip(std::streambuf& buffer, int count) { (buffer.*&GetArea::gbump)(count); }
};

// How much of [at, end) a read of at most `capacity` bytes gives as it stands: the well-formed
// run, when a read stops where it does, at the end of the bytes or at a whole character that would
// overrun the capacity; 0 when a malformed or cut character comes first, which needs decoding.
std::size_t WholeRun(const std::uint8_t* at, const std::uint8_t* end, std::size_t capacity) noexcept
{
    const std::size_t limit = std::min<std::size_t>(static_cast<std::size_t>(end - at), capacity);
    const std::size_t run = Engine::Utf8::WellFormedPrefix(at, at + limit);
    // A run that stops early is fine only if the capacity cut it. With capacity 4 and five bytes
    // holding "abc" and a two-byte character, the run is 3 and a whole character follows, so 3 is
    // returned. With just the first four of those bytes, nothing well-formed follows the run, so
    // the result is 0.
    if (run < limit && (limit < capacity || Engine::Utf8::WellFormedPrefix(at + run, end) == 0))
        return 0;
    return run;
}
}  // namespace

std::string_view TextReader::InPlace(std::size_t capacity)
{
    if (!_started)
    {
        _started = true;
        DetectByteOrderMark();
    }
    if (_encoding != TextEncoding::Utf8)
        return {};
    // Bytes still waiting in _raw come before those in the stream, so the stream's buffer may be
    // lent only when _raw is empty.
    if (_rawBegin == _rawEnd)
    {
        // Nothing is kept, so what the stream holds buffered is read where it is, without a copy, when
        // it fills a whole read: a file's small buffer would only make reads shorter.
        if (std::streambuf* buffer = _stream->rdbuf();
            buffer != nullptr &&
            static_cast<std::size_t>(GetArea::End(*buffer) - GetArea::Next(*buffer)) >= capacity)
        {
            const auto* at = reinterpret_cast<const std::uint8_t*>(GetArea::Next(*buffer));
            const auto* end = reinterpret_cast<const std::uint8_t*>(GetArea::End(*buffer));
            // The cap keeps the run within the int that Skip takes.
            const std::size_t run = WholeRun(at, end, std::min<std::size_t>(capacity, INT_MAX));
            if (run > 0)
            {
                GetArea::Skip(*buffer, static_cast<int>(run));
                return {reinterpret_cast<const char*>(at), run};
            }
        }
        // A run of 0 above has skipped nothing, so the same bytes are now copied into _raw, where
        // Read can decode them.
        if (!FillRaw())
            return {};
    }
    const std::uint8_t* at = _raw.data() + _rawBegin;
    const std::size_t run = WholeRun(at, _raw.data() + _rawEnd, capacity);
    if (run == 0)
        return {};
    _rawBegin += run;
    return {reinterpret_cast<const char*>(at), run};
}

std::string_view TextReader::ReadInPlace(std::size_t capacity)
{
    if (_stream == nullptr || capacity < MinimumRead)
        return {};
    return InPlace(capacity);
}

std::size_t TextReader::Read(char* destination, std::size_t capacity)
{
    if (_stream == nullptr || capacity < MinimumRead)
        return 0;
    // Well-formed UTF-8 comes as it stands: the same chunks as in place, so either way of reading
    // cuts the text alike.
    if (const std::string_view run = InPlace(capacity); run.data() != nullptr)
    {
        std::memcpy(destination, run.data(), run.size());
        return run.size();
    }
    std::size_t out = 0;
    for (;;)
    {
        const std::uint8_t* raw = _raw.data();
        const std::uint8_t* at = raw + _rawBegin;
        const std::uint8_t* end = raw + _rawEnd;
        bool needMore = false;
        while (at < end && out < capacity)
        {
            if (_encoding == TextEncoding::Utf8)
            {
                // Well-formed UTF-8 decodes to itself: runs of it are copied as they are.
                const std::size_t run =
                    Engine::Utf8::WellFormedPrefix(at, at + std::min<std::size_t>(end - at, capacity - out));
                if (run > 0)
                {
                    std::memcpy(destination + out, at, run);
                    out += run;
                    at += run;
                    continue;
                }
            }
            char32_t cp = 0;
            const std::size_t used = DecodeOne(at, end, cp);
            if (used == 0)
            {
                needMore = true;
                break;
            }
            char encoded[4];
            const std::size_t length = Engine::Utf8::Encode(cp, encoded);
            // The character is not consumed and opens the next read. Something has been written by
            // now, since any one character fits into MinimumRead bytes, so this never returns a
            // false end.
            if (out + length > capacity)
                break;
            std::memcpy(destination + out, encoded, length);
            out += length;
            at += used;
        }
        // Must be stored before FillRaw, which shifts the bytes; the pointers are taken anew on
        // each pass for the same reason.
        _rawBegin = static_cast<std::size_t>(at - raw);
        if (out == capacity || (at < end && !needMore))
            return out;
        // Raw bytes ran out, or a character continues past them.
        if (out > 0 && !needMore)
            return out;
        // A failed fill with bytes left goes round once more, now with _exhausted set, so the cut
        // character turns into U+FFFD. In UTF-16 little-endian, 41 00 42 00 43 gives "A", "B" and
        // one replacement for the lone last byte.
        if (!FillRaw() && _rawBegin == _rawEnd)
            return out;
    }
}

}  // namespace Ostrik::Data
