#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ostrik::Data
{

// A text that may be absent; the data set tells an absent text apart from an empty one.
using NullableString = std::optional<std::string>;

// Hashes only have to agree within one run; they are never stored or sent.
std::int32_t HashText(std::string_view text) noexcept;
std::int32_t HashIdentity(const void* address) noexcept;

// Sums wrap at 32 bits.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) noexcept
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Field equality and field hash, one overload per member kind. Documents, references and localized
// texts come in through the pointer overloads and use their own Equals and GetHashCode.
inline bool FieldEquals(const NullableString& a, const NullableString& b) noexcept
{
    return a == b;
}
inline bool FieldEquals(std::int32_t a, std::int32_t b) noexcept
{
    return a == b;
}
inline bool FieldEquals(float a, float b) noexcept
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
inline bool FieldEquals(bool a, bool b) noexcept
{
    return a == b;
}
inline bool FieldEquals(const std::optional<bool>& a, const std::optional<bool>& b) noexcept
{
    return a == b;
}
template <class E>
requires std::is_enum_v<E>
bool FieldEquals(E a, E b) noexcept
{
    return a == b;
}
template <class T>
bool FieldEquals(const T* a, const T* b)
{
    if (a == nullptr)
        return b == nullptr;
    return b != nullptr && (a == b || a->Equals(*b));
}
template <class T>
bool FieldEquals(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b)
{
    return FieldEquals(static_cast<const T*>(a.get()), static_cast<const T*>(b.get()));
}

inline std::int32_t FieldHash(const NullableString& value) noexcept
{
    return value ? HashText(*value) : 0;
}
inline std::int32_t FieldHash(std::int32_t value) noexcept
{
    return value;
}
inline std::int32_t FieldHash(float value) noexcept
{
    if (value == 0.0f)
        return 0;  // +0 and -0 are equal, so they hash alike
    if (std::isnan(value))
        return 0x7F800000;
    return std::bit_cast<std::int32_t>(value);
}
inline std::int32_t FieldHash(bool value) noexcept
{
    return value ? 1 : 0;
}
inline std::int32_t FieldHash(const std::optional<bool>& value) noexcept
{
    return value ? FieldHash(*value) : 0;
}
template <class E>
requires std::is_enum_v<E> std::int32_t FieldHash(E value)
noexcept
{
    return static_cast<std::int32_t>(value);
}
template <class T>
std::int32_t FieldHash(const T* value)
{
    return value ? value->GetHashCode() : 0;
}
template <class T>
std::int32_t FieldHash(const std::shared_ptr<T>& value)
{
    return FieldHash(static_cast<const T*>(value.get()));
}

// Ordinal order of ids; an absent id sorts first.
inline int CompareText(const NullableString& a, const NullableString& b) noexcept
{
    if (!a || !b)
        return a ? 1 : b ? -1 : 0;
    const int order = a->compare(*b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Printed forms are the same whatever the process locale.
std::string FormatNumber(float value);
std::string FormatNumber(double value);

}  // namespace Ostrik::Data
