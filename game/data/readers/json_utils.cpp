/*
 * Turns the raw text of JSON strings and numbers into decoded UTF-8 and integers. `UnEscape` looks
 * for the first backslash, returns a plain copy when there is none, and otherwise alternates
 * between decoding one escape and copying the plain run after it in bulk. `GetUnEscapedCount`
 * walks over the same escapes without decoding them and gives only a length. The integer parsers
 * share one digit loop, and the numeric escapes go through the hex and integer parsers too. No
 * state is kept between calls.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/exceptions.h"
#include "engine/core/utf8.h"
#include "game/data/readers/json_reader.h"
#include "game/data/values/invariant_text.h"

namespace Ostrik::Data
{
namespace
{
void CheckRange(const char* chars, std::size_t length, std::int64_t offset, std::int64_t count)
{
    if (chars == nullptr)
        throw Engine::ArgumentNullException("charsToUnEscape");
    if (count < 0)
        throw Engine::ArgumentOutOfRangeException("count");
    // Neither value is negative once they are added, so the unsigned sum cannot wrap. With a
    // length of 10, offset 8 and count 3 make 11 and are refused.
    if (offset < 0 || static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(count) > length)
        throw Engine::ArgumentOutOfRangeException("offset");
}

// Index of the first backslash in [from, size), or size.
inline std::size_t NextBackslash(const char* text, std::size_t from, std::size_t size) noexcept
{
#if defined(__SSE2__)
    const __m128i slash = _mm_set1_epi8('\\');
    for (; from + 16 <= size; from += 16)
    {
        const int mask = _mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from)), slash));
        if (mask != 0)
            return from + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (from < size && text[from] != '\\')
        ++from;
    return from;
}

// Copies [from, next backslash or size) to `write` and returns where it stopped. The output runs
// behind the input, so whole chunks may be written as long as they are read within the input.
inline std::size_t CopyToBackslash(const char* text, std::size_t from, std::size_t size,
                                   char*& write) noexcept
{
#if defined(__SSE2__)
    const __m128i slash = _mm_set1_epi8('\\');
    for (; from + 16 <= size; from += 16, write += 16)
    {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
        // All 16 bytes are stored even if a backslash is among them, but `write` moves only past
        // those before it. Later output overwrites the surplus, or the final resize in `UnEscape`
        // cuts it off.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(write), chunk);
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, slash));
        if (mask != 0)
        {
            const auto run = static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
            write += run;
            return from + run;
        }
    }
#endif
    while (from < size && text[from] != '\\')
        *write++ = text[from++];
    return from;
}

// Eight digits read as one word: false, leaving `value` alone, unless all eight are digits.
inline bool EightDigits(const char* at, std::uint64_t& value) noexcept
{
    if constexpr (std::endian::native != std::endian::little)
        return false;
    std::uint64_t chunk;
    std::memcpy(&chunk, at, 8);
    // A digit's high half is 3, and stays 3 with 6 added.
    if (((chunk & 0xF0F0F0F0F0F0F0F0ULL) |
         (((chunk + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) != 0x3333333333333333ULL)
        return false;
    // For "12345678" the bytes become 1 to 8. Ten times each plus its successor leaves 12, 34, 56
    // and 78 in every other byte; no byte exceeds 99, so nothing carries.
    chunk -= 0x3030303030303030ULL;
    // Pairs, then fours, then the eight, each step one multiply.
    chunk = chunk * 10 + (chunk >> 8);
    // The first product puts 12 * 1000000 + 56 * 100 in the upper half, the second 34 * 10000 +
    // 78, and the shift leaves 12345678. The lower half stays below 10000 and cannot carry.
    value = (((chunk & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
             (((chunk >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
            32;
    return true;
}

// Parses the whole text: a '-' where signs are allowed, then digits alone. A '+', a space or a
// point is a format error, a value out of range is an overflow error, and a text without digits
// gives 0.
template <class T>
T ParseDigits(std::string_view digits, bool allowSign)
{
    bool negative = false;
    std::size_t i = 0;
    if (allowSign && !digits.empty() && digits[0] == '-')
    {
        negative = true;
        i = 1;
    }
    // Accumulate the magnitude; the negative limit is one more than the positive one.
    using Magnitude = std::uint64_t;
    // For a 32-bit signed type this is 2147483647, or 2147483648 after a '-', so that the smallest
    // value can be read too.
    const Magnitude limit = std::is_signed_v<T>
                                ? static_cast<Magnitude>(std::numeric_limits<T>::max()) + negative
                                : static_cast<Magnitude>(std::numeric_limits<T>::max());
    Magnitude value = 0;
    // Fewer digits than the type's largest value has cannot overflow: only their form is checked.
    constexpr std::size_t SafeDigits = std::numeric_limits<T>::digits10;
    // That is 9 digits for the 32-bit types, 18 for signed and 19 for unsigned 64-bit ones.
    // Leading zeros count as digits.
    if (digits.size() - i <= SafeDigits)
    {
        // A group with a wrong character ends this loop, and the next one meets that character and
        // throws.
        for (std::uint64_t eight; i + 8 <= digits.size() && EightDigits(digits.data() + i, eight); i += 8)
            value = value * 100000000 + eight;
        for (; i < digits.size(); ++i)
        {
            const auto digit = static_cast<Magnitude>(static_cast<unsigned char>(digits[i]) - '0');
            if (digit > 9)
                InvariantText::ThrowFormat();
            value = value * 10 + digit;
        }
    }
    for (; i < digits.size(); ++i)
    {
        const char c = digits[i];
        if (c < '0' || c > '9')
            InvariantText::ThrowFormat();
        const auto digit = static_cast<Magnitude>(c - '0');
        // Tested before multiplying, so `value` never wraps. With 214748364 read and an 8 next,
        // (2147483647 - 8) / 10 is 214748363 and the text overflows; after a '-' the quotient is
        // 214748364 and the digit fits.
        if (value > (limit - digit) / 10)
            InvariantText::ThrowOverflow(InvariantText::IntegerTypeName<T>());
        value = value * 10 + digit;
    }
    // The smallest value has no positive counterpart in the signed type, so 2147483648 is negated
    // as 0 - 2147483647 - 1. For "-0" the two ones cancel out.
    if constexpr (std::is_signed_v<T>)
        return negative ? static_cast<T>(0 - static_cast<std::int64_t>(value - 1) - 1)
                        : static_cast<T>(value);
    else
        return static_cast<T>(value);
}
}  // namespace

std::string JsonReader::JsonUtils::UnEscapeBuffer(const char* charsToUnEscape, std::size_t length,
                                                  std::int64_t offset, std::int64_t count)
{
    CheckRange(charsToUnEscape, length, offset, count);
    return UnEscape(std::string_view(charsToUnEscape + offset, static_cast<std::size_t>(count)));
}

std::int64_t JsonReader::JsonUtils::GetUnEscapedCount(const char* charsToUnEscape, std::size_t length,
                                                      std::int64_t offset, std::int64_t count)
{
    CheckRange(charsToUnEscape, length, offset, count);
    const char* text = charsToUnEscape + offset;
    const auto size = static_cast<std::size_t>(count);
    std::int64_t characters = 0;
    for (std::size_t i = 0; i < size;)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' && i + 1 < size)
        {
            const char next = text[i + 1];
            i += (next >= '0' && next <= '9') ? 4
                 : next == 'u'                ? 6
                 : next == 'x'                ? 4
                               : 1 + Engine::Utf8::SequenceLength(static_cast<unsigned char>(next));
            ++characters;
            continue;
        }
        const std::size_t step = Engine::Utf8::SequenceLength(c);
        characters += step == 4 ? 2 : 1;
        i += step;
    }
    return characters;
}

std::string JsonReader::JsonUtils::UnEscape(std::string_view raw)
{
    const char* in = raw.data();
    const std::size_t size = raw.size();
    std::size_t at = NextBackslash(in, 0, size);
    if (at == size)
        return std::string(raw);
    // Decoding never lengthens a text, so the output is written in place of a copy of the input.
    std::string out(raw);
    char* const first = out.data();
    char* write = first + at;
    std::uint32_t high = 0;
    const auto flush = [&]
    {
        if (high != 0)
            write += Engine::Utf8::Encode(Engine::Utf8::Replacement, write);
        high = 0;
    };
    // Escapes give UTF-16 code units; a high surrogate waits for its low half, and a half left
    // alone becomes U+FFFD so the text stays valid UTF-8.
    const auto unit = [&](std::uint32_t value)
    {
        // While a high surrogate waits, even an ASCII value must take the long way, so that U+FFFD
        // is written before it.
        if (value < 0x80 && high == 0)
        {
            *write++ = static_cast<char>(value);
            return;
        }
        if (value >= 0xDC00 && value <= 0xDFFF && high != 0)
        {
            write += Engine::Utf8::Encode(0x10000 + ((high - 0xD800) << 10) + (value - 0xDC00), write);
            high = 0;
            return;
        }
        flush();
        if (value >= 0xD800 && value <= 0xDBFF)
            high = value;
        else
            write += Engine::Utf8::Encode(
                value >= 0xDC00 && value <= 0xDFFF ? Engine::Utf8::Replacement : value, write);
    };
    for (;;)
    {
        // `at` is at a backslash.
        if (at + 1 == size)
        {
            // A backslash that ends the range stands for itself.
            flush();
            *write++ = '\\';
            break;
        }
        const char selector = in[at + 1];
        std::size_t next = at + 2;
        auto digits = [&](std::size_t from, std::size_t count)
        {
            if (from + count > size)
                InvariantText::ThrowFormat();
            next = from + count;
            return raw.substr(from, count);
        };
        switch (selector)
        {
            case 'b':
                unit(8);
                break;
            case 'f':
                unit(12);
                break;
            case 'n':
                unit(10);
                break;
            case 'r':
                unit(13);
                break;
            case 't':
                unit(9);
                break;
            case 'u':
                unit(HexStringToUInt32(digits(at + 2, 4)));
                break;
            case 'x':
                unit(HexStringToUInt32(digits(at + 2, 2)));
                break;
            default:
                // Three digits are read as decimal, not octal: `\065` is 65, an 'A'. The selector
                // is itself the first digit.
                if (selector >= '0' && selector <= '9')
                    unit(static_cast<std::uint32_t>(StringToInt32(digits(at + 1, 3))));
                else if (static_cast<unsigned char>(selector) < 0x80)
                {
                    // Most often a quote or a backslash: one byte, kept without a copy call.
                    flush();
                    *write++ = selector;
                }
                else
                {
                    // Any other character stands for itself, the backslash dropped.
                    flush();
                    // A lead byte near the end may announce more bytes than are left; the minimum
                    // keeps the copy inside the text.
                    const std::size_t length = std::min(
                        Engine::Utf8::SequenceLength(static_cast<unsigned char>(selector)), size - at - 1);
                    std::memcpy(write, in + at + 1, length);
                    write += length;
                    next = at + 1 + length;
                }
                break;
        }
        if (next == size)
            break;
        // Plain text ends the wait of a high surrogate, so it is flushed. When another escape
        // follows directly it stays pending, which is how the two halves of a pair meet.
        if (in[next] != '\\')
        {
            flush();
            at = CopyToBackslash(in, next, size, write);
            if (at == size)
                break;
        }
        else
            at = next;
    }
    flush();
    out.resize(static_cast<std::size_t>(write - first));
    return out;
}

// Each digit adds four bits: "1F" is 1 * 16 + 15 = 31. There is no range check, so at most eight
// digits fit; the escapes pass two or four.
std::uint32_t JsonReader::JsonUtils::HexStringToUInt32(std::string_view digits)
{
    std::uint32_t value = 0;
    for (const char c : digits)
    {
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            InvariantText::ThrowFormat();
        value = value * 16 + digit;
    }
    return value;
}

std::int32_t JsonReader::JsonUtils::StringToInt32(std::string_view digits)
{
    return ParseDigits<std::int32_t>(digits, true);
}
std::int64_t JsonReader::JsonUtils::StringToInt64(std::string_view digits)
{
    return ParseDigits<std::int64_t>(digits, true);
}
// No sign is allowed here, so "-1" is a format error rather than an overflow.
std::uint32_t JsonReader::JsonUtils::StringToUInt32(std::string_view digits)
{
    return ParseDigits<std::uint32_t>(digits, false);
}
std::uint64_t JsonReader::JsonUtils::StringToUInt64(std::string_view digits)
{
    return ParseDigits<std::uint64_t>(digits, false);
}

}  // namespace Ostrik::Data
