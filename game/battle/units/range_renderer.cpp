/*
 * Draws the range and target markers around the user's player and keeps them in step with its
 * controllers. Init subscribes to targeting, weapon and grenade events, and their handlers redraw
 * only what has changed, while Update follows the player, spins the circle and refreshes the
 * target ring's state. _radius is shared by the circle, the weapon-change ring and the aim line; a
 * value of 0 means no reach to show. The object destroys itself when the player dies, and
 * OnDestroy ends the subscriptions. Construct belongs before Init, as it supplies the sound
 * service and the parent of the target rings.
 */
#include "game/battle/units/range_renderer.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/object_pool.h"
#include "engine/math/mathf.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/sprite_alpha.h"
#include "game/battle/units/target_circle.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/unit_events.h"
#include "game/battle/units/weapon_controller.h"

namespace Ostrik
{

namespace
{
constexpr float kRingFadeIn = 0.2f;
constexpr float kRingHold = 0.4f;
constexpr float kRingFadeOut = 0.4f;
// As long as the fade in, hold and fade out together (0.2 + 0.4 + 0.4), so the ring reaches its
// full size just as it vanishes.
constexpr float kRingGrow = 1.0f;
}  // namespace

void RangeRenderer::Construct(IBattleAudio* audioService, Engine::Transform* otherParent)
{
    _audioService = audioService;
    _otherParent = otherParent;
}

void RangeRenderer::Init(Participant& player)
{
    if (_rangeLineRenderer != nullptr)
        _rangeLineRenderer->SetPositionCount(CirclePoints);
    _player = &player;
    Ostrik::TargetController* targets = player.TargetController();
    Ostrik::WeaponController* weapons = player.WeaponController();
    if (targets != nullptr)
        Listen(*targets, targets->OnTargetChange, [this](Character* target) { OnTargetChange(target); })
            .AddTo(_disposables);
    if (weapons != nullptr)
        Listen(*weapons, weapons->OnWeaponChange, [this](Weapon&) { RingAnimation(); }).AddTo(_disposables);
    if (targets != nullptr)
        targets->Range().Subscribe([this](float range) { Reach(range); }).AddTo(_disposables);
    if (auto* grenades = player.GetComponent<GrenadesController>())
    {
        Listen(*grenades, grenades->OnAimStart, [this] { OnGrenadeAim(); }).AddTo(_disposables);
        Listen(*grenades, grenades->OnAimStop, [this] { OnGrenadeAim(); }).AddTo(_disposables);
    }
    Listen(player, player.OnDeath,
           [this](const DeathInfo&)
           {
               // The sequence drives a sprite set on this renderer, so it ends before the object
               // goes.
               _changeWeaponAnimation.Kill();
               Engine::Destroy(&gameObject());
           })
        .AddTo(_disposables);
    if (weapons != nullptr)
    {
        weapons->AimDir().Subscribe([this](Engine::Vector3 dir) { AimLine(dir); }).AddTo(_disposables);
        // The first circle takes the weapon's own range; later changes come through the
        // subscription to the targeting range.
        Reach(weapons->Range());
    }
}

// Unlike Reach, plays no sound and leaves the line's visibility alone.
void RangeRenderer::Set(float radius)
{
    _radius = radius;
    if (radius != 0.0f)
        DrawCircle();
}

void RangeRenderer::Reach(float radius)
{
    // Tests the old radius, so it has to run before the new one is stored. Going from 0 to 5 is
    // silent, 5 to 7 plays the sound, and 7 to 0 plays it and hides the circle.
    if (_radius != 0.0f && _audioService != nullptr)
        _audioService->Play(SoundId::Circle, nullptr);
    _radius = radius;
    if (radius != 0.0f)
        DrawCircle();
    if (_rangeLineRenderer != nullptr)
        _rangeLineRenderer->SetEnabled(radius != 0.0f);
}

void RangeRenderer::DrawCircle()
{
    if (_rangeLineRenderer == nullptr)
        return;
    _rangeLineRenderer->SetPositionCount(CirclePoints);
    for (int i = 0; i < CirclePoints; ++i)
    {
        // The points run from 1 to 361 degrees, one per degree. The last lies on the first (361 is
        // 1 again), which closes the circle without a loop setting; fewer points would leave a
        // gap.
        const float a = static_cast<float>(i + 1) * Engine::Mathf::Deg2Rad;
        // The circle lies in the line's local XY plane, which is why Update turns it about the
        // forward axis.
        _rangeLineRenderer->SetPosition(i, {std::sin(a) * _radius, std::cos(a) * _radius, 0.0f});
    }
}

void RangeRenderer::OnGrenadeAim()
{
    RingAnimation();
}

void RangeRenderer::RingAnimation()
{
    if (_radius == 0.0f || _weaponChangeVFX == nullptr)
        return;
    // A quick second change restarts the ring; otherwise two sequences would set the same sprite's
    // alpha and scale.
    _changeWeaponAnimation.Kill();
    auto& tweens = Engine::Tweens::Of(world());
    // The callbacks hold a weak reference and check it on each call, as the sprite may be
    // destroyed while the sequence still runs.
    const Engine::Ref<Engine::SpriteRenderer> ring(_weaponChangeVFX);
    auto alpha = [ring](float value)
    {
        if (auto* sprite = ring.Get())
            SetSpriteAlpha(*sprite, value);
    };
    Engine::Transform& ringTransform = _weaponChangeVFX->transform();
    // The appended steps run one after another: fade in until 0.2 s, hold until 0.6, fade out
    // until 1.0, then switch off. The inserted scale tween runs beside them from time 0.
    _changeWeaponAnimation = tweens.CreateSequence()
                                 .AppendCallback(
                                     [ring]
                                     {
                                         if (auto* sprite = ring.Get())
                                         {
                                             // Resets what a killed run may have left behind: a
                                             // half-grown, half-visible sprite.
                                             sprite->transform().SetLocalScale(Engine::Vector3::zero());
                                             sprite->gameObject().SetActive(true);
                                             SetSpriteAlpha(*sprite, 0.0f);
                                         }
                                     })
                                 .Append(tweens.To<float>(0.0f, 1.0f, kRingFadeIn, alpha))
                                 .AppendInterval(kRingHold)
                                 .Append(tweens.To<float>(1.0f, 0.0f, kRingFadeOut, alpha))
                                 .AppendCallback(
                                     [ring]
                                     {
                                         if (auto* sprite = ring.Get())
                                             sprite->gameObject().SetActive(false);
                                     })
                                 .Insert(0.0f, Engine::Tweens::Scale(ringTransform, 2.0f * _radius, kRingGrow)
                                                   .SetEase(Engine::Ease::OutCirc));
    if (Participant* player = _player.Get())
        _changeWeaponAnimation.SetLink(player->gameObject());
}

// The old ring is deselected and forgotten before a new one is spawned, so at most one is tracked.
// A null target just clears the marker; without a template or parent the target is still stored,
// but gets no ring.
void RangeRenderer::OnTargetChange(Character* target)
{
    if (TargetCircle* circle = _currentTargetCircle.Get())
        circle->Deselect();
    _currentTargetCircle.Reset();
    if (target != nullptr && TargetCircleTemplate != nullptr && _otherParent != nullptr)
        if (auto* circle = Engine::ObjectPool::Spawn<TargetCircle>(*TargetCircleTemplate, *_otherParent))
            _currentTargetCircle = circle->Select(target->transform());
    _target = target;
}

void RangeRenderer::AimLine(Engine::Vector3 aimDir)
{
    Participant* player = _player.Get();
    if (_aimLineRenderer == nullptr || player == nullptr || player->WeaponController() == nullptr)
        return;
    Ostrik::WeaponController* weapons = player->WeaponController();
    // With no current weapon the cast gives null, which counts as not melee.
    const bool melee = dynamic_cast<MeleeWeapon*>(weapons->CurrentWeapon().get()) != nullptr;
    // The line is for aiming a ranged weapon by hand, so automatic targeting, a melee weapon or a
    // released stick hides it.
    if (weapons->IsAutoTargetEnabled().Value() || melee || aimDir.IsZero())
    {
        _aimLineRenderer->SetEnabled(false);
        return;
    }
    _aimLineRenderer->SetEnabled(true);
    const Engine::Vector3 dir = aimDir.normalized();
    _aimLineRenderer->SetPositionCount(2);
    _aimLineRenderer->SetPosition(0, Engine::Vector3::zero());
    // Ground x and z become the line's local x and y, as in the circle, and the length of the aim
    // doesn't matter. An aim of (3, 0, 4) with a radius of 5 gives (0.6, 0, 0.8) and ends the line
    // at (3, 4, 0), on the circle.
    _aimLineRenderer->SetPosition(1, {dir.x * _radius, dir.z * _radius, 0.0f});
}

void RangeRenderer::Update()
{
    Participant* player = _player.Get();
    if (player == nullptr)
        return;
    // The position is copied every frame, raised by Lift above the player's own.
    transform().SetPosition(player->transform().position() + Engine::Vector3(0.0f, Lift, 0.0f));
    if (_rangeLineRenderer != nullptr)
        _rangeLineRenderer->transform().Rotate(Engine::Vector3::forward(), _rotateSpeed * time().deltaTime());
    TargetCircle* circle = _currentTargetCircle.Get();
    Character* target = _target.Get();
    // Takes the live targeting range instead of _radius, which Set can change on its own.
    const float reach =
        player->TargetController() != nullptr ? player->TargetController()->Range().Value() : 0.0f;
    // Compares squares, which saves the root; a target exactly at the reach counts as inside. The
    // distance starts at this object, so Lift is part of it. With a reach of 0 the ring keeps its
    // last state.
    if (circle != nullptr && target != nullptr && reach != 0.0f)
        circle->SetInRange((target->transform().position() - transform().position()).sqrMagnitude() <=
                           reach * reach);
}

void RangeRenderer::OnDestroy()
{
    // The handlers capture this object, so they must not outlive it.
    _disposables.Dispose();
}

}  // namespace Ostrik
