#include <gtest/gtest.h>

#include <limits>

#include "engine/math/animation_curve.h"

namespace
{

using Engine::AnimationCurve;
using Engine::Keyframe;

TEST(AnimationCurveTest, LinearHoldsItsEndsOutsideTheKeys)
{
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 10.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(1.0f, 7.0f)}).Evaluate(0.0f), 7.0f);
}

TEST(AnimationCurveTest, HermiteUsesTangentsScaledByTheSpan)
{
    // Flat tangents: smoothstep between the values.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.15625f);  // 3s^2 - 2s^3 at s = 0.25

    // h10 * dt * m0 at s = 0.5: 0.125 * 2 * 4 = 1 above the flat midpoint.
    AnimationCurve bump({Keyframe(0.0f, 0.0f, 0.0f, 4.0f), Keyframe(2.0f, 0.0f, 0.0f, 0.0f)});
    EXPECT_FLOAT_EQ(bump.Evaluate(1.0f), 1.0f);

    // Keys given out of order are sorted; AddKey keeps the order.
    AnimationCurve unordered({Keyframe(1.0f, 1.0f), Keyframe(0.0f, 0.0f)});
    EXPECT_FLOAT_EQ(unordered.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(unordered.AddKey(0.5f, 3.0f), 1);
    EXPECT_FLOAT_EQ(unordered.Evaluate(0.5f), 3.0f);

    // An infinite tangent steps.
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f, inf, 0.0f)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

}  // namespace
