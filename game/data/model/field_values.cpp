#include "game/data/model/field_values.h"

#include <array>
#include <charconv>

namespace Ostrik::Data
{

std::int32_t HashText(std::string_view text) noexcept
{
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

std::int32_t HashIdentity(const void* address) noexcept
{
    const auto bits = reinterpret_cast<std::uintptr_t>(address);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits ^ (static_cast<std::uint64_t>(bits) >> 32)));
}

namespace
{
template <class T>
std::string Format(T value)
{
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
