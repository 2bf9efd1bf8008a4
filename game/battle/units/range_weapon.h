#pragma once

#include <memory>

#include "engine/core/template.h"
#include "engine/rx/reactive_command.h"
#include "engine/rx/reactive_property.h"
#include "game/battle/units/weapon.h"
#include "game/battle/units/weapon_services.h"

namespace Engine
{
class GameObject;
}

namespace Ostrik
{

// A firearm: a clip, a fire-rate timer and a reload timer, pooled bullets with a random spread, and
// hits on the one unit a bullet touches or, with a damage radius, on every unit around the impact.
class RangeWeapon final : public Weapon
{
public:
    // Made through the battle context's factory, which supplies the services.
    class Factory
    {
    public:
        Factory(Engine::World& world, std::shared_ptr<const Ostrik::Data::GameData> gameData,
                WeaponServices services)
            : _world(world), _gameData(std::move(gameData)), _services(std::move(services))
        {
        }
        // A document whose numbers cannot work is a WeaponConfigurationException.
        std::shared_ptr<RangeWeapon> Create(const Ostrik::Data::RangeWeapon& data) const;

    private:
        Engine::World& _world;
        std::shared_ptr<const Ostrik::Data::GameData> _gameData;
        WeaponServices _services;
    };

    RangeWeapon(const Ostrik::Data::RangeWeapon& data, std::shared_ptr<const Ostrik::Data::GameData> gameData,
                Engine::World& world, WeaponServices services);

    // Refuses (throws WeaponConfigurationException) a rate, clip, range, bullet count or bullet speed
    // that is not above 0, or a negative reload time or damage radius.
    static void Validate(const Ostrik::Data::RangeWeapon& data);

    std::int32_t BulletsPerShoot = 0;
    float Spread = 0.0f;
    float BulletSpeed = 0.0f;
    float ReloadTime = 0.0f;
    std::int32_t ClipSize = 0;
    float ShootDecelerationMultiplier = 0.0f;
    float ShootDecelerationTime = 0.0f;
    float AimAsist = 0.0f;

    const Ostrik::Data::RangeWeapon& Data() const noexcept { return *_data; }
    const Engine::ReadOnlyReactiveProperty<std::int32_t>& AmmoInClip() const { return _ammoInClip; }
    const Engine::ReadOnlyReactiveProperty<bool>& ShootLoop() const { return _shootLoop; }
    Engine::ReactiveCommand<> Shoot;
    bool AssetsLoaded() const noexcept { return _assetsLoaded; }

    bool Attack(Character& character, Engine::Transform& positionParent, Engine::Vector3 direction) override;
    void PhysicsStep(WeaponController& controller) override;

    bool OnCollide(Engine::GameObject* obj, Character* character, Engine::Vector3 position);
    void AreaDamage(Character* character, Engine::Vector3 position);
    void ApplyDamageToTarget(Character* character, Character& target, Engine::Vector3 position);

private:
    void SpawnImpact(Engine::Vector3 position) const;
    void SpawnMuzzle(Character& character, Engine::Transform& positionParent,
                     Engine::Vector3 direction) const;

    const Ostrik::Data::RangeWeapon* _data;
    float _shootTimer = 0.0f;
    float _reloadTimer = 0.0f;
    Engine::ReactiveProperty<std::int32_t> _ammoInClip{0};
    std::shared_ptr<const Engine::Template> _bullet;
    std::shared_ptr<const Engine::Template> _impactVfx;
    std::shared_ptr<const Engine::Template> _muzzle;
    bool _assetsLoaded = false;
    Engine::AudioClipPtr _impactSound;
    int _bulletReloadFrame = 0;
    Engine::ReactiveProperty<bool> _shootLoop{false};
    WeaponServices _services;
};

}  // namespace Ostrik
