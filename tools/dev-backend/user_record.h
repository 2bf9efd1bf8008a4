#pragma once

#include "tools/dev-backend/dev_rules.h"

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

// The balance member a currency type is kept in; null for real money.
const char* BalanceOf(int currencyType);

Json* FindHero(Json& user, const std::string& id);
bool Owns(const Json& user, const std::string& heroId);
Json HeroRecord(const std::string& id, int level);
Json ItemJson(const Grant& grant);

}  // namespace Ostrik::DevBackend
