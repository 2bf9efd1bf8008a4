#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

// The one UTF-8 decoder of the engine and the game: data readers, texts, labels and the stand-in's
// name check all read characters here. The rule for malformed bytes, the one rule everywhere: each
// maximal ill-formed subsequence (a byte that cannot start a character, or the longest start of one
// that breaks off) is one character, U+FFFD, the way a platform text decoder replaces it. Overlong
// forms, surrogates and code points above U+10FFFF are ill-formed.
namespace Engine::Utf8
{

constexpr char32_t Replacement = 0xFFFD;

// Bytes of the character a well-formed lead byte starts.
constexpr std::size_t SequenceLength(unsigned char lead) noexcept
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// One character at `at`: the bytes it takes and its code point (U+FFFD when malformed).
// 0 when the input stops inside a character and more may follow (`final` false).
std::size_t Decode(const std::uint8_t* at, const std::uint8_t* end, bool final, char32_t& codePoint) noexcept;

// The character at `at` of a whole text (at < text.size()): its code point, and `at` moved past it.
inline char32_t Next(std::string_view text, std::size_t& at) noexcept
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    char32_t codePoint = 0;
    at += Decode(bytes + at, bytes + text.size(), true, codePoint);
    return codePoint;
}

// The first `limit` characters of a text, counted as Next counts them; 0 for no limit.
inline std::string FirstCharacters(std::string text, std::size_t limit)
{
    if (limit == 0)
        return text;
    std::size_t at = 0;
    for (std::size_t n = 0; n < limit && at < text.size(); ++n)
        Next(text, at);
    if (at < text.size())
        text.resize(at);
    return text;
}

// Writes the code point's bytes to `out` (room for 4); returns how many.
std::size_t Encode(char32_t codePoint, char* out) noexcept;

void Append(std::string& out, char32_t codePoint);

// How many bytes from `at` are whole well-formed characters, stopping before the first that is
// malformed or does not end before `end`.
std::size_t WellFormedPrefix(const std::uint8_t* at, const std::uint8_t* end) noexcept;

// No byte at or above 0x80. Words that overlap at the end, so a short text takes one or two loads.
inline bool IsAscii(const std::uint8_t* at, std::size_t size) noexcept
{
    const auto load = [](const std::uint8_t* from, auto word)
    {
        std::memcpy(&word, from, sizeof word);
        return static_cast<std::uint64_t>(word);
    };
    std::uint64_t bits = 0;
    if (size >= 8)
    {
        for (std::size_t i = 0; i + 8 < size; i += 8)
            bits |= load(at + i, std::uint64_t{});
        bits |= load(at + size - 8, std::uint64_t{});
    }
    else if (size >= 4)
        bits = load(at, std::uint32_t{}) | load(at + size - 4, std::uint32_t{});
    else
        for (std::size_t i = 0; i < size; ++i)
            bits |= at[i];
    return (bits & 0x8080808080808080ULL) == 0;
}

// Whole well-formed characters only, for texts of 16 bytes or more: sixteen bytes at a time, ASCII
// and two-byte characters (Latin, Cyrillic) without a look at each byte.
bool IsValidLong(const std::uint8_t* at, std::size_t size) noexcept;

// Texts are mostly ASCII, which is valid without a look at each character.
inline bool IsValid(std::span<const std::uint8_t> bytes) noexcept
{
    if (bytes.size() >= 16)
        return IsValidLong(bytes.data(), bytes.size());
    return IsAscii(bytes.data(), bytes.size()) ||
           WellFormedPrefix(bytes.data(), bytes.data() + bytes.size()) == bytes.size();
}

// The bytes as well-formed UTF-8.
std::string Sanitized(std::span<const std::uint8_t> bytes);

}  // namespace Engine::Utf8
