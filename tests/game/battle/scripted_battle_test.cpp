#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "game/battle/match/arena.h"
#include "game/battle/match/scripted_input.h"
#include "game/battle/units/camera_controller.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/player_input_controller.h"
#include "game/core/shared/content_file.h"
#include "tests/game/battle/movement_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// On the battle-royale arena: the user's player, steered by a script of stick actions alone, walks
// north and then east to a point, aims a grenade at a zombie and kills it.
class ScriptedBattleTest : public WeaponFixture
{
};

TEST_F(ScriptedBattleTest, ScriptedSticksWalkTheUserAcrossTheArenaAndItsGrenadeKillsAZombie)
{
    ArenaBuilder::Build(scene, ArenaData::Load(OSTRIK_CONTENT_DIR "/battle/arenas/BattleRoyale.arena.json"));
    const Engine::Vector3 start{0, 0, -55}, corner{0, 0, 25}, goal{20, 0, 25}, zombieAt{20, 0, 40};
    auto& nav = Engine::NavMesh::Of(world);
    for (const auto& [from, to] :
         {std::pair{start, corner}, std::pair{corner, goal}, std::pair{goal, zombieAt}})
    {
        Engine::NavMeshHit hit;
        ASSERT_FALSE(nav.Raycast(from, to, hit, Engine::NavMesh::AllAreas))
            << "the route runs over open ground";
    }

    // The user's player, its HUD worked by the script, its camera rig.
    Player& user = Spawn("User", start);
    GrenadesController& grenades = *user.GetComponent<GrenadesController>();
    Grenade::Factory grenadeFactory(world, Services());
    grenades.Construct(&grenadeFactory);
    grenades.AddGrenades(GrenadeId::GRENADE, 1);
    auto* hud = scene.CreateGameObject("Hud")->AddComponent<ScriptedInput>();
    Engine::GameObject* rig = scene.CreateGameObject("Camera rig");
    auto* camera = rig->AddComponent<CameraController>();
    camera->CameraTransform = &scene.CreateGameObject("Camera", &rig->transform())->transform();
    camera->Configs = {CameraController::CameraConfig{}};
    user.gameObject().AddComponent<PlayerInputController>()->Construct(hud, camera, nullptr);

    Engine::GameObject* object =
        scene.Instantiate(*templates.Find("Prefabs/Zombie"), zombieAt, Engine::Quaternion::identity());
    Zombie& zombie = *object->GetComponent<Zombie>();
    zombie.Construct(gameData, nullptr, nullptr, &grid, &rangeWeapons, &layers);
    zombie.WeaponController()->Construct(&audio);
    zombie.TargetController()->Construct(&grid, layers);
    zombie.Init("Zombie");
    std::optional<DeathInfo> death;
    zombie.OnDeath.Add([&](const DeathInfo& info) { death = info; });

    // Speed 10: 80 units north (a quarter second of it speeding up), 20 east (braking for the last 2.5),
    // then the grenade stick pushed halfway north: half of the grenade's 30.
    runner.RunFrames(1);
    hud->Play(InputScript::Read(ContentReader("walk_and_throw.json", Engine::Json::Parse(R"({"Events": [
        {"At": 0, "Move": [0, 1]},
        {"At": 8.25, "Move": [1, 0]},
        {"At": 10, "Move": [0, 0]},
        {"At": 11, "Press": "Grenade"},
        {"At": 11.3, "Drag": "Grenade", "Dir": [0, 0.5]},
        {"At": 11.5, "Release": "Grenade"}]})"))));

    Seconds(10.9);
    EXPECT_TRUE(user.IsControlled().Value());
    EXPECT_LT(Engine::Vector3::Distance(user.transform().position(), goal), 1.0f)
        << "the user stands at (" << user.transform().position().x << ", " << user.transform().position().z
        << ")";
    EXPECT_EQ(grenades.Count().Value(), 1);

    ASSERT_TRUE(runner.RunUntil([&] { return zombie.IsDied(); }, 150));
    EXPECT_TRUE(hud->Finished());
    EXPECT_EQ(grenades.Count().Value(), 0);
    ASSERT_TRUE(death.has_value());
    EXPECT_EQ(death->SourceCharacter().Get(), &user);
    EXPECT_EQ(death->Source(), grenades.SelectedGrenade());
    EXPECT_EQ(user.Stats()->Health().Value(), user.Stats()->MaxHealth.IntValue());
    EXPECT_LT(Engine::Vector3::Distance(camera->transform().position(), user.transform().position()), 2.0f)
        << "the camera followed";
}

}  // namespace
}  // namespace Ostrik::Tests
