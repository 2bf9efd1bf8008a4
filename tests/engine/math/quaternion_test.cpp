/*
 * Checks the quaternion's conventions and its edge cases: the order of Euler angles, handedness,
 * degenerate directions and interpolation. Rotations are mostly judged by where they take a known
 * vector, so a wrong sign or order shows up as a wrong direction. Other checks compare quaternions
 * directly or measure the angle between them.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"

namespace
{

using Engine::Quaternion;
using Engine::Vector3;

// Compares each component within a tolerance, since the trigonometry behind a rotation leaves
// small rounding errors.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionTest, EulerAppliesZThenXThenYLeftHanded)
{
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // z first, then x, then y: right -> up (z) -> forward (x 90 tips up to forward) -> right (y 90).
    ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::right(), Vector3::right());
    // Products apply from right to left to a vector: 10 degrees about z, then 20 about x, then 30
    // about y.
    const Quaternion composed =
        Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 10);
    EXPECT_EQ(Quaternion::Euler(20, 30, 10), composed);
}

TEST(QuaternionTest, EulerAnglesRoundTrip)
{
    const Vector3 cases[] = {{0, 0, 0},      {10, 20, 30},  {350, 90, 0},
                             {45, 300, 200}, {80, 170, 10}, {0, 359, 0}};
    for (const Vector3& e : cases)
    {
        const Quaternion q = Quaternion::Euler(e);
        // Compares rotations rather than angles, because different angle triples can describe the
        // same rotation.
        EXPECT_EQ(Quaternion::Euler(q.eulerAngles()), q) << e.x << " " << e.y << " " << e.z;
        const Vector3 back = q.eulerAngles();
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
    // -90 about y comes back as 270, the same turn within 0 to 360.
    ExpectNear(Quaternion::Euler(0, -90, 0).eulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST(QuaternionTest, AngleAxisLookRotationAndFromTo)
{
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    // A zero axis has no direction to turn about, so the result is no rotation, whatever the
    // angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, {0, 0, 0}), Quaternion::identity());

    const Quaternion look = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(look * Vector3::forward(), Vector3(1, 0, 1).normalized());
    ExpectNear(look * Vector3::up(), Vector3::up());
    EXPECT_EQ(Quaternion::LookRotation({}), Quaternion::identity());
    // Looking straight up still yields a rotation with that forward.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());

    // The target has length 2, but only its direction counts: the turned vector keeps length 1.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 2}) * Vector3(1, 0, 0), {0, 0, 1});
    // Opposite vectors have a zero cross product and so fix no axis; a half turn about some
    // perpendicular axis is needed.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3(1, 0, 0), {-1, 0, 0});
    ExpectNear(Quaternion::Inverse(look) * (look * Vector3(1, 2, 3)), {1, 2, 3});
}

TEST(QuaternionTest, RotateTowardsAndSlerpMoveAlongTheShortArc)
{
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(from, to), 90.0f, 1e-3f);
    // Moves 30 of the 90 degrees and leaves 60; the step of 200 below is longer than the whole arc
    // and stops at the target.
    const Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, to), 60.0f, 1e-3f);
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 200), to);

    EXPECT_EQ(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(from, to, 2.0f), to);  // clamped
    // The two signs of one rotation are the same rotation: no long way round.
    const Quaternion negated{-to.x, -to.y, -to.z, -to.w};
    EXPECT_EQ(Quaternion::Slerp(from, negated, 0.5f), Quaternion::Euler(0, 45, 0));
}

}  // namespace
