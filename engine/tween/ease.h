#pragma once

#include <functional>

namespace Engine
{

enum class Ease : int
{
    Linear = 0,
    InQuad,
    OutQuad,
    InOutQuad,
    InBack,
    OutBack,
    OutSine,
    OutCirc,
    InOutCirc,
    InQuart,
    OutQuart,
    OutBounce,
};

// A custom easing: normalised time in [0, 1] to progress (an animation curve's Evaluate fits).
using EaseFunction = std::function<float(float)>;

// Overshoot of the back easings.
inline constexpr float BackOvershoot = 1.70158f;

// The standard formula of `ease` at normalised time t in [0, 1]; 0 maps to 0 and 1 to 1.
float Evaluate(Ease ease, float t);

}  // namespace Engine
