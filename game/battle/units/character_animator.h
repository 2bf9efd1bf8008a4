#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/rx/disposable.h"
#include "game/battle/units/unit_services.h"

namespace Engine
{
class Animator;
class Renderer;
}  // namespace Engine

namespace Ostrik
{

class Weapon;

// Feeds a unit's animator from its movement, aim, attacks, weapon and dash, and plays its death:
// the pose freezes, and after two seconds the body dissolves and the unit's object is removed.
class CharacterAnimator : public Engine::Component, public ICharacterPart
{
public:
    static constexpr std::string_view IS_MOVE = "IsMove";
    static constexpr std::string_view IS_DASH = "IsDash";
    static constexpr std::string_view IS_ATTACK = "IsAttack";
    static constexpr std::string_view IS_AIMING = "IsAiming";
    static constexpr std::string_view RIGHT = "Right";
    static constexpr std::string_view FORWARD = "Forward";
    static constexpr std::string_view NO_WEAPON = "NoWeapon";
    static constexpr std::string_view HAS_AR = "HasAR";
    static constexpr std::string_view HAS_SHOTGUN = "HasShotgun";
    static constexpr std::string_view HAS_KNIFE = "HasKnife";
    static constexpr std::string_view HAS_RPG = "HasRPG";
    static constexpr std::string_view HAS_SNIPE = "HasSnipe";
    static constexpr std::string_view HAS_UZI = "HasUZI";
    static constexpr std::string_view HAS_PISTOL = "HasPistol";
    static constexpr std::string_view HAS_MINIGUN = "HasMinigun";
    static constexpr std::string_view HAS_KATANA = "HasKatana";
    static constexpr std::string_view HAS_STICK = "HasStick";
    static constexpr std::string_view HAS_AXE = "HasAxe";
    static constexpr std::string_view DISSOLVE = "_DissolveValue";
    static constexpr float AttackPulseSeconds = 0.1f;
    static constexpr float DissolveDelaySeconds = 2.0f;
    static constexpr float WeaponCrossFade = 0.05f;

    // The animator of the unit's model; set on the template.
    Engine::Animator* Animator = nullptr;

    void Init(Character& character) override;
    // The animation set of the weapon now current; none gives the bare-handed set.
    void OnWeaponChange(const Weapon* weapon);
    // A player's dash begins and ends.
    void OnDashStarted();
    void OnDashFinished();

    void Update() override;
    void OnDestroy() override;

private:
    void OnAttack();
    Engine::Routine DeathSequence();

    Character* _character = nullptr;
    Engine::RoutineHandle _attackReset;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
