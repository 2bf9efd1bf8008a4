/*
 * Holds one state object per tutorial step and moves from one to the next. Entering a step exits
 * the current state, reports the step left, publishes the new step and only then enters its state.
 * CompleteFrom guards Next against completions that come too late, and Next goes forward by
 * numeric value until the last step, where it hands over to the service.
 */
#include "game/tutorial/tutorial_state_machine.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/rx/message_broker.h"
#include "game/core/api/battle_api.h"
#include "game/core/api/tutorial_api.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/time_scale_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/tutorial/tutorial_states.h"

namespace Ostrik::Tutorial
{

TutorialStateMachine::TutorialStateMachine(TutorialService& tutorialService,
                                           TutorialStatesFactory& statesFactory)
    : _tutorialService(tutorialService)
{
    // The map is filled only after all states have been created, so a state's constructor may keep
    // the machine but must not ask it for another state.
    auto& f = statesFactory;
    auto& m = *this;
    // Steps are looked up with at, and Next reaches them by adding one to the current value. A
    // step without an entry here would throw std::out_of_range when it is entered.
    _states = {
        {TutorialStep::privacy_policy, f.Create<PrivacyPolicyState>(m)},
        {TutorialStep::start_step, f.Create<StartStepState>(m)},
        {TutorialStep::left_joystick, f.Create<LeftJoystickState>(m)},
        {TutorialStep::run_point_first, f.Create<RunPointFirstState>(m)},
        {TutorialStep::pick_melee_weapon, f.Create<PickMeleeWeaponState>(m)},
        {TutorialStep::show_zombie, f.Create<ShowZombieState>(m)},
        {TutorialStep::right_joystick_melee_attack, f.Create<RightJoystickMeleeAttackState>(m)},
        {TutorialStep::use_ability, f.Create<UseAbilityState>(m)},
        {TutorialStep::pick_grenade, f.Create<PickGrenadeState>(m)},
        {TutorialStep::use_grenade, f.Create<UseGrenadeState>(m)},
        {TutorialStep::pick_range_weapon, f.Create<PickRangeWeaponState>(m)},
        {TutorialStep::run_point_boss, f.Create<RunPointBossState>(m)},
        {TutorialStep::fight_grim, f.Create<FightGrimState>(m)},
        {TutorialStep::win_screen, f.Create<WinScreenState>(m)},
        {TutorialStep::select_drop_area, f.Create<SelectDropAreaState>(m)},
        {TutorialStep::first_show_battle, f.Create<FirstShowBattle>(m)},
        {TutorialStep::win_screen_battle, f.Create<WinScreenBattleState>(m)},
        {TutorialStep::enter_name, f.Create<EnterNameState>(m)},
        {TutorialStep::tap_trophy_road, f.Create<TapTrophyRoadState>(m)},
        {TutorialStep::claim_trophy_road, f.Create<ClaimTrophyRoadState>(m)},
        {TutorialStep::open_box, f.Create<OpenBoxState>(m)},
        {TutorialStep::close_trophy_road, f.Create<CloseTrophyRoadState>(m)},
        {TutorialStep::tap_hero_menu, f.Create<TapHeroMenuState>(m)},
        {TutorialStep::tap_select_hero, f.Create<TapSelectHeroState>(m)},
        {TutorialStep::tap_upgrade_hero, f.Create<TapUpgradeHeroState>(m)},
        {TutorialStep::close_upgrade_hero, f.Create<CloseUpgradeHeroState>(m)},
        {TutorialStep::tap_battle, f.Create<TapBattleState>(m)},
    };
}

// The states' watches end with them.
TutorialStateMachine::~TutorialStateMachine() = default;

void TutorialStateMachine::Enter(TutorialStep step)
{
    const TutorialStep current = CurrentState();
    // `empty` has no state in the map, so the first Enter has nothing to exit or report.
    if (current != TutorialStep::empty)
    {
        _states.at(current)->Exit();
        // Sent before the value changes, so listeners still see the step being left as the current
        // one.
        _onStateExit.Execute(current);
    }
    // The new step must be current before its state runs, because a state's Watch discards
    // subscriptions made while the step is not current. The state may also complete at once and
    // come back into this method, so nothing follows its Enter.
    _currentState.SetValue(step);
    _states.at(step)->Enter();
}

void TutorialStateMachine::Next()
{
    const TutorialStep current = CurrentState();
    // Values count from zero: with a count of 10, step 8 moves on to 9, and step 9 ends the
    // tutorial.
    if (ValueOf(current) < TutorialStepCount - 1)
    {
        Enter(static_cast<TutorialStep>(ValueOf(current) + 1));
        return;
    }
    // The last step sends no report of its own: the tutorial passed says it.
    _states.at(current)->Exit();
    // No new step is set, so CurrentState goes on naming the last step.
    _tutorialService.EndTutorial();
}

bool TutorialStateMachine::CompleteFrom(TutorialStep from)
{
    // If two completions arrive for enter_name, the first moves on to tap_trophy_road and returns
    // true; the second finds another step current, logs and returns false.
    if (CurrentState() != from)
    {
        Engine::Debug::LogWarning("tutorial: '" + std::string(StepName(from)) + "' completed while at '" +
                                  std::string(StepName(CurrentState())) + "'; ignored");
        return false;
    }
    Next();
    return true;
}

}  // namespace Ostrik::Tutorial
