/*
 * Builds keyframe curves and samples them as cubic Hermite segments. The constructor and AddKey
 * both keep the keys in ascending time, which the binary search in Evaluate depends on. Lines,
 * eases and constants differ only in the tangents and values given to their keys.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys))
{
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd)
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Equal tangents at both ends reduce the cubic to a straight line: from (0, 10) to (2, 20) the
    // slope is 5, and time 0.5 evaluates to 12.5.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd)
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    // The tangents default to zero, so the curve is flat at both ends; a quarter of the way along
    // it has covered about 0.156 of the value change.
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

int AnimationCurve::AddKey(Keyframe key)
{
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    // Taken before the insert, which may invalidate `at`. A key with an existing time goes after
    // its equals: adding time 1 to 0, 1, 2 returns 2.
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const
{
    if (_keys.empty())
        return 0.0f;
    if (time <= _keys.front().time)
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;

    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f)
        return k1.value;
    // Tested before the polynomial, where an infinite tangent times a zero weight would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent))
        return k0.value;

    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they are scaled by dt to fit the 0..1 parameter s.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace Engine
