#pragma once

// The arena of the game's size that the engine benchmarks run on: a 500 x 500 floor ringed by
// walls, 400 walls and low walls laid out from one seed.

#include "engine/math/random.h"
#include "engine/math/vector3.h"

namespace BenchArena
{

enum class Block : int
{
    Floor,
    Wall,
    LowWall,
};

// Calls `box(center, size, block)` for every block of the arena, the same blocks in the same order
// on every run: a floor `half` x 2 across, ringed by walls, and `walls` walls and low walls inside.
template <class Box>
void Build(Box&& box, float half = 250.0f, int walls = 400)
{
    using Engine::Vector3;
    Engine::Random random(7);
    const float across = half * 2;
    const float inner = half - 10.0f;
    box(Vector3{0, -0.5f, 0}, Vector3{across, 1, across}, Block::Floor);
    box(Vector3{-half - 0.5f, 1.5f, 0}, Vector3{1, 3, across + 2}, Block::Wall);
    box(Vector3{half + 0.5f, 1.5f, 0}, Vector3{1, 3, across + 2}, Block::Wall);
    box(Vector3{0, 1.5f, -half - 0.5f}, Vector3{across + 2, 3, 1}, Block::Wall);
    box(Vector3{0, 1.5f, half + 0.5f}, Vector3{across + 2, 3, 1}, Block::Wall);
    for (int i = 0; i < walls; ++i)
    {
        const bool low = i % 4 == 0;
        const float length = random.Range(2.0f, 12.0f);
        const bool alongX = random.Range(0, 2) == 0;
        const Vector3 size =
            alongX ? Vector3(length, low ? 1.0f : 3.0f, 1) : Vector3(1, low ? 1.0f : 3.0f, length);
        const Vector3 center{random.Range(-inner, inner), size.y * 0.5f, random.Range(-inner, inner)};
        box(center, size, low ? Block::LowWall : Block::Wall);
    }
}

}  // namespace BenchArena
