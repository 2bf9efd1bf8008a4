#pragma once

#include "game/battle/units/character.h"
#include "game/data/id_enums.h"

namespace Ostrik
{

// A zombie: its stats come from the game-data stats document its template names.
class Zombie : public Character
{
public:
    CharacterStatsId StatsId = CharacterStatsId::Zombie;

protected:
    void InitStats() override;
};

}  // namespace Ostrik
