/*
 * Runs the steps of a scripted tutorial battle, one logic class for each step state.
 * StepLogic::Start waits for its state, lets AtSceneStart look up scene objects, then runs AtStep
 * whenever the state is entered. A step typically speaks a line, opens the way or points at a
 * control, and then listens for the event that moves the tutorial on. Listeners in _step last
 * until the next entry of the same step, those in _subscriptions are not cleared between entries,
 * and _press and _hits hold listeners that end earlier. Construct has to come before Start, which
 * does nothing without the tutorial service.
 */
#include "game/tutorial/battle/first_battle_logic.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/container.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/rx/frame_timers.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/match/consumables_collectable.h"
#include "game/battle/match/death_loot_spawner.h"
#include "game/battle/match/player.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/battle/units/character_stats.h"
#include "game/battle/units/damage_info.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/unit_events.h"
#include "game/battle/units/weapon_controller.h"
#include "game/battle/units/zombie.h"
#include "game/core/meta/user.h"
#include "game/data/id_enums.h"

namespace Ostrik::Assets::Scripts::Tutorial::FirstBattle
{

using Ostrik::Tutorial::TutorialHandAnimationType;
using Ostrik::Tutorial::UiBlocker;

namespace
{

// The state a step's OnInit carries: the state itself, or nothing for the two steps that say so.
template <class State>
Engine::Observable<State*> EntriesOf(State& state)
{
    // Chosen at compile time by whether OnInit can be executed with a state pointer. The other
    // branch captures the state's address, so the state must outlive the subscription.
    if constexpr (requires { state.OnInit.Execute(&state); })
        return Engine::Observable<State*>(state.OnInit);
    else
        return Engine::Observable<Engine::Unit>(state.OnInit)
            .Select([s = &state](Engine::Unit) { return s; });
}

// A pickup counts as gone once taken or destroyed: its OnCollect will not come.
bool Gone(const Collectable* pickup)
{
    return pickup == nullptr || pickup->IsCollected();
}

}  // namespace

// Chains two streams: the arrival of the state and then its entries. AtSceneStart therefore runs
// once for each state delivered, AtStep once for each entry.
template <class State>
void StepLogic<State>::Start()
{
    if (_tutorialService == nullptr)
        return;
    _tutorialService->template GetState<State>()
        .SelectMany(
            [this](State* state)
            {
                // Has to come before the entries are watched, because AtStep uses the barriers,
                // markers and pickups found here without testing the pointers for null.
                AtSceneStart(*state);
                return EntriesOf(*state);
            })
        .Subscribe(
            [this](State* state)
            {
                // Drops the listeners of an earlier entry first; otherwise a step entered twice
                // would react twice to the same event.
                _step.Clear();
                AtStep(*state);
            })
        .AddTo(_subscriptions);
}

// Silent when the talking head or the localization is not set. A key without a text shows an empty
// line instead of failing.
template <class State>
void StepLogic<State>::Say(LocalizationString key)
{
    if (_talkingHead != nullptr && _localizationService != nullptr)
        _talkingHead->ShowText(_localizationService->Localize(key).value_or(std::string()));
}

// For steps whose awaited event can no longer come. Completing the state keeps the tutorial from
// hanging, and the warning says why. Callers do no more step setup afterwards.
template <class State>
void StepLogic<State>::GiveUp(State& state, const std::string& why)
{
    Engine::Debug::LogWarning("tutorial step " + std::string(Ostrik::Tutorial::StepName(state.Step())) +
                              " cannot wait: " + why + "; it moves on");
    state.Complete();
}

// The spot to point at is the control's first child, not the control itself. Null when there is no
// control or it has no child, which PointAt takes as nothing to point at.
Engine::RectTransform* ControlPointer::TargetOf(Ostrik::UI::AimButton* control)
{
    if (control == nullptr || control->transform().childCount() == 0)
        return nullptr;
    return control->transform().GetChild(0)->GetComponent<Engine::RectTransform>();
}

// Accepts null, so callers can pass a HUD getter's result straight in. It undoes the hiding done
// in StartStepLogic::Start.
void ControlPointer::Show(Ostrik::UI::AimButton* control)
{
    if (control != nullptr)
        control->gameObject().SetActive(true);
}

void ControlPointer::PointAt(Ostrik::UI::AimButton& control, TutorialHandAnimationType gesture)
{
    if (Engine::RectTransform* target = TargetOf(&control))
        PointAt(*target, gesture);
}

// Blocker and hand are independent: with only one of them set, that one still marks the target.
void ControlPointer::PointAt(Engine::RectTransform& target, TutorialHandAnimationType gesture)
{
    if (_blocker != nullptr)
        _blocker->Focus(target, UiBlocker::UiBlockerShape::Circle);
    if (_hand != nullptr)
        _hand->Focus(target, gesture);
}

// Counterpart of PointAt. It leaves the control itself visible, so a control introduced by one
// step stays usable in later ones.
void ControlPointer::Hide()
{
    if (_blocker != nullptr)
        _blocker->Disable();
    if (_hand != nullptr)
        _hand->Disable();
}

// Calls the handler for one press at most. The listener needs its own subscription to remove
// itself, but that exists only after Listen returns, so both share a handle that is filled in
// afterwards. The returned disposable goes through the same handle and lets the caller cancel
// before a press.
Engine::Disposable ControlPointer::OnFirstPress(Ostrik::UI::AimButton& control, std::function<void()> pressed)
{
    auto handle = std::make_shared<Engine::Disposable>();
    *handle = Listen(control, control.OnDown(),
                     [handle, pressed = std::move(pressed)]
                     {
                         // Removed before it acts, so a press inside the handler does not count.
                         const auto keep = handle;
                         keep->Dispose();
                         pressed();
                     });
    return Engine::Disposable([handle] { handle->Dispose(); });
}

namespace UI
{

void StartStepLogic::Construct(Ostrik::Tutorial::TutorialService& tutorialService,
                               Ostrik::UI::TalkingHead& talkingHead, LocalizationService& localizationService,
                               UserService& userService, PlayerFactory& playerFactory,
                               Ostrik::UI::GameUI& gameUi)
{
    Use(tutorialService, talkingHead, localizationService);
    _userService = &userService;
    _playerFactory = &playerFactory;
    _gameUi = &gameUi;
}

// Prepares the scene before the step begins: disables the listed objects, hides the HUD controls
// and shows the armor pickup if one is named. Creating the player waits until a user is set.
void StartStepLogic::Start()
{
    // First ends the stream at the first true, so later changes of the flag do not reach Init.
    if (_userService != nullptr)
        _userService->IsUserSet()
            .AsObservable()
            .First([](bool set) { return set; })
            .Subscribe([this](bool) { Init(); })
            .AddTo(_subscriptions);
    for (const SceneReference& name : _disableForTutorialNames)
        name.In(*this).gameObject().SetActive(false);
    // All five controls start hidden, and the later steps bring them back with
    // ControlPointer::Show. A control added to this list needs such a step too, or it stays
    // hidden.
    if (_gameUi != nullptr)
        for (Ostrik::UI::AimButton* control :
             {_gameUi->RangeStick(), _gameUi->MeleeStick(), _gameUi->GrenadeButton(), _gameUi->Dash(),
              _gameUi->MoveStick()})
            if (control != nullptr)
                control->gameObject().SetActive(false);
    if (!_armorCollectableName.path.empty())
        _armorCollectableName.In(*this).gameObject().SetActive(true);
    // Comes last, so the step's own entries are watched only once the controls are hidden.
    StepLogic::Start();
}

// Only speaks. Nothing in this class completes the state.
void StartStepLogic::AtStep(Ostrik::Tutorial::StartStepState&)
{
    Say(LocalizationString::Tutorial_Step1Dialogue);
}

// Creates the player at the spawn point with the hero the user has selected, then hangs the
// tutorial's special rules on it: grenades come back, range weapons bring ammo and health has a
// floor.
void StartStepLogic::Init()
{
    if (_initialized || _playerFactory == nullptr || _userService == nullptr ||
        _userService->User() == nullptr)
        return;
    // Set only after the checks above have passed, so a call that comes too early does not use up
    // the single run.
    _initialized = true;
    const Engine::Vector3 at = _playerSpawnName.In(*this).position();
    Player& player = _playerFactory->Create("", _userService->User()->SelectedHero().Value(), at, true);
    _player = &player;
    // Each throw starts a refill routine of its own, so two quick throws bring back two grenades.
    if (auto* grenades = player.GetComponent<GrenadesController>())
        Listen(*grenades, grenades->OnThrow, [this] { StartRoutine(RefillGrenade()); }).AddTo(_subscriptions);
    player.Stats()->ExperienceMultiplier.AddPercentMod(-100.0f);
    // The cast lets only range weapons through, so collecting a melee weapon adds no ammo.
    if (WeaponController* weapons = player.WeaponController())
        Listen(*weapons, weapons->OnWeaponCollected,
               [weapons](Weapon& weapon)
               {
                   if (dynamic_cast<RangeWeapon*>(&weapon) != nullptr)
                       weapons->CollectAmmo(RangeAmmo);
               })
            .AddTo(_subscriptions);
    // Inside the change that took the health down, before its test for death: the player never dies here.
    player.Stats()
        ->Health()
        .AsObservable()
        .Subscribe(
            [ref = Engine::Ref<Player>(&player)](std::int32_t value)
            {
                // Health 5 below the floor gets a change of +5. If that change is reported here
                // again, the value is at the floor and this test ends the chain.
                if (value >= HealthFloor)
                    return;
                if (Player* p = ref.Get())
                    p->ChangeHealth(HealthFloor - value, nullptr, nullptr);
            })
        .AddTo(_subscriptions);
}

// The player is asked for again after the wait and not carried across it, because it may have been
// destroyed in the meantime.
Engine::Routine StartStepLogic::RefillGrenade()
{
    co_await Engine::Wait(GrenadeRefillSeconds);
    if (Player* player = _player.Get())
        if (auto* grenades = player->GetComponent<GrenadesController>())
            grenades->AddGrenades(GrenadeId::GRENADE, 1);
}

void LeftJoystickLogic::Construct(Ostrik::Tutorial::TutorialService& tutorialService,
                                  Ostrik::UI::TalkingHead& talkingHead,
                                  LocalizationService& localizationService, Ostrik::UI::GameUI& gameUi,
                                  UiBlocker& blocker, Ostrik::Tutorial::TutorialHand& hand)
{
    Use(tutorialService, talkingHead, localizationService);
    _pointer.Use(gameUi, blocker, hand);
}

void LeftJoystickLogic::AtSceneStart(Ostrik::Tutorial::LeftJoystickState&)
{
    // The target is optional. With an empty path the pointer stays null and Activate points at the
    // stick's own first child.
    if (!_moveStickHandTargetName.path.empty())
        _moveStickHandTarget = &_moveStickHandTargetName.Get<Engine::RectTransform>(*this);
}

void LeftJoystickLogic::AtStep(Ostrik::Tutorial::LeftJoystickState& state)
{
    // Kept because OnMove gets no state passed in and has to complete this one.
    _state = &state;
    Activate();
}

// Shows the stick, points at it and waits for the first real movement. The limit of 1e-10 is on
// the squared length, so a direction longer than 0.00001 counts.
void LeftJoystickLogic::Activate()
{
    Say(LocalizationString::Tutorial_Step2Dialogue);
    Ostrik::UI::GameUI* gameUi = _pointer._gameUi;
    if (gameUi == nullptr)
        return;
    ControlPointer::Show(gameUi->MoveStick());
    Engine::RectTransform* target = _moveStickHandTarget != nullptr
                                        ? _moveStickHandTarget
                                        : ControlPointer::TargetOf(gameUi->MoveStick());
    if (target != nullptr)
        _pointer.PointAt(*target, TutorialHandAnimationType::SwipeRight);
    // The zero the direction holds when watched does not count; keys move the player as well.
    gameUi->LeftStickDir()
        .AsObservable()
        .First([](Engine::Vector2 direction) { return direction.sqrMagnitude() >= 1e-10f; })
        .Subscribe([this](Engine::Vector2) { OnMove(); })
        .AddTo(_step);
}

// Clears the pointer before completing the state, so the next step can point at something else
// without having it removed again.
void LeftJoystickLogic::OnMove()
{
    _pointer.Hide();
    if (_state != nullptr)
        _state->Complete();
}

void RunPointFirstLogic::AtSceneStart(Ostrik::Tutorial::RunPointFirstState&)
{
    _moveTarget = &_moveTargetName.Get<Ostrik::Tutorial::TutorialGroundMarker>(*this);
}

void RunPointFirstLogic::AtStep(Ostrik::Tutorial::RunPointFirstState& state)
{
    _moveTarget->Enable();
    // First ends the stream after one entry, so walking in and out of the marker completes the
    // step once.
    _moveTarget->TriggerEnter.First().Subscribe([s = &state](Engine::Unit) { s->Complete(); }).AddTo(_step);
    Say(LocalizationString::Tutorial_Step3Dialogue);
}

void UseAbilityLogic::Construct(Ostrik::Tutorial::TutorialService& tutorialService,
                                Ostrik::UI::TalkingHead& talkingHead,
                                LocalizationService& localizationService, Ostrik::UI::GameUI& gameUi,
                                UiBlocker& blocker, Ostrik::Tutorial::TutorialHand& hand)
{
    Use(tutorialService, talkingHead, localizationService);
    _pointer.Use(gameUi, blocker, hand);
}

// Brings in the dash button, which has been hidden since the start of the scene, and points at it
// until the first press.
void UseAbilityLogic::AtStep(Ostrik::Tutorial::UseAbilityState& state)
{
    Say(LocalizationString::Tutorial_Step7Dialogue);
    Ostrik::UI::AimButton* dash = _pointer._gameUi != nullptr ? _pointer._gameUi->Dash() : nullptr;
    // Without the button there is nothing to press, so waiting would never end.
    if (dash == nullptr)
    {
        GiveUp(state, "the HUD has no dash button");
        return;
    }
    ControlPointer::Show(dash);
    _pointer.PointAt(*dash, TutorialHandAnimationType::Tap);
    ControlPointer::OnFirstPress(*dash, [this] { DashButton_OnDown(); }).AddTo(_step);
}

void UseAbilityLogic::DashButton_OnDown()
{
    _pointer.Hide();
    // Leaving the step brings the time back.
    if (_state != nullptr)
        _state->Complete();
}

}  // namespace UI

// The weapon is active from scene start, not from the step on, so the player may already have
// taken it when AtStep runs.
void PickMeleeWeaponLogic::AtSceneStart(Ostrik::Tutorial::PickMeleeWeaponState&)
{
    _barrier = &_barrierName.Get<Ostrik::Tutorial::TutorialBarrier>(*this);
    _collectable = &_collectableName.Get<WeaponCollectable>(*this);
    _collectable.Get()->gameObject().SetActive(true);
}

void PickMeleeWeaponLogic::AtStep(Ostrik::Tutorial::PickMeleeWeaponState& state)
{
    // Opened before the pickup is checked, so the way is free even when the step gives up.
    _barrier->Open();
    Say(LocalizationString::Tutorial_Step10Dialogue);
    WeaponCollectable* pickup = _collectable.Get();
    // Tested before listening, since a pickup that is already gone raises no OnCollect and the
    // step would wait for good.
    if (Gone(pickup))
    {
        GiveUp(state, "its melee weapon was taken before");
        return;
    }
    Listen(*pickup, pickup->OnCollect, [s = &state](Collectable&) { s->Complete(); }).AddTo(_step);
}

void ShowZombieLogic::AtSceneStart(Ostrik::Tutorial::ShowZombieState&)
{
    _barrier = &_barrierName.Get<Ostrik::Tutorial::TutorialBarrier>(*this);
}

void ShowZombieLogic::AtStep(Ostrik::Tutorial::ShowZombieState&)
{
    // The state moves on by itself.
    _barrier->Open();
    Say(LocalizationString::Tutorial_Step5Dialogue);
}

void RightJoystickMeleeAttackLogic::Construct(Ostrik::Tutorial::TutorialService& tutorialService,
                                              Ostrik::UI::TalkingHead& talkingHead,
                                              LocalizationService& localizationService,
                                              Ostrik::UI::GameUI& gameUi, UiBlocker& blocker,
                                              Ostrik::Tutorial::TutorialHand& hand,
                                              Services::TimeScaleService& timeScaleService)
{
    Use(tutorialService, talkingHead, localizationService);
    _pointer.Use(gameUi, blocker, hand);
    _timeScaleService = &timeScaleService;
}

// The zombie is visible from scene start, but its AI is started only in AtStep.
void RightJoystickMeleeAttackLogic::AtSceneStart(Ostrik::Tutorial::RightJoystickMeleeAttackState&)
{
    _zombie = &_zombieName.Get<Ostrik::Tutorial::TutorialZombie>(*this);
    _zombie->gameObject().SetActive(true);
}

// Slows the time while the player learns the melee stick. Pressing the stick only ends the prompt;
// the step completes when the zombie dies.
void RightJoystickMeleeAttackLogic::AtStep(Ostrik::Tutorial::RightJoystickMeleeAttackState& state)
{
    Zombie* unit = _zombie->Zombie();
    // Has to come before the time is stopped: on this path nothing is set up that would start it
    // again.
    if (unit == nullptr || unit->IsDied())
    {
        GiveUp(state, "its zombie is dead already");
        return;
    }
    _timeScaleService->StopTimeSmoothly(0.5f);
    Say(LocalizationString::Tutorial_Step6Dialogue);
    Ostrik::UI::AimButton* melee = _pointer._gameUi != nullptr ? _pointer._gameUi->MeleeStick() : nullptr;
    _zombie->StartAi();
    if (melee != nullptr)
    {
        ControlPointer::Show(melee);
        _pointer.PointAt(*melee, TutorialHandAnimationType::SwipeUp);
        // The press has its own holder, so it can be dropped alone while the death listener in
        // _step goes on.
        _press.Clear();
        ControlPointer::OnFirstPress(*melee, [this] { OnAttackBtnPress(); }).AddTo(_press);
    }
    else
    {
        // Without the stick nobody can press it: the time comes back at once.
        Engine::Debug::LogWarning("tutorial step right_joystick_melee_attack: the HUD has no melee stick");
        _timeScaleService->StartTimeSmoothly(0.1f);
    }
    Listen(*unit, unit->OnDeath, [s = &state](const DeathInfo&) { s->Complete(); }).AddTo(_step);
}

// Ends the prompt and lets the time run again, so that the fight can be finished.
void RightJoystickMeleeAttackLogic::OnAttackBtnPress()
{
    _press.Clear();
    _pointer.Hide();
    _timeScaleService->StartTimeSmoothly(0.1f);
}

void PickGrenadeLogic::Construct(Ostrik::Tutorial::TutorialService& tutorialService,
                                 CollectableFactory& collectableFactory, GameDataService& gameDataService,
                                 Ostrik::UI::TalkingHead& talkingHead,
                                 LocalizationService& localizationService)
{
    Use(tutorialService, talkingHead, localizationService);
    _collectableFactory = &collectableFactory;
    _gameDataService = &gameDataService;
}

void PickGrenadeLogic::AtSceneStart(Ostrik::Tutorial::PickGrenadeState&)
{
    _moveTarget = &_moveTargetName.Get<Ostrik::Tutorial::TutorialGroundMarker>(*this);
}

// Creates the grenade pickup at the marker when the step begins, so unlike the weapons it cannot
// be taken earlier. The marker only shows the place: collecting completes the step, not entering
// the marker.
void PickGrenadeLogic::AtStep(Ostrik::Tutorial::PickGrenadeState& state)
{
    Say(LocalizationString::Tutorial_Step8Dialogue);
    _moveTarget->Enable();
    Engine::Vector3 at = _moveTarget->transform().position();
    // Takes only x and z from the marker and puts the pickup at height zero.
    at.y = 0.0f;
    ConsumablesCollectable* pickup = _collectableFactory->Create<ConsumablesCollectable>(nullptr);
    pickup->transform().SetPosition(at);
    pickup->Init(ConsumableType::Grenade, 1,
                 &_gameDataService->GD()->GetGrenade(EnumExtensions::GameDataId(GrenadeId::GRENADE)));
    _pickup = pickup;
    Listen(*pickup, pickup->OnCollect, [s = &state](Collectable&) { s->Complete(); }).AddTo(_step);
}

void UseGrenadeLogic::Construct(Ostrik::Tutorial::TutorialService& tutorialService,
                                Ostrik::UI::TalkingHead& talkingHead,
                                LocalizationService& localizationService, Ostrik::UI::GameUI& gameUi,
                                UiBlocker& blocker, Ostrik::Tutorial::TutorialHand& hand)
{
    Use(tutorialService, talkingHead, localizationService);
    _pointer.Use(gameUi, blocker, hand);
}

// Appends to the list without clearing it, so a second run would hold each zombie twice.
void UseGrenadeLogic::AtSceneStart(Ostrik::Tutorial::UseGrenadeState&)
{
    for (const SceneReference& name : _zombieNames)
    {
        auto& zombie = name.Get<Ostrik::Tutorial::TutorialZombie>(*this);
        _zombies.push_back(&zombie);
        zombie.gameObject().SetActive(true);
    }
}

// Teaches the grenade button and waits for the first death among the listed zombies. Without the
// button it still listens for the deaths, only without a prompt.
void UseGrenadeLogic::AtStep(Ostrik::Tutorial::UseGrenadeState& state)
{
    Say(LocalizationString::Tutorial_Step9Dialogue);
    Ostrik::UI::AimButton* stick = _pointer._gameUi != nullptr ? _pointer._gameUi->GrenadeButton() : nullptr;
    if (stick != nullptr)
    {
        ControlPointer::Show(stick);
        _pointer.PointAt(*stick, TutorialHandAnimationType::SwipeUp);
        _press.Clear();
        ControlPointer::OnFirstPress(*stick, [this] { GrenadeStick_OnDown(); }).AddTo(_press);
    }
    bool anyAlive = false;
    // One living zombie is enough to wait for. Entries without a unit are skipped and count as not
    // alive.
    for (Ostrik::Tutorial::TutorialZombie* zombie : _zombies)
        if (Zombie* unit = zombie->Zombie())
        {
            anyAlive = anyAlive || !unit->IsDied();
            Listen(*unit, unit->OnDeath, [this](const DeathInfo&) { OnZombieDeath(); }).AddTo(_step);
        }
    // Also reached when the list is empty. The flag is set before giving up, so a later death
    // cannot move the tutorial on a second time.
    if (!anyAlive && !_zombieDeathTriggered)
    {
        _zombieDeathTriggered = true;
        _pointer.Hide();
        GiveUp(state, "its zombies are dead already");
    }
}

void UseGrenadeLogic::GrenadeStick_OnDown()
{
    _press.Clear();
    _pointer.Hide();
}

// Moves the tutorial on at the first death, then wakes the zombies that are left.
void UseGrenadeLogic::OnZombieDeath()
{
    // One grenade can kill two zombies and so call this twice. Without the flag the second call
    // would advance again and skip a step.
    if (_zombieDeathTriggered)
        return;
    _zombieDeathTriggered = true;
    if (_tutorialService->StateMachine() != nullptr)
        _tutorialService->StateMachine()->Next();
    for (Ostrik::Tutorial::TutorialZombie* zombie : _zombies)
        if (Zombie* unit = zombie->Zombie(); unit != nullptr && !unit->IsDied())
            zombie->StartAi();
}

void PickRangeWeaponLogic::Construct(Ostrik::Tutorial::TutorialService& tutorialService,
                                     Ostrik::UI::TalkingHead& talkingHead,
                                     LocalizationService& localizationService, Ostrik::UI::GameUI& gameUi)
{
    Use(tutorialService, talkingHead, localizationService);
    _gameUi = &gameUi;
}

// Finds the barrier, boxes and weapon and sets up two things that outlast a single entry: the
// timed freezing of the boxes and the work on leaving the step.
void PickRangeWeaponLogic::AtSceneStart(Ostrik::Tutorial::PickRangeWeaponState& state)
{
    _barrier = &_barrierName.Get<Ostrik::Tutorial::TutorialBarrier>(*this);
    for (const SceneReference& name : _boxNames)
        _boxes.push_back(&name.Get<Engine::Rigidbody>(*this));
    // The boxes can move for FreezeSeconds and are then held in place until AtStep releases them.
    Engine::Rx::Timer(world(), FreezeSeconds)
        .Subscribe(
            [this](std::int64_t)
            {
                for (Engine::Rigidbody* box : _boxes)
                    box->SetConstraints(Engine::RigidbodyConstraints::FreezeAll);
            })
        .AddTo(_subscriptions);
    // Held in _subscriptions because Start clears _step right before AtStep, which would remove
    // this listener before the step could end. Tied to leaving, it gives the player the range
    // stick also when the step gives up.
    Engine::Observable<Engine::Unit>(state.OnExit)
        .Subscribe(
            [this](Engine::Unit)
            {
                if (_gameUi != nullptr)
                    ControlPointer::Show(_gameUi->RangeStick());
                _talkingHead->Hide();
            })
        .AddTo(_subscriptions);
    _collectable = &_collectableName.Get<WeaponCollectable>(*this);
    _collectable.Get()->gameObject().SetActive(true);
}

void PickRangeWeaponLogic::AtStep(Ostrik::Tutorial::PickRangeWeaponState& state)
{
    Say(LocalizationString::Tutorial_Step4Dialogue);
    // Lifts the freeze set by the timer, so physics moves the boxes again from this step on.
    for (Engine::Rigidbody* box : _boxes)
        box->SetConstraints(Engine::RigidbodyConstraints::None);
    _barrier->Open();
    WeaponCollectable* pickup = _collectable.Get();
    if (Gone(pickup))
    {
        GiveUp(state, "its range weapon was taken before");
        return;
    }
    Listen(*pickup, pickup->OnCollect, [s = &state](Collectable&) { s->Complete(); }).AddTo(_step);
}

// The exit listener goes to _subscriptions for the same reason as in PickRangeWeaponLogic: _step
// is emptied at each entry.
void RunPointBossLogic::AtSceneStart(Ostrik::Tutorial::RunPointBossState& state)
{
    _moveTarget = &_moveTargetName.Get<Ostrik::Tutorial::TutorialGroundMarker>(*this);
    Engine::Observable<Engine::Unit>(state.OnExit)
        .Subscribe([this](Engine::Unit) { _talkingHead->Hide(); })
        .AddTo(_subscriptions);
}

void RunPointBossLogic::AtStep(Ostrik::Tutorial::RunPointBossState& state)
{
    Say(LocalizationString::Tutorial_Step12Dialogue);
    _moveTarget->Enable();
    _moveTarget->TriggerEnter.First().Subscribe([s = &state](Engine::Unit) { s->Complete(); }).AddTo(_step);
}

void FightGrimLogic::Construct(Ostrik::Tutorial::TutorialService& tutorialService,
                               PlayerFactory& playerFactory, Hero::Factory& heroFactory,
                               Ostrik::UI::TalkingHead& talkingHead, LocalizationService& localizationService,
                               BattlePlayers& battlePlayers, Services::TimeScaleService& timeScaleService,
                               Ostrik::UI::GameUI& gameUi, UiBlocker& blocker,
                               Ostrik::Tutorial::TutorialHand& hand)
{
    Use(tutorialService, talkingHead, localizationService);
    _playerFactory = &playerFactory;
    _heroFactory = &heroFactory;
    _battlePlayers = &battlePlayers;
    _timeScaleService = &timeScaleService;
    _pointer.Use(gameUi, blocker, hand);
}

void FightGrimLogic::AtSceneStart(Ostrik::Tutorial::FightGrimState&)
{
    _barrier = &_barrierName.Get<Ostrik::Tutorial::TutorialBarrier>(*this);
    _spawnPoint = &_spawnPointName.In(*this);
}

// Opens the arena, creates the bot and sets up three waits: its death completes the step, the
// first hit hides the talking head, and the distance check starts the shooting prompt.
void FightGrimLogic::AtStep(Ostrik::Tutorial::FightGrimState& state)
{
    Say(LocalizationString::Tutorial_Step13Dialogue);
    _barrier->Open();
    // The bot's hero is built from a record made here, a level 1 Grim without passive upgrades, so
    // it does not depend on the user's own heroes.
    API::HeroDto record;
    record.id = EnumExtensions::GameDataId(HeroId::Grim);
    record.cards = 0;
    record.level = 1;
    record.isViewed = false;
    record.battlesPlayed = 0;
    record.passivesUpgrades = std::vector<API::PassiveDataDto>{};
    const std::shared_ptr<Hero> hero = _heroFactory->Create(record, nullptr);
    Player& bot = _playerFactory->Create(BotName, hero, _spawnPoint->position(), false);
    _bot = &bot;
    Listen(bot, bot.OnDeath,
           [this, s = &state](const DeathInfo&)
           {
               // The prompt goes with the bot, and the time comes back if it was still stopped.
               if (_distanceCheck)
                   StopRoutine(_distanceCheck);
               _distanceCheck = {};
               EndPrompt();
               s->Complete();
           })
        .AddTo(_step);
    // A group apart from _step, because the first hit removes both listeners while the death
    // listener has to stay.
    _hits.Clear();
    Listen(bot, bot.OnDealingDamage,
           [this](Character& unit, const DamageInfo& info) { BotGetOrRecieveDamage(unit, info); })
        .AddTo(_hits);
    Listen(bot, bot.OnGetDamage,
           [this](Character& unit, const DamageInfo& info) { BotGetOrRecieveDamage(unit, info); })
        .AddTo(_hits);
    // Removes the loot spawner from this bot only, before it can die and drop anything.
    if (auto* loot = bot.GetComponent<DeathLootSpawner>())
        Engine::Destroy(loot);
    // Keeps the handle so the death handler can stop the check if the bot dies before the player
    // gets in reach.
    _distanceCheck = StartRoutine(DistanceCheck());
}

// Runs for the first hit in either direction. Clearing the group removes both listeners, so later
// hits do not hide a line spoken afterwards.
void FightGrimLogic::BotGetOrRecieveDamage(Character&, const DamageInfo&)
{
    _hits.Clear();
    _talkingHead->Hide();
}

// Looks once a frame whether the player's range weapon reaches the bot, then stops the time and
// points at the range stick. Ends without a prompt when the bot is dead or gone.
Engine::Routine FightGrimLogic::DistanceCheck()
{
    for (;;)
    {
        Player* bot = _bot.Get();
        if (bot == nullptr || bot->IsDied())
            co_return;
        // Without a range weapon in hand there is no reach yet: wait for one.
        const Player* ours = _battlePlayers->OurPlayer();
        const WeaponController* weapons = ours != nullptr ? ours->WeaponController() : nullptr;
        const std::shared_ptr<Ostrik::RangeWeapon> range =
            weapons != nullptr ? weapons->RangeWeapon().Value() : nullptr;
        if (range != nullptr)
        {
            const float d =
                Engine::Vector3::Distance(_battlePlayers->OurPlayerPosition(), bot->transform().position());
            // The margin makes the prompt wait until the bot is inside the range by RangeMargin,
            // not just at its edge.
            if (d <= range->Range - RangeMargin)
                break;
        }
        co_await Engine::SkipFrame();
    }
    // The waiting is over, so the death handler has no routine left to stop.
    _distanceCheck = {};
    // Set before the stick is looked up, because EndPrompt restarts the time only when this flag
    // is on, and the path without a stick relies on that.
    _slowed = true;
    _timeScaleService->StopTimeSmoothly(0.5f);
    Ostrik::UI::AimButton* stick = _pointer._gameUi != nullptr ? _pointer._gameUi->RangeStick() : nullptr;
    if (stick == nullptr)
    {
        Engine::Debug::LogWarning("tutorial step fight_grim: the HUD has no range stick");
        EndPrompt();
        co_return;
    }
    _pointer.PointAt(*stick, TutorialHandAnimationType::SwipeLeft);
    _press.Clear();
    ControlPointer::OnFirstPress(*stick, [this] { OnAttackBtnPress(); }).AddTo(_press);
}

void FightGrimLogic::OnAttackBtnPress()
{
    EndPrompt();
}

// Called after a press, at the bot's death and when the stick is missing. The flag makes the first
// call undo the prompt and later ones do nothing more, so each stop of the time is matched by one
// start.
void FightGrimLogic::EndPrompt()
{
    _press.Clear();
    if (!_slowed)
        return;
    _slowed = false;
    _pointer.Hide();
    _timeScaleService->StartTimeSmoothly(0.1f);
}

// The members of StepLogic are defined in this source file, so other files can link only against
// the instances named here. A new step state needs its own line.
template class StepLogic<Ostrik::Tutorial::StartStepState>;
template class StepLogic<Ostrik::Tutorial::LeftJoystickState>;
template class StepLogic<Ostrik::Tutorial::RunPointFirstState>;
template class StepLogic<Ostrik::Tutorial::PickMeleeWeaponState>;
template class StepLogic<Ostrik::Tutorial::ShowZombieState>;
template class StepLogic<Ostrik::Tutorial::RightJoystickMeleeAttackState>;
template class StepLogic<Ostrik::Tutorial::UseAbilityState>;
template class StepLogic<Ostrik::Tutorial::PickGrenadeState>;
template class StepLogic<Ostrik::Tutorial::UseGrenadeState>;
template class StepLogic<Ostrik::Tutorial::PickRangeWeaponState>;
template class StepLogic<Ostrik::Tutorial::RunPointBossState>;
template class StepLogic<Ostrik::Tutorial::FightGrimState>;

}  // namespace Ostrik::Assets::Scripts::Tutorial::FirstBattle
