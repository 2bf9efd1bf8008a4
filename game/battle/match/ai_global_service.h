#pragma once

#include <functional>
#include <vector>

#include "engine/di/lifecycle.h"
#include "engine/math/vector3.h"
#include "game/battle/match/ai_services.h"

namespace Engine
{
class Time;
}

namespace Ostrik
{
class Collectable;
class MapGridService;
}  // namespace Ostrik

namespace Ostrik::AI
{

// The pickups bots may go for: all of them, or in a battle with a zone those inside its circle as
// it stood at the last once-a-second update. The list is read live, so pickups that appear or go
// in between count at once.
class AiGlobalService final : public Engine::IInitializable, public Engine::ITickable
{
public:
    explicit AiGlobalService(const Engine::Time& time) : _time(time) {}

    void Construct(const MapGridService* mapGrid, const IZoneView* battleRoyale);
    void Initialize() override;
    void Tick() override;

    // Evaluated on every call.
    std::vector<Collectable*> Collectables() const;
    bool Contains(const Collectable* collectable) const;
    // Replaces the filter (tests, the tutorial).
    void SetCollectables(std::function<std::vector<Collectable*>()> collectables)
    {
        _collectables = std::move(collectables);
    }

private:
    const Engine::Time& _time;
    const IZoneView* _battleRoyale = nullptr;
    const MapGridService* _mapGrid = nullptr;
    float _updateInterval = 1.0f;
    float _updateTimer = 0.0f;
    std::function<std::vector<Collectable*>()> _collectables;
};

}  // namespace Ostrik::AI
