/*
 * Turns what happens to a unit into animator flags, floats and state changes. Init subscribes to
 * the character, its weapon controller and, for a participant, the dash; those events then drive
 * the flags, while Update works out the movement direction each frame. On death the animator is
 * switched off and a routine dissolves the body and destroys the unit's object. The subscriptions
 * share _disposables and end in OnDestroy.
 */
#include "game/battle/units/character_animator.h"

#include <array>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/renderer.h"
#include "game/battle/units/character.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/skills_controller.h"
#include "game/battle/units/unit_events.h"
#include "game/battle/units/weapon.h"
#include "game/battle/units/weapon_controller.h"
#include "game/core/shared/coroutines.h"

namespace Ostrik
{

namespace
{
using Set = Data::WeaponAnimationSet;

// Pairs the flag that is set with the state that is cross-faded to, so that the two cannot drift
// apart for a weapon.
struct WeaponPose
{
    std::string_view flag;
    std::string_view state;
};

constexpr WeaponPose kBareHands{CharacterAnimator::NO_WEAPON, "NO_WEAPON"};
// Melee sets raise the katana flag; the knife, axe and stick flags are cleared on a weapon change
// but not set by this table.
constexpr WeaponPose kMelee{CharacterAnimator::HAS_KATANA, "MELEE"};

// The flag and animator state of each animation set, by its value; every melee set shares one.
constexpr std::array<WeaponPose, 13> kPoses{{
    kBareHands,                                   // None
    {CharacterAnimator::HAS_AR, "AR"},            // AssaultRifle
    kMelee,                                       // Knife
    {CharacterAnimator::HAS_SHOTGUN, "SHOTGUN"},  // Shotgun
    {CharacterAnimator::HAS_RPG, "RPG"},          // RPG
    {CharacterAnimator::HAS_PISTOL, "PISTOL"},    // Pistol
    {CharacterAnimator::HAS_SNIPE, "SNIPE"},      // Snipe
    {CharacterAnimator::HAS_UZI, "UZI"},          // UZI
    {CharacterAnimator::HAS_MINIGUN, "MINIGUN"},  // Minigun
    kMelee,                                       // Katana
    kBareHands,                                   // NoWeapon
    kMelee,                                       // Axe
    kMelee,                                       // Stick
}};

// Cleared in this order before one is set.
constexpr std::array<std::string_view, 12> kWeaponFlags{
    CharacterAnimator::NO_WEAPON,   CharacterAnimator::HAS_AR,    CharacterAnimator::HAS_KNIFE,
    CharacterAnimator::HAS_SHOTGUN, CharacterAnimator::HAS_RPG,   CharacterAnimator::HAS_UZI,
    CharacterAnimator::HAS_PISTOL,  CharacterAnimator::HAS_SNIPE, CharacterAnimator::HAS_MINIGUN,
    CharacterAnimator::HAS_AXE,     CharacterAnimator::HAS_STICK, CharacterAnimator::HAS_KATANA,
};

// The set's numeric value is the index, so the table has to follow the order of the enumeration:
// value 1 gives HAS_AR and "AR". A value of 13 or more, or a negative one, which turns into a huge
// index, falls back to bare hands, as does a null weapon.
const WeaponPose& PoseOf(const Weapon* weapon)
{
    if (weapon == nullptr)
        return kBareHands;
    const auto index = static_cast<std::size_t>(weapon->AnimationSet);
    return index < kPoses.size() ? kPoses[index] : kBareHands;
}
}  // namespace

void CharacterAnimator::Init(Character& character)
{
    _character = &character;
    Listen(character, character.OnDeath,
           [this](const DeathInfo&)
           {
               if (Animator != nullptr)
                   Animator->SetEnabled(false);
               // The routine belongs to this component and not to the animator, so switching the
               // animator off does not end it.
               StartRoutine(DeathSequence());
           })
        .AddTo(_disposables);
    if (Ostrik::WeaponController* weapons = character.WeaponController())
    {
        Listen(*weapons, weapons->OnAttack, [this] { OnAttack(); }).AddTo(_disposables);
        Listen(*weapons, weapons->OnWeaponChange, [this](Weapon& weapon) { OnWeaponChange(&weapon); })
            .AddTo(_disposables);
        Listen(*weapons, weapons->OnAimChanged,
               [this](bool aiming)
               {
                   if (Animator != nullptr)
                       Animator->SetBool(IS_AIMING, aiming);
               })
            .AddTo(_disposables);
    }
    // A player's dash; its skills are bound to it later, but the dash is there from the start.
    if (dynamic_cast<Participant*>(&character) != nullptr)
        if (auto* skills = character.GetComponent<SkillsController>())
        {
            Listen(*skills, skills->Dash().OnStarted, [this] { OnDashStarted(); }).AddTo(_disposables);
            Listen(*skills, skills->Dash().OnFinished, [this] { OnDashFinished(); }).AddTo(_disposables);
        }
}

void CharacterAnimator::OnWeaponChange(const Weapon* weapon)
{
    if (Animator == nullptr)
        return;
    // The previous weapon is not remembered, so every flag is cleared; otherwise two weapon flags
    // could be true together.
    for (std::string_view flag : kWeaponFlags)
        Animator->SetBool(flag, false);
    const WeaponPose& pose = PoseOf(weapon);
    Animator->SetBool(pose.flag, true);
    Animator->CrossFade(pose.state, WeaponCrossFade);
}

void CharacterAnimator::OnDashStarted()
{
    if (Animator != nullptr)
        Animator->SetBool(IS_DASH, true);
}

void CharacterAnimator::OnDashFinished()
{
    if (Animator != nullptr)
        Animator->SetBool(IS_DASH, false);
}

// Makes a short pulse of the attack flag. A further attack within the pulse restarts the wait:
// attacks at 0 and 0.06 seconds keep the flag true until about 0.16.
void CharacterAnimator::OnAttack()
{
    if (Animator == nullptr)
        return;
    Animator->SetBool(IS_ATTACK, true);
    if (_attackReset)
        StopRoutine(_attackReset);
    _attackReset = StartRoutine(Coroutines::Wait(AttackPulseSeconds,
                                                 [this]
                                                 {
                                                     // The handle is emptied once the wait is over, so
                                                     // that the next attack does not try to stop a
                                                     // finished routine.
                                                     _attackReset = {};
                                                     if (Animator != nullptr)
                                                         Animator->SetBool(IS_ATTACK, false);
                                                 }));
}

// Expresses the movement direction relative to where the model faces, as a point on the unit
// circle. Facing +z and moving along +x, the angle is 90 degrees and the cross product's y is -1,
// so it becomes -90: Forward is 0 and Right is 1. A unit standing still keeps angle 0, hence
// Forward 1 and Right 0, and IS_MOVE tells it apart from one running forward.
void CharacterAnimator::Update()
{
    if (_character == nullptr || Animator == nullptr)
        return;
    const Engine::Vector3 d = _character->MoveDir;
    const Engine::Vector3 f = Animator->transform().forward();
    float angle = 0.0f;
    const float lengths = d.magnitude() * f.magnitude();
    // Avoids dividing by zero when there is no movement.
    if (lengths >= 1e-15f)
    {
        // Rounding can take the quotient slightly past 1, for which acos would return NaN.
        angle = std::acos(Engine::Mathf::Clamp(Engine::Vector3::Dot(d, f) / lengths, -1.0f, 1.0f)) *
                Engine::Mathf::Rad2Deg;
        if (Engine::Vector3::Cross(d, f).y < 0.0f)
            angle = -angle;
    }
    const float radians = angle * Engine::Mathf::Deg2Rad;
    Animator->SetFloat(FORWARD, std::cos(radians));
    Animator->SetFloat(RIGHT, -std::sin(radians));
    Animator->SetBool(IS_MOVE, !d.IsZero());
}

Engine::Routine CharacterAnimator::DeathSequence()
{
    co_await Engine::Wait(DissolveDelaySeconds);
    // Collected after the delay, so the list reflects the renderers the unit has when the dissolve
    // starts. Particle renderers are left out by exact type.
    std::vector<Engine::Renderer*> body;
    for (Engine::Renderer* renderer : _character->GetComponentsInChildren<Engine::Renderer>(true))
        if (typeid(*renderer) != typeid(Engine::ParticleSystemRenderer))
            body.push_back(renderer);
    // The dissolve lasts about one second whatever the frame rate. With frames of 0.4 seconds the
    // values are 0.4, 0.8 and 1, the last one clamped from 1.2. The frame skipped after the final
    // step lets the full value be shown before the object is destroyed.
    for (float level = 0.0f; level < 1.0f; co_await Engine::SkipFrame())
    {
        level += time().deltaTime();
        const float value = Engine::Mathf::Clamp(level, 0.0f, 1.0f);
        for (Engine::Renderer* renderer : body)
            if (Engine::Material* material = renderer->material())
                material->SetFloat(DISSOLVE, value);
    }
    Engine::Destroy(&_character->gameObject());
}

void CharacterAnimator::OnDestroy()
{
    _disposables.Dispose();
}

}  // namespace Ostrik
