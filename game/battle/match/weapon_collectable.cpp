/*
 * Gives a pickup its weapon, melee or ranged, and shows the model that matches. Each Init builds
 * the weapon, registers the pickup with the HUD if there is one, then turns on the model.
 * Construct must run first, because the Init methods and Start use the services it stores.
 */
#include "game/battle/match/weapon_collectable.h"

#include "engine/core/game_object.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/weapon_model.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

void WeaponCollectable::Construct(std::shared_ptr<const IGameDataSource> gameDataService,
                                  const RangeWeapon::Factory* rangeWeaponFactory, IWeaponInfoHud* gameUi,
                                  MapGridService* mapGrid, Layers layers)
{
    _gameDataService = std::move(gameDataService);
    _rangeWeaponFactory = rangeWeaponFactory;
    _gameUi = gameUi;
    _layers = layers;
    Collectable::Construct(mapGrid);
}

void WeaponCollectable::Start()
{
    Collectable::Start();
    const auto gd = _gameDataService->GD();
    SetCollectTime(gd->CollectablesSettings().weaponCollectTime);
    // Without this flag the weapon comes from an outside Init call, such as a spawner's.
    if (!UseDefaultWeapon)
        return;
    const std::string& id = EnumExtensions::GameDataId(DefaultWeapon);
    // Ranged weapons are searched before melee ones; an id found in neither leaves the pickup as
    // it was.
    if (const Data::RangeWeapon* range = gd->FindRangeWeapon(id))
        Init(*range);
    else if (const Data::MeleeWeapon* melee = gd->FindMeleeWeapon(id))
        Init(*melee);
}

void WeaponCollectable::Init(const Data::MeleeWeapon& data)
{
    _weapon = MeleeWeapon::Create(data, _gameDataService->GD(), world(), _layers);
    if (_gameUi != nullptr)
        _gameUi->AddWeaponInfo(*this);
    Show(data.id.value_or(""));
}

void WeaponCollectable::Init(const Data::RangeWeapon& data)
{
    _weapon = _rangeWeaponFactory->Create(data);
    if (_gameUi != nullptr)
        _gameUi->AddWeaponInfo(*this);
    Show(data.id.value_or(""));
}

void WeaponCollectable::Show(const std::string& id)
{
    // Stops at the first matching model and switches no other model off.
    for (WeaponModel* model : Models)
        if (model != nullptr && EnumExtensions::GameDataId(model->Id) == id)
        {
            model->gameObject().SetActive(true);
            return;
        }
}

}  // namespace Ostrik
