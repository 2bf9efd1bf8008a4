#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace Engine
{

// FNV-1a, the one hash of the engine and the game for fingerprints and content keys: each unit is
// xored in, then the hash multiplied by the prime. A unit is usually a byte; a caller that folds whole
// code points or words says so by calling Mix with them. Quick and stable across runs and builds, and
// no defence against anyone who chooses the input.
template <class Word>
class Fnv1a
{
    static_assert(std::is_same_v<Word, std::uint32_t> || std::is_same_v<Word, std::uint64_t>);

public:
    static constexpr Word Offset = sizeof(Word) == 4 ? Word(2166136261u) : Word(14695981039346656037ull);
    static constexpr Word Prime = sizeof(Word) == 4 ? Word(16777619u) : Word(1099511628211ull);

    constexpr void Mix(Word unit) noexcept
    {
        _value ^= unit;
        _value *= Prime;
    }
    constexpr void Bytes(const void* data, std::size_t size) noexcept
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            Mix(bytes[i]);
    }
    constexpr void Text(std::string_view text) noexcept
    {
        for (const char c : text)
            Mix(static_cast<unsigned char>(c));
    }
    // The low `count` bytes of the value, least significant first, whatever the machine's order.
    constexpr void LittleEndian(std::uint64_t value, int count) noexcept
    {
        for (int i = 0; i < count; ++i)
            Mix(static_cast<Word>((value >> (8 * i)) & 0xffu));
    }

    constexpr Word Value() const noexcept { return _value; }

private:
    Word _value = Offset;
};

using Fnv1a32 = Fnv1a<std::uint32_t>;
using Fnv1a64 = Fnv1a<std::uint64_t>;

}  // namespace Engine
