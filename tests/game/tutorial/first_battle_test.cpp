/*
 * Plays the tutorial battle's steps against the composed game and checks what they show, hide,
 * slow down and wait for. The fixture brings the battle to the left_joystick step with the player
 * spawned; a test that needs a later step jumps there with machine().Enter and then causes the
 * event the step listens for, such as a press, a death or a pickup. Where the step is read
 * straight after the event, with no frame between, it must move on within that call; changes of
 * the time scale take time to settle and are waited for.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/battle/match/collectable.h"
#include "game/battle/match/death_loot_spawner.h"
#include "game/battle/match/player_factory.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/battle/units/character_stats.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/weapon_controller.h"
#include "game/battle/units/zombie.h"
#include "game/core/platform/game_data_service.h"
#include "game/data/id_enums.h"
#include "tests/game/tutorial/first_battle_fixture.h"

namespace
{

using namespace Ostrik;
using namespace Ostrik::Tutorial;
using OstrikTest::FirstBattleTest;
namespace FB = Ostrik::Assets::Scripts::Tutorial::FirstBattle;

class FirstBattleStepsTest : public FirstBattleTest
{
protected:
    void SetUp() override
    {
        FirstBattleTest::SetUp();
        ReachTheBattle();
    }
    UI::GameUI& hud() { return battle().Resolve<UI::GameUI>(); }
    std::shared_ptr<RangeWeapon> Range(WeaponId id)
    {
        return battle().Resolve<RangeWeapon::Factory>().Create(
            project().Resolve<GameDataService>().GD()->GetRangeWeapon(EnumExtensions::GameDataId(id)));
    }
    // Until the time scale has settled at `scale`, in real time.
    void UntilTimeScale(float scale)
    {
        // An exact comparison: the change of scale has to end on this very value, not near it.
        RunUntil([&] { return TimeScale() == scale; });
    }
};

TEST_F(FirstBattleStepsTest, TheBattleStartsWithItsControlsHiddenAndAPlayerWhoCannotDieOrLevel)
{
    // The move stick is back for its step; the other four are hidden.
    EXPECT_TRUE(hud().MoveStick()->gameObject().activeSelf());
    for (UI::AimButton* control :
         {hud().RangeStick(), hud().MeleeStick(), hud().GrenadeButton(), hud().Dash()})
        EXPECT_FALSE(control->gameObject().activeSelf()) << control->name();
    for (const char* shown : {"ArmorPickup", "MeleePickup", "RangePickup"})
        EXPECT_TRUE(CourseObject(shown).activeSelf()) << shown;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(CourseZombie(i).IsPatrolling()) << i;
    EXPECT_FALSE(CourseObject("Markers/First").activeSelf());
    EXPECT_EQ(player().transform().position().z, CourseObject("PlayerSpawn").transform().position().z);
    // A multiplier of 0 turns any experience gained into none, so no level can be reached.
    EXPECT_EQ(player().Stats()->ExperienceMultiplier.Value(), 0.0f);

    auto& health = player().Stats()->Health();
    struct Case
    {
        const char* what;
        int before, change, after;
    };
    // Health has a floor of 40 here: 45 - 35 = 10 is raised to 40, 60 - 100000 likewise, while 41
    // + 5 = 46 is above the floor and stays.
    for (const Case& c : {Case{"a hit from 45 to 10", 45, -35, 40}, Case{"a drop to 39", 40, -1, 40},
                          Case{"a deadly hit", 60, -100000, 40}, Case{"a heal above the floor", 41, 5, 46}})
    {
        SCOPED_TRACE(c.what);
        // Brings the health to the case's start by the difference, for example +20 from 40 to 60.
        // A start below 40 would be caught by the floor and fail the ASSERT.
        player().ChangeHealth(c.before - health.Value(), nullptr, nullptr);
        ASSERT_EQ(health.Value(), c.before);
        player().ChangeHealth(c.change, nullptr, nullptr);
        EXPECT_EQ(health.Value(), c.after);
        EXPECT_FALSE(player().IsDied());
    }
}

TEST_F(FirstBattleStepsTest, EachThrownGrenadeComesBackHalfASecondLater)
{
    auto& grenades = *player().GetComponent<GrenadesController>();
    grenades.AddGrenades(GrenadeId::GRENADE, 2);
    // Read after two were added, so both throws below have a grenade to use.
    const int full = grenades.Count().Value();
    const Engine::Vector3 ahead = player().transform().position() + Engine::Vector3{0, 0, 5};
    const double start = world.time().timeAsDouble();
    auto since = [&] { return world.time().timeAsDouble() - start; };
    grenades.ThrowPosition(ahead);
    // The throws are at 0 and 0.2 s, so the returns are due at 0.5 and 0.7 s. The count is read
    // 0.02 s before and after each, which shows that each throw has its own delay and the second
    // does not restart the first's.
    RunUntil([&] { return since() >= 0.2; });
    grenades.ThrowPosition(ahead);
    EXPECT_EQ(grenades.Count().Value(), full - 2);
    RunUntil([&] { return since() >= 0.48; });
    EXPECT_EQ(grenades.Count().Value(), full - 2);
    RunUntil([&] { return since() >= 0.52; });
    EXPECT_EQ(grenades.Count().Value(), full - 1);
    RunUntil([&] { return since() >= 0.68; });
    EXPECT_EQ(grenades.Count().Value(), full - 1);
    RunUntil([&] { return since() >= 0.72; });
    EXPECT_EQ(grenades.Count().Value(), full);
}

TEST_F(FirstBattleStepsTest, ARangeWeaponCollectedBringsAHundredMoreAmmunitionAndAMeleeOneNone)
{
    // A bot beside the player shows what the collection alone gives.
    Player& bot = battle().Resolve<PlayerFactory>().Create(
        "Bot", project().Resolve<UserService>().User()->SelectedHero().Value(), {3, 0, -64}, false);
    WeaponController& ours = *player().WeaponController();
    WeaponController& theirs = *bot.WeaponController();
    const int before = ours.Ammo().Value();
    const auto& gd = project().Resolve<GameDataService>().GD();
    ours.CollectWeapon(MeleeWeapon::Create(gd->GetMeleeWeapon(EnumExtensions::GameDataId(WeaponId::KATANA)),
                                           gd, world, battle().Resolve<Layers>()));
    EXPECT_EQ(ours.Ammo().Value(), before);
    // The melee weapon changed nothing, so `before` still holds as the starting point for the
    // range weapon.
    const int botBefore = theirs.Ammo().Value();
    ours.CollectWeapon(Range(WeaponId::M4A4));
    theirs.CollectWeapon(Range(WeaponId::M4A4));
    // Taking away the bot's gain leaves the tutorial's extra: if the weapon alone gave 30, the
    // player would have to gain 30 + RangeAmmo.
    EXPECT_EQ(ours.Ammo().Value() - before,
              theirs.Ammo().Value() - botBefore + FB::UI::StartStepLogic::RangeAmmo);
}

TEST_F(FirstBattleStepsTest, TheMeleeAndDashStepsStopTheTimeUntilTheirControlIsPressed)
{
    machine().Enter(TutorialStep::right_joystick_melee_attack);
    UntilTimeScale(0.0f);
    EXPECT_TRUE(hud().MeleeStick()->gameObject().activeSelf());
    hud().MeleeStick()->Model().Press();
    hud().MeleeStick()->Model().Release();
    UntilTimeScale(1.0f);
    // A second press changes nothing.
    hud().MeleeStick()->Model().Press();
    hud().MeleeStick()->Model().Release();
    EXPECT_EQ(TimeScale(), 1.0f);
    // The press just lets time run again; the step itself waits for the zombie's death.
    EXPECT_EQ(step(), TutorialStep::right_joystick_melee_attack);
    // The zombie's death completes the step; the dash step stops the time again.
    Zombie& zombie = *CourseZombie(0).Zombie();
    zombie.ChangeHealth(-100000, &player(), nullptr);
    EXPECT_EQ(step(), TutorialStep::use_ability);
    UntilTimeScale(0.0f);
    EXPECT_TRUE(hud().Dash()->gameObject().activeSelf());
    hud().Dash()->Model().Press();
    hud().Dash()->Model().Release();
    // Unlike the melee step, the press itself completes this one, before the wait for the time
    // scale to be back at 1.
    EXPECT_EQ(step(), TutorialStep::pick_grenade);
    UntilTimeScale(1.0f);
}

TEST_F(FirstBattleStepsTest, TheBossFightSlowsDownOnceWithinTheRangeWeaponsReachLessHalfAUnit)
{
    // Leaving the range weapon's step shows the range stick.
    machine().Enter(TutorialStep::pick_range_weapon);
    EXPECT_FALSE(hud().RangeStick()->gameObject().activeSelf());
    machine().Enter(TutorialStep::fight_grim);
    FB::FightGrimLogic& fight = Logic<FB::FightGrimLogic>();
    Player* grim = fight.Bot();
    ASSERT_NE(grim, nullptr);
    EXPECT_EQ(grim->Name(), "Grim");
    EXPECT_EQ(grim->Hero()->Id(), EnumExtensions::GameDataId(HeroId::Grim));
    runner.RunFrames(2);
    EXPECT_EQ(grim->GetComponent<DeathLootSpawner>(), nullptr);
    // Without a range weapon there is no reach to test: no slow-down, however near.
    grim->Stats()->IsCanControl.AddMod(false);
    // Grim's control is taken away so that he stays put; the distances below are measured from
    // where he stands.
    player().transform().SetPosition(grim->transform().position() + Engine::Vector3{0, 0, -3});
    runner.RunFrames(5);
    EXPECT_FALSE(fight.IsSlowedForRange());
    EXPECT_EQ(TimeScale(), 1.0f);

    auto weapon = Range(WeaponId::M4A4);
    const float reach = weapon->Range;
    player().WeaponController()->CollectWeapon(weapon);
    const Engine::Vector3 at = grim->transform().position();
    // The slow-down starts at the reach less 0.5, so with a reach of 10 that is 9.5: at 9.6
    // nothing happens, at 9.4 it begins.
    player().transform().SetPosition(at + Engine::Vector3{0, 0, -(reach - 0.4f)});
    runner.RunFrames(3);
    EXPECT_FALSE(fight.IsSlowedForRange());
    player().transform().SetPosition(at + Engine::Vector3{0, 0, -(reach - 0.6f)});
    runner.RunFrames(2);
    // The flag is set as soon as the player is close; the time scale reaching 0 is waited for
    // separately.
    EXPECT_TRUE(fight.IsSlowedForRange());
    UntilTimeScale(0.0f);
    EXPECT_TRUE(hud().RangeStick()->gameObject().activeSelf());
    hud().RangeStick()->Model().Press();
    hud().RangeStick()->Model().Release();
    UntilTimeScale(1.0f);
    // Once only: stepping out and back in again does nothing.
    player().transform().SetPosition(at + Engine::Vector3{0, 0, -40});
    runner.RunFrames(2);
    player().transform().SetPosition(at + Engine::Vector3{0, 0, -2});
    runner.RunFrames(5);
    EXPECT_FALSE(fight.IsSlowedForRange());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(FirstBattleStepsTest, GrimsDeathEndsTheFightEvenBeforeTheRangeStickWasPressed)
{
    machine().Enter(TutorialStep::fight_grim);
    FB::FightGrimLogic& fight = Logic<FB::FightGrimLogic>();
    Player* grim = fight.Bot();
    ASSERT_NE(grim, nullptr);
    auto weapon = Range(WeaponId::M4A4);
    player().WeaponController()->CollectWeapon(weapon);
    grim->Stats()->IsCanControl.AddMod(false);
    player().transform().SetPosition(grim->transform().position() + Engine::Vector3{0, 0, -2});
    runner.RunFrames(2);
    // Two units has to be within the weapon's reach less 0.5; the ASSERT stops the test if the
    // weapon's data no longer fits.
    ASSERT_TRUE(fight.IsSlowedForRange());
    grim->ChangeHealth(-100000, &player(), nullptr);
    EXPECT_EQ(step(), TutorialStep::win_screen);
    // The press that normally ends the slow-down never comes, so the death has to clear the flag,
    // restore the time and lift the blocker; otherwise the battle would stay frozen.
    EXPECT_FALSE(fight.IsSlowedForRange());
    UntilTimeScale(1.0f);
    EXPECT_TRUE(battle().Resolve<UiBlocker>().IsDisabled());
}

TEST_F(FirstBattleStepsTest, AStepWhosePickupWasTakenEarlierMovesOnAtOnce)
{
    WeaponCollectable& melee = *CourseObject("MeleePickup").GetComponent<WeaponCollectable>();
    player().transform().SetPosition(melee.transform().position());
    RunUntil([&] { return melee.IsCollected(); });
    // The pickup is gone before its step begins, so the step has to test for that on entry;
    // waiting for the event would hold the tutorial here for good.
    machine().Enter(TutorialStep::pick_melee_weapon);
    EXPECT_EQ(step(), TutorialStep::show_zombie);
}

TEST_F(FirstBattleStepsTest, TheFirstDeathAmongTheGrenadeZombiesCompletesTheStepAndSetsTheOthersHunting)
{
    machine().Enter(TutorialStep::use_grenade);
    EXPECT_TRUE(hud().GrenadeButton()->gameObject().activeSelf());
    Zombie& left = *CourseZombie(1).Zombie();
    Zombie& middle = *CourseZombie(2).Zombie();
    // Kept as the tutorial's own type, since IsPatrolling is asked of it; its patrol ends because
    // the AI takes over.
    TutorialZombie& right = CourseZombie(3);
    EXPECT_TRUE(right.IsPatrolling());
    left.ChangeHealth(-100000, &player(), nullptr);
    EXPECT_EQ(step(), TutorialStep::pick_range_weapon);
    EXPECT_FALSE(right.IsPatrolling());
    // A later death moves nothing on.
    middle.ChangeHealth(-100000, &player(), nullptr);
    // If each death completed a step, this second one would have moved past pick_range_weapon.
    EXPECT_EQ(step(), TutorialStep::pick_range_weapon);
}

}  // namespace
