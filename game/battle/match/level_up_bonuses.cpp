/*
 * Builds the bonuses that need more than a percent modifier on one stat, and applies them to the
 * unit that picks them. Constructors copy values out of the game data documents, and Activate
 * later changes the unit's weapons, armour, grenades, stats or conditions. A bonus object serves
 * many picks, so Activate leaves the bonus itself unchanged and puts lasting effects on the
 * character. Where a unit lacks the part a bonus works on, such as a weapon controller, the pick
 * passes without effect.
 */
#include "game/battle/match/level_up_bonuses.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/math/guid_generator.h"
#include "engine/math/mathf.h"
#include "game/battle/match/consumables_collectable.h"
#include "game/battle/match/player.h"
#include "game/battle/match/weighted_draw.h"
#include "game/battle/units/conditions.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/vfx_helper.h"
#include "game/battle/units/weapon_controller.h"
#include "game/core/asset_loader.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

namespace
{
// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A value of 0.5 or less, down to 0,
// gives no points.
std::int32_t WholePoints(float value)
{
    return static_cast<std::int32_t>(Engine::Mathf::RoundHalfEven(value));
}
}  // namespace

// The document's baseSettings is dereferenced while the base class is built, so it must be
// present; the same holds for the other bonuses here.
AmmoBonus::AmmoBonus(const Data::GameData& gameData, std::int32_t chance)
    : LevelUpBonus(LevelUpBonusKind::AmmoBonus, *gameData.AmmoLevelUpBonus().baseSettings, chance)
{
}

void AmmoBonus::Activate(Character& character)
{
    WeaponController* weapons = character.WeaponController();
    if (weapons == nullptr)
        return;
    // The service checks for a gun only when it draws the cards, so the held weapon is looked up
    // again at the moment of the pick.
    if (const auto range = weapons->RangeWeapon().Value())
        weapons->CollectAmmo(range->Data().initialAmmo);
}

ArmorBonus::ArmorBonus(const Data::GameData& gameData, std::int32_t chance)
    : LevelUpBonus(LevelUpBonusKind::ArmorBonus, *gameData.ArmorPercentLevelUpBonus().baseSettings, chance),
      _bonusValuePercent(gameData.ArmorPercentLevelUpBonus().valuePercent)
{
}

void ArmorBonus::Activate(Character& character)
{
    character.ChangeArmorInPercents(_bonusValuePercent);
}

GreanadeBonus::GreanadeBonus(const Data::GameData& gameData, std::int32_t chance)
    : LevelUpBonus(LevelUpBonusKind::GreanadeBonus, *gameData.GrenadeLevelUpBonus().baseSettings, chance),
      _count(gameData.GrenadeLevelUpBonus().count)
{
    // Without a grenade in the document the member's default kind stays; a grenade that has no
    // known id falls back to the same kind.
    if (const Data::Grenade* grenade = gameData.GrenadeLevelUpBonus().GrenadeType())
        _grenadeId = FindGrenadeId(*grenade).value_or(GrenadeId::GRENADE);
}

void GreanadeBonus::Activate(Character& character)
{
    // Only a Player that has a GrenadesController receives grenades; for other characters the pick
    // does nothing.
    if (auto* player = dynamic_cast<Player*>(&character))
        if (auto* grenades = player->GetComponent<GrenadesController>())
            grenades->AddGrenades(_grenadeId, _count);
}

RandomWeaponBonus::RandomWeaponBonus(const LevelUpBonusContext& context, std::int32_t chance)
    : LevelUpBonus(LevelUpBonusKind::RandomWeaponBonus,
                   *context.gameData->RandomWeaponLevelUpBonus().baseSettings, chance),
      _context(context)
{
    // These are borrowed pointers into the game data. The context copy held by this bonus shares
    // ownership of that data and so keeps them valid.
    for (const auto& setting : context.gameData->RandomWeaponLevelUpBonus().weapons)
        _weapons.push_back(setting.get());
}

void RandomWeaponBonus::Activate(Character& character)
{
    WeaponController* weapons = character.WeaponController();
    if (weapons == nullptr)
        return;
    const auto range = weapons->RangeWeapon().Value();
    const auto melee = weapons->MeleeWeapon().Value();
    std::vector<const Data::WeaponSpawnSetting*> candidates;
    for (const Data::WeaponSpawnSetting* setting : _weapons)
    {
        const std::string id = setting->id.value_or("");
        // Excludes both held weapons, the gun and the melee weapon, so the draw cannot hand out
        // one the unit already has.
        if ((range != nullptr && range->Id == id) || (melee != nullptr && melee->Id == id))
            continue;
        candidates.push_back(setting);
    }
    // The chosen index counts within the candidates, not within the full weapon list. If each
    // setting names a held weapon there is nothing to draw and the unit keeps what it has.
    const auto chosen = WeightedDraw(character.world().random(), candidates,
                                     [](const Data::WeaponSpawnSetting* s) { return s->chance; });
    if (!chosen)
        return;
    const Data::WeaponSpawnSetting& setting = *candidates[*chosen];
    // Melee is tested first, so a setting that resolves to both kinds gives the melee weapon. A
    // ranged weapon needs the factory; without one the pick gives nothing.
    if (const Data::MeleeWeapon* meleeData = setting.MeleeWeapon())
        weapons->CollectWeapon(
            MeleeWeapon::Create(*meleeData, _context.gameData, character.world(), _context.layers));
    else if (const Data::RangeWeapon* rangeData = setting.RangeWeapon();
             rangeData != nullptr && _context.rangeWeaponFactory != nullptr)
        weapons->CollectWeapon(_context.rangeWeaponFactory->Create(*rangeData));
}

HealPerPlayerKillBonus::HealPerPlayerKillBonus(const Data::GameData& gameData, std::int32_t chance)
    : LevelUpBonus(LevelUpBonusKind::HealPerPlayerKillBonus,
                   *gameData.HealPerPlayerKillLevelUpBonus().baseSettings, chance),
      _bonusValue(gameData.HealPerPlayerKillLevelUpBonus()._value)
{
}

void HealPerPlayerKillBonus::Activate(Character& character)
{
    // Each pick is rounded before it is added: two picks of 2.5 add 2 + 2 = 4, not 5.
    character.Stats()->PercentHealPerPlayerKill += WholePoints(_bonusValue);
}

RegenerationBonus::RegenerationBonus(const LevelUpBonusContext& context, std::int32_t chance)
    : LevelUpBonus(LevelUpBonusKind::RegenerationBonus,
                   *context.gameData->RegenerationLevelUpBonus().baseSettings, chance),
      _bonusValue(context.gameData->RegenerationLevelUpBonus()._value),
      _cooldown(context.gameData->RegenerationLevelUpBonus().cooldown),
      _conditionId(Data::Guid::FromBytes(Engine::NewGuidBytes(context.world->random()).data()))
{
}

void RegenerationBonus::Activate(Character& character)
{
    // The id is made once, when the bonus is built, so repeated picks carry the same one and
    // Modify can find the earlier buff. A new id for each pick would make them separate
    // conditions.
    character.AddCondition(std::make_shared<RegenerationBuff>(0.0f, _bonusValue, _cooldown,
                                                              ConditionApplyMode::Modify, _conditionId));
}

StunChanceBonus::StunChanceBonus(const LevelUpBonusContext& context, std::int32_t chance)
    : LevelUpBonus(LevelUpBonusKind::StunChanceBonus,
                   *context.gameData->StunChanceLevelUpBonus().baseSettings, chance),
      _bonusValue(context.gameData->StunChanceLevelUpBonus()._value),
      _duration(context.gameData->StunChanceLevelUpBonus().time),
      _world(context.world)
{
    if (const Data::VfxPrefab* vfx = context.gameData->StunChanceLevelUpBonus().StunVfx())
        _vfxAddress = vfx->address.value_or("");
    // The load is started early and its result is not used here. The empty error handler lets a
    // failed load pass, since the stun chance itself does not depend on the effect.
    if (!_vfxAddress.empty())
        AssetLoader::LoadPrefab<VfxHelper>(*_world, _vfxAddress)
            .Subscribe([](const auto&) {}, [](std::exception_ptr) {});
}

// Does not release the loaded effect; the owner has to call Dispose first, as LevelUpBonusService
// does.
StunChanceBonus::~StunChanceBonus() = default;

void StunChanceBonus::Dispose()
{
    if (_vfxAddress.empty())
        return;
    AssetLoader::Release(*_world, _vfxAddress);
    // The empty address marks the effect as released, so a later call returns early and does not
    // release it twice.
    _vfxAddress.clear();
}

void StunChanceBonus::Activate(Character& character)
{
    // Turns a fraction into whole percent, rounding up: 0.125 becomes 12.5 and then 13. A small
    // positive value such as 0.001 still gives 1 and not 0.
    const auto chance = static_cast<std::int32_t>(std::ceil(_bonusValue * 100.0f));
    character.AddCondition(
        std::make_shared<StunChanceCondition>(0.0f, chance, ConditionApplyMode::Modify, _groupId));
}

VampirismBonus::VampirismBonus(const Data::GameData& gameData, std::int32_t chance)
    : LevelUpBonus(LevelUpBonusKind::VampirismBonus, *gameData.VampirismLevelUpBonus().baseSettings, chance),
      _bonusValue(gameData.VampirismLevelUpBonus()._value)
{
}

void VampirismBonus::Activate(Character& character)
{
    // Rounded per pick like the heal per kill, so fractions do not build up over several picks.
    character.Stats()->VampirismPercent += WholePoints(_bonusValue);
}

}  // namespace Ostrik
