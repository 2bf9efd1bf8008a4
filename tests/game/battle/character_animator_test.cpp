/*
 * Drives units made by the fixture and reads the outcome from the engine animator's flags, floats
 * and next state. Input arrives as direct handler calls, weapon controller events, a move
 * direction or a death. Weapon, aim and dash changes are checked with no frame in between, while
 * movement, the attack pulse and the dissolve need time to pass.
 */
#include "game/battle/units/character_animator.h"

#include <gtest/gtest.h>

#include "tests/game/battle/presentation_fixture.h"

namespace Ostrik::Tests
{
namespace
{

using Set = Data::WeaponAnimationSet;

class CharacterAnimatorTest : public PresentationFixture
{
protected:
    Engine::Animator& EngineAnimator(const Unit& unit) { return *unit.animator->Animator; }
};

TEST_F(CharacterAnimatorTest, EachWeaponKindRaisesOneFlagAndCrossFadesToItsState)
{
    struct Case
    {
        std::optional<Set> set;  // none: no weapon
        std::string_view flag;
        const char* state;
    };
    // The four melee sets share one flag and one state, so HasKnife, HasAxe and HasStick must stay
    // down even for their own weapons. A value without a case of its own ends like no weapon at
    // all.
    const Case cases[] = {
        {Set::AssaultRifle, "HasAR", "AR"},
        {Set::Knife, "HasKatana", "MELEE"},
        {Set::Katana, "HasKatana", "MELEE"},
        {Set::Axe, "HasKatana", "MELEE"},
        {Set::Stick, "HasKatana", "MELEE"},
        {Set::Shotgun, "HasShotgun", "SHOTGUN"},
        {Set::RPG, "HasRPG", "RPG"},
        {Set::Pistol, "HasPistol", "PISTOL"},
        {Set::Snipe, "HasSnipe", "SNIPE"},
        {Set::UZI, "HasUZI", "UZI"},
        {Set::Minigun, "HasMinigun", "MINIGUN"},
        {Set::None, "NoWeapon", "NO_WEAPON"},
        {Set::NoWeapon, "NoWeapon", "NO_WEAPON"},
        {static_cast<Set>(99), "NoWeapon", "NO_WEAPON"},
        {std::nullopt, "NoWeapon", "NO_WEAPON"},
    };
    const Unit unit = MakeUnit("Unit");
    Engine::Animator& animator = EngineAnimator(unit);
    // Every flag raised once, so each case must clear the one before.
    for (const auto& flag : animator.runtimeAnimatorController()->parameters)
        animator.SetBool(flag.name, true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        if (c.set)
        {
            // The weapon is destroyed at the end of this block, so the checks and the ten frames
            // below run without it.
            PoseWeapon weapon(world, *c.set);
            unit.animator->OnWeaponChange(&weapon);
        }
        else
            unit.animator->OnWeaponChange(nullptr);
        // Goes through all twelve flags, since a flag left up from the previous case would be as
        // wrong as a missing one.
        for (std::string_view flag :
             {"NoWeapon", "HasAR", "HasKnife", "HasShotgun", "HasRPG", "HasUZI", "HasPistol", "HasSnipe",
              "HasMinigun", "HasAxe", "HasStick", "HasKatana"})
            EXPECT_EQ(animator.GetBool(flag), flag == c.flag) << flag;
        // Read before a frame runs, while the target is still the next state of the cross-fade.
        EXPECT_EQ(animator.nextStateName(), c.state);
        runner.RunFrames(10);
    }
}

TEST_F(CharacterAnimatorTest, TheWeaponControllersChangeReachesTheAnimator)
{
    const Unit unit = MakeUnit("Unit");
    // Collected through the controller instead of handed to the animator, so this covers the link
    // between the two.
    auto katana = std::make_shared<PoseWeapon>(world, Set::Katana);
    unit.player->WeaponController()->CollectWeapon(katana);
    EXPECT_TRUE(EngineAnimator(unit).GetBool("HasKatana"));
}

TEST_F(CharacterAnimatorTest, MovementIsReadInTheModelsOwnFrame)
{
    // Only the direction counts: a move of -3 along z gives Forward -1. A zero move gives Forward
    // 1, so IsMove alone tells standing from walking ahead.
    struct Case
    {
        Engine::Vector3 move;
        float forward, right;
        bool isMove;
    };
    // The model faces +z.
    const Case cases[] = {
        {{0, 0, 1}, 1, 0, true},   {{1, 0, 0}, 0, 1, true},  {{-1, 0, 0}, 0, -1, true},
        {{0, 0, -3}, -1, 0, true}, {{0, 0, 0}, 1, 0, false},
    };
    const Unit unit = MakeUnit("Unit");
    for (const auto& c : cases)
    {
        unit.player->MoveDir = c.move;
        runner.RunFrames(1);
        EXPECT_NEAR(EngineAnimator(unit).GetFloat("Forward"), c.forward, 1e-5f);
        EXPECT_NEAR(EngineAnimator(unit).GetFloat("Right"), c.right, 1e-5f);
        EXPECT_EQ(EngineAnimator(unit).GetBool("IsMove"), c.isMove);
    }
}

TEST_F(CharacterAnimatorTest, RapidAttacksHoldTheAttackPulseUntilATenthAfterTheLast)
{
    const Unit unit = MakeUnit("Unit");
    auto& weapons = *unit.player->WeaponController();
    // Attacks come 0.06 s apart. A pulse timed from the first one would end at 0.1 s, before the
    // second check at 0.12 s, so each attack has to extend it.
    for (int i = 0; i < 10; ++i)
    {
        weapons.OnAttack.Invoke();
        Seconds(0.06);
        EXPECT_TRUE(EngineAnimator(unit).GetBool("IsAttack")) << "attack " << i;
    }
    // Now 0.12 s have passed since the last attack, more than the tenth of a second the pulse
    // holds.
    Seconds(0.06);
    EXPECT_FALSE(EngineAnimator(unit).GetBool("IsAttack"));
}

TEST_F(CharacterAnimatorTest, AimAndDashFollowTheirEvents)
{
    const Unit unit = MakeUnit("Unit");
    // Aim goes through the controller's event, whereas the dash handlers below are called
    // directly.
    unit.player->WeaponController()->OnAimChanged.Invoke(true);
    EXPECT_TRUE(EngineAnimator(unit).GetBool("IsAiming"));
    unit.player->WeaponController()->OnAimChanged.Invoke(false);
    EXPECT_FALSE(EngineAnimator(unit).GetBool("IsAiming"));
    unit.animator->OnDashStarted();
    EXPECT_TRUE(EngineAnimator(unit).GetBool("IsDash"));
    unit.animator->OnDashFinished();
    EXPECT_FALSE(EngineAnimator(unit).GetBool("IsDash"));
}

TEST_F(CharacterAnimatorTest, TheBodyFreezesDissolvesAndGoesAboutThreeSecondsAfterDeath)
{
    const Unit unit = MakeUnit("Unit");
    // The reference turns false once the player is destroyed, so it can still be tested when the
    // raw pointer no longer may be used.
    const Engine::Ref<Player> body(unit.player);
    // Attached before the kill, so the renderer is already under the body when death is handled.
    auto* sparks = scene.CreateGameObject("Sparks", &unit.player->transform())
                       ->AddComponent<Engine::ParticleSystemRenderer>();
    sparks->SetSharedMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("Standard")));
    Kill(MakePlayer("Killer"), *unit.player);
    EXPECT_FALSE(unit.animator->Animator->enabled()) << "the pose freezes";
    // The dissolve runs from about 2 s to 3 s after death: still 0 at 1.9 s, and half done at 2.5
    // s, with a tolerance of 0.05 for frame steps.
    Seconds(1.9);
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(unit.skins[0]->material()->GetFloat("_DissolveValue"), 0.0f);
    Seconds(0.6);
    ASSERT_TRUE(body);
    for (auto* skin : unit.skins)
        EXPECT_NEAR(skin->material()->GetFloat("_DissolveValue"), 0.5f, 0.05f);
    EXPECT_FALSE(sparks->material()->HasProperty("_DissolveValue")) << "particles do not dissolve";
    Seconds(0.46);
    EXPECT_TRUE(body) << "still there at 2.96 s";
    Seconds(0.1);
    EXPECT_FALSE(body) << "gone after 3 s and a frame";
}

}  // namespace
}  // namespace Ostrik::Tests
