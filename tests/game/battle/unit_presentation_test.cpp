/*
 * Builds units from the shipped templates and checks that their state reaches what the player sees
 * and hears: animator flags, footstep dust and sound, and the minigun's spinning barrels. The
 * tests change a unit through its own commands and weapon events, then read the result at once or
 * after running frames. The fixture's camera is part of the setup, because a step gives dust and
 * sound only while the unit is seen.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/debug.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/battle/match/character_audio_controller.h"
#include "game/battle/match/character_vfx_controller.h"
#include "game/battle/units/character_animator.h"
#include "game/battle/units/character_rim_vfx.h"
#include "game/battle/units/footstepper.h"
#include "game/battle/units/weapon_animation.h"
#include "game/battle/units/weapon_model.h"
#include "tests/game/battle/movement_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// Units from the shipped templates, seen by a camera over the room.
class UnitPresentationTest : public MovementFixture
{
protected:
    UnitPresentationTest()
    {
        auto* cameraObject = scene.CreateGameObject("Camera");
        // The position is set before LookAt, which works out the direction from where the object
        // stands. From (0, 25, -25) the view goes down at 45 degrees to the origin.
        cameraObject->transform().SetPosition({0, 25, -25});
        cameraObject->transform().LookAt(Engine::Vector3::zero());
        camera = cameraObject->AddComponent<Engine::Camera>();
    }

    static Engine::Animator& ModelAnimator(const Character& unit)
    {
        // The unit holds its animator through a more general type. Casting to a reference makes a
        // wrong type throw std::bad_cast instead of giving a null to dereference.
        return *dynamic_cast<CharacterAnimator&>(*unit.GetParts().animator).Animator;
    }
    static Footstepper& Steps(const Character& unit)
    {
        return *unit.GetComponentInChildren<Footstepper>(true);
    }
    // Gives null when the unit has no minigun model or that model carries no animator, so the
    // result has to be checked before use.
    static Engine::Animator* BarrelsOf(const Character& unit)
    {
        for (WeaponModel* model : unit.WeaponController()->Models)
            if (model->Id == WeaponId::MINIGUN)
                return model->GetComponent<Engine::Animator>();
        return nullptr;
    }

    Engine::Camera* camera = nullptr;
};

TEST_F(UnitPresentationTest, UnitsMadeFromTheTemplatesBindTheirPresentation)
{
    // Opened before the units are made, so the check for no errors at the end also covers their
    // creation and binding.
    Engine::ScopedLogCapture log;
    Player& player = Mover("Player", {0, 0, 0});
    Engine::GameObject* zombieObject = scene.Instantiate(*templates.Find("Prefabs/Zombie"));
    auto& zombie = *zombieObject->GetComponent<Zombie>();
    // The casts give both entries one type; the loop could not deduce a list of a Player pointer
    // and a Zombie pointer.
    for (const Character* unit :
         {static_cast<const Character*>(&player), static_cast<const Character*>(&zombie)})
    {
        SCOPED_TRACE(unit->gameObject().name());
        const auto& parts = unit->GetParts();
        auto* animator = dynamic_cast<CharacterAnimator*>(parts.animator);
        // Pointers used further down are asserted, which ends the test on null; the others are
        // only expected, so one run can report several missing bindings.
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->Animator, nullptr);
        EXPECT_NE(animator->Animator->runtimeAnimatorController(), nullptr);
        auto* vfx = dynamic_cast<CharacterVfxController*>(parts.vfxController);
        ASSERT_NE(vfx, nullptr);
        EXPECT_NE(vfx->_damageBlinkVfx, nullptr);
        EXPECT_NE(vfx->_weaponBlinkVfx, nullptr);
        ASSERT_NE(vfx->_characterRimVfx, nullptr);
        EXPECT_TRUE(vfx->_characterRimVfx->IsConfigured());
        // The death effect is the only one required of both units. The complete set is demanded of
        // the player alone, after the loop.
        EXPECT_NE(vfx->Effects[static_cast<std::size_t>(UnitVfx::Death)], nullptr);
        EXPECT_NE(unit->GetComponent<CharacterAudioController>(), nullptr);
    }
    for (const auto& effect : dynamic_cast<CharacterVfxController&>(*player.GetParts().vfxController).Effects)
        EXPECT_NE(effect, nullptr) << "a player shows every unit effect";
    EXPECT_EQ(Steps(player)._character, &player);
    EXPECT_EQ(Steps(player).Player, &player.transform());

    // The animator the template names follows the unit's weapon.
    player.WeaponController()->CollectWeapon(Range(WeaponId::M4A4));
    EXPECT_TRUE(ModelAnimator(player).GetBool(CharacterAnimator::HAS_AR));
    // No frame has run since the weapon was collected, so the animator is still changing over and
    // "AR" is the next state, not the current one.
    EXPECT_EQ(ModelAnimator(player).nextStateName(), "AR");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(UnitPresentationTest, TheRunningGaitStepsLeftAndRightAndStandingStillDoesNot)
{
    struct Case
    {
        const char* gait;
        Engine::Vector3 dir;
        bool steps;
    };
    for (const Case c : {Case{"standing", {0, 0, 0}, false}, Case{"running", {0, 0, 1}, true}})
    {
        SCOPED_TRACE(c.gait);
        // Both units live in the same scene, so they stand on opposite sides, at x 5 and -5, and
        // the first does not block the second. Starting at z -10 leaves room to run towards +z.
        Player& player = Mover(c.gait, {c.steps ? -5.0f : 5.0f, 0, -10});
        Footstepper& steps = Steps(player);
        steps._stepSounds = {std::make_shared<Engine::AudioClip>("Sounds/Step", 0.2f)};
        Engine::ParticleSystem& dust = *steps.FootstepEffect;
        const auto& played = sounds[c.gait]->cues;
        Move(player).SetDir(c.dir);
        // Which side of the unit each step's dust rose on, facing +z: left is -x.
        std::vector<int> sides;
        // Counted from the current value, so plays made before the loop do not matter.
        int plays = dust.playCount();
        for (int frame = 0; frame < 70; ++frame)
        {
            // A step is recognised by a new sound cue in the frame. Raising the expected count
            // only then checks that each such frame brought exactly one puff.
            const std::size_t heard = played.size();
            runner.RunFrames(1);
            if (played.size() == heard)
                continue;
            EXPECT_EQ(dust.playCount(), ++plays) << "a puff a step";
            const Engine::Vector3 root = player.transform().position();
            EXPECT_NEAR(dust.transform().position().y, root.y, 1e-4f) << "on the ground under the unit";
            // The side is taken relative to the unit's position in the same frame: for a unit at x
            // -5, dust at -5.2 counts as left.
            sides.push_back(dust.transform().position().x < root.x ? -1 : 1);
        }
        if (!c.steps)
        {
            EXPECT_TRUE(sides.empty());
            continue;
        }
        // Without this minimum, the alternation check below would pass on an empty list.
        ASSERT_GE(sides.size(), 3u) << "two steps a cycle";
        for (std::size_t i = 0; i < sides.size(); ++i)
            EXPECT_EQ(sides[i], i % 2 == 0 ? -1 : 1) << "step " << i;
    }
}

TEST_F(UnitPresentationTest, AStepPutsTheDustBesideItsFootAndSoundsOnlyWhileSeen)
{
    Player& player = Mover("Player", {2, 0, 3});
    Footstepper& steps = Steps(player);
    steps._stepSounds = {std::make_shared<Engine::AudioClip>("Sounds/Step_a", 0.2f),
                         std::make_shared<Engine::AudioClip>("Sounds/Step_b", 0.2f)};
    // Read before any step. No frame runs in this test after that, so the feet stay where these
    // values say.
    const Engine::Vector3 left = steps.FootLeft->position(), right = steps.FootRight->position();
    struct Case
    {
        int leg;
        Engine::Vector3 dust;
    };
    // Leg 1 is the left foot and 2 the right, and 0 is handled like the right. The dust lies 0.15
    // outwards from the foot, so it is subtracted on the left and added on the right, and its
    // height is the ground's, not the foot's.
    const Case cases[] = {
        {1, {left.x - 0.15f, 0, left.z}},
        {2, {right.x + 0.15f, 0, right.z}},
        {0, {right.x + 0.15f, 0, right.z}},
    };
    auto& played = sounds["Player"]->cues;
    for (const auto& c : cases)
    {
        steps.Step(c.leg);
        const Engine::Vector3 at = steps.FootstepEffect->transform().position();
        EXPECT_NEAR(at.x, c.dust.x, 1e-4f) << c.leg;
        EXPECT_NEAR(at.y, c.dust.y, 1e-4f) << c.leg;
        EXPECT_NEAR(at.z, c.dust.z, 1e-4f) << c.leg;
        ASSERT_FALSE(played.empty());
        EXPECT_TRUE(played.back().what == "Sounds/Step_a" || played.back().what == "Sounds/Step_b");
    }
    // Three steps gave three cues, one each; the step off screen below must leave this number
    // unchanged.
    EXPECT_EQ(played.size(), 3u);

    // Off screen: no dust and no sound.
    camera->SetEnabled(false);
    const int plays = steps.FootstepEffect->playCount();
    steps.Step(1);
    EXPECT_EQ(steps.FootstepEffect->playCount(), plays);
    EXPECT_EQ(played.size(), 3u);
}

TEST_F(UnitPresentationTest, TheMinigunsBarrelsSpinWhileAimingAndNeverWhileReloading)
{
    Player& player = Mover("Player", {0, 0, 0});
    auto& weapons = *player.WeaponController();
    Engine::Animator* barrels = BarrelsOf(player);
    ASSERT_NE(barrels, nullptr);
    weapons.CollectWeapon(Range(WeaponId::MINIGUN));
    struct Step
    {
        const char* what;
        Engine::Event<>* event;  // none: the aim changes to `aim`
        // Read only when `event` is null. In the reload rows it merely records the aim that still
        // holds.
        bool aim;
        bool spinning;
    };
    // The order matters, as each row starts from the state the rows before it left. The same
    // finished reload therefore expects spinning in the third row, where the aim is still held,
    // and none in the last.
    const Step steps[] = {
        {"aims", nullptr, true, true},
        {"reloads while aiming", &weapons.OnReloadStarted, true, false},
        {"reloaded, still aiming", &weapons.OnReloadFinished, true, true},
        {"stops aiming", nullptr, false, false},
        {"reloads", &weapons.OnReloadStarted, false, false},
        {"reloaded, not aiming", &weapons.OnReloadFinished, false, false},
    };
    for (const Step& s : steps)
    {
        if (s.event != nullptr)
            s.event->Invoke();
        else
            weapons.OnAimChanged.Invoke(s.aim);
        EXPECT_EQ(barrels->GetBool(MinigunAnimaiton::_attackAnimationName), s.spinning) << s.what;
    }
    weapons.OnAimChanged.Invoke(true);
    // The flag changes with the event, but the animator needs frames to move into the state it
    // leads to.
    runner.RunFrames(10);
    EXPECT_EQ(barrels->currentStateName(), "Spin") << "the model's own animator turns the barrels";

    // Put away, it no longer follows the aim; shown again, it does once more.
    weapons.OnAimChanged.Invoke(false);
    // The aim is dropped before each change of weapon, so the flag starts false and can only
    // become true through the aim event that follows the change.
    weapons.CollectWeapon(Range(WeaponId::M4A4));
    weapons.OnAimChanged.Invoke(true);
    EXPECT_FALSE(barrels->GetBool(MinigunAnimaiton::_attackAnimationName));
    weapons.OnAimChanged.Invoke(false);
    weapons.CollectWeapon(Range(WeaponId::MINIGUN));
    weapons.OnAimChanged.Invoke(true);
    EXPECT_TRUE(barrels->GetBool(MinigunAnimaiton::_attackAnimationName));
}

TEST_F(UnitPresentationTest, ThePlayersDashReachesItsAnimator)
{
    Player& player = Mover("Player", {0, 0, 0});
    Dash& dash = DashOf(player);
    dash.Use();
    ASSERT_TRUE(dash.IsDashing());
    EXPECT_TRUE(ModelAnimator(player).GetBool(CharacterAnimator::IS_DASH));
    // The extra 0.1 seconds steps past the end of the dash, so the check does not fall on its last
    // frame.
    Seconds(dash.Duration() + 0.1);
    EXPECT_FALSE(dash.IsDashing());
    EXPECT_FALSE(ModelAnimator(player).GetBool(CharacterAnimator::IS_DASH));
}

}  // namespace
}  // namespace Ostrik::Tests
