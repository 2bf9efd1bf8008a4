#pragma once

namespace Ostrik
{

// A hero's grade, reached by level (thresholds in `HeroesSetting`).
enum class Rarity : int
{
    Common = 0,
    Rare = 1,
    Epic = 2,
    Legendary = 3,
    Chromatic = 4,
};

}  // namespace Ostrik
