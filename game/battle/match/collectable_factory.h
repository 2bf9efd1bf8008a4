#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/exceptions.h"
#include "engine/core/template.h"
#include "game/battle/match/consumables_collectable.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/battle/units/layers.h"

namespace Engine
{
class Scene;
class Transform;
}  // namespace Engine

namespace Ostrik
{

// Makes pickups from the battle's two pickup templates, each with its services. The caller places
// and fills the new pickup at once; it starts before its first frame.
class CollectableFactory
{
public:
    struct Services
    {
        std::shared_ptr<const IGameDataSource> gameData;
        const RangeWeapon::Factory* rangeWeapons = nullptr;
        IWeaponInfoHud* gameUi = nullptr;
        MapGridService* mapGrid = nullptr;
        Layers layers;
    };

    CollectableFactory(Engine::Scene& scene, std::shared_ptr<const Engine::Template> weaponTemplate,
                       std::shared_ptr<const Engine::Template> consumableTemplate, Services services);

    // Under `parent`, or at the scene's root without one. T is WeaponCollectable or
    // ConsumablesCollectable; any other pickup type fails with "Wrong collectable type".
    template <class T>
    T* Create(Engine::Transform* parent)
    {
        if constexpr (std::is_same_v<T, WeaponCollectable>)
            return CreateWeapon(parent);
        else if constexpr (std::is_same_v<T, ConsumablesCollectable>)
            return CreateConsumable(parent);
        else
            throw Engine::InvalidOperationException("Wrong collectable type");
    }

    // Gives a pickup the services this factory gives its own: for pickups that a scene places.
    void Construct(WeaponCollectable& pickup) const;
    void Construct(ConsumablesCollectable& pickup) const;

private:
    WeaponCollectable* CreateWeapon(Engine::Transform* parent);
    ConsumablesCollectable* CreateConsumable(Engine::Transform* parent);
    Engine::GameObject* Make(const Engine::Template& objectTemplate, Engine::Transform* parent);

    Engine::Scene& _scene;
    std::shared_ptr<const Engine::Template> _weaponTemplate;
    std::shared_ptr<const Engine::Template> _consumableTemplate;
    Services _services;
};

}  // namespace Ostrik
