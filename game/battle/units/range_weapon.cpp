/*
 * Builds a firearm from its data document, fires pooled bullets and turns their contacts into
 * damage. Creation checks the numbers, queues the asset loads and fills the clip; until the loads
 * finish, Attack refuses to fire. Attack and PhysicsStep share two timers and the clip: a shot
 * sets the timers, and the step counts them down and refills the clip from the holder's ammo.
 * Bullets report back later through OnCollide, which chooses between one target and an area, and
 * both paths end in ApplyDamageToTarget.
 */
#include "game/battle/units/range_weapon.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/io/object_pool.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/battle/units/character.h"
#include "game/battle/units/projectile.h"
#include "game/battle/units/vfx_helper.h"
#include "game/battle/units/weapon_controller.h"
#include "game/core/shared/vector_extensions.h"

namespace Ostrik
{

namespace
{
void Require(bool ok, const Ostrik::Data::RangeWeapon& data, const char* member, const char* rule)
{
    if (!ok)
        throw WeaponConfigurationException(
            "RangeWeapon '" + data.id.value_or("") + "': " + member + " " + rule, member);
}

// Spawns a pooled copy under the parent, or at the root of the scene without one.
Engine::GameObject* SpawnUnder(const Engine::Template& objectTemplate, Engine::Transform* parent,
                               Engine::Scene& scene, Engine::Vector3 position, Engine::Quaternion rotation)
{
    return parent != nullptr ? Engine::ObjectPool::Spawn(objectTemplate, *parent, position, rotation)
                             : Engine::ObjectPool::Spawn(objectTemplate, scene, position, rotation);
}
}  // namespace

void RangeWeapon::Validate(const Ostrik::Data::RangeWeapon& data)
{
    // The first broken rule throws, so a document with several reports just one. A NaN compares
    // false and is refused too. The rate must not be 0 because Attack divides by it.
    Require(data.attackRate > 0.0f, data, "attackRate", "must be above 0");
    Require(data.clipSize > 0, data, "clipSize", "must be above 0");
    Require(data.range > 0.0f, data, "range", "must be above 0");
    Require(data.bulletsPerShoot > 0, data, "bulletsPerShoot", "must be above 0");
    Require(data.bulletSpeed > 0.0f, data, "bulletSpeed", "must be above 0");
    Require(data.reloadTime >= 0.0f, data, "reloadTime", "must not be negative");
    Require(data.damageRadius >= 0.0f, data, "damageRadius", "must not be negative");
    Require(data.initialAmmo >= 0, data, "initialAmmo", "must not be negative");
}

std::shared_ptr<RangeWeapon> RangeWeapon::Factory::Create(const Ostrik::Data::RangeWeapon& data) const
{
    // The weapon has to be shared before the loads are built, since they and the final callback
    // are handed a weak pointer and so do not own it.
    auto weapon = std::make_shared<RangeWeapon>(data, _gameData, _world, _services);
    const std::weak_ptr<RangeWeapon> weak = weapon;
    std::vector<Load> loads{
        IconLoad(AddressOf(data.Icon()), weak),
        TemplateLoad(AddressOf(data.Bullet()), weak, &RangeWeapon::_bullet),
        TemplateLoad(AddressOf(data.MuzzleVfx()), weak, &RangeWeapon::_muzzle),
        TemplateLoad(AddressOf(data.ImpactVfx()), weak, &RangeWeapon::_impactVfx),
        GrayscaleIconLoad(AddressOf(data.KillfeedIcon()), weak),
    };
    weapon->LoadInOrder(std::move(loads),
                        [weak]
                        {
                            if (auto self = weak.lock())
                                self->_assetsLoaded = true;
                        });
    // The clip starts full whatever the holder owns. A physics step with no reload pending cuts it
    // to the ammo there is: a clip of 30 with 12 rounds held becomes 12.
    weapon->_ammoInClip.SetValue(data.clipSize);
    return weapon;
}

RangeWeapon::RangeWeapon(const Ostrik::Data::RangeWeapon& data,
                         std::shared_ptr<const Ostrik::Data::GameData> gameData, Engine::World& world,
                         WeaponServices services)
    : Weapon(std::move(gameData), world), _data(&data), _services(std::move(services))
{
    // _data keeps only the address, so the document must outlive the weapon. Firing reads the
    // copied bullet count, spread and speed, while refill and reload read the document through
    // _data.
    Validate(data);
    CopyCommon(data);
    BulletSpeed = data.bulletSpeed;
    BulletsPerShoot = data.bulletsPerShoot;
    Spread = data.spread;
    ReloadTime = data.reloadTime;
    ClipSize = data.clipSize;
    ShootDecelerationMultiplier = data.shootDecelerationMultiplier;
    ShootDecelerationTime = data.shootDecelerationTime;
    AimAsist = data.aimAsist;
    if (const Ostrik::Data::Sound* impact = data.ImpactSound();
        impact != nullptr && _services.audio != nullptr)
        _impactSound = _services.audio->GetClip(*impact);
}

// Both timers run on the fixed step, but only the fire-rate timer follows the holder's attack
// speed. With a multiplier of 2 and a step of 0.02 it loses 0.04, the reload timer 0.02.
void RangeWeapon::PhysicsStep(WeaponController& controller)
{
    Character* character = controller.GetCharacter();
    const float s = world().time().fixedDeltaTime();
    const float m = character != nullptr ? character->Stats()->AttackSpeedMultiplier.Value() : 1.0f;
    const float oldShootTimer = _shootTimer;
    _shootTimer = std::max(0.0f, _shootTimer - s * m);
    _reloadTimer = std::max(0.0f, _reloadTimer - s);
    if (IsReloading)
        OnReloadProgressChange.Invoke(_data->reloadTime > 0.0f ? _reloadTimer / _data->reloadTime : 0.0f);

    const int frame = world().time().frameCount();
    // The loop flag drops only if the weapon was already ready when the step began and two frames
    // have passed since it became so. Ready at frame 100, it goes off at 102 at the earliest,
    // which leaves held fire time to shoot again.
    if (oldShootTimer == 0.0f && _shootLoop.Value() && frame - _bulletReloadFrame >= 2)
        _shootLoop.SetValue(false);
    if (oldShootTimer > 0.0f && _shootTimer == 0.0f)
        _bulletReloadFrame = frame;

    // Each shot restarts this timer, so a part-used clip also refills once the weapon has rested
    // for the reload time, without any reload event.
    if (_reloadTimer != 0.0f)
        return;
    // The holder's ammo includes the rounds in the clip, so a refill takes the smaller of the two
    // numbers and subtracts nothing from the holder.
    _ammoInClip.SetValue(std::max(0, std::min(_data->clipSize, controller.Ammo().Value())));
    if (IsReloading && _ammoInClip.Value() > 0)
    {
        IsReloading = false;
        OnReloadFinished.Invoke();
    }
}

// Fires one shot and returns whether it went off. A pending reload blocks it only through an empty
// clip; with rounds left the weapon fires and the reload timer starts over.
bool RangeWeapon::Attack(Character& character, Engine::Transform& positionParent, Engine::Vector3 direction)
{
    WeaponController* holder = character.WeaponController();
    if (_shootTimer != 0.0f || _ammoInClip.Value() == 0 || holder == nullptr || holder->Ammo().Value() == 0 ||
        !_assetsLoaded || _bullet == nullptr)
        return false;

    SpawnMuzzle(character, positionParent, direction);
    Engine::Transform* bullets = _services.parents != nullptr ? &_services.parents->Bullets() : nullptr;
    const float maxDistance = Range * character.Stats()->AttackRangeMultiplier.Value();
    const Engine::LayerMask mask(_services.layers.UnitMask.value | _services.layers.WallMask.value);
    // Bullets can outlive the weapon, so they hold it weakly. shared_from_this needs a weapon
    // owned by a shared_ptr, as the factory makes it.
    const std::weak_ptr<Weapon> weak = shared_from_this();
    for (std::int32_t i = 0; i < BulletsPerShoot; ++i)
    {
        Engine::GameObject* object = SpawnUnder(*_bullet, bullets, character.scene(),
                                                positionParent.position(), Engine::Quaternion::identity());
        auto* projectile = object != nullptr ? object->GetComponent<Projectile>() : nullptr;
        if (projectile == nullptr)
        {
            Engine::ObjectPool::Despawn(object);
            continue;
        }
        if (_services.EffectsHidden())
            for (auto* particles : object->GetComponentsInChildren<Engine::ParticleSystem>(true))
                Engine::Destroy(particles);
        const float angle = character.world().random().Range(-Spread, Spread);
        const Engine::Vector3 dir = VectorExtensions::Rotate(direction, angle);
        projectile->Init(
            character, dir, BulletSpeed, maxDistance,
            [weak](Engine::GameObject* obj, Character* owner, Engine::Vector3 point)
            {
                const auto self = std::static_pointer_cast<RangeWeapon>(weak.lock());
                return self == nullptr || self->OnCollide(obj, owner, point);
            },
            mask);
    }

    // One shot costs one round however many bullets it spawned. Clip and holder drop together
    // before Shoot runs, so its listeners see the new counts.
    _ammoInClip.SetValue(_ammoInClip.Value() - 1);
    holder->SetAmmo(holder->Ammo().Value() - 1);
    Shoot.Execute();
    if (_ammoInClip.Value() > 0)
        _shootLoop.SetValue(true);
    _shootTimer = 1.0f / AttackRate;
    _reloadTimer = _data->reloadTime;
    // A reload starts only with rounds left to load: clip 1 and ammo 5 become 0 and 4 and it
    // begins, while ammo 1 becomes 0 and it does not.
    if (_ammoInClip.Value() == 0 && holder->Ammo().Value() != 0)
    {
        IsReloading = true;
        OnReloadStarted.Invoke();
    }
    return true;
}

void RangeWeapon::SpawnMuzzle(Character& character, Engine::Transform& positionParent,
                              Engine::Vector3 direction) const
{
    if (_muzzle == nullptr || !character.IsVisible() || _services.EffectsHidden())
        return;
    Engine::Transform* vfx = _services.parents != nullptr ? &_services.parents->Vfx() : nullptr;
    Engine::GameObject* object =
        SpawnUnder(*_muzzle, vfx, character.scene(), positionParent.position(),
                   Engine::Quaternion::FromToRotation(Engine::Vector3::right(), direction));
    if (auto* helper = object != nullptr ? object->GetComponent<VfxHelper>() : nullptr)
        helper->Follow(&positionParent);
}

void RangeWeapon::SpawnImpact(Engine::Vector3 position) const
{
    // There is no character here to supply a scene, so without the parents the impact is dropped,
    // unlike the muzzle effect, which falls back to the shooter's scene.
    if (_impactVfx == nullptr || _services.EffectsHidden() || _services.parents == nullptr)
        return;
    Engine::GameObject* object = Engine::ObjectPool::Spawn(*_impactVfx, _services.parents->Vfx(), position,
                                                           Engine::Quaternion::identity());
    if (auto* helper = object != nullptr ? object->GetComponent<VfxHelper>() : nullptr)
        helper->PlaySound(_impactSound);
}

// Settles one bullet contact. False means the bullet touched its own shooter and nothing was done;
// true means the contact was dealt with.
bool RangeWeapon::OnCollide(Engine::GameObject* obj, Character* character, Engine::Vector3 position)
{
    const bool splash = _data->damageRadius != 0.0f;
    if (obj == nullptr)
    {
        if (splash)
            AreaDamage(character, position);
        return true;
    }
    if (auto* target = obj->GetComponent<Character>())
    {
        if (target == character)
            return false;
        if (splash)
        {
            // The touched unit is left to the area query, so the direct contact does not add a
            // second hit to the splash.
            AreaDamage(character, position);
            return true;
        }
        ApplyDamageToTarget(character, *target, position);
        // A hidden target takes the damage but gets no impact effect.
        if (!target->IsVisible())
            return true;
    }
    else if (splash)
    {
        AreaDamage(character, position);
        return true;
    }
    SpawnImpact(position);
    return true;
}

void RangeWeapon::AreaDamage(Character* character, Engine::Vector3 position)
{
    SpawnImpact(position);
    auto& physics = Engine::Physics::Of(world());
    for (Engine::Collider* collider :
         physics.OverlapSphere(position, _data->damageRadius, _services.layers.UnitMask))
    {
        auto* unit = collider != nullptr ? collider->GetComponent<Character>() : nullptr;
        if (unit != nullptr && unit != character)
            ApplyDamageToTarget(character, *unit, position);
    }
}

void RangeWeapon::ApplyDamageToTarget(Character* character, Character& target, Engine::Vector3 position)
{
    // A shooter destroyed while its bullet flew has no multipliers left to hit with.
    if (character == nullptr)
        return;
    // Decided once and used for both the amount and the flag, so the two agree in the damage
    // report.
    const bool critical = IsCriticalDamage(*character);
    const std::int32_t damage = CalculateDamage(*character, &target, critical);
    target.GetDamage(
        DamageInfo(damage, critical, position, Engine::Ref<Character>(character), shared_from_this()));
}

}  // namespace Ostrik
