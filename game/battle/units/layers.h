#pragma once

#include <string>

#include "engine/physics/layer_mask.h"

namespace Ostrik
{

// The battle's collision layer masks, one set for every physics query of the battle. Content
// names the engine layers and says which of them each mask holds (content/battle/Layers.json).
class Layers
{
public:
    Engine::LayerMask WallMask;
    Engine::LayerMask LowWallMask;
    Engine::LayerMask FloorMask;
    Engine::LayerMask UnitMask;
    Engine::LayerMask CollectableMask;

    // Walls and low walls: the mask of every "is this spot free of walls" test.
    Engine::LayerMask Walls() const { return WallMask.value | LowWallMask.value; }

    // Names the engine layers the file lists and builds the masks from them. Errors name the file
    // and the member.
    static Layers Load(const std::string& path);
};

}  // namespace Ostrik
