#pragma once

#include <memory>
#include <vector>

#include "game/battle/units/layers.h"
#include "game/battle/units/level_up_bonus.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/unit_services.h"

namespace Engine
{
class World;
}

namespace Ostrik
{

// The battle's seventeen level-up bonuses, built once from the game data, and the draw of the cards
// a level offers: two different passive bonuses and one consumable, each by its weight.
class LevelUpBonusService final : public ILevelUpBonusDraw
{
public:
    // Pools too short for a full offer are reported here; such a level offers fewer cards.
    LevelUpBonusService(std::shared_ptr<const IGameDataSource> gameDataService,
                        const RangeWeapon::Factory* rangeWeaponFactory, Engine::World& world, Layers layers);
    ~LevelUpBonusService() override;
    LevelUpBonusService(const LevelUpBonusService&) = delete;
    LevelUpBonusService& operator=(const LevelUpBonusService&) = delete;

    // The cards found, first to last; a short pool leaves the last places empty.
    LevelUpBonusSet GetRandomBonuses(Participant& player) override;
    // One weighted draw from a pool; an empty pool fails with "Bonus not found".
    LevelUpBonusPtr GetRandomBonus(Participant& player, bool isPassive);

    // In building order.
    const std::vector<LevelUpBonusPtr>& All() const noexcept { return _all; }
    const std::vector<LevelUpBonusPtr>& PassiveBonuses() const noexcept { return _passiveBonuses; }
    const std::vector<LevelUpBonusPtr>& ConsumableBonuses() const noexcept { return _consumableBonuses; }

    // Releases what the bonuses loaded; once.
    void Dispose();

private:
    std::vector<LevelUpBonusPtr> Pool(const Participant& player, bool isPassive) const;
    LevelUpBonusPtr Draw(const std::vector<LevelUpBonusPtr>& pool);

    std::vector<LevelUpBonusPtr> _all;
    std::vector<LevelUpBonusPtr> _passiveBonuses;
    std::vector<LevelUpBonusPtr> _consumableBonuses;
    Engine::World& _world;
};

}  // namespace Ostrik
