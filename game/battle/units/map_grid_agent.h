#pragma once

namespace Ostrik
{

class MapGridCell;

// Anything the map grid files: units and pickups. The grid sets the cell on filing and leaves it on
// removal, so a dead unit or a taken pickup still names its last cell.
class IMapGridAgent
{
public:
    virtual ~IMapGridAgent() = default;
    virtual MapGridCell* MapCell() const = 0;
    virtual void SetMapCell(MapGridCell* cell) = 0;
};

}  // namespace Ostrik
