#include "game/battle/units/skills_controller.h"

#include "engine/core/exceptions.h"

namespace Ostrik
{

void SkillsController::Init(Character& player)
{
    auto gd = _gameDataService != nullptr ? _gameDataService->GD() : nullptr;
    if (gd == nullptr)
        throw Engine::InvalidOperationException("The dash needs the game data");
    _dash->Init(player, std::move(gd));
}

}  // namespace Ostrik
