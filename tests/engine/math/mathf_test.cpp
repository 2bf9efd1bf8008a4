/*
 * Checks the scalar math helpers at the inputs where they could go wrong: ties, wrap-around,
 * overshoot, negative values and lattice points. Most checks compare single calls with worked
 * values; the noise test walks along a line and compares neighbouring samples.
 */
#include <gtest/gtest.h>

#include "engine/math/mathf.h"

namespace
{

using Engine::Mathf;

TEST(MathfTest, RoundHalfEvenTable)
{
    struct Case
    {
        float in;
        float out;
    };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. Near 1e7 a float has no fraction
    // bits left, so the last row must come back unchanged.
    const Case cases[] = {
        {0.5f, 0.0f},   {1.5f, 2.0f}, {2.5f, 2.0f}, {-2.5f, -2.0f}, {3.5f, 4.0f},
        {-0.5f, -0.0f}, {2.4f, 2.0f}, {2.6f, 3.0f}, {-1.5f, -2.0f}, {1e7f + 1.0f, 1e7f + 1.0f}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Mathf::RoundHalfEven(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
    EXPECT_EQ(Mathf::RoundHalfEven(2.5), 2.0);
}

TEST(MathfTest, AnglesAndSteps)
{
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // 540 wraps to a half turn, which is reported as 180 and not as -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // Only 1 is left to go, so a step of 3 stops at 10 instead of reaching 12.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    // The value climbs to 2 and turns back, so 3 lands on 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
}

TEST(MathfTest, ApproximatelyIsRelative)
{
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // A gap of 0.5 passes at a million, while 0.001 fails at 1: the tolerance grows with the
    // values.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfTest, PerlinNoiseIsStableSmoothAndInRange)
{
    float previous = Mathf::PerlinNoise(0.0f, 0.3f);
    for (int i = 1; i < 400; ++i)
    {
        // Steps of 0.01 up to 3.99 cross the cell borders at 1, 2 and 3, where a jump would show.
        const float x = i * 0.01f;
        const float n = Mathf::PerlinNoise(x, 0.3f);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        EXPECT_LT(std::fabs(n - previous), 0.05f) << x;  // continuous
        EXPECT_EQ(n, Mathf::PerlinNoise(x, 0.3f));
        previous = n;
    }
    EXPECT_NE(Mathf::PerlinNoise(0.5f, 0.5f), Mathf::PerlinNoise(1.7f, 3.2f));
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(-3.0f, 7.0f), 0.5f);  // lattice points are 0 before mapping
}

}  // namespace
