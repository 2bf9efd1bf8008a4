#pragma once

#include <functional>
#include <string>

#include "engine/rx/disposable.h"
#include "engine/rx/reactive_command.h"
#include "engine/rx/unit.h"
#include "game/core/api/records.h"
#include "game/tutorial/tutorial_state_machine.h"

namespace Engine
{
class Container;
class MessageBroker;
class World;
}  // namespace Engine

namespace Ostrik
{
class IGameLoop;
class ScenesService;
class UserService;
namespace API
{
class BattleAPI;
class TutorialAPI;
}  // namespace API
namespace Assets::Scripts::Services
{
class TimeScaleService;
}
}  // namespace Ostrik

namespace Ostrik::Tutorial
{

// The game loop, found in the container at first use: the loop is made after the tutorial.
class LazyGameLoop
{
public:
    explicit LazyGameLoop(Engine::Container& container) : _container(container) {}
    IGameLoop& operator()() const;

private:
    Engine::Container& _container;
};

// The modals the steps open.
class ITutorialModals
{
public:
    virtual ~ITutorialModals() = default;
    virtual Engine::Observable<bool> ShowTermsModal() = 0;
    virtual Engine::Observable<bool> ShowNicknameInput(bool canClose, const std::string& defaultName) = 0;
};

// What every step shares: its place in the chain, and the watches it takes while it is current,
// which end when it is left.
class TutorialState : public ITutorialState
{
public:
    TutorialState(TutorialStateMachine& machine, TutorialStep step) : _machine(machine), _step(step) {}

    TutorialStep Step() const { return _step; }
    void Exit() override { _watches.Clear(); }
    // Moves the chain on, while this step is still the current one.
    void Complete() { _machine.CompleteFrom(_step); }

protected:
    bool IsCurrent() const { return _machine.CurrentState() == _step; }
    // Kept while the step is current: a watch taken after the step was already left is dropped.
    void Watch(Engine::Disposable handle);

    TutorialStateMachine& _machine;

private:
    TutorialStep _step;
    Engine::Disposables _watches;
};

// A step whose entry tells the scene's step logic, with the state itself.
template <class Self, TutorialStep S>
class NotifyingState : public TutorialState
{
public:
    explicit NotifyingState(TutorialStateMachine& machine) : TutorialState(machine, S) {}
    void Enter() override { OnInit.Execute(static_cast<Self*>(this)); }

    Engine::ReactiveCommand<Self*> OnInit;
};

// A step that also tells its step logic when it is left.
template <class Self, TutorialStep S>
class NotifyingExitState : public NotifyingState<Self, S>
{
public:
    using NotifyingState<Self, S>::NotifyingState;
    void Exit() override
    {
        NotifyingState<Self, S>::Exit();
        OnExit.Execute();
    }

    Engine::ReactiveCommand<> OnExit;
};

class PrivacyPolicyState final : public TutorialState
{
public:
    PrivacyPolicyState(TutorialStateMachine& machine, ITutorialModals& modalsService);
    void Enter() override;

private:
    ITutorialModals& _modalsService;
};

class StartStepState final : public TutorialState
{
public:
    StartStepState(TutorialStateMachine& machine, ScenesService& scenesService, LazyGameLoop& gameLoop,
                   Engine::World& world);
    void Enter() override;

    Engine::ReactiveCommand<StartStepState*> OnInit;

private:
    void StartTimers();

    ScenesService& _scenesService;
    LazyGameLoop& _gameLoop;
    Engine::World& _world;
};

class LeftJoystickState final : public NotifyingState<LeftJoystickState, TutorialStep::left_joystick>
{
    using NotifyingState::NotifyingState;
};
class RunPointFirstState final : public NotifyingState<RunPointFirstState, TutorialStep::run_point_first>
{
    using NotifyingState::NotifyingState;
};
class PickMeleeWeaponState final
    : public NotifyingState<PickMeleeWeaponState, TutorialStep::pick_melee_weapon>
{
    using NotifyingState::NotifyingState;
};

// Moves on by itself a second after it was entered.
class ShowZombieState final : public TutorialState
{
public:
    ShowZombieState(TutorialStateMachine& machine, Engine::World& world);
    void Enter() override;

    Engine::ReactiveCommand<> OnInit;

private:
    Engine::World& _world;
};

class RightJoystickMeleeAttackState final
    : public NotifyingState<RightJoystickMeleeAttackState, TutorialStep::right_joystick_melee_attack>
{
    using NotifyingState::NotifyingState;
};

// Brings the time to a stop while the dash is shown, and back when the step is left.
class UseAbilityState final : public TutorialState
{
public:
    UseAbilityState(TutorialStateMachine& machine,
                    Assets::Scripts::Services::TimeScaleService& timeScaleService);
    void Enter() override;
    void Exit() override;

    Engine::ReactiveCommand<> OnInit;

private:
    Assets::Scripts::Services::TimeScaleService& _timeScaleService;
};

class PickGrenadeState final : public NotifyingState<PickGrenadeState, TutorialStep::pick_grenade>
{
    using NotifyingState::NotifyingState;
};
class UseGrenadeState final : public NotifyingState<UseGrenadeState, TutorialStep::use_grenade>
{
    using NotifyingState::NotifyingState;
};
class PickRangeWeaponState final
    : public NotifyingExitState<PickRangeWeaponState, TutorialStep::pick_range_weapon>
{
    using NotifyingExitState::NotifyingExitState;
};
class RunPointBossState final : public NotifyingExitState<RunPointBossState, TutorialStep::run_point_boss>
{
    using NotifyingExitState::NotifyingExitState;
};
class FightGrimState final : public NotifyingState<FightGrimState, TutorialStep::fight_grim>
{
    using NotifyingState::NotifyingState;
};

// Asks the backend for the tutorial battle's reward; the result screen moves on.
class WinScreenState final : public TutorialState
{
public:
    WinScreenState(TutorialStateMachine& machine, API::TutorialAPI& tutorialAPI);
    void Enter() override;

    Engine::ReactiveCommand<API::BattleRewardDto> OnRewardRecieved;

private:
    API::TutorialAPI& _tutorialAPI;
};

// The first real battle, with the drop point left to the player; the loading screen moves on.
class SelectDropAreaState final : public TutorialState
{
public:
    SelectDropAreaState(TutorialStateMachine& machine, API::BattleAPI& battleAPI, LazyGameLoop& gameLoop,
                        Engine::MessageBroker& broker);
    void Enter() override;

private:
    API::BattleAPI& _battleAPI;
    LazyGameLoop& _gameLoop;
    Engine::MessageBroker& _broker;
};

// That battle, entered here when the player resumes at it; its result screen moves on.
class FirstShowBattle final : public TutorialState
{
public:
    FirstShowBattle(TutorialStateMachine& machine, API::BattleAPI& battleAPI, ScenesService& scenesService,
                    LazyGameLoop& gameLoop, Engine::MessageBroker& broker);
    void Enter() override;

private:
    API::BattleAPI& _battleAPI;
    ScenesService& _scenesService;
    LazyGameLoop& _gameLoop;
    Engine::MessageBroker& _broker;
};

class WinScreenBattleState final : public TutorialState
{
public:
    explicit WinScreenBattleState(TutorialStateMachine& machine)
        : TutorialState(machine, TutorialStep::win_screen_battle)
    {
    }
    void Enter() override {}
};

// The nickname, in the menu: done at the first change of the name after it was cleared, or when
// the nickname modal closes.
class EnterNameState final : public TutorialState
{
public:
    EnterNameState(TutorialStateMachine& machine, UserService& userService, ITutorialModals& modalsService,
                   ScenesService& scenesService, LazyGameLoop& gameLoop, Engine::World& world);
    void Enter() override;
    void Exit() override;

    Engine::ReactiveCommand<EnterNameState*> OnInit;
    Engine::ReactiveCommand<> OnExit;

private:
    void Init();

    UserService& _userService;
    ITutorialModals& _modalsService;
    ScenesService& _scenesService;
    LazyGameLoop& _gameLoop;
    Engine::World& _world;
};

class TapTrophyRoadState final : public NotifyingState<TapTrophyRoadState, TutorialStep::tap_trophy_road>
{
    using NotifyingState::NotifyingState;
};

// Done at the next granted reward.
class ClaimTrophyRoadState final : public TutorialState
{
public:
    ClaimTrophyRoadState(TutorialStateMachine& machine, Engine::MessageBroker& broker);
    void Enter() override;
    void Exit() override;

    Engine::ReactiveCommand<ClaimTrophyRoadState*> OnInit;
    Engine::ReactiveCommand<> OnExit;

private:
    Engine::MessageBroker& _broker;
};

class OpenBoxState final : public NotifyingState<OpenBoxState, TutorialStep::open_box>
{
    using NotifyingState::NotifyingState;
};
class CloseTrophyRoadState final
    : public NotifyingState<CloseTrophyRoadState, TutorialStep::close_trophy_road>
{
    using NotifyingState::NotifyingState;
};
class TapHeroMenuState final : public NotifyingState<TapHeroMenuState, TutorialStep::tap_hero_menu>
{
    using NotifyingState::NotifyingState;
};
class TapSelectHeroState final : public NotifyingState<TapSelectHeroState, TutorialStep::tap_select_hero>
{
    using NotifyingState::NotifyingState;
};

// Done at the next change of the soft currency.
class TapUpgradeHeroState final : public TutorialState
{
public:
    TapUpgradeHeroState(TutorialStateMachine& machine, UserService& userService);
    void Enter() override;

    Engine::ReactiveCommand<TapUpgradeHeroState*> OnInit;

private:
    UserService& _userService;
};

class CloseUpgradeHeroState final
    : public NotifyingState<CloseUpgradeHeroState, TutorialStep::close_upgrade_hero>
{
    using NotifyingState::NotifyingState;
};

// Done, and the tutorial with it, once the game loop is in a battle.
class TapBattleState final : public TutorialState
{
public:
    TapBattleState(TutorialStateMachine& machine, LazyGameLoop& gameLoop);
    void Enter() override;

    Engine::ReactiveCommand<TapBattleState*> OnInit;

private:
    LazyGameLoop& _gameLoop;
};

}  // namespace Ostrik::Tutorial
