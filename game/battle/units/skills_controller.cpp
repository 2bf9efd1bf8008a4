#include "game/battle/units/skills_controller.h"

#include "engine/core/exceptions.h"
#include "game/battle/units/character.h"

namespace Ostrik
{

void SkillsController::Init(Character& player)
{
    // Without a service of its own the dash reads the game data its owner reads.
    auto gd = _gameDataService != nullptr ? _gameDataService->GD() : player.GD();
    if (gd == nullptr)
        throw Engine::InvalidOperationException("The dash needs the game data");
    _dash->Init(player, std::move(gd));
}

}  // namespace Ostrik
