/*
 * Answers which pickups bots may consider by calling a stored function. Initialize installs one
 * that returns the grid's whole list; with a zone, Tick replaces it at intervals with one that
 * filters by the zone's circle.
 */
#include "game/battle/match/ai_global_service.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/battle/match/collectable.h"
#include "game/battle/match/map_grid_service.h"

namespace Ostrik::AI
{

void AiGlobalService::Construct(const MapGridService* mapGrid, const IZoneView* battleRoyale)
{
    _mapGrid = mapGrid;
    _battleRoyale = battleRoyale;
}

void AiGlobalService::Initialize()
{
    const MapGridService* grid = _mapGrid;
    _collectables = [grid] { return grid != nullptr ? grid->Collectables() : std::vector<Collectable*>{}; };
}

void AiGlobalService::Tick()
{
    if (_battleRoyale == nullptr)
        return;
    _updateTimer += _time.deltaTime();
    if (_updateTimer < _updateInterval)
        return;
    const MapGridService* grid = _mapGrid;
    const Engine::Vector3 center = _battleRoyale->CurrentCenter();
    const float radius = _battleRoyale->CurrentRadius();
    // Centre and radius are captured by value and stay fixed until the next refresh, while the
    // grid is asked on each call. A pickup exactly on the edge is left out.
    _collectables = [grid, center, radius]
    {
        std::vector<Collectable*> inside;
        if (grid == nullptr)
            return inside;
        for (Collectable* collectable : grid->Collectables())
            if (Engine::Vector3::Distance(collectable->transform().position(), center) < radius)
                inside.push_back(collectable);
        return inside;
    };
    // Subtracting keeps the remainder: 1.02 leaves 0.02, so the refreshes do not drift.
    _updateTimer -= _updateInterval;
}

std::vector<Collectable*> AiGlobalService::Collectables() const
{
    return _collectables ? _collectables() : std::vector<Collectable*>{};
}

bool AiGlobalService::Contains(const Collectable* collectable) const
{
    const auto all = Collectables();
    return std::find(all.begin(), all.end(), collectable) != all.end();
}

}  // namespace Ostrik::AI
