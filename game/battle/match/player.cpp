#include "game/battle/match/player.h"

#include "engine/core/exceptions.h"
#include "game/data/id_enums.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

void Player::InitStats()
{
    if (_hero == nullptr)
        throw Engine::InvalidOperationException("A player needs its hero before Init");
    SetStats(std::make_unique<CharacterStats>(*_hero));
    if (const auto gd = GD())
        SetExpiriencePerKill(
            gd->GetCharacterStats(EnumExtensions::GameDataId(CharacterStatsId::Player)).expiriencePerKill);
}

}  // namespace Ostrik
