#include "game/data/model/hero_passive_values.h"

#include <algorithm>

namespace Ostrik::Data
{

float PassiveValueAt(const HeroPassive& passive, int index, int level)
{
    const auto& values = passive.PassiveValues();
    if (index < 0 || index >= values.Count())
        return 0.0f;
    const HeroPassiveValue& value = *values[static_cast<std::size_t>(index)];
    // With one level that level is the top one, and (L - 1) / (max - 1) would be 0 / 0.
    if (passive.maxLevel <= 1)
        return value.maxValue;
    const float progress =
        std::clamp(static_cast<float>(level - 1) / static_cast<float>(passive.maxLevel - 1), 0.0f, 1.0f);
    return value.baseValue + (value.maxValue - value.baseValue) * progress;
}

}  // namespace Ostrik::Data
