#pragma once

#include <vector>

namespace Ostrik
{

class MapGridCell;
class Participant;
class Zombie;

// Anything the map grid files: units and pickups. The grid sets the cell on filing and leaves it on
// removal, so a dead unit or a taken pickup still names its last cell.
class IMapGridAgent
{
public:
    virtual ~IMapGridAgent() = default;
    virtual MapGridCell* MapCell() const = 0;
    virtual void SetMapCell(MapGridCell* cell) = 0;
};

// The map grid as the units ask it: who is filed in the block of cells around an agent (no distance
// test: the caller filters), and filing a zombie. The match's MapGridService is the one.
class IUnitsGrid
{
public:
    virtual ~IUnitsGrid() = default;
    virtual std::vector<Participant*> ParticipantsAround(const IMapGridAgent& current, float range) const = 0;
    virtual std::vector<Zombie*> ZombiesAround(const IMapGridAgent& current, float range) const = 0;
    virtual void Add(Zombie& zombie) = 0;
};

}  // namespace Ostrik
