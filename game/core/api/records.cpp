#include "game/core/api/records.h"

namespace Ostrik::API
{

using RecordReader::Read;

std::optional<ItemType> RecordEnum<ItemType>::Parse(std::string_view name)
{
    return Ostrik::Data::ParseEnum<ItemType>(name);
}

HeroDto::HeroDto(std::string heroId, int heroLevel, int heroCards, bool viewed)
    : id(std::move(heroId)), cards(heroCards), level(heroLevel), isViewed(viewed), passivesUpgrades(std::in_place)
{
}

ItemInfoDto::ItemInfoDto(std::string id, ItemType itemType, int count)
    : itemId(std::move(id)), type(itemType), quantity(count)
{
}

void ReadRecord(const nlohmann::json& o, CurrenciesDto& r)
{
    Read(o, "soft", r.soft);
    Read(o, "hard", r.hard);
    Read(o, "energy", r.energy);
    Read(o, "commonCards", r.commonCards);
    Read(o, "softSpended", r.softSpended);
    Read(o, "softReceived", r.softReceived);
    Read(o, "hardSpended", r.hardSpended);
    Read(o, "hardReceived", r.hardReceived);
    Read(o, "energySpended", r.energySpended);
    Read(o, "energyReceived", r.energyReceived);
    Read(o, "commonCardsSpended", r.commonCardsSpended);
    Read(o, "commonCardsReceived", r.commonCardsReceived);
}

void ReadRecord(const nlohmann::json& o, PassiveDataDto& r)
{
    Read(o, "id", r.id);
    Read(o, "level", r.level);
}

void ReadRecord(const nlohmann::json& o, HeroDto& r)
{
    Read(o, "id", r.id);
    Read(o, "cards", r.cards);
    Read(o, "level", r.level);
    Read(o, "isViewed", r.isViewed);
    Read(o, "battlesPlayed", r.battlesPlayed);
    Read(o, "passivesUpgrades", r.passivesUpgrades);
}

void ReadRecord(const nlohmann::json& o, UserDto& r)
{
    Read(o, "id", r.id);
    Read(o, "name", r.name);
    Read(o, "currencies", r.currencies);
    Read(o, "selectedHeroId", r.selectedHeroId);
    Read(o, "heroes", r.heroes);
    Read(o, "rated", r.rated);
    Read(o, "isTutorialPassed", r.isTutorialPassed);
    Read(o, "tutorialStep", r.tutorialStep);
    Read(o, "battlesPlayed", r.battlesPlayed);
}

void ReadRecord(const nlohmann::json& o, ItemInfoDto& r)
{
    Read(o, "itemId", r.itemId);
    Read(o, "type", r.type);
    Read(o, "quantity", r.quantity);
}

void ReadRecord(const nlohmann::json& o, BattleConfigDto& r)
{
    Read(o, "id", r.id);
    Read(o, "minOffset", r.minOffset);
    Read(o, "maxOffset", r.maxOffset);
}

void ReadRecord(const nlohmann::json& o, BattleRewardDto& r)
{
    Read(o, "user", r.user);
    Read(o, "soft", r.soft);
    Read(o, "hard", r.hard);
    Read(o, "rating", r.rating);
    Read(o, "currentWins", r.currentWins);
    Read(o, "targetWins", r.targetWins);
    Read(o, "items", r.items);
}

void ReadRecord(const nlohmann::json& o, DoubleBattleReward& r)
{
    Read(o, "user", r.user);
    Read(o, "soft", r.soft);
    Read(o, "hard", r.hard);
    Read(o, "rating", r.rating);
}

void ReadRecord(const nlohmann::json& o, PurchaseResultDto& r)
{
    Read(o, "user", r.user);
    Read(o, "items", r.items);
    Read(o, "isRestoreRequest", r.isRestoreRequest);
    Read(o, "totalPurchases", r.totalPurchases);
    Read(o, "totalApproximateRevenue", r.totalApproximateRevenue);
}

void ReadRecord(const nlohmann::json& o, ReceivedItemsDto& r)
{
    Read(o, "user", r.user);
    Read(o, "items", r.items);
}

void ReadRecord(const nlohmann::json& o, OfferDto& r)
{
    Read(o, "id", r.id);
    Read(o, "timeLeft", r.timeLeft);
    Read(o, "viewed", r.viewed);
}

void ReadRecord(const nlohmann::json& o, DailyLotDto& r)
{
    Read(o, "id", r.id);
    Read(o, "received", r.received);
}

void ReadRecord(const nlohmann::json& o, ShopDataDto& r)
{
    Read(o, "offers", r.offers);
    Read(o, "dailyLots", r.dailyLots);
    Read(o, "dailyTimeLeft", r.dailyTimeLeft);
    Read(o, "wheelOfLuckAttempts", r.wheelOfLuckAttempts);
}

void ReadRecord(const nlohmann::json& o, TrialRewardDto& r)
{
    Read(o, "user", r.user);
    Read(o, "items", r.items);
    Read(o, "newTarget", r.newTarget);
}

void ReadRecord(const nlohmann::json& o, TrialsDataDto& r)
{
    Read(o, "winsTarget", r.winsTarget);
    Read(o, "winsCount", r.winsCount);
    Read(o, "killsTarget", r.killsTarget);
    Read(o, "killsCount", r.killsCount);
}

void ReadRecord(const nlohmann::json& o, ClaimedTrophyDto& r)
{
    Read(o, "trophyId", r.trophyId);
    Read(o, "itemId", r.itemId);
    Read(o, "quantity", r.quantity);
    Read(o, "type", r.type);
}

void ReadRecord(const nlohmann::json& o, TrophiesRoadDto& r)
{
    Read(o, "currentRating", r.currentRating);
    Read(o, "maxRating", r.maxRating);
    Read(o, "claimedRewards", r.claimedRewards);
}

void ReadRecord(const nlohmann::json& o, WheelOfLuckDto& r)
{
    Read(o, "user", r.user);
    Read(o, "items", r.items);
    Read(o, "rewardId", r.rewardId);
}

} // namespace Ostrik::API
