/*
 * Keeps the name table for GrenadeId in static storage, so the span handed out stays valid.
 */
#include "game/battle/units/grenade_id.h"

#include <array>

namespace Ostrik
{
namespace
{

constexpr std::array<EnumMember<GrenadeId>, 1> kGrenadeIdMembers{{
    {GrenadeId::GRENADE, "GRENADE", {}},
}};

}  // namespace

std::span<const EnumMember<GrenadeId>> EnumMembers<GrenadeId>::Members()
{
    return kGrenadeIdMembers;
}

}  // namespace Ostrik
