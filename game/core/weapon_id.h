#pragma once

#include <span>

#include "game/core/enum_extensions.h"

namespace Ostrik
{

// The weapons that code names directly; each stands for its game-data weapon document.
enum class WeaponId : int
{
    AXE = 0,
    HOCKEYSTICK = 1,
    KATANA = 2,
    MACHETE = 3,
    ZombieWeapon = 4,
    M4A4 = 5,
    MINIGUN = 6,
    NOVA = 7,
    MAC10 = 8,
    AK47 = 9,
    DESERTEAGLE = 10,
    R8REVOLVER = 11,
    ROCKETLAUNCHER = 12,
    SHOTGUN = 13,
    AWP = 14,
    SSG8 = 15,
    TEC9 = 16,
    PUNCH = 17,
};

template <>
struct EnumMembers<WeaponId>
{
    static constexpr std::string_view FullName = "Ostrik.WeaponId";
    static std::span<const EnumMember<WeaponId>> Members();
};

}  // namespace Ostrik
