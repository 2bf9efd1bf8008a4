#pragma once

#include <memory>

#include "engine/core/component.h"
#include "game/battle/units/dash.h"
#include "game/battle/units/unit_services.h"

namespace Ostrik
{

class Character;

// Holds a unit's one active skill, the dash.
class SkillsController : public Engine::Component
{
public:
    void Construct(std::shared_ptr<const IGameDataSource> gameDataService)
    {
        _gameDataService = std::move(gameDataService);
    }
    // Binds the dash to its owner with the current game data.
    void Init(Character& player);

    Ostrik::Dash& Dash() noexcept { return *_dash; }
    const Ostrik::Dash& Dash() const noexcept { return *_dash; }

    void OnDestroy() override { _dash->Dispose(); }

private:
    std::unique_ptr<Ostrik::Dash> _dash = std::make_unique<Ostrik::Dash>();
    std::shared_ptr<const IGameDataSource> _gameDataService;
};

}  // namespace Ostrik
