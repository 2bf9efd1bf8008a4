#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/exceptions.h"

namespace Ostrik::Data
{

// One member of a named enumeration.
template <class E>
struct EnumMember
{
    E value;
    std::string_view name;
    // The id of the game-data document the member stands for; empty when it is the member's name, and
    // for enumerations whose members stand for no document.
    std::string_view gameDataId = {};
};

// The one name table of an enumeration, specialised beside it (the generated headers do it for the
// pick-lists and for the enumerations that name documents) with
//   static constexpr std::string_view Name      "WeaponId"
//   static constexpr std::string_view FullName  "Ostrik.WeaponId"
//   static constexpr std::span<const EnumMember<E>> Members()   one row per member
// No switch elsewhere repeats the rows.
template <class E>
struct EnumMembers;

template <class E>
concept NamedEnum = requires
{
    EnumMembers<E>::Members();
};

// The row of a member, or null when no member has the value.
template <NamedEnum E>
const EnumMember<E>* FindMember(E value)
{
    for (const auto& member : EnumMembers<E>::Members())
        if (member.value == value)
            return &member;
    return nullptr;
}

template <NamedEnum E>
std::optional<std::string_view> EnumName(E value)
{
    if (const EnumMember<E>* member = FindMember(value))
        return member->name;
    return std::nullopt;
}

// The member's name, or the decimal number when no member has the value.
template <NamedEnum E>
std::string EnumToString(E value)
{
    if (const auto name = EnumName(value))
        return std::string(*name);
    return std::to_string(static_cast<long long>(value));
}

// The member of that exact name.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text)
{
    for (const auto& member : EnumMembers<E>::Members())
        if (member.name == text)
            return member.value;
    return std::nullopt;
}

}  // namespace Ostrik::Data

namespace Ostrik::EnumExtensions
{

// The id of the game-data document that the member stands for: its marked id, else its name.
// The texts of an enumeration are made once, on first use; the reference stays valid for the run.
template <Data::NamedEnum E>
const std::string& GameDataId(E value)
{
    using Table = Data::EnumMembers<E>;
    const Data::EnumMember<E>* member = Data::FindMember(value);
    if (member == nullptr)
        throw Engine::ArgumentException("The value " + std::to_string(static_cast<long long>(value)) +
                                            " is not a member of " + std::string(Table::FullName) + ".",
                                        "value");
    static const std::vector<std::string> ids = []
    {
        std::vector<std::string> texts;
        for (const auto& row : Table::Members())
            texts.emplace_back(row.gameDataId.empty() ? row.name : row.gameDataId);
        return texts;
    }();
    return ids[static_cast<std::size_t>(member - Table::Members().data())];
}

}  // namespace Ostrik::EnumExtensions
