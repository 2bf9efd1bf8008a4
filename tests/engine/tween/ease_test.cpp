/*
 * Compares the easing curves with known points and checks that each one runs from 0 to 1. Both
 * tests call Evaluate directly, so no tween or clock is involved.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace
{

struct EaseCase
{
    Engine::Ease ease;
    float t;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase>
{
};

TEST_P(EaseValues, MatchTheStandardFormulas)
{
    const auto& c = GetParam();
    // The expected values are rounded to about seven digits, hence a tolerance and not an exact
    // comparison.
    EXPECT_NEAR(Engine::Evaluate(c.ease, c.t), c.expected, 1e-5f);
}

using Engine::Ease;
// OutBounce is sampled once on each of its four arcs, which change at 1/2.75, 2/2.75 and 2.5/2.75.
// At 0.5 the second arc gives 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625. The Back rows leave
// the range 0 to 1 on purpose.
INSTANTIATE_TEST_SUITE_P(
    FixedPoints, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::OutBack, 0.8f, 1.0464506f},
                      EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::OutCirc, 0.5f, 0.8660254f},
                      EaseCase{Ease::InOutCirc, 0.25f, 0.0669873f},
                      EaseCase{Ease::InOutCirc, 0.75f, 0.9330127f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::OutBounce, 0.2f, 0.3025f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::OutBounce, 0.8f, 0.94f},
                      EaseCase{Ease::OutBounce, 0.95f, 0.9845313f}));

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne)
{
    // Relies on Linear being the first enumerator and OutBounce the last, with no gaps between; an
    // ease added outside that range would go untested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutBounce); ++e)
    {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Engine::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Engine::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
    }
}

}  // namespace
