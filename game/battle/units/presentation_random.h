#pragma once

#include "engine/math/random.h"

namespace Engine
{
class World;
}

namespace Ostrik
{

// The draws of what only shows or sounds (which clip plays, where a shake starts, how a grenade
// spins): a stream of its own beside the world's, so a match plays out the same with or without its
// presentation, and presentation never moves the match's state.
Engine::Random& PresentationRandom(Engine::World& world);

}  // namespace Ostrik
