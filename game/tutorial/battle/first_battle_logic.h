/*
 * Declares the step components of the first battle's tutorial, each a StepLogic built on one state
 * type of the chain. Services arrive by reference through Construct and are kept as plain
 * pointers, while SetReferences hands over only the names of scene objects; the objects themselves
 * have fields of their own, empty until they are looked up or spawned. A step gets its state once
 * through AtSceneStart and then runs AtStep at each entry. Steps that teach a control also hold a
 * ControlPointer. What belongs to one entry goes into _step, what lasts as long as the component
 * into _subscriptions.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/collectable_factory.h"
#include "game/battle/match/player_factory.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/game_data_service.h"
#include "game/core/platform/time_scale_service.h"
#include "game/tutorial/objects/scene_reference.h"
#include "game/tutorial/objects/talking_head.h"
#include "game/tutorial/objects/tutorial_barrier.h"
#include "game/tutorial/objects/tutorial_ground_marker.h"
#include "game/tutorial/objects/tutorial_hand.h"
#include "game/tutorial/objects/tutorial_zombie.h"
#include "game/tutorial/objects/ui_blocker.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/hud/aim_button.h"
#include "game/ui/hud/game_ui.h"

namespace Engine
{
// Declared by name only, which is enough for pointers and references. A source file that calls
// into one of these types has to include its full header.
class GameObject;
class RectTransform;
class Rigidbody;
}  // namespace Engine

namespace Ostrik
{
class Character;
class ConsumablesCollectable;
class Player;
class WeaponCollectable;
struct DamageInfo;
}  // namespace Ostrik

namespace Ostrik::Assets::Scripts::Tutorial::FirstBattle
{

using Ostrik::Tutorial::SceneReference;

// What the first battle's step logic shares: it hears its step's entries while the tutorial scene
// is open, speaks through a talking head and, when the step waits on something that can no longer
// happen, says so and moves the chain on rather than leave the player stuck.
template <class State>
class StepLogic : public Engine::Component
{
public:
    // Start, Say and GiveUp have their bodies outside the class, so a new State links only if the
    // template is instantiated for it where those bodies can be seen.
    void Start() override;
    // Drops the current entry's subscriptions and then the component's own, so callbacks that
    // captured this component stop before it goes away. A subclass that overrides this has to call
    // it as well.
    void OnDestroy() override
    {
        _step.Dispose();
        _subscriptions.Dispose();
    }

protected:
    // Once, when the state is delivered (at scene start in this scene).
    virtual void AtSceneStart(State&) {}
    // At each entry of the step.
    virtual void AtStep(State& state) = 0;

    // Keeps addresses only, so the three objects have to outlive the component. Until this is
    // called the pointers are null and the step has nothing to speak through.
    void Use(Ostrik::Tutorial::TutorialService& tutorialService, Ostrik::UI::TalkingHead& talkingHead,
             LocalizationService& localizationService)
    {
        _tutorialService = &tutorialService;
        _talkingHead = &talkingHead;
        _localizationService = &localizationService;
    }
    void Say(LocalizationString key);
    // Moves the chain on from this step when something the step waits for can never come.
    void GiveUp(State& state, const std::string& why);

    Ostrik::Tutorial::TutorialService* _tutorialService = nullptr;
    Ostrik::UI::TalkingHead* _talkingHead = nullptr;
    LocalizationService* _localizationService = nullptr;
    // What one entry of the step watches; it ends at the next entry and with the component.
    Engine::Disposables _step;
    // Released in OnDestroy and not between entries. A subscription made in AtStep belongs in
    // _step instead; put here, a second entry would leave two of them running.
    Engine::Disposables _subscriptions;
};

// The part of a step that points at a control of the HUD: the control shown, the blocker's round
// hole and the hand on it, until its first press.
class ControlPointer
{
public:
    // Takes no ownership: the HUD, the blocker and the hand have to outlive the step that holds
    // this pointer.
    void Use(Ostrik::UI::GameUI& gameUi, Ostrik::Tutorial::UiBlocker& blocker,
             Ostrik::Tutorial::TutorialHand& hand)
    {
        _gameUi = &gameUi;
        _blocker = &blocker;
        _hand = &hand;
    }
    // The visible knob or button of a control: its object's first child.
    static Engine::RectTransform* TargetOf(Ostrik::UI::AimButton* control);
    // Static like TargetOf, so it can be called before Use and cannot reach the three fields
    // below.
    static void Show(Ostrik::UI::AimButton* control);
    // Two forms: this one starts from a control of the HUD, the next from a rectangle the caller
    // picks, such as a hand target found in the scene.
    void PointAt(Ostrik::UI::AimButton& control, Ostrik::Tutorial::TutorialHandAnimationType gesture);
    void PointAt(Engine::RectTransform& target, Ostrik::Tutorial::TutorialHandAnimationType gesture);
    void Hide();
    // Runs `pressed` at the control's first press only.
    static Engine::Disposable OnFirstPress(Ostrik::UI::AimButton& control, std::function<void()> pressed);

    // Public, so the step that owns the pointer can reach the same HUD, blocker and hand without
    // keeping copies of its own. All three are null until Use.
    Ostrik::UI::GameUI* _gameUi = nullptr;
    Ostrik::Tutorial::UiBlocker* _blocker = nullptr;
    Ostrik::Tutorial::TutorialHand* _hand = nullptr;
};

namespace UI
{

// The battle's set-up: the user's player spawned and made unable to die, the controls hidden.
class StartStepLogic final : public StepLogic<Ostrik::Tutorial::StartStepState>,
                             public Engine::Injectable<StartStepLogic>
{
public:
    // The player's health never stays below this.
    static constexpr int HealthFloor = 40;
    // A thrown grenade comes back after this much game time.
    static constexpr float GrenadeRefillSeconds = 0.5f;
    // Added to the ammunition at every range weapon collected.
    static constexpr int RangeAmmo = 100;

    void Construct(Ostrik::Tutorial::TutorialService& tutorialService, Ostrik::UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService, UserService& userService,
                   PlayerFactory& playerFactory, Ostrik::UI::GameUI& gameUi);
    // Stores names and looks nothing up. The spawn and the armor have the same type, so swapping
    // the first and last arguments would compile and go unnoticed until the scene runs.
    void SetReferences(SceneReference playerSpawn, std::vector<SceneReference> disableForTutorial,
                       SceneReference armorCollectable)
    {
        _playerSpawnName = std::move(playerSpawn);
        _disableForTutorialNames = std::move(disableForTutorial);
        _armorCollectableName = std::move(armorCollectable);
    }
    void Init();
    // Null as long as no player has been put into the Ref, so callers have to check the result.
    Player* SpawnedPlayer() const { return _player.Get(); }

    // Hides StepLogic's Start from the engine's virtual call. The step hears its entries only if
    // this version calls the base one too.
    void Start() override;

private:
    void AtStep(Ostrik::Tutorial::StartStepState& state) override;
    // A routine, so the wait is spread over frames. GrenadeRefillSeconds is game time and
    // stretches when time is slowed: at half speed the 0.5 s take 1 s on the player's clock.
    Engine::Routine RefillGrenade();

    UserService* _userService = nullptr;
    PlayerFactory* _playerFactory = nullptr;
    Ostrik::UI::GameUI* _gameUi = nullptr;
    SceneReference _playerSpawnName;
    std::vector<SceneReference> _disableForTutorialNames;
    SceneReference _armorCollectableName;
    // The player, the bot and the pickups are held through Ref in these classes, while services,
    // barriers and ground markers are plain pointers. Read it through Get at each use instead of
    // storing the raw pointer.
    Engine::Ref<Player> _player;
    bool _initialized = false;
};

// Activate and OnMove can be called from outside and take no arguments, so the state they have to
// work with is the one kept in _state.
class LeftJoystickLogic final : public StepLogic<Ostrik::Tutorial::LeftJoystickState>,
                                public Engine::Injectable<LeftJoystickLogic>
{
public:
    // The first three arguments match StepLogic::Use and the last three ControlPointer::Use. Both
    // halves have to be set before the step can speak and point.
    void Construct(Ostrik::Tutorial::TutorialService& tutorialService, Ostrik::UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService, Ostrik::UI::GameUI& gameUi,
                   Ostrik::Tutorial::UiBlocker& blocker, Ostrik::Tutorial::TutorialHand& hand);
    void SetReferences(SceneReference moveStickHandTarget)
    {
        _moveStickHandTargetName = std::move(moveStickHandTarget);
    }
    void Activate();
    void OnMove();

private:
    void AtSceneStart(Ostrik::Tutorial::LeftJoystickState&) override;
    void AtStep(Ostrik::Tutorial::LeftJoystickState& state) override;

    ControlPointer _pointer;
    SceneReference _moveStickHandTargetName;
    // Null is a normal value here and not only a failed lookup: without a named target the hand
    // points at the move stick itself.
    Engine::RectTransform* _moveStickHandTarget = nullptr;
    // Not owned, and null until the step's state has been handed over, so a call to OnMove or
    // Activate before that finds no state here.
    Ostrik::Tutorial::LeftJoystickState* _state = nullptr;
};

// Needs no HUD, blocker or hand: the player is led by a marker on the ground, so Construct can
// pass its arguments straight to Use.
class RunPointFirstLogic final : public StepLogic<Ostrik::Tutorial::RunPointFirstState>,
                                 public Engine::Injectable<RunPointFirstLogic>
{
public:
    void Construct(Ostrik::Tutorial::TutorialService& tutorialService, Ostrik::UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService)
    {
        Use(tutorialService, talkingHead, localizationService);
    }
    void SetReferences(SceneReference moveTarget) { _moveTargetName = std::move(moveTarget); }

private:
    void AtSceneStart(Ostrik::Tutorial::RunPointFirstState&) override;
    void AtStep(Ostrik::Tutorial::RunPointFirstState& state) override;

    SceneReference _moveTargetName;
    // Null until looked up from _moveTargetName. A step that waits on a marker it does not have
    // would never end, which is the case GiveUp is there for.
    Ostrik::Tutorial::TutorialGroundMarker* _moveTarget = nullptr;
};

// Has no SetReferences, because what it points at belongs to the HUD and not to the scene. Its
// scene entry therefore carries nothing to read.
class UseAbilityLogic final : public StepLogic<Ostrik::Tutorial::UseAbilityState>,
                              public Engine::Injectable<UseAbilityLogic>
{
public:
    void Construct(Ostrik::Tutorial::TutorialService& tutorialService, Ostrik::UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService, Ostrik::UI::GameUI& gameUi,
                   Ostrik::Tutorial::UiBlocker& blocker, Ostrik::Tutorial::TutorialHand& hand);
    void DashButton_OnDown();

private:
    // Only remembers the state, so that DashButton_OnDown, which takes no argument, can get at it
    // later. The step's own work waits for AtStep.
    void AtSceneStart(Ostrik::Tutorial::UseAbilityState& state) override { _state = &state; }
    void AtStep(Ostrik::Tutorial::UseAbilityState& state) override;

    ControlPointer _pointer;
    Ostrik::Tutorial::UseAbilityState* _state = nullptr;
};

}  // namespace UI

class PickMeleeWeaponLogic final : public StepLogic<Ostrik::Tutorial::PickMeleeWeaponState>,
                                   public Engine::Injectable<PickMeleeWeaponLogic>
{
public:
    void Construct(Ostrik::Tutorial::TutorialService& tutorialService, Ostrik::UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService)
    {
        Use(tutorialService, talkingHead, localizationService);
    }
    // Barrier first, then collectable. Both are SceneReference, so the compiler does not notice a
    // swap.
    void SetReferences(SceneReference barrier, SceneReference collectable)
    {
        _barrierName = std::move(barrier);
        _collectableName = std::move(collectable);
    }

private:
    void AtSceneStart(Ostrik::Tutorial::PickMeleeWeaponState&) override;
    void AtStep(Ostrik::Tutorial::PickMeleeWeaponState& state) override;

    SceneReference _barrierName, _collectableName;
    Ostrik::Tutorial::TutorialBarrier* _barrier = nullptr;
    // In a Ref because a pickup can leave the scene while this component lives on. Check what Get
    // returns before using it.
    Engine::Ref<WeaponCollectable> _collectable;
};

class ShowZombieLogic final : public StepLogic<Ostrik::Tutorial::ShowZombieState>,
                              public Engine::Injectable<ShowZombieLogic>
{
public:
    void Construct(Ostrik::Tutorial::TutorialService& tutorialService, Ostrik::UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService)
    {
        Use(tutorialService, talkingHead, localizationService);
    }
    void SetReferences(SceneReference barrier) { _barrierName = std::move(barrier); }

private:
    void AtSceneStart(Ostrik::Tutorial::ShowZombieState&) override;
    void AtStep(Ostrik::Tutorial::ShowZombieState& state) override;

    SceneReference _barrierName;
    // Found from this step's own entry. Nothing ties it to the barrier of PickMeleeWeaponLogic,
    // even if both entries name the same object.
    Ostrik::Tutorial::TutorialBarrier* _barrier = nullptr;
};

class RightJoystickMeleeAttackLogic final : public StepLogic<Ostrik::Tutorial::RightJoystickMeleeAttackState>,
                                            public Engine::Injectable<RightJoystickMeleeAttackLogic>
{
public:
    void Construct(Ostrik::Tutorial::TutorialService& tutorialService, Ostrik::UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService, Ostrik::UI::GameUI& gameUi,
                   Ostrik::Tutorial::UiBlocker& blocker, Ostrik::Tutorial::TutorialHand& hand,
                   Services::TimeScaleService& timeScaleService);
    void SetReferences(SceneReference zombie) { _zombieName = std::move(zombie); }
    void OnAttackBtnPress();

private:
    void AtSceneStart(Ostrik::Tutorial::RightJoystickMeleeAttackState&) override;
    void AtStep(Ostrik::Tutorial::RightJoystickMeleeAttackState& state) override;

    ControlPointer _pointer;
    // The time scale is shared by the whole game, so a change made through this also stretches the
    // game-time waits of other steps, such as the grenade refill of StartStepLogic.
    Services::TimeScaleService* _timeScaleService = nullptr;
    SceneReference _zombieName;
    Ostrik::Tutorial::TutorialZombie* _zombie = nullptr;
    // Apart from _step, so the watch on the press can end by itself while the entry's other
    // subscriptions go on.
    Engine::Disposables _press;
};

class PickGrenadeLogic final : public StepLogic<Ostrik::Tutorial::PickGrenadeState>,
                               public Engine::Injectable<PickGrenadeLogic>
{
public:
    // The factory and the data service stand between the tutorial service and the talking head
    // here, unlike in the steps above. Keep the declaration and the definition in the same order.
    void Construct(Ostrik::Tutorial::TutorialService& tutorialService, CollectableFactory& collectableFactory,
                   GameDataService& gameDataService, Ostrik::UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService);
    void SetReferences(SceneReference moveTarget) { _moveTargetName = std::move(moveTarget); }
    // The scene names only the marker, not the pickup, which has to be made while the battle runs.
    // Until then this returns null.
    ConsumablesCollectable* Pickup() const { return _pickup.Get(); }

private:
    void AtSceneStart(Ostrik::Tutorial::PickGrenadeState&) override;
    void AtStep(Ostrik::Tutorial::PickGrenadeState& state) override;

    CollectableFactory* _collectableFactory = nullptr;
    GameDataService* _gameDataService = nullptr;
    SceneReference _moveTargetName;
    Ostrik::Tutorial::TutorialGroundMarker* _moveTarget = nullptr;
    Engine::Ref<ConsumablesCollectable> _pickup;
};

class UseGrenadeLogic final : public StepLogic<Ostrik::Tutorial::UseGrenadeState>,
                              public Engine::Injectable<UseGrenadeLogic>
{
public:
    void Construct(Ostrik::Tutorial::TutorialService& tutorialService, Ostrik::UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService, Ostrik::UI::GameUI& gameUi,
                   Ostrik::Tutorial::UiBlocker& blocker, Ostrik::Tutorial::TutorialHand& hand);
    // With an empty list there is no zombie whose death could be heard.
    void SetReferences(std::vector<SceneReference> zombies) { _zombieNames = std::move(zombies); }
    void GrenadeStick_OnDown();

private:
    void AtSceneStart(Ostrik::Tutorial::UseGrenadeState&) override;
    void AtStep(Ostrik::Tutorial::UseGrenadeState& state) override;
    void OnZombieDeath();

    ControlPointer _pointer;
    std::vector<SceneReference> _zombieNames;
    std::vector<Ostrik::Tutorial::TutorialZombie*> _zombies;
    // One flag for the whole list and not one per zombie. A single grenade can kill several at
    // once, and OnZombieDeath is not told which one died, so the flag lets the first death count
    // and the rest pass.
    bool _zombieDeathTriggered = false;
    Engine::Disposables _press;
};

class PickRangeWeaponLogic final : public StepLogic<Ostrik::Tutorial::PickRangeWeaponState>,
                                   public Engine::Injectable<PickRangeWeaponLogic>
{
public:
    // The crates stand still this long after the scene starts.
    static constexpr float FreezeSeconds = 1.0f;

    void Construct(Ostrik::Tutorial::TutorialService& tutorialService, Ostrik::UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService, Ostrik::UI::GameUI& gameUi);
    void SetReferences(SceneReference barrier, SceneReference collectable, std::vector<SceneReference> boxes)
    {
        _barrierName = std::move(barrier);
        _collectableName = std::move(collectable);
        _boxNames = std::move(boxes);
    }

private:
    // FreezeSeconds counts from the start of the scene and not from the entry of this step, so
    // holding the crates still is a matter for this method and not for AtStep.
    void AtSceneStart(Ostrik::Tutorial::PickRangeWeaponState& state) override;
    void AtStep(Ostrik::Tutorial::PickRangeWeaponState& state) override;

    // Held directly and not through a ControlPointer, because this step gets neither a blocker nor
    // a hand.
    Ostrik::UI::GameUI* _gameUi = nullptr;
    SceneReference _barrierName, _collectableName;
    std::vector<SceneReference> _boxNames;
    Ostrik::Tutorial::TutorialBarrier* _barrier = nullptr;
    Engine::Ref<WeaponCollectable> _collectable;
    // The physics bodies of the crates and not their game objects, since it is the body that has
    // to be kept still.
    std::vector<Engine::Rigidbody*> _boxes;
};

// Its talking head is the boss's.
class RunPointBossLogic final : public StepLogic<Ostrik::Tutorial::RunPointBossState>,
                                public Engine::Injectable<RunPointBossLogic>
{
public:
    // The signature is the same as RunPointFirstLogic's, so the type alone cannot tell the boss's
    // talking head from the other one. The choice has to be made where the dependencies are bound.
    void Construct(Ostrik::Tutorial::TutorialService& tutorialService, Ostrik::UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService)
    {
        Use(tutorialService, talkingHead, localizationService);
    }
    void SetReferences(SceneReference moveTarget) { _moveTargetName = std::move(moveTarget); }

private:
    void AtSceneStart(Ostrik::Tutorial::RunPointBossState& state) override;
    void AtStep(Ostrik::Tutorial::RunPointBossState& state) override;

    SceneReference _moveTargetName;
    Ostrik::Tutorial::TutorialGroundMarker* _moveTarget = nullptr;
};

// Joins what the other steps use singly: a barrier, a spawned player, the time scale and a
// ControlPointer. DistanceCheck runs over many frames, and a press or a hit can arrive between any
// two of them, so what they share has to be valid at the end of each frame.
class FightGrimLogic final : public StepLogic<Ostrik::Tutorial::FightGrimState>,
                             public Engine::Injectable<FightGrimLogic>
{
public:
    static constexpr const char* BotName = "Grim";
    // The slow-down starts this much inside the range weapon's reach.
    static constexpr float RangeMargin = 0.5f;

    void Construct(Ostrik::Tutorial::TutorialService& tutorialService, PlayerFactory& playerFactory,
                   Hero::Factory& heroFactory, Ostrik::UI::TalkingHead& talkingHead,
                   LocalizationService& localizationService, BattlePlayers& battlePlayers,
                   Services::TimeScaleService& timeScaleService, Ostrik::UI::GameUI& gameUi,
                   Ostrik::Tutorial::UiBlocker& blocker, Ostrik::Tutorial::TutorialHand& hand);
    void SetReferences(SceneReference barrier, SceneReference spawnPoint)
    {
        _barrierName = std::move(barrier);
        _spawnPointName = std::move(spawnPoint);
    }
    void OnAttackBtnPress();
    // The hit comes as const, so this handler can react to it but not change its damage.
    void BotGetOrRecieveDamage(Character& unit, const DamageInfo& info);
    Player* Bot() const { return _bot.Get(); }
    bool IsSlowedForRange() const { return _slowed; }

private:
    void AtSceneStart(Ostrik::Tutorial::FightGrimState&) override;
    void AtStep(Ostrik::Tutorial::FightGrimState& state) override;
    // RangeMargin is taken off the weapon's reach: with a reach of 6 the slow-down starts at a
    // distance of 5.5, so a shot fired at the prompt still gets to the bot.
    Engine::Routine DistanceCheck();
    void EndPrompt();

    PlayerFactory* _playerFactory = nullptr;
    Hero::Factory* _heroFactory = nullptr;
    BattlePlayers* _battlePlayers = nullptr;
    Services::TimeScaleService* _timeScaleService = nullptr;
    ControlPointer _pointer;
    SceneReference _barrierName, _spawnPointName;
    Ostrik::Tutorial::TutorialBarrier* _barrier = nullptr;
    Engine::Transform* _spawnPoint = nullptr;
    Engine::Ref<Player> _bot;
    // Hits and presses are kept in two sets, so one watch can be dropped while the other goes on.
    Engine::Disposables _hits;
    Engine::Disposables _press;
    // Kept so that the routine can be stopped from outside, without waiting for it to end by
    // itself.
    Engine::RoutineHandle _distanceCheck;
    // Read from outside through IsSlowedForRange, so it has to change together with the time scale
    // it reports on.
    bool _slowed = false;
};

}  // namespace Ostrik::Assets::Scripts::Tutorial::FirstBattle
