/*
 * Defines the request bodies as plain aggregates that callers fill by position and send as JSON.
 * Each struct lists its keys once in Fields, pairing a JSON key with a member pointer, and ToJson
 * writes what that list names. Member order decides how brace initialisers are matched, while
 * Fields order decides the order of the keys sent. A member without an entry in Fields is left out
 * of the body.
 */
#pragma once

#include "game/core/api/record_fields.h"

#include <string>

// Request bodies: each writes a compact JSON object with its keys in the protocol's order.
namespace Ostrik::API
{

struct BattleStartPayload
{
    std::string battleId;
    float averageLevel = 0.0f;
    int playersCount = 0;
    std::string ToJson() const;

    // Fields has to follow the members it points to, because its initialiser can use only names
    // already declared in the class.
    static constexpr std::tuple Fields{Field{"battleId", &BattleStartPayload::battleId},
                                       Field{"averageLevel", &BattleStartPayload::averageLevel},
                                       Field{"playersCount", &BattleStartPayload::playersCount}};
};

struct BattleRewardPayload
{
    std::string battleId;
    bool isWin = false;
    // Three ints in a row: reordering them changes what GetBattleReward's positional initialiser
    // sends, with no compile error.
    int wavesCount = 0;
    int kills = 0;
    int playersLeft = 0;
    std::string ToJson() const;

    static constexpr std::tuple Fields{
        Field{"battleId", &BattleRewardPayload::battleId}, Field{"isWin", &BattleRewardPayload::isWin},
        Field{"wavesCount", &BattleRewardPayload::wavesCount}, Field{"kills", &BattleRewardPayload::kills},
        Field{"playersLeft", &BattleRewardPayload::playersLeft}};
};

struct DoubleBattleRewardPayload
{
    std::string battleId;
    std::string ToJson() const;

    static constexpr std::tuple Fields{Field{"battleId", &DoubleBattleRewardPayload::battleId}};
};

struct PurchasePayload
{
    std::string productId;
    // Held as text, so it goes out as a JSON string and not as a number.
    std::string price;
    std::string transactionId;
    // The store's receipt of a real-money purchase, which the server checks; empty otherwise.
    std::string receipt;
    std::string ToJson() const;

    static constexpr std::tuple Fields{
        Field{"productId", &PurchasePayload::productId}, Field{"price", &PurchasePayload::price},
        Field{"transactionId", &PurchasePayload::transactionId}, Field{"receipt", &PurchasePayload::receipt}};
};

struct TutorialStepPayload
{
    std::string step;
    std::string ToJson() const;

    static constexpr std::tuple Fields{Field{"step", &TutorialStepPayload::step}};
};

struct FetchUserPayload
{
    std::string googleId;
    std::string socialName;
    bool isEditorUser = false;
    std::string ToJson() const;

    static constexpr std::tuple Fields{Field{"googleId", &FetchUserPayload::googleId},
                                       Field{"socialName", &FetchUserPayload::socialName},
                                       Field{"isEditorUser", &FetchUserPayload::isEditorUser}};
};

struct ChangeNamePayload
{
    std::string name;
    std::string ToJson() const;

    static constexpr std::tuple Fields{Field{"name", &ChangeNamePayload::name}};
};

struct UpgradePassivePayload
{
    std::string passiveId;
    std::string ToJson() const;

    static constexpr std::tuple Fields{Field{"passiveId", &UpgradePassivePayload::passiveId}};
};

// Shared by the four currency calls and ChangeRaiting, so renaming its key changes all five
// requests.
struct ValuePayload
{
    int value = 0;
    std::string ToJson() const;

    static constexpr std::tuple Fields{Field{"value", &ValuePayload::value}};
};

// Shared by UnlockHero and RemoveHero; the path alone tells the two requests apart.
struct HeroPayload
{
    std::string hero;
    std::string ToJson() const;

    static constexpr std::tuple Fields{Field{"hero", &HeroPayload::hero}};
};

struct HeroLevelPayload
{
    std::string hero;
    int level = 0;
    std::string ToJson() const;

    static constexpr std::tuple Fields{Field{"hero", &HeroLevelPayload::hero},
                                       Field{"level", &HeroLevelPayload::level}};
};

// Same shape as HeroLevelPayload, but the number goes out under "value" instead of "level", so the
// two cannot stand in for each other.
struct HeroCardsPayload
{
    std::string hero;
    int value = 0;
    std::string ToJson() const;

    static constexpr std::tuple Fields{Field{"hero", &HeroCardsPayload::hero},
                                       Field{"value", &HeroCardsPayload::value}};
};

// The body of a call without a payload.
inline constexpr const char* EmptyPayload = "{}";

}  // namespace Ostrik::API
