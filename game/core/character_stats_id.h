#pragma once

#include <span>

#include "game/core/enum_extensions.h"

namespace Ostrik
{

// The two unit stats documents of the game data.
enum class CharacterStatsId : int
{
    Player = 0,
    Zombie = 1,
};

template <>
struct EnumMembers<CharacterStatsId>
{
    static constexpr std::string_view FullName = "Ostrik.CharacterStatsId";
    static std::span<const EnumMember<CharacterStatsId>> Members();
};

}  // namespace Ostrik
