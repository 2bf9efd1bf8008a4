#pragma once

#include <memory>
#include <vector>

#include "game/battle/match/collectable.h"
#include "game/battle/units/layers.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/unit_services.h"
#include "game/data/id_enums.h"

namespace Ostrik
{

namespace Data
{
class MeleeWeapon;
class RangeWeapon;
}  // namespace Data

class Weapon;
class WeaponCollectable;
class WeaponModel;

// The HUD's world-space label over a weapon pickup.
class IWeaponInfoHud
{
public:
    virtual ~IWeaponInfoHud() = default;
    virtual void AddWeaponInfo(WeaponCollectable& weaponCollectable) = 0;
};

// A range or melee weapon on the ground. Each Init makes a new weapon: a dropped weapon carries
// none of its last owner's ammunition or state.
class WeaponCollectable final : public Collectable
{
public:
    // Template values.
    std::vector<WeaponModel*> Models;
    bool UseDefaultWeapon = false;
    WeaponId DefaultWeapon = WeaponId::PUNCH;

    // The factory makes range weapons with their services; the HUD may be null (no labels).
    void Construct(std::shared_ptr<const IGameDataSource> gameDataService,
                   const RangeWeapon::Factory* rangeWeaponFactory, IWeaponInfoHud* gameUi,
                   MapGridService* mapGrid, Layers layers);

    void Init(const Data::MeleeWeapon& data);
    void Init(const Data::RangeWeapon& data);

    const std::shared_ptr<Ostrik::Weapon>& Weapon() const noexcept { return _weapon; }

    void Start() override;

private:
    void Show(const std::string& id);

    std::shared_ptr<Ostrik::Weapon> _weapon;
    std::shared_ptr<const IGameDataSource> _gameDataService;
    const RangeWeapon::Factory* _rangeWeaponFactory = nullptr;
    IWeaponInfoHud* _gameUi = nullptr;
    Layers _layers;
};

}  // namespace Ostrik
