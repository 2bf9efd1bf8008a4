/*
 * Describes the backend's JSON records as plain structs, each with a static Fields tuple that
 * pairs a JSON key with a pointer to the member holding its value, so a parser can fill a record
 * from Fields alone. C++ cannot list a struct's members by itself, so a member without an entry
 * stays unknown to the parser and keeps its default. Int and bool members start at zero or false,
 * while strings and lists are optional and nested records are shared pointers, so a missing value
 * can be told from an empty one.
 */
#pragma once

#include "engine/math/decimal.h"

#include "game/core/api/record_reader.h"
#include "game/data/enums.h"
#include "game/data/model/enum_names.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The backend protocol's records. Fields carry the JSON keys as their names; records are read-only
// once parsed (replies are handed on as const values or std::shared_ptr<const ...>).
namespace Ostrik::API
{

using Ostrik::Data::ItemType;

struct CurrenciesDto
{
    int soft = 0;
    int hard = 0;
    int energy = 0;
    int commonCards = 0;
    // The "Spended" spelling belongs to the protocol: the string in Fields has to match the
    // backend's key letter for letter, so it can't be changed on this side alone.
    int softSpended = 0;
    int softReceived = 0;
    int hardSpended = 0;
    int hardReceived = 0;
    int energySpended = 0;
    int energyReceived = 0;
    int commonCardsSpended = 0;
    int commonCardsReceived = 0;

    // A tuple, not an array, because entries may point at members of different types, as in
    // HeroDto, which mixes strings, ints, a bool and a list. Being static, it adds nothing to the
    // size of a record.
    static constexpr std::tuple Fields{Field{"soft", &CurrenciesDto::soft},
                                       Field{"hard", &CurrenciesDto::hard},
                                       Field{"energy", &CurrenciesDto::energy},
                                       Field{"commonCards", &CurrenciesDto::commonCards},
                                       Field{"softSpended", &CurrenciesDto::softSpended},
                                       Field{"softReceived", &CurrenciesDto::softReceived},
                                       Field{"hardSpended", &CurrenciesDto::hardSpended},
                                       Field{"hardReceived", &CurrenciesDto::hardReceived},
                                       Field{"energySpended", &CurrenciesDto::energySpended},
                                       Field{"energyReceived", &CurrenciesDto::energyReceived},
                                       Field{"commonCardsSpended", &CurrenciesDto::commonCardsSpended},
                                       Field{"commonCardsReceived", &CurrenciesDto::commonCardsReceived}};
};

// Has to be declared before HeroDto, which keeps a vector of these by value.
struct PassiveDataDto
{
    std::optional<std::string> id;
    int level = 0;

    static constexpr std::tuple Fields{Field{"id", &PassiveDataDto::id},
                                       Field{"level", &PassiveDataDto::level}};
};

struct HeroDto
{
    std::optional<std::string> id;
    // The members run cards, then level, but the constructor takes level first. Both are int, so
    // swapped arguments still compile: HeroDto("a", 3, 10, false) has level 3 and cards 10.
    int cards = 0;
    int level = 0;
    bool isViewed = false;
    int battlesPlayed = 0;
    std::optional<std::vector<PassiveDataDto>> passivesUpgrades;

    // Declaring the other constructor suppresses the implicit default one, so it is asked for
    // here. A hero made this way has no passive list at all, while the other constructor gives it
    // a list with no entries.
    HeroDto() = default;
    // A hero no reply listed: no battles, an empty (present) passive list.
    HeroDto(std::string id, int level, int cards, bool isViewed);

    static constexpr std::tuple Fields{Field{"id", &HeroDto::id},
                                       Field{"cards", &HeroDto::cards},
                                       Field{"level", &HeroDto::level},
                                       Field{"isViewed", &HeroDto::isViewed},
                                       Field{"battlesPlayed", &HeroDto::battlesPlayed},
                                       Field{"passivesUpgrades", &HeroDto::passivesUpgrades}};
};

// The user's state as the backend sees it. Reward, purchase and claim replies carry one through
// UserDtoPtr, so that the local user can be brought up to date from the reply itself.
struct UserDto
{
    // UserAPI::FetchUser treats a missing id as an empty string, which IsUsableUserId rejects, so
    // a user fetch without an id ends in an error.
    std::optional<std::string> id;
    std::optional<std::string> name;
    // Null by default, so test it before reading. Copies of a UserDto share this one const object
    // instead of duplicating the amounts.
    std::shared_ptr<const CurrenciesDto> currencies;
    std::optional<std::string> selectedHeroId;
    std::optional<std::vector<HeroDto>> heroes;
    bool rated = false;
    // The false default counts as not passed: unless the skip preference is set,
    // UserAPI::FetchUser then starts the tutorial from tutorialStep, or from an empty step name if
    // that is missing too.
    bool isTutorialPassed = false;
    std::optional<std::string> tutorialStep;
    int battlesPlayed = 0;

    static constexpr std::tuple Fields{Field{"id", &UserDto::id},
                                       Field{"name", &UserDto::name},
                                       Field{"currencies", &UserDto::currencies},
                                       Field{"selectedHeroId", &UserDto::selectedHeroId},
                                       Field{"heroes", &UserDto::heroes},
                                       Field{"rated", &UserDto::rated},
                                       Field{"isTutorialPassed", &UserDto::isTutorialPassed},
                                       Field{"tutorialStep", &UserDto::tutorialStep},
                                       Field{"battlesPlayed", &UserDto::battlesPlayed}};
};

using UserDtoPtr = std::shared_ptr<const UserDto>;

// The constructors make this a non-aggregate, unlike records such as OfferDto, so it can't be
// filled with designated initializers; use the three-argument form or set the members one by one.
struct ItemInfoDto
{
    std::optional<std::string> itemId;
    // None marks an item whose type was never set, so code that switches on the type has to expect
    // it.
    ItemType type = ItemType::None;
    int quantity = 0;

    ItemInfoDto() = default;
    ItemInfoDto(std::string itemId, ItemType type, int quantity);

    static constexpr std::tuple Fields{Field{"itemId", &ItemInfoDto::itemId},
                                       Field{"type", &ItemInfoDto::type},
                                       Field{"quantity", &ItemInfoDto::quantity}};
};

using ItemList = std::optional<std::vector<ItemInfoDto>>;

struct BattleConfigDto
{
    std::optional<std::string> id;
    int minOffset = 0;
    int maxOffset = 0;

    static constexpr std::tuple Fields{Field{"id", &BattleConfigDto::id},
                                       Field{"minOffset", &BattleConfigDto::minOffset},
                                       Field{"maxOffset", &BattleConfigDto::maxOffset}};
};

using BattleConfigDtoPtr = std::shared_ptr<const BattleConfigDto>;

struct BattleRewardDto
{
    // Null by default. TutorialAPI::EndTutorialBattle passes the reply through Merged, which takes
    // the user record from here, so the member name matters to that shared code as well as to the
    // parser.
    UserDtoPtr user;
    int soft = 0;
    int hard = 0;
    int rating = 0;
    int currentWins = 0;
    int targetWins = 0;
    // An ItemList is an optional vector, so there are two ways to have no items: no list, or a
    // list of size zero. Check that it holds a value before looping over it.
    ItemList items;

    static constexpr std::tuple Fields{Field{"user", &BattleRewardDto::user},
                                       Field{"soft", &BattleRewardDto::soft},
                                       Field{"hard", &BattleRewardDto::hard},
                                       Field{"rating", &BattleRewardDto::rating},
                                       Field{"currentWins", &BattleRewardDto::currentWins},
                                       Field{"targetWins", &BattleRewardDto::targetWins},
                                       Field{"items", &BattleRewardDto::items}};
};

// Has the same user, soft, hard and rating members as BattleRewardDto but no win counts or items.
// The two are unrelated types, so neither converts to the other.
struct DoubleBattleReward
{
    UserDtoPtr user;
    int soft = 0;
    int hard = 0;
    int rating = 0;

    static constexpr std::tuple Fields{
        Field{"user", &DoubleBattleReward::user}, Field{"soft", &DoubleBattleReward::soft},
        Field{"hard", &DoubleBattleReward::hard}, Field{"rating", &DoubleBattleReward::rating}};
};

struct PurchaseResultDto
{
    UserDtoPtr user;
    ItemList items;
    // When true, ShopAPI::PurchaseLot passes the reply on without merging user, so the local user
    // is not updated by that call.
    bool isRestoreRequest = false;
    int totalPurchases = 0;
    // Kept as the digits the backend sent, for analytics.
    Engine::Decimal totalApproximateRevenue;

    static constexpr std::tuple Fields{
        Field{"user", &PurchaseResultDto::user}, Field{"items", &PurchaseResultDto::items},
        Field{"isRestoreRequest", &PurchaseResultDto::isRestoreRequest},
        Field{"totalPurchases", &PurchaseResultDto::totalPurchases},
        Field{"totalApproximateRevenue", &PurchaseResultDto::totalApproximateRevenue}};
};

// The reply to a trophy road claim. TrophyRoadAPI::Claim uses user for the merge and hands only
// items to its caller.
struct ReceivedItemsDto
{
    UserDtoPtr user;
    ItemList items;

    static constexpr std::tuple Fields{Field{"user", &ReceivedItemsDto::user},
                                       Field{"items", &ReceivedItemsDto::items}};
};

struct OfferDto
{
    std::optional<std::string> id;
    int timeLeft = 0;
    bool viewed = false;

    static constexpr std::tuple Fields{Field{"id", &OfferDto::id}, Field{"timeLeft", &OfferDto::timeLeft},
                                       Field{"viewed", &OfferDto::viewed}};
};

struct DailyLotDto
{
    std::optional<std::string> id;
    bool received = false;

    static constexpr std::tuple Fields{Field{"id", &DailyLotDto::id},
                                       Field{"received", &DailyLotDto::received}};
};

struct ShopDataDto
{
    // Both lists are optional, so a shop reply that lacks one can be told from a shop with nothing
    // in it.
    std::optional<std::vector<OfferDto>> offers;
    std::optional<std::vector<DailyLotDto>> dailyLots;
    int dailyTimeLeft = 0;
    int wheelOfLuckAttempts = 0;

    static constexpr std::tuple Fields{Field{"offers", &ShopDataDto::offers},
                                       Field{"dailyLots", &ShopDataDto::dailyLots},
                                       Field{"dailyTimeLeft", &ShopDataDto::dailyTimeLeft},
                                       Field{"wheelOfLuckAttempts", &ShopDataDto::wheelOfLuckAttempts}};
};

struct TrialRewardDto
{
    UserDtoPtr user;
    ItemList items;
    int newTarget = 0;

    static constexpr std::tuple Fields{Field{"user", &TrialRewardDto::user},
                                       Field{"items", &TrialRewardDto::items},
                                       Field{"newTarget", &TrialRewardDto::newTarget}};
};

struct TrialsDataDto
{
    int winsTarget = 0;
    int winsCount = 0;
    int killsTarget = 0;
    int killsCount = 0;

    static constexpr std::tuple Fields{
        Field{"winsTarget", &TrialsDataDto::winsTarget}, Field{"winsCount", &TrialsDataDto::winsCount},
        Field{"killsTarget", &TrialsDataDto::killsTarget}, Field{"killsCount", &TrialsDataDto::killsCount}};
};

// Null after a failed fetch, which a record of zeros could not tell from two finished trials.
using TrialsDataDtoPtr = std::shared_ptr<const TrialsDataDto>;

// Holds the same item members as ItemInfoDto plus the trophy they were claimed for, laid out flat
// rather than nested, so showing it as an item means copying the three values across.
struct ClaimedTrophyDto
{
    std::optional<std::string> trophyId;
    std::optional<std::string> itemId;
    int quantity = 0;
    ItemType type = ItemType::None;

    static constexpr std::tuple Fields{
        Field{"trophyId", &ClaimedTrophyDto::trophyId}, Field{"itemId", &ClaimedTrophyDto::itemId},
        Field{"quantity", &ClaimedTrophyDto::quantity}, Field{"type", &ClaimedTrophyDto::type}};
};

struct TrophiesRoadDto
{
    int currentRating = 0;
    int maxRating = 0;
    std::optional<std::vector<ClaimedTrophyDto>> claimedRewards;

    static constexpr std::tuple Fields{Field{"currentRating", &TrophiesRoadDto::currentRating},
                                       Field{"maxRating", &TrophiesRoadDto::maxRating},
                                       Field{"claimedRewards", &TrophiesRoadDto::claimedRewards}};
};

// ShopAPI::SpinWheelOfLuck yields this unmerged, so whoever receives it must keep the whole
// record, not just items or rewardId, until user has been merged.
struct WheelOfLuckDto
{
    UserDtoPtr user;
    ItemList items;
    std::optional<std::string> rewardId;

    static constexpr std::tuple Fields{Field{"user", &WheelOfLuckDto::user},
                                       Field{"items", &WheelOfLuckDto::items},
                                       Field{"rewardId", &WheelOfLuckDto::rewardId}};
};

}  // namespace Ostrik::API
