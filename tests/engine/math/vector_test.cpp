/*
 * Pins down the numeric rules of Vector2 and Vector3: which lengths count as zero, what an angle
 * with a vanishing side gives, and how far the limiting helpers may go. A table drives the zero
 * and normalise checks for both types, and the remaining tests use small hand-computed vectors.
 * The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace
{

using Engine::Vector2;
using Engine::Vector3;

TEST(VectorConventionsTest, NormaliseZeroAndAngleThresholds)
{
    struct Case
    {
        Vector3 v;
        bool isZero;            // squared length below 1e-10, also what == zero() tests
        bool normalisesToZero;  // length 1e-5 or less
    };
    // The rows close in on the threshold from both sides: 1.2e-5 squared is 1.44e-10, just above
    // the 1e-10 limit, so that vector must still normalise to length 1.
    const Case cases[] = {
        {{0, 0, 0}, true, true},         {{5e-6f, 0, 0}, true, true},   {{0, -1e-5f, 0}, true, true},
        {{1.2e-5f, 0, 0}, false, false}, {{2e-5f, 0, 0}, false, false}, {{0, 3, 4}, false, false},
    };
    for (const Case& c : cases)
    {
        // In these rows x or y is zero, so the sum is enough to tell which row failed.
        SCOPED_TRACE(c.v.x + c.v.y);
        EXPECT_EQ(c.v.IsZero(), c.isZero);
        EXPECT_EQ(c.v == Vector3::zero(), c.isZero);
        EXPECT_EQ(c.v.normalized().IsZero(), c.normalisesToZero);
        if (!c.normalisesToZero)
        {
            EXPECT_NEAR(c.v.normalized().magnitude(), 1.0f, 1e-6f);
        }
        // Dropping z leaves the flags valid for 2D as well: {0, 3, 4} becomes (0, 3), which is
        // still far from zero.
        const Vector2 flat{c.v.x, c.v.y};
        EXPECT_EQ(flat.IsZero(), c.isZero);
        EXPECT_EQ(flat.normalized().IsZero(), c.normalisesToZero);
    }

    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90.0f);
    // The second vector has length 2, so the result also shows that length does not affect the
    // angle.
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {-2, 0, 0}), 180.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 1, 0}, {1, 1, 0}), 0.0f);
    EXPECT_EQ(Vector3::Angle({1e-8f, 0, 0}, {0, 1e-8f, 0}), 0.0f);  // lengths' product below 1e-15
    EXPECT_EQ(Vector3::Angle({}, {1, 0, 0}), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {0, -1}), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f);
}

TEST(VectorTest, GroundDirectionsAndBasics)
{
    EXPECT_TRUE(ExactlyEqual(Vector2(2, 3).ToGround(), Vector3(2, 0, 3)));
    EXPECT_TRUE(ExactlyEqual(Vector3(2, 7, 3).ToGround(), Vector2(2, 3)));
    EXPECT_TRUE(ExactlyEqual(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right()));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_TRUE(ExactlyEqual(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), Vector3(4, 0, 0)));
    EXPECT_TRUE(ExactlyEqual(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), Vector3(1, 0, 0)));
    // Length 10 cut to 5 halves each component, and the direction stays.
    EXPECT_TRUE(ExactlyEqual(Vector3::ClampMagnitude({0, 6, 8}, 5), Vector3(0, 3, 4)));
    EXPECT_TRUE(ExactlyEqual(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up()), Vector3(1, 0, 3)));
    EXPECT_TRUE(ExactlyEqual(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3)));
}

TEST(VectorTest, RotateTowardsLimitsTurnAndLengthChange)
{
    // The turn is capped at 45 of the 90 degrees, and the length may grow by 0.5 towards 3, giving
    // 2 + 0.5 = 2.5.
    const Vector3 turned = Vector3::RotateTowards({0, 0, 2}, {3, 0, 0}, 3.14159265f / 4.0f, 0.5f);
    EXPECT_NEAR(Vector3::Angle(turned, {0, 0, 1}), 45.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(turned, {1, 0, 0}), 45.0f, 1e-3f);
    EXPECT_NEAR(turned.magnitude(), 2.5f, 1e-5f);

    // Both limits exceed what is needed, so the result must stop at the target and not overshoot.
    const Vector3 arrived = Vector3::RotateTowards({0, 0, 1}, {1, 0, 0}, 10.0f, 10.0f);
    EXPECT_EQ(arrived, Vector3(1, 0, 0));

    // Opposite directions still turn, about some perpendicular axis.
    const Vector3 opposite = Vector3::RotateTowards({0, 0, 1}, {0, 0, -1}, 3.14159265f / 2.0f, 0.0f);
    EXPECT_NEAR(Vector3::Angle(opposite, {0, 0, 1}), 90.0f, 1e-3f);
}

}  // namespace
