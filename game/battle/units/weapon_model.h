#pragma once

#include "engine/core/component.h"
#include "game/battle/units/weapon_id.h"

namespace Ostrik
{

// A weapon model on a unit or a pickup, tagged with the weapon it shows.
class WeaponModel : public Engine::Component
{
public:
    WeaponId Id = WeaponId::PUNCH;
};

}  // namespace Ostrik
