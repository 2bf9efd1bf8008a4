#pragma once

#include "game/battle/match/ai_services.h"
#include "game/battle/match/battle_royale_zone.h"

namespace Ostrik
{

// The battle-royale zone as the AI and the zombie spawner read it.
class BattleRoyaleZoneView final : public IZoneView
{
public:
    explicit BattleRoyaleZoneView(const BattleRoyaleZone& zone) : _zone(zone) {}

    int CurrentWave() const override { return _zone.CurrentWave(); }
    Engine::Vector3 CurrentCenter() const override { return _zone.CurrentCenter(); }
    float CurrentRadius() const override { return _zone.CurrentRadius(); }
    Engine::Vector3 TargetCenter() const override { return _zone.TargetCenter(); }
    float TargetRadius() const override { return _zone.TargetRadius(); }

private:
    const BattleRoyaleZone& _zone;
};

}  // namespace Ostrik
