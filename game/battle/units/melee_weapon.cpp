/*
 * Carries a swing from Attack through the damage delay to the hit, while PhysicsStep runs down the
 * recovery. Attack starts the delay as a routine on the attacker and sets the reload timer; when
 * the delay ends, Hit looks for targets from where the attacker stands and faces at that moment.
 * Only PhysicsStep brings the timer back to zero, so without its regular calls the weapon would
 * swing just once.
 */
#include "game/battle/units/melee_weapon.h"

#include <algorithm>
#include <unordered_set>

#include "engine/io/object_pool.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/battle/units/battle_math.h"
#include "game/battle/units/character.h"
#include "game/battle/units/vfx_helper.h"
#include "game/battle/units/weapon_controller.h"
#include "game/battle/units/zombie.h"

namespace Ostrik
{

namespace
{
// Throws at the first broken rule. The message names the weapon by its id, and the member is also
// passed on its own.
void Require(bool ok, const Ostrik::Data::MeleeWeapon& data, const char* member, const char* rule)
{
    if (!ok)
        throw WeaponConfigurationException(
            "MeleeWeapon '" + data.id.value_or("") + "': " + member + " " + rule, member);
}

}  // namespace

void MeleeWeapon::Validate(const Ostrik::Data::MeleeWeapon& data)
{
    // The rate is a divisor in Attack, so zero can't be let through. The rules are phrased as what
    // must hold, which makes a NaN fail them as well.
    Require(data.attackRate > 0.0f, data, "attackRate", "must be above 0");
    Require(data.range > 0.0f, data, "range", "must be above 0");
    Require(data.angle > 0.0f, data, "angle", "must be above 0");
    Require(data.damageDelay >= 0.0f, data, "damageDelay", "must not be negative");
}

std::shared_ptr<MeleeWeapon> MeleeWeapon::Create(const Ostrik::Data::MeleeWeapon& data,
                                                 std::shared_ptr<const Ostrik::Data::GameData> gameData,
                                                 Engine::World& world, Layers layers)
{
    auto weapon = std::make_shared<MeleeWeapon>(data, std::move(gameData), world, layers);
    // The loads get a weak pointer, so one still pending doesn't keep a dropped weapon alive.
    const std::weak_ptr<MeleeWeapon> weak = weapon;
    std::vector<Load> loads{
        IconLoad(AddressOf(data.Icon()), weak),
        TemplateLoad(AddressOf(data.SwooshVfx()), weak, &MeleeWeapon::_swoosh),
        GrayscaleIconLoad(AddressOf(data.KillfeedIcon()), weak),
    };
    weapon->LoadInOrder(std::move(loads), [] {});
    return weapon;
}

// Keeps a pointer to the document, not a copy, and goes on reading attackRate through it, so the
// document must outlive the weapon.
MeleeWeapon::MeleeWeapon(const Ostrik::Data::MeleeWeapon& data,
                         std::shared_ptr<const Ostrik::Data::GameData> gameData, Engine::World& world,
                         Layers layers)
    : Weapon(std::move(gameData), world), _data(&data), _layers(layers)
{
    Validate(data);
    CopyCommon(data);
    Angle = data.angle;
    _damageDelay = data.damageDelay;
    AnimationSpeedMultiplier = data.animationSpeedMultplier;
}

bool MeleeWeapon::Attack(Character& character, Engine::Transform& positionParent, Engine::Vector3 direction)
{
    // The exact comparison works because PhysicsStep clamps the timer to 0.
    if (_reloadTimer != 0.0f)
        return false;
    if (_swoosh != nullptr)
    {
        // Turns the effect's right axis toward the attack direction. The swing goes on without an
        // effect if the template isn't loaded or nothing is spawned.
        Engine::GameObject* object = Engine::ObjectPool::Spawn(
            *_swoosh, character.scene(), character.transform().position(),
            Engine::Quaternion::FromToRotation(Engine::Vector3::right(), direction));
        if (auto* helper = object != nullptr ? object->GetComponent<VfxHelper>() : nullptr)
            helper->Follow(&character.transform());
    }
    character.StartRoutine(DamageDelay(&character, &positionParent, direction));
    // A rate of 2 attacks per second gives a recovery of 0.5 seconds.
    _reloadTimer = 1.0f / _data->attackRate;
    IsReloading = true;
    OnReloadStarted.Invoke();
    return true;
}

Engine::Routine MeleeWeapon::DamageDelay(Engine::Ref<Character> character,
                                         Engine::Ref<Engine::Transform> positionParent,
                                         Engine::Vector3 direction)
{
    (void)direction;
    // The routine lives on the attacker; the weapon is kept while its swing is under way.
    const std::shared_ptr<Weapon> keep = shared_from_this();
    co_await Engine::Wait(_damageDelay);
    // The attacker may have been destroyed during the wait, so the reference is resolved only now.
    Character* attacker = character.Get();
    // A swing ends with its attacker: a unit that died during the delay hits nobody.
    if (attacker == nullptr || attacker->IsDied())
        co_return;
    Hit(*attacker, positionParent.Get());
}

void MeleeWeapon::Hit(Character& character, Engine::Transform* positionParent)
{
    const Engine::Vector3 p = character.transform().position();
    // A range of 2 with a multiplier of 1.5 reaches 3.
    const float r = Range * character.Stats()->AttackRangeMultiplier.Value();
    const bool zombieAttacker = dynamic_cast<Zombie*>(&character) != nullptr;
    std::unordered_set<const Character*> hit;
    for (Engine::Collider* collider : Engine::Physics::Of(world()).OverlapSphere(p, r, _layers.UnitMask))
    {
        if (collider == nullptr)
            continue;
        const Engine::Vector3 f = character.transform().forward();
        const Engine::Vector3 v = collider->transform().position() - p;
        // Angle is the full width of the cone: 90 accepts up to 45 on either side. The collider's
        // position is tested, not its nearest edge.
        if (BattleMath::Angle(f, v) > Angle * 0.5f)
            continue;
        // A unit's colliders may sit on child objects; it is one unit, hit once.
        auto* target = collider->GetComponentInParent<Character>();
        if (target == nullptr || target == &character || !hit.insert(target).second)
            continue;
        // Zombies don't hurt each other, but they do hit other units.
        if (zombieAttacker && dynamic_cast<Zombie*>(target) != nullptr)
            continue;
        const bool critical = IsCriticalDamage(character);
        const std::int32_t damage = CalculateDamage(character, target, critical);
        // The parent may have gone during the delay; the attacker's position then stands in for
        // it.
        const Engine::Vector3 point = positionParent != nullptr ? positionParent->position() : p;
        target->GetDamage(
            DamageInfo(damage, critical, point, Engine::Ref<Character>(&character), shared_from_this()));
        // If dealing the damage has killed the attacker, the remaining colliders are spared.
        if (character.IsDied())
            break;
    }
}

void MeleeWeapon::PhysicsStep(WeaponController& controller)
{
    Character* character = controller.GetCharacter();
    const float s = world().time().fixedDeltaTime();
    const float m = character != nullptr ? character->Stats()->AttackSpeedMultiplier.Value() : 1.0f;
    // Attack speed shortens the recovery by running the timer faster: a multiplier of 2 halves it.
    _reloadTimer = std::max(0.0f, _reloadTimer - s * m);
    // Reports the share still left, falling from 1 to 0. At a rate of 2, 0.25 seconds left give
    // 0.5. The closing 0 is sent before the finish event.
    if (IsReloading)
        OnReloadProgressChange.Invoke(_reloadTimer * _data->attackRate);
    // The flag makes the finish event fire once per swing, not on every step the timer rests at 0.
    if (_reloadTimer == 0.0f && IsReloading)
    {
        IsReloading = false;
        OnReloadFinished.Invoke();
    }
}

}  // namespace Ostrik
