#pragma once

#include <cstddef>
#include <optional>

#include "engine/math/random.h"

namespace Ostrik
{

// The draw every weighted choice of the match shares: r = an integer from 0 up to (not including) the
// sum of the weights, then the first item, in order, at which r is below the running sum. None when
// the weights sum to 0 or less. Weights are ints read from the game data.
template <class Items, class Weight>
std::optional<std::size_t> WeightedDraw(Engine::Random& random, const Items& items, Weight weight)
{
    int total = 0;
    for (const auto& item : items)
        total += weight(item);
    const int r = random.Range(0, total);
    if (total <= 0)
        return std::nullopt;
    int sum = 0;
    std::size_t index = 0;
    for (const auto& item : items)
    {
        sum += weight(item);
        if (r < sum)
            return index;
        ++index;
    }
    return std::nullopt;
}

}  // namespace Ostrik
