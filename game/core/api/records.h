#pragma once

#include "game/data/enums.h"
#include "game/data/model/enum_names.h"
#include "game/core/api/record_reader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The backend protocol's records. Fields carry the JSON keys as their names; records are read-only
// once parsed (replies are handed on as const values or std::shared_ptr<const ...>).
namespace Ostrik::API
{

using Ostrik::Data::ItemType;

template <>
struct RecordEnum<ItemType>
{
    static std::optional<ItemType> Parse(std::string_view name);
};

struct CurrenciesDto
{
    int soft = 0;
    int hard = 0;
    int energy = 0;
    int commonCards = 0;
    int softSpended = 0;
    int softReceived = 0;
    int hardSpended = 0;
    int hardReceived = 0;
    int energySpended = 0;
    int energyReceived = 0;
    int commonCardsSpended = 0;
    int commonCardsReceived = 0;
};

struct PassiveDataDto
{
    std::optional<std::string> id;
    int level = 0;
};

struct HeroDto
{
    std::optional<std::string> id;
    int cards = 0;
    int level = 0;
    bool isViewed = false;
    int battlesPlayed = 0;
    std::optional<std::vector<PassiveDataDto>> passivesUpgrades;

    HeroDto() = default;
    // A hero no reply listed: no battles, an empty (present) passive list.
    HeroDto(std::string id, int level, int cards, bool isViewed);
};

struct UserDto
{
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::shared_ptr<const CurrenciesDto> currencies;
    std::optional<std::string> selectedHeroId;
    std::optional<std::vector<HeroDto>> heroes;
    bool rated = false;
    bool isTutorialPassed = false;
    std::optional<std::string> tutorialStep;
    int battlesPlayed = 0;
};

using UserDtoPtr = std::shared_ptr<const UserDto>;

struct ItemInfoDto
{
    std::optional<std::string> itemId;
    ItemType type = ItemType::None;
    int quantity = 0;

    ItemInfoDto() = default;
    ItemInfoDto(std::string itemId, ItemType type, int quantity);
};

using ItemList = std::optional<std::vector<ItemInfoDto>>;

struct BattleConfigDto
{
    std::optional<std::string> id;
    int minOffset = 0;
    int maxOffset = 0;
};

using BattleConfigDtoPtr = std::shared_ptr<const BattleConfigDto>;

struct BattleRewardDto
{
    UserDtoPtr user;
    int soft = 0;
    int hard = 0;
    int rating = 0;
    int currentWins = 0;
    int targetWins = 0;
    ItemList items;
};

struct DoubleBattleReward
{
    UserDtoPtr user;
    int soft = 0;
    int hard = 0;
    int rating = 0;
};

struct PurchaseResultDto
{
    UserDtoPtr user;
    ItemList items;
    bool isRestoreRequest = false;
    int totalPurchases = 0;
    // Carried as a double: only reported to analytics, never computed with.
    double totalApproximateRevenue = 0.0;
};

struct ReceivedItemsDto
{
    UserDtoPtr user;
    ItemList items;
};

struct OfferDto
{
    std::optional<std::string> id;
    int timeLeft = 0;
    bool viewed = false;
};

struct DailyLotDto
{
    std::optional<std::string> id;
    bool received = false;
};

struct ShopDataDto
{
    std::optional<std::vector<OfferDto>> offers;
    std::optional<std::vector<DailyLotDto>> dailyLots;
    int dailyTimeLeft = 0;
    int wheelOfLuckAttempts = 0;
};

struct TrialRewardDto
{
    UserDtoPtr user;
    ItemList items;
    int newTarget = 0;
};

struct TrialsDataDto
{
    int winsTarget = 0;
    int winsCount = 0;
    int killsTarget = 0;
    int killsCount = 0;
};

struct ClaimedTrophyDto
{
    std::optional<std::string> trophyId;
    std::optional<std::string> itemId;
    int quantity = 0;
    ItemType type = ItemType::None;
};

struct TrophiesRoadDto
{
    int currentRating = 0;
    int maxRating = 0;
    std::optional<std::vector<ClaimedTrophyDto>> claimedRewards;
};

struct WheelOfLuckDto
{
    UserDtoPtr user;
    ItemList items;
    std::optional<std::string> rewardId;
};

// Field-by-field readers, found by the record reader.
void ReadRecord(const nlohmann::json& object, CurrenciesDto& record);
void ReadRecord(const nlohmann::json& object, PassiveDataDto& record);
void ReadRecord(const nlohmann::json& object, HeroDto& record);
void ReadRecord(const nlohmann::json& object, UserDto& record);
void ReadRecord(const nlohmann::json& object, ItemInfoDto& record);
void ReadRecord(const nlohmann::json& object, BattleConfigDto& record);
void ReadRecord(const nlohmann::json& object, BattleRewardDto& record);
void ReadRecord(const nlohmann::json& object, DoubleBattleReward& record);
void ReadRecord(const nlohmann::json& object, PurchaseResultDto& record);
void ReadRecord(const nlohmann::json& object, ReceivedItemsDto& record);
void ReadRecord(const nlohmann::json& object, OfferDto& record);
void ReadRecord(const nlohmann::json& object, DailyLotDto& record);
void ReadRecord(const nlohmann::json& object, ShopDataDto& record);
void ReadRecord(const nlohmann::json& object, TrialRewardDto& record);
void ReadRecord(const nlohmann::json& object, TrialsDataDto& record);
void ReadRecord(const nlohmann::json& object, ClaimedTrophyDto& record);
void ReadRecord(const nlohmann::json& object, TrophiesRoadDto& record);
void ReadRecord(const nlohmann::json& object, WheelOfLuckDto& record);

} // namespace Ostrik::API
