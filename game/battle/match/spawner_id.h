#pragma once

#include <span>

#include "game/core/enum_extensions.h"

namespace Ostrik
{

// Pickup point plans; the member's name is its spawner document's id.
enum class SpawnerId : int
{
    Beginner = 3,
};

template <>
struct EnumMembers<SpawnerId>
{
    static constexpr std::string_view FullName = "Ostrik.SpawnerId";
    static std::span<const EnumMember<SpawnerId>> Members();
};

}  // namespace Ostrik
