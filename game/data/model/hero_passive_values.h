#pragma once

#include "game/data/documents.h"

namespace Ostrik::Data
{

// Value `index` (0, 1 or 2) of a passive at passive level `level`: from the entry's base value at
// level 1 to its max value at the passive's max level. A position beyond the list gives 0; a passive
// that has only one level (or none) gives its max value.
float PassiveValueAt(const HeroPassive& passive, int index, int level);

}  // namespace Ostrik::Data
