/*
 * Turns text into bit masks, 64 characters to a Block, so that the reader can find where tokens
 * start and end by bit arithmetic. Build picks one of two ways at run time: BuildNarrow joins four
 * steps of 16 characters, BuildWide two steps of 32. Both use the same character classes, which
 * must also agree with the reader's own table, since a token may be found through either. The only
 * state kept is the remembered answer about the processor.
 */
#include "game/data/readers/json_masks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The wide code relies on the per-function target attribute and __builtin_cpu_supports, hence the
// compiler test. They let AVX2 code be built in without requiring AVX2 of the whole program.
#define OSTRIK_WIDE_MASKS 1
#endif

namespace Ostrik::Data::JsonMasks
{
namespace
{
#if defined(__SSE2__)
// The three masks of 16 characters, in the low bits.
struct ChunkMasks
{
    unsigned blank;
    unsigned quoted;
    unsigned word;
};

inline ChunkMasks MasksOf(const char* at) noexcept
{
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // Tab to carriage return: c - 9 below 5 as unsigned.
    const __m128i shifted = _mm_sub_epi8(c, _mm_set1_epi8(9));
    // SSE2 has no unsigned byte comparison, so a minimum stands in: a carriage return gives 4 and
    // passes, a space gives 23 and fails, a backspace wraps to 255 and fails.
    const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(4)), shifted);
    const __m128i blank = _mm_or_si128(
        _mm_or_si128(controls, _mm_cmpeq_epi8(c, _mm_set1_epi8(' '))),
        _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(',')), _mm_cmpeq_epi8(c, _mm_set1_epi8(':'))));
    // Exact, without false alarms: the reader takes a set bit that is neither quote nor backslash
    // for a line break.
    const __m128i quoted = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('"')), _mm_cmpeq_epi8(c, _mm_set1_epi8('\\'))),
        _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(c, _mm_set1_epi8('\r'))));
    // '[' and ']' differ from '{' and '}' by one bit; 0xC2 may start a wide space.
    const __m128i folded = _mm_or_si128(c, _mm_set1_epi8(0x20));
    // Setting bit 0x20 turns '[' (0x5B) into '{' (0x7B) and ']' (0x5D) into '}' (0x7D), and no
    // other byte lands there. A 0xC2 bit is a mere candidate; the reader checks the byte after it.
    const __m128i word = _mm_or_si128(
        _mm_or_si128(blank, _mm_cmpeq_epi8(c, _mm_set1_epi8(static_cast<char>(0xC2)))),
        _mm_or_si128(_mm_cmpeq_epi8(folded, _mm_set1_epi8('{')), _mm_cmpeq_epi8(folded, _mm_set1_epi8('}'))));
    return {static_cast<unsigned>(_mm_movemask_epi8(blank)), static_cast<unsigned>(_mm_movemask_epi8(quoted)),
            static_cast<unsigned>(_mm_movemask_epi8(word))};
}

constexpr std::uint64_t Join(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) noexcept
{
    // Each part holds 16 bits and is already 64 bits wide, so the parts neither overlap nor get
    // shifted out: bit 0 of d becomes bit 48.
    return a | b << 16 | c << 32 | d << 48;
}
#endif

#if defined(OSTRIK_WIDE_MASKS)
// The same masks, 32 characters at once where the processor can.
struct WideMasks
{
    std::uint32_t blank;
    std::uint32_t quoted;
    std::uint32_t word;
};

[[gnu::target("avx2")]] inline __m256i Equal(__m256i c, char value) noexcept
{
    return _mm256_cmpeq_epi8(c, _mm256_set1_epi8(value));
}

// Follows MasksOf step by step. A change to a character class must be made in both, or the tokens
// found would depend on the processor.
[[gnu::target("avx2")]] inline WideMasks WideMasksOf(const char* at) noexcept
{
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i shifted = _mm256_sub_epi8(c, _mm256_set1_epi8(9));
    const __m256i controls = _mm256_cmpeq_epi8(_mm256_min_epu8(shifted, _mm256_set1_epi8(4)), shifted);
    const __m256i blank = _mm256_or_si256(_mm256_or_si256(controls, Equal(c, ' ')),
                                          _mm256_or_si256(Equal(c, ','), Equal(c, ':')));
    const __m256i quoted = _mm256_or_si256(_mm256_or_si256(Equal(c, '"'), Equal(c, '\\')),
                                           _mm256_or_si256(Equal(c, '\n'), Equal(c, '\r')));
    const __m256i folded = _mm256_or_si256(c, _mm256_set1_epi8(0x20));
    const __m256i word = _mm256_or_si256(_mm256_or_si256(blank, Equal(c, static_cast<char>(0xC2))),
                                         _mm256_or_si256(Equal(folded, '{'), Equal(folded, '}')));
    // The move mask is a signed int with character 31 in its sign bit; the unsigned cast keeps
    // that bit from spreading into the upper half when the masks are joined.
    return {static_cast<std::uint32_t>(_mm256_movemask_epi8(blank)),
            static_cast<std::uint32_t>(_mm256_movemask_epi8(quoted)),
            static_cast<std::uint32_t>(_mm256_movemask_epi8(word))};
}

#endif
}  // namespace

// Without SSE2 this writes nothing and leaves out as it was. Otherwise data must hold blocks * 64
// readable characters, at any alignment.
void BuildNarrow([[maybe_unused]] const char* data, [[maybe_unused]] std::size_t blocks,
                 [[maybe_unused]] Block* out) noexcept
{
#if defined(__SSE2__)
    for (std::size_t block = 0; block < blocks; ++block)
    {
        const char* at = data + block * 64;
        const ChunkMasks a = MasksOf(at);
        const ChunkMasks b = MasksOf(at + 16);
        const ChunkMasks c = MasksOf(at + 32);
        const ChunkMasks d = MasksOf(at + 48);
        out[block] = {Join(a.blank, b.blank, c.blank, d.blank), Join(a.quoted, b.quoted, c.quoted, d.quoted),
                      Join(a.word, b.word, c.word, d.word)};
    }
#endif
}

#if defined(OSTRIK_WIDE_MASKS)
[[gnu::target("avx2")]] void BuildWide(const char* data, std::size_t blocks, Block* out) noexcept
{
    for (std::size_t block = 0; block < blocks; ++block)
    {
        const WideMasks low = WideMasksOf(data + block * 64);
        const WideMasks high = WideMasksOf(data + block * 64 + 32);
        // The upper half is widened before the shift, as shifting a 32-bit value by 32 is
        // undefined.
        const auto join = [](std::uint32_t l, std::uint32_t h)
        { return static_cast<std::uint64_t>(l) | static_cast<std::uint64_t>(h) << 32; };
        out[block] = {join(low.blank, high.blank), join(low.quoted, high.quoted), join(low.word, high.word)};
    }
}

bool WideAvailable() noexcept
{
    // Asked on the first call and remembered for later ones.
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#else
void BuildWide(const char* data, std::size_t blocks, Block* out) noexcept
{
    BuildNarrow(data, blocks, out);
}

bool WideAvailable() noexcept
{
    return false;
}
#endif

void Build(const char* data, std::size_t blocks, Block* out) noexcept
{
    // Twice the characters a step halves the pass over every buffer read.
    if (WideAvailable())
        BuildWide(data, blocks, out);
    else
        BuildNarrow(data, blocks, out);
}

}  // namespace Ostrik::Data::JsonMasks
