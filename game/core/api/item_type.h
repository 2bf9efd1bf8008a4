#pragma once

// Local stand-in for the data library's item kind until that library lands; replaced by its header.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace Ostrik::Data
{

enum class ItemType : int
{
    None = 0,
    Character = 1,
    Currency = 2,
    Card = 3,
    Box = 4,
};

inline constexpr std::array<std::pair<ItemType, std::string_view>, 5> ItemTypeNames{{
    {ItemType::None, "None"},
    {ItemType::Character, "Character"},
    {ItemType::Currency, "Currency"},
    {ItemType::Card, "Card"},
    {ItemType::Box, "Box"},
}};

} // namespace Ostrik::Data
