#pragma once

#include "engine/core/component.h"
#include "game/data/id_enums.h"

namespace Ostrik
{

// A weapon model on a unit or a pickup, tagged with the weapon it shows.
class WeaponModel : public Engine::Component
{
public:
    WeaponId Id = WeaponId::PUNCH;
};

}  // namespace Ostrik
