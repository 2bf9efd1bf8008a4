#pragma once

#include "tools/dev-backend/dev_rules.h"

#include <cstdint>
#include <string>

// The user record as the stand-in keeps it, and the numbers of the game data it speaks in.
namespace Ostrik::DevBackend
{

// ItemType numbers of the game data.
enum : int
{
    CharacterItem = 1,
    CurrencyItem = 2,
    CardItem = 3,
    BoxItem = 4,
};
// CurrencyType numbers.
enum : int
{
    Soft = 1,
    Hard = 2,
    Real = 3,
    Energy = 4,
    CommonCards = 5,
};
// AudienceType numbers.
enum : int
{
    Payers = 1,
    NonPayers = 2,
};
constexpr int DailyCategory = 1;

// Numbers a body may carry, in either direction; anything larger is refused.
inline constexpr std::int64_t MaxBodyNumber = 1'000'000'000;
// Every number the record keeps fits the client's 32-bit fields, and none goes below zero.
inline constexpr std::int64_t MaxKept = 2'147'483'647;

// A call the stand-in refuses: it answers 400 with the text and the user stays as it was.
struct Refusal
{
    std::string text;
};

// The highest number a new account may take; past it the stand-in makes no more accounts.
inline constexpr std::int64_t MaxUserNumber = 1'000'000'000'000'000;

// Why a stored record does not have the shape the stand-in writes, naming the member; empty when it
// has. Hero levels go up to `maxLevel`.
std::string RecordProblem(const Json& user, std::int64_t maxLevel);

// a + b, refused (with `what` named) when it leaves [0, MaxKept].
std::int64_t CheckedSum(std::int64_t a, std::int64_t b, const std::string& what);
// Adds `delta` to an integer member of the record, refused as above.
void AddTo(Json& record, const std::string& key, std::int64_t delta);

// The balance member a currency type is kept in; null for real money.
const char* BalanceOf(int currencyType);

Json* FindHero(Json& user, const std::string& id);
bool Owns(const Json& user, const std::string& heroId);
Json HeroRecord(const std::string& id, int level);
Json ItemJson(const Grant& grant);

}  // namespace Ostrik::DevBackend
