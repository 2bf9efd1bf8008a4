#pragma once

#include <array>
#include <cstdint>

#include "engine/math/random.h"

namespace Engine
{

// A fresh random 128-bit identifier in its 16-byte form (version 4, variant 1), drawn from a seeded
// source so that a replay makes the same identifiers. The fields are laid out as a GUID's byte form
// is: the first 32-bit field and the two 16-bit fields little-endian, then eight bytes in order.
std::array<std::uint8_t, 16> NewGuidBytes(Random& random);

}  // namespace Engine
