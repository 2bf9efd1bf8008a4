#pragma once

#include <span>

#include "game/core/enum_extensions.h"

namespace Ostrik
{

// The twelve heroes; each stands for its game-data hero document.
enum class HeroId : int
{
    Jack = 1,
    Grim = 2,
    Monday = 3,
    Nightbird = 4,
    Jane = 5,
    Crusher = 6,
    Mike = 7,
    KilYong = 8,
    Douglas = 9,
    Ayaka = 10,
    Stanley = 11,
    Pelbo = 12,
};

template <>
struct EnumMembers<HeroId>
{
    static constexpr std::string_view FullName = "Ostrik.HeroId";
    static std::span<const EnumMember<HeroId>> Members();
};

}  // namespace Ostrik
