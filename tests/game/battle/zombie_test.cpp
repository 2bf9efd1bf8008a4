/*
 * Puts a zombie into the fixture's scene and checks its stats, weapon, roars, turning, speed,
 * footsteps and creation through the factory. MakeZombie instantiates the prefab, swaps in a
 * recording audio controller, hands over the services and calls Init last. The tests then run
 * frames or seconds and read the outcome from the zombie, its agent, the map grid or the recorded
 * cues. The sounds sit on an object of their own, so they can still be read after the zombie has
 * died.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "game/battle/units/melee_weapon.h"
#include "tests/game/battle/movement_fixture.h"

namespace Ostrik::Tests
{
namespace
{

class ZombieTest : public MovementFixture
{
protected:
    // A zombie from the content's template, as the zombie factory makes it in a battle.
    Zombie& MakeZombie(Engine::Vector3 at, WeaponId weapon = WeaponId::ZombieWeapon)
    {
        Engine::GameObject* object =
            scene.Instantiate(*templates.Find("Prefabs/Zombie"), at, Engine::Quaternion::identity());
        Zombie& zombie = *object->GetComponent<Zombie>();
        // Beside the zombie, so that what it played outlives its body.
        zombieSounds = scene.CreateGameObject("Zombie sounds")->AddComponent<FakeSounds>();
        // The parts are read, changed in one field and set back whole, so whatever else the prefab
        // wired up stays as it was.
        auto parts = zombie.GetParts();
        parts.audioController = zombieSounds;
        zombie.SetParts(parts);
        // The weapon id and the services must be in place before Init, because the tests read the
        // current weapon as soon as this method returns.
        zombie.DefaultWeaponId = weapon;
        zombie.Construct(gameData, nullptr, nullptr, &grid, &rangeWeapons, &layers);
        zombie.WeaponController()->Construct(&audio);
        zombie.TargetController()->Construct(&grid, layers);
        zombie.Init("Zombie");
        return zombie;
    }

    // Keeps the cues whose name starts with the roar prefix, in the order they were recorded.
    // Death and footstep cues drop out, so the gaps between roars can be measured directly.
    std::vector<FakeSounds::Cue> Roars() const
    {
        std::vector<FakeSounds::Cue> roars;
        for (const auto& cue : zombieSounds->cues)
            if (cue.what.rfind("Zombie_roar_", 0) == 0)
                roars.push_back(cue);
        return roars;
    }

    // Null until MakeZombie runs, so Roars must not be called before it. A test that builds its
    // zombie through the factory leaves this null.
    FakeSounds* zombieSounds = nullptr;
};

TEST_F(ZombieTest, TakesItsStatsAndItsWeaponFromTheGameDataAndAttacks)
{
    Zombie& zombie = MakeZombie({0, 0, 0});
    EXPECT_EQ(zombie.Name(), "Zombie");
    EXPECT_EQ(zombie.Stats()->MaxHealth.Value(), 250.0f);
    EXPECT_EQ(zombie.Stats()->MoveSpeed.Value(), 8.0f);
    EXPECT_EQ(zombie.ExpiriencePerKill(), 25);
    const auto& weapon = zombie.WeaponController()->CurrentWeapon();
    // The cast gives null both for a missing weapon and for one of another kind. It has to be an
    // ASSERT, since the next line reads through the pointer.
    ASSERT_NE(dynamic_cast<const MeleeWeapon*>(weapon.get()), nullptr);
    EXPECT_EQ(weapon->Id, EnumExtensions::GameDataId(WeaponId::ZombieWeapon));
    // Nothing here orders an attack or sets a target: within a second the zombie has to have
    // started by itself.
    Seconds(1.0);
    EXPECT_TRUE(zombie.WeaponController()->IsAttacking());
    ASSERT_EQ(grid.Zombies().size(), 1u) << "the zombie files itself in the map grid";
    EXPECT_EQ(grid.Zombies()[0], &zombie);
}

TEST_F(ZombieTest, ARangeWeaponIdArmsItWithAFirearm)
{
    Zombie& zombie = MakeZombie({0, 0, 0}, WeaponId::AK47);
    const auto& weapon = zombie.WeaponController()->CurrentWeapon();
    ASSERT_NE(dynamic_cast<const RangeWeapon*>(weapon.get()), nullptr);
    EXPECT_EQ(weapon->Id, EnumExtensions::GameDataId(WeaponId::AK47));
}

TEST_F(ZombieTest, AMissingStatsRecordFailsInitWithTheRegistrysMessage)
{
    const std::string id = EnumExtensions::GameDataId(CharacterStatsId::Zombie);
    // Renames the record's id in the data, so the lookup by the usual id finds nothing. This has
    // to come before MakeZombie, which passes gameData to Construct.
    gameData = std::make_shared<FixedGameData>(
        GameDataVariant({{"\"Id\": \"" + id + "\"", "\"Id\": \"no_zombie_stats\""}}));
    try
    {
        MakeZombie({0, 0, 0});
        FAIL() << "Init went through";
    }
    catch (const Engine::ArgumentException& error)
    {
        EXPECT_EQ(error.Message(), "Unable find CharacterStats with Id '" + id + "'.");
    }
}

TEST_F(ZombieTest, RoarsEveryFourToEightSecondsAndFallsSilentAtDeath)
{
    Zombie& zombie = MakeZombie({0, 0, 0});
    const float start = world.time().time();
    Seconds(40.0);
    const auto roars = Roars();
    // Gaps of 8 seconds give 40 / 8 = 5 roars, and gaps of 4 seconds give 40 / 4 = 10.
    ASSERT_GE(roars.size(), 5u);
    ASSERT_LE(roars.size(), 10u);
    float last = start;
    for (const auto& roar : roars)
    {
        // A roar can only start on a frame. A frame lasts 0.02 seconds, so the slack is just over
        // one frame.
        EXPECT_GE(roar.time - last, 4.0f - 0.021f) << "never sooner, the first one included";
        EXPECT_LE(roar.time - last, 8.0f + 0.021f);
        last = roar.time;
    }

    zombie.ChangeHealth(-100000, nullptr, nullptr);
    ASSERT_TRUE(zombie.IsDied());
    ASSERT_FALSE(zombieSounds->cues.empty());
    const std::string death = zombieSounds->cues.back().what;
    EXPECT_TRUE(death == "Zombie_dead_1" || death == "Zombie_dead_2") << death;
    EXPECT_FALSE(zombie.NavMeshAgent()->enabled());
    // Longer than two of the longest gaps, so a zombie that still roared would be heard here.
    Seconds(20.0);
    EXPECT_EQ(Roars().size(), roars.size());
}

TEST_F(ZombieTest, TurnsItselfWhileItHasATargetAndFollowsItsAgentOtherwise)
{
    Zombie& zombie = MakeZombie({0, 0, 0});
    Engine::NavMeshAgent& agent = *zombie.NavMeshAgent();
    Player& player = Mover("Player", {2, 0, 0});
    zombie.TargetController()->SetTarget(&player);
    EXPECT_FALSE(agent.updateRotation());

    // Rotated toward its aim at up to 1000 degrees a second: 20 in a frame.
    zombie.LookDir = {1, 0, 0};
    runner.RunFrames(1);
    // The zombie starts out facing +z and aims at +x, 90 degrees away, so one frame covers 20 of
    // the 90 degrees.
    EXPECT_NEAR(Engine::Vector3::Angle(zombie.transform().forward(), {0, 0, 1}), 20.0f, 0.5f);

    zombie.TargetController()->SetTarget(nullptr);
    EXPECT_TRUE(agent.updateRotation());
}

TEST_F(ZombieTest, ASpeedChangeReachesItsAgentInTheNextFrame)
{
    Zombie& zombie = MakeZombie({0, 0, 0});
    runner.RunFrames(1);
    EXPECT_EQ(zombie.NavMeshAgent()->speed(), 8.0f);
    // Half of 8 is the 4 expected below. The returned handle is needed to take this modifier off
    // again, and without that the last check could not reach 7.9.
    const auto slow = zombie.Stats()->MoveSpeed.AddPercentMod(-50.0f);
    runner.RunFrames(1);
    EXPECT_FLOAT_EQ(zombie.NavMeshAgent()->speed(), 4.0f);
    zombie.Stats()->MoveSpeed.RemovePercentMod(slow);

    // The agent's wish is the zombie's movement.
    ASSERT_TRUE(zombie.NavMeshAgent()->SetDestination({10, 0, 0}));
    runner.RunFrames(2);
    EXPECT_GT(zombie.MoveDir.x, 7.9f);
}

TEST_F(ZombieTest, FootstepsAreHeardOnlyWhileTheZombieIsSeen)
{
    Zombie& zombie = MakeZombie({0, 0, 0});
    zombie.Steps->StepSounds = {std::make_shared<Engine::AudioClip>("Sounds/Step", 0.2f)};
    const auto heard = [&] { return zombieSounds->cues.size(); };
    const auto before = heard();
    zombie.Steps->Step();
    EXPECT_EQ(heard(), before) << "no camera sees it";

    Engine::GameObject* eye = scene.CreateGameObject("Camera");
    eye->transform().SetPosition({0, 10, -10});
    eye->transform().LookAt({0, 0, 0});
    eye->AddComponent<Engine::Camera>();
    // The camera looks at the origin, where the zombie stands. A frame has to pass before the
    // zombie counts as seen.
    runner.RunFrames(1);
    zombie.Steps->Step();
    ASSERT_EQ(heard(), before + 1);
    EXPECT_EQ(zombieSounds->cues.back().what, "Sounds/Step");
}

TEST_F(ZombieTest, TheFactoryMakesZombiesUnderItsParentWithTheirServices)
{
    Engine::GameObject* zombies = scene.CreateGameObject("Zombies");
    int injected = 0;
    // The callback hands over services but does not call Init, so the name and the weapon checked
    // below must come out of Create itself.
    ZombieFactory factory(templates.Find("Prefabs/Zombie"), zombies->transform(),
                          [&](Engine::GameObject& object)
                          {
                              ++injected;
                              auto* zombie = object.GetComponent<Zombie>();
                              zombie->Construct(gameData, nullptr, nullptr, &grid, &rangeWeapons, &layers);
                              zombie->WeaponController()->Construct(&audio);
                              zombie->TargetController()->Construct(&grid, layers);
                          });
    Zombie& zombie = factory.Create({5, 0, 7});
    EXPECT_EQ(injected, 1);
    EXPECT_EQ(zombie.Name(), "Zombie");
    EXPECT_EQ(zombie.transform().parent(), &zombies->transform());
    EXPECT_NEAR(Engine::Vector3::Distance(zombie.transform().position(), {5, 0, 7}), 0.0f, 1e-3f);
    EXPECT_NE(zombie.WeaponController()->CurrentWeapon(), nullptr);
    EXPECT_THROW(ZombieFactory(nullptr, zombies->transform(), {}), Engine::ArgumentNullException);
}

}  // namespace
}  // namespace Ostrik::Tests
