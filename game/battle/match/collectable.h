#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/battle/units/map_grid_agent.h"

namespace Ostrik
{

// A pickup on the ground, filed in the map grid from its start until it is taken or destroyed.
class Collectable : public Engine::Component, public IMapGridAgent
{
public:
    Engine::Event<Collectable&> OnCollect;
    Engine::Event<Collectable&> OnObjectDestroy;

    MapGridCell* MapCell() const override { return _mapCell; }
    void SetMapCell(MapGridCell* cell) override { _mapCell = cell; }

    void OnDestroy() override { OnObjectDestroy.Invoke(*this); }

private:
    MapGridCell* _mapCell = nullptr;
};

}  // namespace Ostrik
