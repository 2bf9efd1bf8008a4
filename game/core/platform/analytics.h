#pragma once

#include "engine/math/decimal.h"
#include "engine/rx/disposable.h"
#include "engine/services/analytics_sink.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Calendar;
class Preferences;
class World;
}  // namespace Engine

namespace Ostrik
{

// What analytics talks to. The composition root connects it; until then events only go to the log.
struct AnalyticsEnvironment
{
    Engine::IAnalyticsSink* sink = nullptr;
    Engine::Preferences* preferences = nullptr;
    // The frame loop of the minute timer and the real time of "end_session".
    Engine::World* world = nullptr;
    const Engine::Calendar* calendar = nullptr;
};

// The one process-wide event sender and its stored counters (session, matches, install day).
class Analytics
{
public:
    static constexpr std::string_view SESSION_NUMBER = "session_number";
    static constexpr std::string_view IS_LAST_BATTLE_WIN = "is_last_battle_win";
    static constexpr std::string_view TOTAL_MATCHES = "total_matches";
    static constexpr std::string_view INSTALL_DATE = "install_date";
    static constexpr std::string_view LAST_TRACKED_DAY = "last_tracked_day";
    static constexpr std::string_view MATCHES_TODAY = "mathes_today";
    static constexpr std::string_view FIRST_THIRTY_MINUTES_COUNTER = "first_thirty_minutes_counter";

    static constexpr int RookieMinutes = 30;
    // The day since installation turns at this local hour.
    static constexpr int DayTurnHour = 4;

    // One named value of an event. A flag goes out as 0 or 1, an amount as the text of its decimal;
    // an absent text sends nothing for its name.
    class Parameter
    {
    public:
        Parameter(std::string name, bool flag);
        Parameter(std::string name, int value);
        Parameter(std::string name, std::int64_t value);
        Parameter(std::string name, double value);
        Parameter(std::string name, const Engine::Decimal& amount);
        Parameter(std::string name, const char* text);
        Parameter(std::string name, std::string text);
        Parameter(std::string name, std::optional<std::string> text);

        const std::string& Name() const noexcept { return _name; }
        const std::optional<Engine::AnalyticsParameter::Value>& Value() const noexcept { return _value; }

    private:
        std::string _name;
        std::optional<Engine::AnalyticsParameter::Value> _value;
    };
    using Payload = std::vector<Parameter>;

    // What "progression_status" reports of the user.
    struct UserFigures
    {
        int selectedHeroLevel = 0;
        std::int64_t softReceived = 0;
        std::int64_t hardReceived = 0;
        std::int64_t hardSpent = 0;
    };

    struct LevelFinishData
    {
        int heroBattleLevel = 0;
        int heroLevel = 0;
        int botsKilled = 0;
        int zombiesKilled = 0;
        bool playerWin = false;
        int time = 0;
        int damageDealt = 0;
        int botsKilledShrink = 0;
        int itemsCollected = 0;
        int grenadesUsed = 0;
    };

    struct CharKillsBotData
    {
        int heroLevel = 0;
        int heroBattleLevel = 0;
        std::optional<std::string> killerHeroWeapon;
        int heroTargetDistance = 0;
        int targetHeroLevel = 0;
    };

    struct PaymentData
    {
        std::string productId;
        std::string productType;
        std::string currency;
        Engine::Decimal price;
        std::optional<std::string> purchaseCart;
    };

    struct BattleRookieStatusData
    {
        int minute = 0;
        int battleCount = 0;
        std::optional<std::string> weapon;
        int heroHp = 0;
        int heroBattleLevel = 0;
        int shrinkDamageTotal = 0;
        int itemsCollectedCount = 0;
    };

    struct BattleRookieEndData
    {
        bool result = false;
        int battleCount = 0;
        int time = 0;
        int damageBots = 0;
        int damageZombies = 0;
        int killsBots = 0;
        int killsZombies = 0;
        int weaponsCount = 0;
        int heroBattleLevel = 0;
        int averegeFps = 0;
        std::string graphics;
    };

    static void Connect(const AnalyticsEnvironment& environment);
    // Back to the state of a fresh process: disconnected, counters zero, no timer (tests).
    static void Reset();

    // Once per successful start-up, after the user fetch: counts the session, reports a new day and
    // keeps the minute report of the first thirty minutes running.
    static void Init(const UserFigures& user);

    static const std::optional<std::string>& CurrentScreen();
    static void SetCurrentScreen(std::optional<std::string> screen);

    static void LevelStart(int heroLevel);
    // Stores the counters first, then sends.
    static void LevelFinish(const LevelFinishData& data);
    static void CharDeath(int levelZone, const std::optional<std::string>& playerWeapon, int time,
                          const std::string& whoKill, int heroBattleLevel);
    static void CharSkillUp(const std::string& name, int heroLevel, const std::string& heroName, int time);
    static void ItemCollected(const std::string& type, int time, int heroLevel);
    static void CharKillsBot(const CharKillsBotData& data);
    static void EndSession(std::int64_t soft, std::int64_t hard);
    static void NewHero(int heroesTotal, const std::string& favoriteHeroName, std::int64_t soft,
                        std::int64_t hard);
    static void CurrencyGain(std::int64_t amount, const std::string& type,
                             const std::optional<std::string>& source);
    static void CurrencySpend(std::int64_t amount, const std::string& type,
                              const std::optional<std::string>& source);
    static void PaymentSucceed(const PaymentData& payment, int purchaseNumber,
                               const Engine::Decimal& revenuePerUser);
    static void FirstPaymentSucceed(const PaymentData& payment, std::int64_t soft, std::int64_t hard);
    static void ShopItemClick(const std::string& productId, const std::optional<std::string>& source);
    static void ScreenVisited(const std::string& type, int time);
    static void OfferShown(const std::string& name);
    static void EndTutorialStep(const std::string& name, int time);
    static void ProgressionStatus(int daySinceInstall, int playerLevel, std::int64_t softTotal,
                                  std::int64_t hardTotal, std::int64_t premiumSpendsTotal, int battleCount);
    static void RookieStatus(int minute);
    static void BattleRookieStatus(const BattleRookieStatusData& data);
    static void BattleRookieEnd(const BattleRookieEndData& data);

    // Logs and sends; a failing sink never reaches the caller.
    static void SendEvent(const std::string& name);
    static void SendEvent(const std::string& name, const Payload& payload);

    static int SessionNumber();
    static bool IsLastBattleWin();
    static int MatchesCurrentSession();
    static int TotalMatches();
    static bool IsMinuteTimerRunning();

private:
    static void ReportNewDay(const UserFigures& user);
    static void StartMinuteTimer();
};

}  // namespace Ostrik
