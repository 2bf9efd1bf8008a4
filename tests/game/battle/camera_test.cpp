/*
 * Checks where the camera rig places itself and its child camera, first through the static
 * placement function and then through the component as frames run. The fixture builds a rig with a
 * child camera, Init binds it to a player, and from then on the rig follows that player while
 * weapon changes and hits act on the child's local position. Expected values therefore depend on
 * how much time each test has stepped.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/units/camera_controller.h"
#include "tests/game/battle/movement_fixture.h"

namespace Ostrik::Tests
{
namespace
{

using Config = CameraController::CameraConfig;

struct PlacementCase
{
    float range;
    float angle;
    Engine::Vector3 local;
};

TEST(CameraPlacement, KeepsTheMinimumDistanceAndTiltsBackByTheAngle)
{
    // At range 20 the distance is 1.2 x 20 = 24. A tilt of 30 degrees splits it into 24 x cos 30,
    // about 20.78 up, and 24 x sin 30 = 12 behind, hence the negative z.
    const std::vector<PlacementCase> cases{
        {10.0f, 0.0f, {0, 15, 0}},   // 1.2 x 10 is below the minimum 15: straight above
        {20.0f, 0.0f, {0, 24, 0}},   // 1.2 x 20
        {0.0f, 90.0f, {0, 0, -15}},  // level with the rig, behind it
        {20.0f, 30.0f, {0, 24 * 0.8660254f, -12}},
    };
    for (const PlacementCase& c : cases)
    {
        Config config;
        config.Angle = c.angle;
        const Engine::Vector3 got = CameraController::Placement(config, c.range);
        EXPECT_NEAR(Engine::Vector3::Distance(got, c.local), 0.0f, 1e-4f) << c.range << " " << c.angle;
    }
}

class CameraTest : public MovementFixture
{
protected:
    // The camera transform and the single configuration are assigned before any frame runs.
    CameraController& Rig(Config config)
    {
        Engine::GameObject* rig = scene.CreateGameObject("Rig");
        Engine::GameObject* eye = scene.CreateGameObject("Camera", &rig->transform());
        auto* camera = rig->AddComponent<CameraController>();
        camera->CameraTransform = &eye->transform();
        camera->Configs = {config};
        return *camera;
    }
};

TEST_F(CameraTest, FollowsWithItsSmoothingAndTurnsItsOffsetByTheYaw)
{
    // Each pair is a smoothness and the share of the way from the origin covered in one frame. At
    // 14 the rig gets a tenth of the way to (-5, 2, 5), so it stands at (-0.5, 0.2, 0.5); at 20
    // and 25 it has not moved.
    const std::vector<std::pair<float, float>> cases{{14.0f, 0.1f}, {20.0f, 0.0f}, {25.0f, 0.0f}};
    for (const auto& [smoothness, share] : cases)
    {
        Config config;
        config.CameraSmoothness = smoothness;
        config.Rotation = 90.0f;
        config.Offset = {0, 2, -10};
        CameraController& camera = Rig(config);
        Player& player = Mover("Player " + std::to_string(smoothness), {5, 0, 5});
        camera.Init(player);
        runner.RunFrame(1.0 / 60.0);
        // The offset turned by -90 degrees: (0, 2, -10) becomes (-10, 2, 0) about the player.
        const Engine::Vector3 wanted{5 - 10, 2, 5};
        EXPECT_NEAR(Engine::Vector3::Distance(camera.transform().position(), wanted * share), 0.0f, 1e-4f)
            << smoothness;
        EXPECT_FLOAT_EQ(camera.Rotation(), 90.0f);
        Engine::Destroy(&camera.gameObject());
    }
}

TEST_F(CameraTest, MovesTheCameraForTheMainWeaponsRange)
{
    Config config;
    config.HeightSwitchTime = 0.5f;
    config.RangePreview = 50.0f;
    CameraController& camera = Rig(config);
    // No player is bound yet, so the preview range decides: 1.2 x 50 = 60.
    runner.RunFrames(1);
    EXPECT_NEAR(camera.CameraTransform->localPosition().y, 60.0f, 1e-4f) << "placed for the preview range";
    Player& player = Mover("Player", {0, 0, 0});
    camera.Init(player);
    // Waits longer than the 0.5 s height switch, so the height has settled when it is read.
    Seconds(0.6);
    EXPECT_NEAR(camera.CameraTransform->localPosition().y, 15.0f, 1e-3f) << "no weapon: the minimum";
    player.WeaponController()->CollectWeapon(Range(WeaponId::AWP));
    Seconds(0.6);
    const float range = player.WeaponController()->Range();
    EXPECT_NEAR(camera.CameraTransform->localPosition().y, std::max(15.0f, 1.2f * range), 1e-3f);
}

TEST_F(CameraTest, AHitShakesTheCameraOnceAtATimeAndPutsItBack)
{
    Config config;
    config.Duration = 0.2f;
    config.Force = 0.5f;
    config.Frequency = 3.0f;
    CameraController& camera = Rig(config);
    Player& player = Mover("Player", {0, 0, 0});
    camera.Init(player);
    // The placement must settle first, or the rest position would be a point on the way.
    Seconds(0.6);
    const Engine::Vector3 rest = camera.CameraTransform->localPosition();

    const DamageInfo hit(1, false, {}, Engine::Ref<Character>(), nullptr);
    // A copy of the generator: equal next values show that the hit drew nothing from the world's
    // own stream.
    Engine::Random untouched = world.random();
    player.GetDamage(hit);
    ASSERT_TRUE(camera.IsShaking());
    EXPECT_EQ(world.random().NextUInt(), untouched.NextUInt())
        << "the shake draws from the presentation's stream";
    runner.RunFrames(3);
    const float z = camera.CameraTransform->localPosition().z;
    EXPECT_LT(z, rest.z + 3 * 0.5f + 1e-4f) << "each frame adds at most the force";
    EXPECT_GT(z, rest.z) << "the noise adds along local z";
    player.GetDamage(hit);
    runner.RunFrames(8);
    EXPECT_FALSE(camera.IsShaking()) << "a second hit during the shake starts none";
    EXPECT_EQ(camera.CameraTransform->localPosition(), rest);
    player.GetDamage(hit);
    EXPECT_TRUE(camera.IsShaking()) << "a hit after the shake starts a new one";
}

TEST_F(CameraTest, ARigWithoutAConfigurationDoesNotStart)
{
    // Built by hand because Rig always supplies a configuration.
    Engine::GameObject* rig = scene.CreateGameObject("Rig");
    auto* camera = rig->AddComponent<CameraController>();
    EXPECT_EQ(camera->Rotation(), 0.0f);
    runner.RunFrames(1);
    EXPECT_EQ(camera->transform().position(), Engine::Vector3::zero());
}

}  // namespace
}  // namespace Ostrik::Tests
