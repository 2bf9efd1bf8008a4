#pragma once

#include <memory>

#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "game/battle/units/weapon.h"
#include "game/battle/units/weapon_services.h"

namespace Ostrik
{

// A close-combat weapon: a swing shows its swoosh at once and, after the damage delay, hits every
// unit in the cone before the attacker, once each. Between swings it recovers for 1 / attack rate
// seconds, scaled by attack speed.
class MeleeWeapon final : public Weapon
{
public:
    // A document whose numbers cannot work is a WeaponConfigurationException.
    static std::shared_ptr<MeleeWeapon> Create(const Ostrik::Data::MeleeWeapon& data,
                                               std::shared_ptr<const Ostrik::Data::GameData> gameData,
                                               Engine::World& world, Layers layers);
    MeleeWeapon(const Ostrik::Data::MeleeWeapon& data, std::shared_ptr<const Ostrik::Data::GameData> gameData,
                Engine::World& world, Layers layers);

    static void Validate(const Ostrik::Data::MeleeWeapon& data);

    float Angle = 0.0f;
    float AnimationSpeedMultiplier = 0.0f;

    const Ostrik::Data::MeleeWeapon& Data() const noexcept { return *_data; }

    bool Attack(Character& character, Engine::Transform& positionParent, Engine::Vector3 direction) override;
    void PhysicsStep(WeaponController& controller) override;

    Engine::Routine DamageDelay(Engine::Ref<Character> character,
                                Engine::Ref<Engine::Transform> positionParent, Engine::Vector3 direction);

private:
    void Hit(Character& character, Engine::Transform* positionParent);

    float _reloadTimer = 0.0f;
    const Ostrik::Data::MeleeWeapon* _data;
    float _damageDelay = 0.0f;
    std::shared_ptr<const Engine::Template> _swoosh;
    Layers _layers;
};

}  // namespace Ostrik
