/*
 * Copies what a bonus card shows out of its settings document; a missing name or icon address
 * becomes an empty string, and a missing colour keeps the default.
 */
#include "game/battle/units/level_up_bonus.h"

namespace Ostrik
{

LevelUpBonus::LevelUpBonus(LevelUpBonusKind kind, const Data::LevelUpBonus& baseSettings, std::int32_t chance)
    : _kind(kind),
      _name(baseSettings.Name().value_or("")),
      _isPassive(baseSettings.isPassive),
      _chance(chance)
{
    if (const Data::Icon* icon = baseSettings.Icon())
        _iconAddress = icon->address.value_or("");
    if (const Data::LevelUpBonusColorEntity* color = baseSettings.BackgroundCardColor())
        _cardBackgroundColor = color->id;
}

}  // namespace Ostrik
