#include "game/battle/units/zombie.h"

#include "engine/core/exceptions.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

void Zombie::InitStats()
{
    const auto gd = GD();
    if (gd == nullptr)
        throw Engine::InvalidOperationException("A zombie needs the game data to make its stats");
    const auto& document = gd->GetCharacterStats(EnumExtensions::GameDataId(StatsId));
    SetStats(std::make_unique<CharacterStats>(document));
    SetExpiriencePerKill(document.expiriencePerKill);
}

}  // namespace Ostrik
