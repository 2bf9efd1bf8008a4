/*
 * Builds weapon and consumable pickups from two templates. Create in the header picks the path by
 * type; each path instantiates its template, looks up the pickup component and hands it the shared
 * services before returning it. The scene is held by reference and so must outlive the factory.
 */
#include "game/battle/match/collectable_factory.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Ostrik
{

CollectableFactory::CollectableFactory(Engine::Scene& scene,
                                       std::shared_ptr<const Engine::Template> weaponTemplate,
                                       std::shared_ptr<const Engine::Template> consumableTemplate,
                                       Services services)
    : _scene(scene),
      _weaponTemplate(std::move(weaponTemplate)),
      _consumableTemplate(std::move(consumableTemplate)),
      _services(std::move(services))
{
    // Tests the members, since the parameters have already been moved from. If both templates are
    // null, the exception names weaponTemplate.
    if (_weaponTemplate == nullptr || _consumableTemplate == nullptr)
        throw Engine::ArgumentNullException(_weaponTemplate == nullptr ? "weaponTemplate"
                                                                       : "consumableTemplate");
}

Engine::GameObject* CollectableFactory::Make(const Engine::Template& objectTemplate,
                                             Engine::Transform* parent)
{
    return parent != nullptr ? Engine::Instantiate(objectTemplate, *parent)
                             : _scene.Instantiate(objectTemplate);
}

// Shared by CreateWeapon and pickups already placed in a scene, so both kinds get the same
// services.
void CollectableFactory::Construct(WeaponCollectable& pickup) const
{
    pickup.Construct(_services.gameData, _services.rangeWeapons, _services.gameUi, _services.mapGrid,
                     _services.layers);
}

void CollectableFactory::Construct(ConsumablesCollectable& pickup) const
{
    pickup.Construct(_services.gameData, _services.mapGrid);
}

WeaponCollectable* CollectableFactory::CreateWeapon(Engine::Transform* parent)
{
    auto* pickup = Make(*_weaponTemplate, parent)->GetComponent<WeaponCollectable>();
    if (pickup == nullptr)
        throw Engine::InvalidOperationException("The weapon pickup template has no WeaponCollectable");
    // Services go in before the caller sees the pickup, because Collectable's Start files it in
    // the map grid only if it already has one.
    Construct(*pickup);
    return pickup;
}

ConsumablesCollectable* CollectableFactory::CreateConsumable(Engine::Transform* parent)
{
    auto* pickup = Make(*_consumableTemplate, parent)->GetComponent<ConsumablesCollectable>();
    if (pickup == nullptr)
        throw Engine::InvalidOperationException(
            "The consumable pickup template has no ConsumablesCollectable");
    Construct(*pickup);
    return pickup;
}

}  // namespace Ostrik
