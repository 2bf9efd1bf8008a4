/*
 * Checks a camera's perspective projection and its box test against numbers worked out by hand.
 * The tests start from the same camera, 10 units back on z and facing +z, and one of them then
 * moves and turns it. Projected points are compared in viewport units, where 0 to 1 spans the
 * picture and z is the distance ahead; the boxes come from a table.
 */
#include "engine/render/view_volume.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

ViewVolume LookingAlongZ()
{
    ViewVolume v;
    v.position = {0, 0, -10};
    v.rotation = Quaternion::identity();
    // The angle is vertical: the half height at depth d is d * tan(45) = d, and the aspect of 2
    // makes the half width 2d.
    v.fieldOfView = 90.0f;
    v.aspect = 2.0f;
    v.nearClip = 0.3f;
    v.farClip = 100.0f;
    return v;
}

TEST(ViewVolume, KnownPointsLandWhereThePerspectivePutsThem)
{
    ViewVolume v = LookingAlongZ();
    // 10 units ahead the view is 20 units tall and 40 wide.
    Vector3 centre = v.WorldToViewport({0, 0, 0});
    EXPECT_TRUE(ExactlyEqual(centre, Vector3(0.5f, 0.5f, 10.0f)));
    Vector3 corner = v.WorldToViewport({20, 10, 0});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    // x is 0.5 - 10/40 and y is 0.5 - 5/20, so both come to 0.25.
    Vector3 quarter = v.WorldToViewport({-10, -5, 0});
    EXPECT_NEAR(quarter.x, 0.25f, 1e-5f);
    EXPECT_NEAR(quarter.y, 0.25f, 1e-5f);
    EXPECT_LT(v.WorldToViewport({0, 0, -20}).z, 0.0f);
}

TEST(ViewVolume, TurnedCameraProjectsInItsOwnFrame)
{
    ViewVolume v = LookingAlongZ();
    v.position = {0, 10, 0};
    v.rotation = Quaternion::Euler(90, 0, 0);  // looking straight down
    Vector3 below = v.WorldToViewport({0, 0, 0});
    EXPECT_NEAR(below.x, 0.5f, 1e-5f);
    EXPECT_NEAR(below.y, 0.5f, 1e-5f);
    EXPECT_NEAR(below.z, 10.0f, 1e-4f);
    // World +z is the top of the picture when looking down with no yaw.
    EXPECT_GT(v.WorldToViewport({0, 0, 5}).y, 0.5f);
}

struct BoxCase
{
    const char* what;
    Bounds box;
    bool visible;
};

class ViewVolumeBoxes : public ::testing::TestWithParam<BoxCase>
{
};

TEST_P(ViewVolumeBoxes, BoxMeetsTheFrustumOrNot)
{
    EXPECT_EQ(LookingAlongZ().Intersects(GetParam().box), GetParam().visible) << GetParam().what;
}

// The second argument of Bounds is the full size: the box at x 22 starts at 21.5, past the edge at
// 21 for its far face. The far plane lies at z -10 + 100 = 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewVolumeBoxes,
    ::testing::Values(BoxCase{"ahead", Bounds({0, 0, 0}, {1, 1, 1}), true},
                      BoxCase{"straddling the right edge", Bounds({20.4f, 0, 0}, {1, 1, 1}), true},
                      BoxCase{"just past the right edge", Bounds({22, 0, 0}, {1, 1, 1}), false},
                      BoxCase{"above", Bounds({0, 12, 0}, {1, 1, 1}), false},
                      BoxCase{"behind", Bounds({0, 0, -20}, {1, 1, 1}), false},
                      BoxCase{"around the camera", Bounds({0, 0, -10}, {2, 2, 2}), true},
                      BoxCase{"beyond the far plane", Bounds({0, 0, 95}, {1, 1, 1}), false}));

}  // namespace
}  // namespace Engine
