/*
 * Cuts UTF-8 JSON text into tokens and leaves the current one in _node. NextToken finds a token's
 * ends in the bit masks that Index builds after a Fill. For a comment, or a token that runs past
 * the masks, it hands over to ReadLexeme, which goes by characters, refills the buffer and gathers
 * split lexemes in _spill, and then to Classify. Line and column are counted lazily: CountTo
 * advances them from _mark, and Fill has to call it before the old text is replaced. Commas and
 * colons are skipped like blanks.
 */
#include "game/data/readers/json_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/exceptions.h"
#include "engine/core/utf8.h"
#include "game/data/readers/json_masks.h"
#include "game/data/readers/reader_exception.h"
#include "game/data/readers/string_lookup_table.h"

namespace Ostrik::Data
{
namespace
{
// Bit flags, so one table byte can hold several: a line feed carries all three and has the value
// 7.
enum CharClass : std::uint8_t
{
    Skipped = 1,     // white space, ',' and ':' between lexemes
    Delimiter = 2,   // ends an unquoted word
    QuotedStop = 4,  // needs a look inside a quoted text
};

// Must agree with the masks of JsonMasks, since the same text may be cut by either. The two-byte
// wide spaces cannot be told from one byte, so IsWideSpace looks for them separately.
constexpr std::array<std::uint8_t, 256> MakeClasses()
{
    std::array<std::uint8_t, 256> classes{};
    for (const unsigned char c : {'\t', '\n', '\v', '\f', '\r', ' ', ',', ':'})
        classes[c] |= Skipped | Delimiter;
    for (const unsigned char c : {'[', ']', '{', '}'})
        classes[c] |= Delimiter;
    for (const unsigned char c : {'"', '\\', '\n', '\r'})
        classes[c] |= QuotedStop;
    return classes;
}

// Index it with an unsigned char; a plain char above 127 may be negative.
constexpr std::array<std::uint8_t, 256> Classes = MakeClasses();

// Multiplying by Ones copies a byte into all eight positions: '"' (0x22) becomes
// 0x2222222222222222.
constexpr std::uint64_t Ones = 0x0101010101010101ULL;
constexpr std::uint64_t Highs = 0x8080808080808080ULL;

// Any byte of `word` equal to `byte`, or below 14 (line breaks, with harmless false alarms).
inline bool MayStopQuoted(std::uint64_t word) noexcept
{
    // The XOR turns a matching byte into zero, and (x - Ones) & ~x then sets that byte's high bit.
    // A borrow can also mark the byte above a real hit, which does no harm, as the answer only
    // says whether there is a hit at all.
    const std::uint64_t quote = word ^ (Ones * '"');
    const std::uint64_t slash = word ^ (Ones * '\\');
    const std::uint64_t found =
        ((quote - Ones) & ~quote) | ((slash - Ones) & ~slash) | ((word - Ones * 14) & ~word);
    return (found & Highs) != 0;
}

// Index of the first byte in [at, end) that may stop a quoted text (see MayStopQuoted), or end.
inline std::size_t ScanQuoted(const char* buffer, std::size_t at, std::size_t end) noexcept
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i slash = _mm_set1_epi8('\\');
    for (; at + 16 <= end; at += 16)
    {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + at));
        // Bytes below 14 as unsigned: min(chunk, 13) == chunk.
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(13)), chunk);
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, slash)), low);
        // The first character is the lowest bit, so counting trailing zeros gives its offset. The
        // count is undefined for zero, hence the test before it.
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    // Breaks at the start of the eight bytes that hold a hit and leaves a tail of up to seven
    // bytes unexamined. The index returned may therefore lie before the real stop, and ReadQuoted
    // steps over the rest with the class table.
    for (; at + 8 <= end; at += 8)
    {
        std::uint64_t word;
        // memcpy reads eight bytes at any alignment without breaking the aliasing rules.
        std::memcpy(&word, buffer + at, 8);
        if (MayStopQuoted(word))
            break;
    }
    return at;
}

// Index of the first byte in [at, end) that is not a space, for runs of indentation.
inline std::size_t SkipSpaces(const char* buffer, std::size_t at, std::size_t end) noexcept
{
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    for (; at + 16 <= end; at += 16)
    {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + at));
        // The complement also sets the 16 bits above the mask; without the cut to 0xFFFF a chunk
        // of nothing but spaces would look like a hit.
        const unsigned others =
            ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, space))) & 0xFFFF;
        if (others != 0)
            return at + static_cast<std::size_t>(__builtin_ctz(others));
    }
#endif
    // Takes the last characters, too few for a whole chunk.
    while (at < end && buffer[at] == ' ')
        ++at;
    return at;
}

#if defined(__SSE2__)
// Bits of the digits and of the points among 16 characters.
inline void DigitsAndPoints(const char* at, unsigned& digits, unsigned& points) noexcept
{
    // Loads 16 bytes however short the word is, so the caller must make sure that many are
    // readable.
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i shifted = _mm_sub_epi8(c, _mm_set1_epi8('0'));
    // Characters below '0' wrap to large values: '/' becomes 255 and fails the minimum with 9, as
    // ':' does with 10.
    digits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(9)), shifted)));
    points = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, _mm_set1_epi8('.'))));
}
#endif

// Line breaks in [from, to).
inline std::int64_t CountLineFeeds(const char* from, const char* to) noexcept
{
    std::int64_t lines = 0;
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    while (from + 16 <= to)
    {
        // Byte counters count down by one per line feed; they are summed before they can wrap.
        __m128i counts = _mm_setzero_si128();
        // At most 255 rounds, 4080 characters, as a byte counter can take no more.
        for (int round = 0; round < 255 && from + 16 <= to; ++round, from += 16)
            counts = _mm_add_epi8(
                counts, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), feed));
        // A match compares as -1, so the counters are negated first. The sum of differences
        // against zero then adds each group of eight into its own 64-bit half, at most 2040, and
        // both halves are added to the total.
        const __m128i sums = _mm_sad_epu8(_mm_sub_epi8(_mm_setzero_si128(), counts), _mm_setzero_si128());
        lines += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
    }
#endif
    for (; from < to; ++from)
        lines += *from == '\n';
    return lines;
}

// NEL and NO-BREAK SPACE, the two white-space characters outside ASCII.
inline bool IsWideSpace(const char* at, const char* end) noexcept
{
    // The second byte is read only when it lies before end. 0xC2 alone proves nothing: 0xC2 0xB0
    // is a degree sign and belongs to a word.
    return static_cast<unsigned char>(at[0]) == 0xC2 && at + 1 < end &&
           (static_cast<unsigned char>(at[1]) == 0x85 || static_cast<unsigned char>(at[1]) == 0xA0);
}

inline std::int64_t Utf16UnitsOneByOne(const char* text, std::size_t size) noexcept
{
    std::int64_t units = 0;
    // Counts every byte that is not a continuation byte, and lead bytes from 0xF0 once more, since
    // a four-byte character takes two units. The bytes C3 A9 give 1, F0 9F 98 80 give 2.
    for (std::size_t i = 0; i < size; ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        units += (c & 0xC0) != 0x80;
        units += c >= 0xF0;
    }
    return units;
}

// UTF-16 code units of well-formed UTF-8.
inline std::int64_t Utf16Units(const char* text, std::size_t size) noexcept
{
    std::int64_t units = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Most of the text is ASCII, a unit a byte.
    for (; i + 16 <= size; i += 16)
    {
        // A chunk may cut a character in two. The sum stays right, because only the lead byte
        // counts and each byte is judged by itself.
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i))) == 0)
            units += 16;
        else
            units += Utf16UnitsOneByOne(text + i, 16);
    }
#endif
    return units + Utf16UnitsOneByOne(text + i, size - i);
}

// Float and FloatWithExp are told apart by form only; DeclaredType gives Double for both.
enum class NumberKind
{
    Not,
    Integer,
    NegativeInteger,
    Float,
    FloatWithExp,
};

// Judges the form by signs, points and exponent letters; other characters are not tested here.
// "-1.5e+3" sets negative, goes to Fraction at the point and to Exponent at the 'e', accepts the
// '+' right after it, and ends as FloatWithExp.
NumberKind KindOfNumber(std::string_view word) noexcept
{
    enum class Phase
    {
        Integer,
        Fraction,
        Exponent,
    } phase = Phase::Integer;
    bool negative = false;
    for (std::size_t n = 0; n < word.size(); ++n)
    {
        const char c = word[n];
        switch (phase)
        {
            case Phase::Integer:
                if (c == '+' || c == '-')
                {
                    // Before a point or exponent, a sign may only be the first character.
                    if (n != 0)
                        return NumberKind::Not;
                    negative = c == '-';
                }
                else if (c == '.')
                {
                    if (n == 0)
                        return NumberKind::Not;
                    phase = Phase::Fraction;
                }
                else if (c == 'e' || c == 'E')
                {
                    // A word that starts with the letter, such as "else", is refused here, and
                    // StoreNumber reports it as unknown notation.
                    if (n == 0)
                        return NumberKind::Not;
                    phase = Phase::Exponent;
                }
                break;
            case Phase::Fraction:
                if (c == 'e' || c == 'E')
                    phase = Phase::Exponent;
                break;
            case Phase::Exponent:
                // word[n - 1] exists, as this phase is entered at index 1 or later. The sign must
                // directly follow the letter: "1e-5" passes, "1e5-2" does not.
                if ((c == '+' || c == '-') && word[n - 1] != 'e' && word[n - 1] != 'E')
                    return NumberKind::Not;
                break;
        }
    }
    switch (phase)
    {
        case Phase::Fraction:
            return NumberKind::Float;
        case Phase::Exponent:
            return NumberKind::FloatWithExp;
        case Phase::Integer:
            break;
    }
    return negative ? NumberKind::NegativeInteger : NumberKind::Integer;
}

// The digit counts of the largest int32, 2147483647, and the largest int64, 9223372036854775807.
constexpr std::int64_t Int32MaxLength = 10;
constexpr std::int64_t Int64MaxLength = 19;

TypeCode DeclaredType(NumberKind kind, std::int64_t length) noexcept
{
    switch (kind)
    {
        case NumberKind::Integer:
            // Goes by length alone, without reading the digits, so a length that might overflow
            // takes the wider type. Nine digits are Int32, ten are Int64 even for 1000000000, and
            // 19 or more are UInt64.
            return length < Int32MaxLength   ? TypeCode::Int32
                   : length < Int64MaxLength ? TypeCode::Int64
                                             : TypeCode::UInt64;
        case NumberKind::NegativeInteger:
            // The minus sign is part of the length: ten characters are nine digits, which fit an
            // Int32.
            return length <= Int32MaxLength ? TypeCode::Int32 : TypeCode::Int64;
        case NumberKind::Float:
        case NumberKind::FloatWithExp:
        case NumberKind::Not:
            break;
    }
    return TypeCode::Double;
}
}  // namespace

namespace
{
// Bytes of UTF-8 rather than UTF-16 units; room for one whole character at the least.
std::size_t CheckedBufferSize(const std::shared_ptr<TextReader>& textReader, int bufferSize)
{
    // Runs inside the constructor's initializer list, so a null reader or a bad size is refused
    // before the buffer is allocated.
    if (textReader == nullptr)
        throw Engine::ArgumentNullException("textReader");
    if (bufferSize <= 0)
        throw Engine::ArgumentOutOfRangeException("bufferSize");
    // A smaller size is raised silently: a bufferSize of 1 becomes TextReader::MinimumRead.
    return std::max<std::size_t>(static_cast<std::size_t>(bufferSize), TextReader::MinimumRead);
}
}  // namespace

// Without a table of its own the reader uses the shared one.
JsonReader::JsonReader(std::shared_ptr<TextReader> textReader, bool leaveOpen, int bufferSize)
    : JsonReader(std::move(textReader), leaveOpen, bufferSize, &SharedStringsLookupTable())
{
}

// The table may be null, which turns the lookup of known texts off. _buffer is sized through
// _textReader, so _textReader has to stay declared before _buffer in the class.
JsonReader::JsonReader(std::shared_ptr<TextReader> textReader, bool leaveOpen, int bufferSize,
                       const StringLookupTable* table)
    : Reader(table),
      _textReader(std::move(textReader)),
      _leaveOpen(leaveOpen),
      _buffer(CheckedBufferSize(_textReader, bufferSize))
{
}

JsonReader::~JsonReader() = default;

// Advances the line and column from _mark to target, an index into the current text, and moves the
// mark there, so no character is counted twice. With column 1 at the mark, "ab\ncd" adds one line
// and leaves column 3.
void JsonReader::CountTo(std::size_t target) const noexcept
{
    // The mark can already be ahead, as a position query also counts the peeked character.
    if (target <= _mark)
        return;
    const char* from = _data + _mark;
    const char* to = _data + target;
    // Only the last line break matters for the column, so the text before it is searched for line
    // feeds but not measured.
    if (const void* last = memrchr(from, '\n', static_cast<std::size_t>(to - from)))
    {
        const char* lineStart = static_cast<const char*>(last) + 1;
        _lineNum += CountLineFeeds(from, lineStart);
        _colNum = 1;
        from = lineStart;
    }
    _colNum += Utf16Units(from, static_cast<std::size_t>(to - from));
    _mark = target;
}

// The character that ended an unquoted word counts as read although _pos still stands on it; _peek
// holds its size in bytes. After "12" and a line feed this is already the next line.
std::int64_t JsonReader::LineNumber() const
{
    CountTo(std::min(_pos + _peek, _end));
    return _lineNum;
}

std::int64_t JsonReader::ColumnNumber() const
{
    CountTo(std::min(_pos + _peek, _end));
    return _colNum;
}

void JsonReader::Dispose()
{
    if (!_leaveOpen && _textReader != nullptr)
        _textReader->Dispose();
}

// Replaces the text with the next piece and returns false at the end of the input. Pointers into
// the previous text and its masks must not be used afterwards.
bool JsonReader::Fill()
{
    // Has to come first: the rest of the old text is counted while it is still there, and _mark is
    // an index into it.
    CountTo(_end);
    _pos = 0;
    _end = 0;
    _mark = 0;
    // Cleared even when the input has ended, so NextToken never trusts masks of text that is gone.
    _masked = 0;
    if (_exhausted)
        return false;
    // Well-formed UTF-8 is read where the text reader holds it; anything it must decode is copied.
    const std::string_view inPlace = _textReader->ReadInPlace(_buffer.size());
    // A null pointer means that nothing was offered in place. An empty view with a pointer is the
    // end of the input.
    if (inPlace.data() != nullptr)
    {
        _data = inPlace.data();
        _end = inPlace.size();
    }
    else
    {
        _data = _buffer.data();
        _end = _textReader->Read(_buffer.data(), _buffer.size());
    }
    // An empty read ends the input for good; later calls return above without asking the text
    // reader again.
    _exhausted = _end == 0;
    Index();
    return !_exhausted;
}

void JsonReader::Index()
{
#if defined(__SSE2__)
    // Only whole blocks get masks, and the tail of up to 63 characters is left to the character
    // loops: 200 characters give 3 blocks, 192 masked and 8 not.
    const std::size_t blocks = _end / 64;
    // The vector only grows, so later fills reuse its memory.
    if (_masks.size() < blocks)
        _masks.resize(blocks);
    JsonMasks::Build(_data, blocks, _masks.data());
    _masked = blocks * 64;
#endif
}

// Saves the part of an unfinished lexeme from index from to the end of the text. It must run
// before Fill, which replaces that text.
void JsonReader::Spill(std::size_t from)
{
    const std::size_t piece = _end - from;
    if (static_cast<std::int64_t>(_spill.size() + piece) > MaxLexemeSize)
        throw ReaderException::StringLiteralIsTooLong(this, static_cast<std::int64_t>(_spill.size() + piece),
                                                      MaxLexemeSize);
    // At the first piece of a lexeme, what an earlier split one left behind is dropped.
    if (!_spilled)
    {
        _spill.clear();
        _spilled = true;
    }
    _spill.append(_data + from, piece);
}

// An unsplit lexeme is returned as a view into the current text, without a copy, and is good only
// until the next Fill.
inline JsonReader::Lexeme JsonReader::Complete(LexemeKind kind, std::size_t start)
{
    const std::size_t piece = _pos - start;
    if (!_spilled && static_cast<std::int64_t>(piece) <= MaxLexemeSize) [[likely]]
        return {kind, _data + start, piece};
    return CompleteLong(kind, start);
}

JsonReader::Lexeme JsonReader::CompleteLong(LexemeKind kind, std::size_t start)
{
    const std::size_t piece = _pos - start;
    const std::size_t total = (_spilled ? _spill.size() : 0) + piece;
    if (static_cast<std::int64_t>(total) > MaxLexemeSize)
        throw ReaderException::StringLiteralIsTooLong(this, static_cast<std::int64_t>(total), MaxLexemeSize);
    // Reached only by split lexemes: an unsplit one comes here only when it is too long and has
    // thrown above.
    _spill.append(_data + start, piece);
    return {kind, _spill.data(), _spill.size()};
}

// Settles the position before the exception is created, since that is given this reader. With the
// opening quote at column 1 and a line break at index 3, CountTo gives column 4 and the break
// itself makes it 5, on the same line.
void JsonReader::ThrowUnterminatedAt(std::size_t index)
{
    // A line break inside quotes is read and counted as a character, but starts no line.
    CountTo(index);
    ++_colNum;
    _pos = index + 1;
    _mark = _pos;
    _peek = 0;
    throw ReaderException::UnterminatedStringLiteral(this);
}

// Returns the next lexeme by going character by character, or an empty one at the end of the
// input.
JsonReader::Lexeme JsonReader::ReadLexeme()
{
    _peek = 0;
    _spilled = false;
    for (;;)
    {
        // The position lives in a register while blanks are skipped: stored in the reader, it would be
        // written back before every byte read (a char may alias it).
        const char* buffer = _data;
        const std::size_t end = _end;
        std::size_t pos = _pos;
        while (pos < end)
        {
            const auto c = static_cast<unsigned char>(buffer[pos]);
            if (Classes[c] & Skipped)
            {
                ++pos;
                // A line break is most often followed by indentation.
                if (c == '\n' && pos + 1 < end && buffer[pos] == ' ' && buffer[pos + 1] == ' ')
                    pos = SkipSpaces(buffer, pos + 2, end);
            }
            else if (IsWideSpace(buffer + pos, buffer + end))
                pos += 2;
            else
                break;
        }
        // Stored before anything else is called: Fill, SkipComment and the two Read methods go on
        // from _pos.
        _pos = pos;
        if (_pos == _end)
        {
            if (!Fill())
                return {};
            // Starting over reloads the buffer pointer and its end, both changed by Fill.
            continue;
        }
        switch (buffer[_pos])
        {
            case '"':
                return ReadQuoted();
            case '/':
                if (!SkipComment())
                    return {};
                continue;
            case '[':
            case ']':
            case '{':
            case '}':
                // Moved past the bracket before it is returned, so an error raised for it includes
                // it in the position.
                ++_pos;
                return {LexemeKind::Bracket, buffer + _pos - 1, 1};
            default:
                return ReadUnquoted();
        }
    }
}

// Skips a comment from its first slash. False means that the input ended inside it, which
// ReadLexeme answers as the end of the stream.
bool JsonReader::SkipComment()
{
    ++_pos;
    // The slash may be the last character of the text; the next one is then at the start of the
    // new text.
    if (_pos == _end && !Fill())
        return false;
    const char kind = _data[_pos];
    if (kind != '/' && kind != '*')
    {
        // Takes the whole character, not only its first byte, so that the message stays valid
        // UTF-8; the minimum keeps it within the text.
        const std::size_t length =
            std::min(Engine::Utf8::SequenceLength(static_cast<unsigned char>(kind)), _end - _pos);
        const std::string notation = "/" + std::string(_data + _pos, length);
        _pos += length;
        throw ReaderException::UnknownNotation(this, notation);
    }
    ++_pos;
    if (kind == '/')
    {
        for (;;)
        {
            while (_pos < _end && _data[_pos] != '\n' && _data[_pos] != '\r')
                ++_pos;
            if (_pos < _end)
            {
                // Either line break ends the comment. Of a "\r\n" pair the "\n" stays behind and
                // is skipped as a blank.
                ++_pos;
                return true;
            }
            if (!Fill())
                return false;
        }
    }
    bool star = false;
    for (;;)
    {
        while (_pos < _end)
        {
            const char c = _data[_pos++];
            if (star && c == '/')
                return true;
            // Set anew for each character, so a run of stars before the slash closes the comment
            // too.
            star = c == '*';
        }
        if (!Fill())
            return false;
    }
}

// Reads from the opening quote through the closing one and keeps both in the lexeme. Escapes are
// not resolved, only noted in _escaped.
JsonReader::Lexeme JsonReader::ReadQuoted()
{
    // The position lives in a register while the text is scanned and is stored once at its end.
    std::size_t start = _pos;
    std::size_t pos = _pos + 1;
    // Lives outside the loop, so a backslash at the end of one text still covers the first
    // character of the next.
    bool escape = false;
    _escaped = false;
    for (;;)
    {
        const char* buffer = _data;
        const std::size_t end = _end;
        while (pos < end)
        {
            if (escape)
            {
                const char c = buffer[pos];
                if (c == '\n' || c == '\r')
                    ThrowUnterminatedAt(pos);
                escape = false;
                ++pos;
                continue;
            }
            pos = ScanQuoted(buffer, pos, end);
            // ScanQuoted may stop early or at a harmless control character such as a tab; the
            // table settles it exactly.
            while (pos < end && !(Classes[static_cast<unsigned char>(buffer[pos])] & QuotedStop))
                ++pos;
            if (pos == end)
                break;
            const char c = buffer[pos];
            if (c == '"')
            {
                _pos = pos + 1;
                return Complete(LexemeKind::Quoted, start);
            }
            if (c == '\\')
            {
                escape = true;
                _escaped = true;
                ++pos;
                continue;
            }
            // Only a line break is left once the quote and the backslash are ruled out.
            ThrowUnterminatedAt(pos);
        }
        _pos = pos;
        // The order matters: save the piece, then fill. The lexeme goes on at index 0 of the new
        // text, hence the new start.
        Spill(start);
        start = 0;
        // Inside quotes the end of the input is an error, while an unquoted word simply ends
        // there.
        if (!Fill())
            throw ReaderException::UnterminatedStringLiteral(this);
        pos = _pos;
    }
}

// A word ends at a blank, comma, colon, bracket or wide space. Quotes and slashes inside it do not
// end it.
JsonReader::Lexeme JsonReader::ReadUnquoted()
{
    std::size_t start = _pos;
    for (;;)
    {
        const char* buffer = _data;
        const std::size_t end = _end;
        std::size_t pos = _pos;
        while (pos < end)
        {
            const auto c = static_cast<unsigned char>(buffer[pos]);
            if (Classes[c] & Delimiter)
            {
                // The delimiter stays unread for the next token, which matters when it is a
                // bracket; _peek only adds it to the reported position.
                _pos = pos;
                _peek = 1;
                return Complete(LexemeKind::Unquoted, start);
            }
            if (IsWideSpace(buffer + pos, buffer + end))
            {
                _pos = pos;
                _peek = 2;
                return Complete(LexemeKind::Unquoted, start);
            }
            ++pos;
        }
        _pos = pos;
        Spill(start);
        start = 0;
        // Nothing is left in the text now, so the word is exactly what Spill has gathered.
        if (!Fill())
            return Complete(LexemeKind::Unquoted, 0);
    }
}

void JsonReader::Open()
{
    // Counted before the test, so MaxNestingDepth levels are allowed and the next one throws.
    if (++_depth > MaxNestingDepth)
        throw ReaderException::NestingIsTooDeep(this, _depth, MaxNestingDepth);
}

void JsonReader::Classify(const Lexeme& lexeme)
{
    const std::string_view text(lexeme.data, lexeme.size);
    switch (lexeme.kind)
    {
        case LexemeKind::None:
            _node.Replace(ReaderNode(ReaderToken::EndOfStream));
            return;
        case LexemeKind::Bracket:
            switch (text[0])
            {
                case '[':
                    Open();
                    _node.Replace(ReaderNode(ReaderToken::BeginArray));
                    return;
                case '{':
                    Open();
                    _node.Replace(ReaderNode(ReaderToken::BeginObject));
                    return;
                case ']':
                    // Subtracts 1 or 0, so a closing bracket without an opening one never takes
                    // the depth below zero.
                    _depth -= _depth > 0;
                    _node.Replace(ReaderNode(ReaderToken::EndOfArray));
                    return;
                default:
                    _depth -= _depth > 0;
                    _node.Replace(ReaderNode(ReaderToken::EndOfObject));
                    return;
            }
        case LexemeKind::Quoted:
            ClassifyQuoted(text);
            return;
        case LexemeKind::Unquoted:
            ClassifyWord(text);
            return;
    }
}

inline void JsonReader::ClassifyQuoted(std::string_view text)
{
    // Just the two quotes: the shared empty string is used, with no lookup.
    if (text.size() == 2)
    {
        _node.Replace(ReaderNode(ReaderToken::Value, std::string_view(StringLookupTable::EmptyString())));
        return;
    }
    // The lookup gets the raw text between the quotes, with its escapes unresolved.
    StoreQuoted(text, _stringLookupTable != nullptr
                          ? _stringLookupTable->KnownText(text.substr(1, text.size() - 2))
                          : std::string_view());
}

inline void JsonReader::StoreQuoted(std::string_view text, std::string_view shared)
{
    // A null pointer means the text is not a known one, so the box takes it, quotes included. A
    // known text goes straight into the node.
    if (shared.data() != nullptr)
    {
        _node.Replace(ReaderNode(ReaderToken::Value, shared));
        return;
    }
    _jsonValueBox.Store(text, TypeCode::String, _escaped);
    _node.Replace(ReaderNode(ReaderToken::Value, &_jsonValueBox));
}

void JsonReader::ClassifyWord(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    // Words that start like a number go directly to StoreNumber, ahead of the comparisons with the
    // literals.
    if (text.size() > 1 && ((lead >= '0' && lead <= '9') || lead == '-'))
    {
        StoreNumber(text);
        return;
    }
    // True for a word of exactly one character, however many bytes it has. Only a digit has a
    // meaning there; a lone '-' is refused as well.
    if (text.size() == Engine::Utf8::SequenceLength(lead))
    {
        if (lead >= '0' && lead <= '9')
        {
            // The node points at a box owned by the reader, and the next one-digit number
            // overwrites it.
            _intBox.Value = lead - '0';
            _node.Replace(ReaderNode(ReaderToken::Value, &_intBox));
            return;
        }
        throw ReaderException::UnknownNotation(this, text);
    }
    // The literals are matched with their case: "True" is not one of them.
    if (text == "true")
    {
        _node.Replace(ReaderNode(ReaderToken::Value, &_trueBox));
        return;
    }
    if (text == "false")
    {
        _node.Replace(ReaderNode(ReaderToken::Value, &_falseBox));
        return;
    }
    if (text == "null")
    {
        _node.Replace(ReaderNode(ReaderToken::Null));
        return;
    }
    StoreNumber(text);
}

// Needs a size of 1 to 16 and 16 readable bytes from word. False means that nothing was stored and
// the general path has to decide.
inline bool JsonReader::StorePlainNumber(const char* word, std::size_t size)
{
#if defined(__SSE2__)
    // Digits, an optional leading '-' and at most one point, not first: what StoreNumber would
    // declare by kind and length without a second look.
    unsigned digits;
    unsigned points;
    DigitsAndPoints(word, digits, points);
    // One bit for each character of the word: 5 characters give 0x1F, 16 give 0xFFFF.
    const unsigned within = (1U << size) - 1;
    const unsigned minus = word[0] == '-' ? 1U : 0U;
    // A bit left over is a character that is no digit, point or leading minus, such as an 'e', so
    // the word goes to the general path.
    if ((within & ~(digits | points | minus)) != 0 || size == 1)
    {
        // Tests that bit 0 is set, meaning that the only character is a digit.
        if (size == 1 && digits == (digits | 1U))
        {
            _intBox.Value = word[0] - '0';
            _node.Replace(ReaderNode(ReaderToken::Value, &_intBox));
            return true;
        }
        return false;
    }
    // Drops points that belong to the text after the word. For "-12.5" the mask is then 0b01000: a
    // single bit, as points & (points - 1) is zero, and not the first, so Double. ".5" leaves 1
    // and is turned down.
    points &= within;
    if (points == 0)
    {
        const NumberKind kind = minus != 0 ? NumberKind::NegativeInteger : NumberKind::Integer;
        _jsonValueBox.Store({word, size}, DeclaredType(kind, static_cast<std::int64_t>(size)), false);
    }
    else if ((points & (points - 1)) == 0 && points != 1U)
        _jsonValueBox.Store({word, size}, TypeCode::Double, false);
    else
        return false;
    _node.Replace(ReaderNode(ReaderToken::Value, &_jsonValueBox));
    return true;
#else
    static_cast<void>(word);
    static_cast<void>(size);
    return false;
#endif
}

void JsonReader::StoreNumber(std::string_view word)
{
    // Plain integers, most numbers of the data, are ASCII: their length is their character count.
    const std::size_t digitsFrom = !word.empty() && word[0] == '-' ? 1 : 0;
    // Only a minus is stepped over, so "+123456789" takes the longer way below. There its sign
    // counts into the length of 10, which makes it an Int64.
    if (std::all_of(word.begin() + static_cast<std::ptrdiff_t>(digitsFrom), word.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
    {
        const NumberKind kind = digitsFrom == 1 ? NumberKind::NegativeInteger : NumberKind::Integer;
        _jsonValueBox.Store(word, DeclaredType(kind, static_cast<std::int64_t>(word.size())), false);
        _node.Replace(ReaderNode(ReaderToken::Value, &_jsonValueBox));
        return;
    }
    const NumberKind kind = KindOfNumber(word);
    if (kind == NumberKind::Not)
        throw ReaderException::UnknownNotation(this, word);
    // Only an integer's type depends on its length.
    const bool integer = kind == NumberKind::Integer || kind == NumberKind::NegativeInteger;
    _jsonValueBox.Store(word, DeclaredType(kind, integer ? Utf16Units(word.data(), word.size()) : 0));
    _node.Replace(ReaderNode(ReaderToken::Value, &_jsonValueBox));
}

// Returns true with the next token in _node, or false with an end-of-stream node. The mask path
// never refills; whatever needs more text jumps to slow.
bool JsonReader::NextToken()
{
    // Cleared first, so a call that throws does not leave the previous token behind.
    _node.Replace(ReaderNode());
    _peek = 0;
    _spilled = false;
    // Within the masked characters a token is found a mask word at a time; anything else (a comment,
    // a token running past the masks) goes to the character loops from where the masks left off.
    const char* const data = _data;
    // Local copies that hold until the next Fill. Only the slow path can fill, and it returns
    // without coming back to them.
    const Masks* const masks = _masks.data();
    const std::size_t masked = _masked;
    // Moves `at` to the first character from it whose bit is set in the mask (with `flip` all ones:
    // clear); false at the end of the masks.
    const auto find = [masks, masked](std::uint64_t Masks::*mask, std::uint64_t flip, std::size_t& at)
    {
        for (;;)
        {
            if (at >= masked)
                return false;
            // The shift drops the characters before at, so the lowest bit set is the next hit.
            const std::uint64_t bits = (masks[at / 64].*mask ^ flip) >> (at % 64);
            if (bits != 0)
            {
                at += static_cast<std::size_t>(__builtin_ctzll(bits));
                return true;
            }
            // On to the first character of the next block: from 70 to 127, then 128.
            at = (at | 63) + 1;
        }
    };
    std::size_t pos = _pos;
    for (;;)
    {
        // The masks of the block the token starts in are loaded together, so looking for its end
        // there waits for no second load.
        Masks block;
        for (;;)
        {
            if (pos >= masked)
                goto slow;
            block = masks[pos / 64];
            // Inverted before the shift, so the zeros moved in at the top stand for blanks and
            // cannot give a hit beyond the block.
            const std::uint64_t others = ~block.blank >> (pos % 64);
            if (others != 0)
            {
                pos += static_cast<std::size_t>(__builtin_ctzll(others));
                break;
            }
            pos = (pos | 63) + 1;
        }
        // Bits of the characters after the first, to the end of its block.
        const auto after = [pos](std::uint64_t mask) { return (mask >> (pos % 64)) >> 1; };
        switch (static_cast<unsigned char>(data[pos]))
        {
            case '"':
            {
                bool escaped = false;
                std::size_t at = pos + 1;
                // Bit 0 of first is the character at pos + 1. The helper shifts in two steps
                // because for the last character of a block a single shift would be by 64, which
                // is undefined.
                if (const std::uint64_t first = after(block.quoted); first != 0)
                    at += static_cast<std::size_t>(__builtin_ctzll(first));
                else if (at = (pos | 63) + 1; !find(&Masks::quoted, 0, at))
                    goto slow;
                // Goes from stop to stop. In "a\"b" the backslash at index 2 is found, at jumps to
                // 4, and the quote at 5 ends the text.
                for (;;)
                {
                    const char stop = data[at];
                    if (stop == '"')
                        break;
                    if (stop != '\\')
                        ThrowUnterminatedAt(at);
                    // The escaped character is skipped, unless it is a line break.
                    if (at + 1 >= masked)
                        goto slow;
                    escaped = true;
                    if (data[at + 1] == '\n' || data[at + 1] == '\r')
                        ThrowUnterminatedAt(at + 1);
                    at += 2;
                    if (!find(&Masks::quoted, 0, at))
                        goto slow;
                }
                // Written only once the closing quote is found; ReadQuoted works the flag out for
                // itself.
                _escaped = escaped;
                _pos = at + 1;
                // Short texts are mostly member names, met again and again.
                if (const std::size_t length = at - pos - 1;
                    length - 1 < RecentTexts::Longest && pos + 9 <= _end && _stringLookupTable != nullptr)
                {
                    // The length is at least 1 here: for an empty text length - 1 wraps to a huge
                    // value, the condition fails, and ClassifyQuoted takes over.
                    const char* shared = _recentTexts.Answer(_stringLookupTable, data + pos + 1, length);
                    // The quotes are added back to the text. No answer becomes a null view, which
                    // StoreQuoted takes for an unknown text.
                    StoreQuoted({data + pos, length + 2}, {shared, shared != nullptr ? length : 0});
                    return true;
                }
                const Lexeme lexeme = Complete(LexemeKind::Quoted, pos);
                ClassifyQuoted({lexeme.data, lexeme.size});
                return true;
            }
            case '/':
                goto slow;
            case '[':
                // Stored before Open, which may throw, so the reported position includes the
                // bracket.
                _pos = pos + 1;
                Open();
                _node.Replace(ReaderNode(ReaderToken::BeginArray));
                return true;
            case '{':
                _pos = pos + 1;
                Open();
                _node.Replace(ReaderNode(ReaderToken::BeginObject));
                return true;
            case ']':
                _pos = pos + 1;
                _depth -= _depth > 0;
                _node.Replace(ReaderNode(ReaderToken::EndOfArray));
                return true;
            case '}':
                _pos = pos + 1;
                _depth -= _depth > 0;
                _node.Replace(ReaderNode(ReaderToken::EndOfObject));
                return true;
            // Not marked as blank in the masks, so a wide space between tokens turns up here.
            case 0xC2:
                if (IsWideSpace(data + pos, data + _end))
                {
                    // Back to the search for a start, which reloads the block, as pos may have
                    // moved into the next one.
                    pos += 2;
                    continue;
                }
                [[fallthrough]];
            default:
            {
                // The first character is known not to end the word.
                std::size_t at = pos + 1;
                if (const std::uint64_t first = after(block.word); first != 0)
                    at += static_cast<std::size_t>(__builtin_ctzll(first));
                else if (at = (pos | 63) + 1; !find(&Masks::word, 0, at))
                    goto slow;
                for (;;)
                {
                    // Every other bit of this mask is a blank or a bracket and ends the word.
                    if (static_cast<unsigned char>(data[at]) != 0xC2)
                    {
                        _peek = 1;
                        break;
                    }
                    if (IsWideSpace(data + at, data + _end))
                    {
                        _peek = 2;
                        break;
                    }
                    // This 0xC2 begins an ordinary character of the word, so the search goes on
                    // behind it.
                    if (++at; !find(&Masks::word, 0, at))
                        goto slow;
                }
                _pos = at;
                // Most words are plain numbers, told apart from one load when it stays in the buffer.
                if (at - pos <= 16 && pos + 16 <= _end && StorePlainNumber(data + pos, at - pos))
                    return true;
                // For words that are long, near the end of the text or not plain numbers.
                const Lexeme lexeme = Complete(LexemeKind::Unquoted, pos);
                ClassifyWord({lexeme.data, lexeme.size});
                return true;
            }
        }
    }
slow:
    // Here pos is the start of the token or the place where the masks ran out between tokens. A
    // half-scanned token is read again from its first character, so nothing found so far has to be
    // carried over.
    _pos = pos;
    const Lexeme lexeme = ReadLexeme();
    Classify(lexeme);
    // Only the end of the input ends the stream; the node just stored need not be read back.
    return lexeme.kind != LexemeKind::None;
}

}  // namespace Ostrik::Data
