/*
 * Holds the table that pairs each spawner kind with its name, for lookups that walk the members.
 */
#include "game/battle/match/spawner_id.h"

#include <array>

namespace Ostrik
{
namespace
{

constexpr std::array<EnumMember<SpawnerId>, 1> kSpawnerIdMembers{{
    {SpawnerId::Beginner, "Beginner", {}},
}};

}  // namespace

std::span<const EnumMember<SpawnerId>> EnumMembers<SpawnerId>::Members()
{
    return kSpawnerIdMembers;
}

}  // namespace Ostrik
