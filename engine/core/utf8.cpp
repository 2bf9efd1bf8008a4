#include "engine/core/utf8.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine::Utf8
{

std::size_t Decode(const std::uint8_t* at, const std::uint8_t* end, bool final, char32_t& cp) noexcept
{
    const auto available = static_cast<std::size_t>(end - at);
    const std::uint8_t lead = at[0];
    std::size_t need = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80)
    {
        cp = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        need = 1;
        cp = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        need = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        need = 3;
        cp = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
    {
        cp = Replacement;
        return 1;
    }
    for (std::size_t i = 1; i <= need; ++i)
    {
        if (i >= available)
        {
            if (!final)
                return 0;
            cp = Replacement;
            return i;
        }
        const std::uint8_t next = at[i];
        if (next < low || next > high)
        {
            cp = Replacement;
            return i;
        }
        low = 0x80;
        high = 0xBF;
        cp = (cp << 6) | (next & 0x3F);
    }
    return need + 1;
}

std::size_t Encode(char32_t cp, char* out) noexcept
{
    if (cp < 0x80)
    {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800)
    {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000)
    {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

void Append(std::string& out, char32_t cp)
{
    char bytes[4];
    out.append(bytes, Encode(cp, bytes));
}

std::size_t WellFormedPrefix(const std::uint8_t* at, const std::uint8_t* end) noexcept
{
    const std::uint8_t* const start = at;
    const auto continuation = [](std::uint8_t byte) { return (byte & 0xC0) == 0x80; };
    while (at < end)
    {
        if (*at < 0x80)
        {
            // A run of ASCII: sixteen or eight bytes at a time, then byte by byte up to its end.
#if defined(__SSE2__)
            while (at + 16 <= end &&
                   _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))) == 0)
                at += 16;
#endif
            while (at + 8 <= end)
            {
                std::uint64_t word;
                std::memcpy(&word, at, 8);
                if ((word & 0x8080808080808080ULL) != 0)
                    break;
                at += 8;
            }
            while (at < end && *at < 0x80)
                ++at;
            continue;
        }
        // Text outside ASCII comes in runs too (a word of Cyrillic is two-byte sequences back to back):
        // it is checked sequence by sequence without looking for ASCII again in between.
        const std::uint8_t lead = *at;
        const auto left = static_cast<std::size_t>(end - at);
        if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && continuation(at[1]))
            at += 2;
        else if (lead >= 0xE0 && lead <= 0xEF && left >= 3 && continuation(at[2]) &&
                 at[1] >= (lead == 0xE0 ? 0xA0 : 0x80) && at[1] <= (lead == 0xED ? 0x9F : 0xBF))
            at += 3;
        else if (lead >= 0xF0 && lead <= 0xF4 && left >= 4 && continuation(at[2]) && continuation(at[3]) &&
                 at[1] >= (lead == 0xF0 ? 0x90 : 0x80) && at[1] <= (lead == 0xF4 ? 0x8F : 0xBF))
            at += 4;
        else
            break;
    }
    return static_cast<std::size_t>(at - start);
}

bool IsValidLong(const std::uint8_t* at, std::size_t size) noexcept
{
#if defined(__SSE2__)
    // In a block of ASCII and two-byte characters every continuation byte (80-BF) follows a lead
    // byte C2-DF, and every such lead byte is followed by one; anything else (longer characters,
    // malformed bytes) is left to the exact check from the start of the character it is in.
    const __m128i leadLow = _mm_set1_epi8(static_cast<char>(0xC1));
    const __m128i leadHigh = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i continuationHigh = _mm_set1_epi8(static_cast<char>(0xC0));
    const auto isLead = [](std::uint8_t byte) { return byte >= 0xC2 && byte <= 0xDF; };
    unsigned carry = 0;
    for (std::size_t i = 0;;)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
        // Every block is checked the same way: whether a text has characters outside ASCII, and
        // where, is not predictable. Signed compares: the bytes from 80 up are the negative ones.
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
        const auto leads = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpgt_epi8(block, leadLow), _mm_cmplt_epi8(block, leadHigh))));
        const auto continuations =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(block, continuationHigh)));
        const unsigned stray =
            ((leads | continuations) ^ high) | (continuations ^ (((leads << 1) | carry) & 0xFFFF));
        if (stray != 0) [[unlikely]]
        {
            const std::uint8_t* from = at + i - carry;
            return WellFormedPrefix(from, at + size) == static_cast<std::size_t>(at + size - from);
        }
        carry = leads >> 15;
        // A lead byte at the very end has no continuation.
        if (i + 16 == size)
            return carry == 0;
        // The last block ends with the text, overlapping the one before.
        i = i + 32 <= size ? i + 16 : size - 16;
        carry = isLead(at[i - 1]) ? 1 : 0;
    }
#else
    return IsAscii(at, size) || WellFormedPrefix(at, at + size) == size;
#endif
}

std::string Sanitized(std::span<const std::uint8_t> bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const std::uint8_t* at = bytes.data();
    const std::uint8_t* end = at + bytes.size();
    while (at < end)
    {
        char32_t cp = 0;
        at += Decode(at, end, true, cp);
        Append(out, cp);
    }
    return out;
}

}  // namespace Engine::Utf8
