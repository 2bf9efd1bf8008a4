/*
 * Defines the value-taking constructors of two records, so code can build them directly instead of
 * parsing them from a backend reply.
 */
#include "game/core/api/records.h"

namespace Ostrik::API
{

HeroDto::HeroDto(std::string heroId, int heroLevel, int heroCards, bool viewed)
    : id(std::move(heroId)),
      cards(heroCards),
      level(heroLevel),
      isViewed(viewed),
      passivesUpgrades(std::in_place)
{
}

ItemInfoDto::ItemInfoDto(std::string id, ItemType itemType, int count)
    : itemId(std::move(id)), type(itemType), quantity(count)
{
}

}  // namespace Ostrik::API
