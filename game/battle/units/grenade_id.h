#pragma once

#include <span>

#include "game/core/enum_extensions.h"

namespace Ostrik
{

// The grenade kinds; the member's name is its grenade document's id.
enum class GrenadeId : int
{
    GRENADE = 0,
};

template <>
struct EnumMembers<GrenadeId>
{
    static constexpr std::string_view FullName = "Ostrik.GrenadeId";
    static std::span<const EnumMember<GrenadeId>> Members();
};

}  // namespace Ostrik
