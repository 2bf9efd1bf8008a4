/*
 * Lists the CharacterStatsId members with their strings for the enum helpers. The array has static
 * storage, so the returned span stays valid.
 */
#include "game/core/character_stats_id.h"

#include <array>

namespace Ostrik
{
namespace
{

constexpr std::array<EnumMember<CharacterStatsId>, 2> kCharacterStatsIdMembers{{
    {CharacterStatsId::Player, "Player", "63c43f7e54b9ff96bf751db7"},
    {CharacterStatsId::Zombie, "Zombie", "63c43f81845206fe1bce5514"},
}};

}  // namespace

std::span<const EnumMember<CharacterStatsId>> EnumMembers<CharacterStatsId>::Members()
{
    return kCharacterStatsIdMembers;
}

}  // namespace Ostrik
