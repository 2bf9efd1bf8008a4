#pragma once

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
};

struct BattleRewardPayload
{
    std::string battleId;
    bool isWin = false;
    int wavesCount = 0;
    int kills = 0;
    int playersLeft = 0;
    std::string ToJson() const;
};

struct DoubleBattleRewardPayload
{
    std::string battleId;
    std::string ToJson() const;
};

struct PurchasePayload
{
    std::string productId;
    std::string price;
    std::string transactionId;
    std::string ToJson() const;
};

struct TutorialStepPayload
{
    std::string step;
    std::string ToJson() const;
};

struct FetchUserPayload
{
    std::string googleId;
    std::string socialName;
    bool isEditorUser = false;
    std::string ToJson() const;
};

struct ChangeNamePayload
{
    std::string name;
    std::string ToJson() const;
};

struct UpgradePassivePayload
{
    std::string passiveId;
    std::string ToJson() const;
};

struct ValuePayload
{
    int value = 0;
    std::string ToJson() const;
};

struct HeroPayload
{
    std::string hero;
    std::string ToJson() const;
};

struct HeroLevelPayload
{
    std::string hero;
    int level = 0;
    std::string ToJson() const;
};

struct HeroCardsPayload
{
    std::string hero;
    int value = 0;
    std::string ToJson() const;
};

// The body of a call without a payload.
inline constexpr const char* EmptyPayload = "{}";

} // namespace Ostrik::API
