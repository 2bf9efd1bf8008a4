/*
 * Ties each WeaponId value to its name and document id in one constant table, and hands that table
 * out as a span. Generic lookups by value or by name walk the span row by row.
 */
#include "game/core/weapon_id.h"

#include <array>

namespace Ostrik
{
namespace
{

// The size must equal the number of rows: a surplus row fails to compile, while a shortfall leaves
// zeroed rows that read as AXE with an empty name.
constexpr std::array<EnumMember<WeaponId>, 18> kWeaponIdMembers{{
    {WeaponId::AXE, "AXE", "63c43ec74e2e80aa3548b4c0"},
    {WeaponId::HOCKEYSTICK, "HOCKEYSTICK", "63c43ecce43965e46f66410f"},
    {WeaponId::KATANA, "KATANA", "63c43ed1842e8c71a6389da1"},
    {WeaponId::MACHETE, "MACHETE", "63c43ed6226d79c208cf6d0c"},
    {WeaponId::ZombieWeapon, "ZombieWeapon", "63c43edcafbc8792fa181dae"},
    {WeaponId::M4A4, "M4A4", "63c43e2f500bd23b3d377eee"},
    {WeaponId::MINIGUN, "MINIGUN", "63c43e796cc543c59bc29a65"},
    {WeaponId::NOVA, "NOVA", "63c43e8a4cb789e18d38d978"},
    {WeaponId::MAC10, "MAC10", "63c43e90bde12c35a7eea254"},
    {WeaponId::AK47, "AK47", "63c43e95e6b0efc753e03b0e"},
    {WeaponId::DESERTEAGLE, "DESERTEAGLE", "63c43e9aa056a2cc4215fafe"},
    {WeaponId::R8REVOLVER, "R8REVOLVER", "63c43ea22fca4c444d4e36b9"},
    {WeaponId::ROCKETLAUNCHER, "ROCKETLAUNCHER", "63c43ea78e241a83d90053cc"},
    {WeaponId::SHOTGUN, "SHOTGUN", "63c43eae0f714f4b93642f1a"},
    {WeaponId::AWP, "AWP", "63c43eb3fb94646c82322047"},
    {WeaponId::SSG8, "SSG8", "63c43eb9a1e689db8800d4b8"},
    {WeaponId::TEC9, "TEC9", "63c43ebde68242e4fcb7484d"},
    {WeaponId::PUNCH, "PUNCH", "1c46e16338765bd401000068"},
}};

}  // namespace

std::span<const EnumMember<WeaponId>> EnumMembers<WeaponId>::Members()
{
    return kWeaponIdMembers;
}

}  // namespace Ostrik
