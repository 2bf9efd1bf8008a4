#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Ostrik::Data
{

// One name table per enumeration: EnumInfo<E> holds Name and Values (value, name pairs), specialised
// for every pick-list enumeration by the generated enums header.
template <class E>
struct EnumInfo;

template <class E>
std::optional<std::string_view> EnumName(E value)
{
    for (const auto& [number, name] : EnumInfo<E>::Values)
        if (number == value)
            return name;
    return std::nullopt;
}

// The enumerator's name, or the decimal number when no enumerator has the value.
template <class E>
std::string EnumToString(E value)
{
    if (const auto name = EnumName(value))
        return std::string(*name);
    return std::to_string(static_cast<int>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view text)
{
    for (const auto& [number, name] : EnumInfo<E>::Values)
        if (name == text)
            return number;
    return std::nullopt;
}

}  // namespace Ostrik::Data
