/*
 * Reduces texts and addresses to 32-bit hashes and prints numbers with std::to_chars.
 */
#include "game/data/model/field_values.h"

#include <array>
#include <charconv>
#include <cstring>

namespace Ostrik::Data
{

std::int32_t HashText(std::string_view text) noexcept
{
    // Eight bytes a step: every document hashes all its texts when it is built.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    // Seeding with the length separates texts that the zero padding of the last word would merge,
    // such as "a" and "a" followed by a null character.
    std::uint64_t hash = text.size() * kMultiplier;
    const char* at = text.data();
    std::size_t left = text.size();
    const auto mix = [&](std::uint64_t word)
    {
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    };
    for (; left >= 8; at += 8, left -= 8)
    {
        std::uint64_t word;
        // Copying the bytes avoids an unaligned read, since the text may start at any address.
        std::memcpy(&word, at, 8);
        mix(word);
    }
    if (left > 0)
    {
        std::uint64_t word = 0;
        std::memcpy(&word, at, left);
        mix(word);
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(hash ^ (hash >> 32)));
}

std::int32_t HashIdentity(const void* address) noexcept
{
    const auto bits = reinterpret_cast<std::uintptr_t>(address);
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bits ^ (static_cast<std::uint64_t>(bits) >> 32)));
}

namespace
{
template <class T>
std::string Format(T value)
{
    // The shortest form that reads back to the same double takes at most 24 characters, so the
    // conversion cannot run out of room and its error code is not consulted.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}
}  // namespace

std::string FormatNumber(float value)
{
    return Format(value);
}

std::string FormatNumber(double value)
{
    return Format(value);
}

}  // namespace Ostrik::Data
