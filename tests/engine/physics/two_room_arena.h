#pragma once

// Two rooms side by side, joined by a doorway, with a low wall in the west room. The floor's top
// is at y = 0; the arena spans x -10..10 and z -5..5; the dividing wall stands at x = 0 with a
// doorway for |z| < 1; the low wall spans x -5.5..-4.5, z -2..2, 1 high.

#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics/layer_mask.h"

namespace ArenaFixture
{

enum class Kind
{
    Floor,
    Wall,
    LowWall,
};

struct Block
{
    Kind kind;
    Engine::Vector3 center;
    Engine::Vector3 size;
};

inline constexpr int WallLayer = 8;
inline constexpr int LowWallLayer = 9;
inline constexpr int FloorLayer = 10;
inline constexpr int UnitLayer = 11;
inline constexpr int CollectableLayer = 12;

inline void NameLayers()
{
    Engine::LayerMask::SetLayerName(WallLayer, "Wall");
    Engine::LayerMask::SetLayerName(LowWallLayer, "LowWall");
    Engine::LayerMask::SetLayerName(FloorLayer, "Floor");
    Engine::LayerMask::SetLayerName(UnitLayer, "Unit");
    Engine::LayerMask::SetLayerName(CollectableLayer, "Collectable");
}

inline int LayerOf(Kind kind)
{
    switch (kind)
    {
        case Kind::Floor:
            return FloorLayer;
        case Kind::Wall:
            return WallLayer;
        case Kind::LowWall:
            return LowWallLayer;
    }
    return 0;
}

inline std::vector<Block> TwoRooms()
{
    return {
        {Kind::Floor, {0, -0.5f, 0}, {20, 1, 10}},
        {Kind::Wall, {-10.5f, 1.5f, 0}, {1, 3, 12}},
        {Kind::Wall, {10.5f, 1.5f, 0}, {1, 3, 12}},
        {Kind::Wall, {0, 1.5f, -5.5f}, {22, 3, 1}},
        {Kind::Wall, {0, 1.5f, 5.5f}, {22, 3, 1}},
        {Kind::Wall, {0, 1.5f, -3}, {1, 3, 4}},  // dividing wall, south of the doorway
        {Kind::Wall, {0, 1.5f, 3}, {1, 3, 4}},   // dividing wall, north of the doorway
        {Kind::LowWall, {-5, 0.5f, 0}, {1, 1, 4}},
    };
}

}  // namespace ArenaFixture
