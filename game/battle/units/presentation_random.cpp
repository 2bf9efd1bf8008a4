#include "game/battle/units/presentation_random.h"

#include <memory>

#include "engine/core/world.h"

namespace Ostrik
{

namespace
{
struct PresentationStream
{
    // A fixed seed: the presentation repeats run for run without reading the match's seed.
    Engine::Random random{0x9E3779B9u};
};
}  // namespace

Engine::Random& PresentationRandom(Engine::World& world)
{
    return world.Facility<PresentationStream>()->random;
}

}  // namespace Ostrik
