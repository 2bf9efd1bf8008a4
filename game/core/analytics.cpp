/*
 * Builds named analytics events, logs them and hands them to the connected sink. One process-wide
 * state holds the environment and the counters; Connect must fill the environment before Init,
 * because Init loads the counters through its preferences. Init also decides whether a new day is
 * reported and whether the minute timer starts. LevelFinish and the timer change counters, store
 * them and send events. The event methods all end in SendEvent, which drops parameters without a
 * value, and then in Deliver, which keeps a failing sink from disturbing the game.
 */
#include "game/core/analytics.h"

#include "engine/core/calendar.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/io/preferences.h"
#include "engine/math/mathf.h"
#include "engine/rx/frame_timers.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <exception>

namespace Ostrik
{

namespace
{

constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;
constexpr float MinuteSeconds = 60.0f;

struct State
{
    AnalyticsEnvironment environment;
    int sessionNumber = 0;
    bool isLastBatlleWin = false;
    int matchesCurrentSession = 0;
    int totalMatches = 0;
    int lastTrackedDay = 0;
    int matchesToday = 0;
    int firstThirtyMinutesCounter = 0;
    std::optional<std::string> currentScreen;
    std::optional<Engine::Disposable> minuteTimer;
};

// Built on first use, so it does not depend on the order in which other static objects are set up.
State& S()
{
    static State state;
    return state;
}

Engine::Preferences* Prefs()
{
    return S().environment.preferences;
}

int StoredInt(std::string_view key, int defaultValue = 0)
{
    // Without preferences each counter reads as its default and Store does nothing, so the counts
    // then last only as long as the process.
    return Prefs() != nullptr ? Prefs()->GetInt(key, defaultValue) : defaultValue;
}

void Store(std::string_view key, int value)
{
    if (Prefs() != nullptr)
    {
        Prefs()->SetInt(key, value);
    }
}

// The install date is kept as decimal text: a 32-bit stored integer would run out in 2038.
std::optional<std::int64_t> StoredInstallDate()
{
    if (Prefs() == nullptr || !Prefs()->HasKey(Analytics::INSTALL_DATE))
    {
        // No value tells Init that this is the first run, which is different from a stored date of
        // 0.
        return std::nullopt;
    }
    const std::string text = Prefs()->GetString(Analytics::INSTALL_DATE);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number. Something like "12x" parses as 12 but stops early, so it
    // is not accepted here.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size())
    {
        return value;
    }
    // Not text: an integer from before, or a value of a kind nobody writes.
    return Prefs()->GetInt(Analytics::INSTALL_DATE, 0);
}

std::int64_t LocalSeconds(const Engine::Calendar& calendar, std::int64_t utcSeconds)
{
    return utcSeconds + calendar.UtcOffsetSeconds(utcSeconds);
}

// Plain division rounds toward zero, which would put times before 1970 in the wrong day: -1 /
// 86400 is 0, while this gives -1.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// 04:00 local time of today, in UTC by the offset in force now.
std::int64_t TodaysDayTurn(const Engine::Calendar& calendar)
{
    // With now at 100000 and an offset of 7200, local time is 107200, local midnight is 86400, and
    // 04:00 local comes out as 93600 in UTC. Before 04:00 the result lies in the future.
    const std::int64_t now = calendar.UtcNowSeconds();
    const std::int64_t offset = calendar.UtcOffsetSeconds(now);
    const std::int64_t localMidnight = FloorDiv(now + offset, SecondsPerDay) * SecondsPerDay;
    return localMidnight + Analytics::DayTurnHour * 60 * 60 - offset;
}

// Used for the log text only. Keys keep the order of the payload, and parameters without a value
// are left out just as they are for the sink.
nlohmann::ordered_json PayloadJson(const Analytics::Payload& payload)
{
    auto json = nlohmann::ordered_json::object();
    for (const auto& parameter : payload)
    {
        if (const auto& value = parameter.Value())
        {
            std::visit([&](const auto& v) { json[parameter.Name()] = v; }, *value);
        }
    }
    return json;
}

// A null list means an event sent by name alone; an empty list still goes through the call that
// takes parameters.
void Deliver(const std::string& name, const std::vector<Engine::AnalyticsParameter>* parameters)
{
    Engine::IAnalyticsSink* sink = S().environment.sink;
    if (sink == nullptr)
    {
        return;
    }
    // Analytics must not break the calling code, so a standard exception from the sink ends as a
    // warning and the event is not sent again.
    try
    {
        if (parameters == nullptr)
        {
            sink->LogEvent(name);
        }
        else
        {
            sink->LogEvent(name, *parameters);
        }
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogWarning("analytics event " + name + " was not sent: " + error.what());
    }
}

}  // namespace

// Sent as the integer 1 or 0, since flags go out as numbers.
Analytics::Parameter::Parameter(std::string name, bool flag)
    : _name(std::move(name)), _value(std::int64_t{flag ? 1 : 0})
{
}

// Needed beside the 64-bit and double forms: a plain int converts equally well to either, and the
// call would be ambiguous.
Analytics::Parameter::Parameter(std::string name, int value)
    : _name(std::move(name)), _value(std::int64_t{value})
{
}

Analytics::Parameter::Parameter(std::string name, std::int64_t value) : _name(std::move(name)), _value(value)
{
}

Analytics::Parameter::Parameter(std::string name, double value) : _name(std::move(name)), _value(value) {}

// Sent as text, so the amount does not pass through a binary floating-point value.
Analytics::Parameter::Parameter(std::string name, const Engine::Decimal& amount)
    : _name(std::move(name)), _value(amount.ToString())
{
}

// Without this overload a string literal would choose the bool constructor, because a pointer
// converts to bool ahead of std::string. A null pointer leaves the parameter without a value.
Analytics::Parameter::Parameter(std::string name, const char* text) : _name(std::move(name))
{
    if (text != nullptr)
    {
        _value = std::string(text);
    }
}

Analytics::Parameter::Parameter(std::string name, std::string text)
    : _name(std::move(name)), _value(std::move(text))
{
}

// An unset optional leaves the parameter without a value, so SendEvent omits it and callers need
// no check of their own.
Analytics::Parameter::Parameter(std::string name, std::optional<std::string> text) : _name(std::move(name))
{
    if (text)
    {
        _value = std::move(*text);
    }
}

void Analytics::Connect(const AnalyticsEnvironment& environment)
{
    // Replaces the environment as a whole and leaves the counters alone. The pointers in it are
    // used by later calls, so what they point to must stay alive until Reset or another Connect.
    S().environment = environment;
}

void Analytics::Reset()
{
    if (S().minuteTimer)
    {
        // Ended before the state is replaced, so that no tick of the old timer counts into the
        // fresh state.
        S().minuteTimer->Dispose();
    }
    // Clears the environment too, so Connect has to be called again before Init. Values in the
    // preferences are not touched.
    S() = State{};
}

void Analytics::Init(const UserFigures& user)
{
    State& s = S();
    // The stored number is that of the previous session, so a first run gets 1. It is written back
    // at once and counts even if the session ends early.
    s.sessionNumber = StoredInt(SESSION_NUMBER) + 1;
    Store(SESSION_NUMBER, s.sessionNumber);
    s.isLastBatlleWin = StoredInt(IS_LAST_BATTLE_WIN) != 0;
    s.totalMatches = StoredInt(TOTAL_MATCHES);
    s.lastTrackedDay = StoredInt(LAST_TRACKED_DAY);
    s.matchesToday = StoredInt(MATCHES_TODAY);
    s.firstThirtyMinutesCounter = StoredInt(FIRST_THIRTY_MINUTES_COUNTER);

    if (s.environment.calendar != nullptr)
    {
        // The first run only records the install date. A day can be reported from the next Init
        // onwards.
        if (StoredInstallDate())
        {
            ReportNewDay(user);
        }
        else if (Prefs() != nullptr)
        {
            // The turn of the day is stored and not the moment of installing, so that days since
            // install change at 04:00 local time.
            Prefs()->SetString(INSTALL_DATE, std::to_string(TodaysDayTurn(*s.environment.calendar)));
        }
    }

    if (s.firstThirtyMinutesCounter < RookieMinutes)
    {
        StartMinuteTimer();
    }
}

// Needs a calendar and a stored install date, both of which Init has checked before calling.
void Analytics::ReportNewDay(const UserFigures& user)
{
    State& s = S();
    const Engine::Calendar& calendar = *s.environment.calendar;
    // Each time is shifted by the offset in force at that time, so a change to or from summer time
    // does not move the day boundary on the local clock.
    const std::int64_t installLocal = LocalSeconds(calendar, *StoredInstallDate());
    const std::int64_t nowLocal = LocalSeconds(calendar, calendar.UtcNowSeconds());
    const float days = static_cast<float>(static_cast<double>(nowLocal - installLocal) / SecondsPerDay);
    // With the date at Monday 04:00, Wednesday 03:00 is 47 hours later and gives day 1, while
    // Wednesday 05:00 gives day 2. Before the first 04:00 the result is -1.
    const int day = static_cast<int>(std::floor(days));
    // The tracked day starts at 0, so the day of installing is never reported, nor is a day
    // reached by setting the clock back. After several days away just one event goes out, for the
    // current day.
    if (s.lastTrackedDay >= day)
    {
        return;
    }
    // Sent before the counter is cleared, so it carries the matches played since the previous
    // report.
    ProgressionStatus(day, user.selectedHeroLevel, user.softReceived, user.hardReceived, user.hardSpent,
                      s.matchesToday);
    s.lastTrackedDay = day;
    Store(LAST_TRACKED_DAY, day);
    Store(MATCHES_TODAY, 0);
    s.matchesToday = 0;
}

void Analytics::StartMinuteTimer()
{
    State& s = S();
    // A start-up retried from an error modal comes here again; one timer is enough.
    if (s.environment.world == nullptr || IsMinuteTimerRunning())
    {
        return;
    }
    // Scaled time follows the game's time scale, so these are minutes of game time and stand still
    // while that scale is 0.
    s.minuteTimer = Engine::Rx::Interval(*s.environment.world, MinuteSeconds, Engine::TimeKind::Scaled)
                        .Subscribe(
                            [](std::int64_t)
                            {
                                State& state = S();
                                // Checked before counting: the tick that reaches RookieMinutes is
                                // still reported, and the one after it ends the timer.
                                if (state.firstThirtyMinutesCounter >= RookieMinutes)
                                {
                                    state.minuteTimer->Dispose();
                                    return;
                                }
                                state.firstThirtyMinutesCounter += 1;
                                RookieStatus(state.firstThirtyMinutesCounter);
                                // Stored on each tick, so the minutes add up over several sessions
                                // and a restart loses at most the minute in progress.
                                Store(FIRST_THIRTY_MINUTES_COUNTER, state.firstThirtyMinutesCounter);
                            });
}

bool Analytics::IsMinuteTimerRunning()
{
    const auto& timer = S().minuteTimer;
    // A timer that ended itself still fills the optional, so both its presence and its disposed
    // state are checked.
    return timer && !timer->IsDisposed();
}

const std::optional<std::string>& Analytics::CurrentScreen()
{
    // Refers to the shared state, so the text changes with the next SetCurrentScreen or Reset;
    // copy it to keep it.
    return S().currentScreen;
}

void Analytics::SetCurrentScreen(std::optional<std::string> screen)
{
    // With no screen set, EndSession leaves out "last_menu".
    S().currentScreen = std::move(screen);
}

int Analytics::SessionNumber()
{
    return S().sessionNumber;
}

bool Analytics::IsLastBattleWin()
{
    return S().isLastBatlleWin;
}

int Analytics::MatchesCurrentSession()
{
    // Never stored, so it starts at 0 in each process, while TotalMatches carries on from the
    // preferences.
    return S().matchesCurrentSession;
}

int Analytics::TotalMatches()
{
    return S().totalMatches;
}

void Analytics::LevelStart(int heroLevel)
{
    SendEvent(
        "level_start",
        {{"Game_mode", "Battle_royale"}, {"hero_level", heroLevel}, {"session_number", SessionNumber()}});
}

void Analytics::LevelFinish(const LevelFinishData& d)
{
    State& s = S();
    // Counters are updated and stored before the event goes out, so a failing sink cannot lose the
    // match. The result kept here is what FirstPaymentSucceed later reports, and matchesToday goes
    // into the next day's report.
    s.isLastBatlleWin = d.playerWin;
    s.matchesCurrentSession += 1;
    s.totalMatches += 1;
    s.matchesToday += 1;
    Store(IS_LAST_BATTLE_WIN, d.playerWin ? 1 : 0);
    Store(TOTAL_MATCHES, s.totalMatches);
    Store(MATCHES_TODAY, s.matchesToday);
    SendEvent("level_finish", {{"hero_battle_level", d.heroBattleLevel},
                               {"hero_level", d.heroLevel},
                               {"bots_killed", d.botsKilled},
                               {"zombies_killed", d.zombiesKilled},
                               {"player_win", d.playerWin},
                               {"time", d.time},
                               {"damage_dealt", d.damageDealt},
                               {"bots_killed_shrink", d.botsKilledShrink},
                               {"items_collected", d.itemsCollected},
                               {"grenades_used", d.grenadesUsed},
                               {"session_number", SessionNumber()}});
}

// The weapon is optional: without one, "player_weapon" is missing from the event and not sent as
// empty text.
void Analytics::CharDeath(int levelZone, const std::optional<std::string>& playerWeapon, int time,
                          const std::string& whoKill, int heroBattleLevel)
{
    SendEvent("char_death", {{"level_zone", levelZone},
                             {"player_weapon", playerWeapon},
                             {"time", time},
                             {"who_kill", whoKill},
                             {"hero_battle_level", heroBattleLevel},
                             {"session_number", SessionNumber()}});
}

// The level passed here goes out as "hero_battle_level", as it does in ItemCollected, so callers
// must pass the level within the battle.
void Analytics::CharSkillUp(const std::string& name, int heroLevel, const std::string& heroName, int time)
{
    SendEvent(
        "char_skill_up",
        {{"hero_battle_level", heroLevel}, {"player_hero", heroName}, {"skill_name", name}, {"time", time}});
}

void Analytics::ItemCollected(const std::string& type, int time, int heroLevel)
{
    SendEvent("item_collected", {{"item_type", type}, {"time", time}, {"hero_battle_level", heroLevel}});
}

void Analytics::CharKillsBot(const CharKillsBotData& d)
{
    SendEvent("char_kills_bot", {{"hero_level", d.heroLevel},
                                 {"hero_battle_level", d.heroBattleLevel},
                                 {"killer_hero_weapon", d.killerHeroWeapon},
                                 {"hero_target_distance", d.heroTargetDistance},
                                 {"target_hero_level", d.targetHeroLevel}});
}

void Analytics::EndSession(std::int64_t soft, std::int64_t hard)
{
    const Engine::World* world = S().environment.world;
    // Measured from the start of the process, not from Init, and 0 when there is no world. Halves
    // round to the even second, so 12.5 is sent as 12 and 13.5 as 14.
    const double seconds = world != nullptr ? world->time().realtimeSinceStartupAsDouble() : 0.0;
    SendEvent("end_session",
              {{"time_session", static_cast<std::int64_t>(Engine::Mathf::RoundHalfEven(seconds))},
               {"last_menu", CurrentScreen()},
               {"soft", soft},
               {"hard", hard},
               {"match_count", S().matchesCurrentSession},
               {"match_total", S().totalMatches}});
}

void Analytics::NewHero(int heroesTotal, const std::string& favoriteHeroName, std::int64_t soft,
                        std::int64_t hard)
{
    SendEvent("new_hero_shop", {{"heroes_total", heroesTotal},
                                {"favorite_hero_name", favoriteHeroName},
                                {"soft", soft},
                                {"hard", hard},
                                {"session_number", SessionNumber()}});
}

void Analytics::CurrencyGain(std::int64_t amount, const std::string& type,
                             const std::optional<std::string>& source)
{
    SendEvent("currency_gain", {{"currrency_type", type},
                                {"source", source},
                                {"amount", amount},
                                {"session_number", SessionNumber()}});
}

void Analytics::CurrencySpend(std::int64_t amount, const std::string& type,
                              const std::optional<std::string>& source)
{
    SendEvent("currency_spend", {{"currrency_type", type},
                                 {"source", source},
                                 {"amount", amount},
                                 {"session_number", SessionNumber()}});
}

// The revenue is a Decimal and therefore reaches the sink as text, while the purchase number goes
// out as an integer.
void Analytics::PaymentSucceed(const PaymentData& p, int purchaseNumber,
                               const Engine::Decimal& revenuePerUser)
{
    SendEvent("payment_succeed", {{"product_id", p.productId},
                                  {"product_type", p.productType},
                                  {"currency", p.currency},
                                  {"price", p.price},
                                  {"purchase_number", purchaseNumber},
                                  {"revenue_per_user", revenuePerUser},
                                  {"purchase_cart", p.purchaseCart},
                                  {"session_number", SessionNumber()}});
}

void Analytics::FirstPaymentSucceed(const PaymentData& p, std::int64_t soft, std::int64_t hard)
{
    SendEvent("first_payment_succeed", {{"product_id", p.productId},
                                        {"product_type", p.productType},
                                        {"currency", p.currency},
                                        {"price", p.price},
                                        {"soft", soft},
                                        {"hard", hard},
                                        {"last_round_won", IsLastBattleWin()},
                                        {"purchase_cart", p.purchaseCart},
                                        {"session_number", SessionNumber()}});
}

void Analytics::ShopItemClick(const std::string& productId, const std::optional<std::string>& source)
{
    SendEvent("shop_item_click",
              {{"offer_name", productId}, {"source", source}, {"session_number", SessionNumber()}});
}

void Analytics::ScreenVisited(const std::string& type, int time)
{
    SendEvent("screen_visited", {{"screen_id", type}, {"time", time}, {"session_number", SessionNumber()}});
}

void Analytics::OfferShown(const std::string& name)
{
    SendEvent("offer_shown", {{"product_name", name}, {"session_number", SessionNumber()}});
}

void Analytics::EndTutorialStep(const std::string& name, int time)
{
    SendEvent("tutorial", {{"step_name", name}, {"time", time}});
}

// ReportNewDay calls this at most once per Init, with the battle count of the time since the last
// report.
void Analytics::ProgressionStatus(int daySinceInstall, int playerLevel, std::int64_t softTotal,
                                  std::int64_t hardTotal, std::int64_t premiumSpendsTotal, int battleCount)
{
    SendEvent("progression_status", {{"day_since_install", daySinceInstall},
                                     {"player_level", playerLevel},
                                     {"soft_total", softTotal},
                                     {"hard_total", hardTotal},
                                     {"premium_spends_total", premiumSpendsTotal},
                                     {"battle_count", battleCount},
                                     {"session_number", SessionNumber()}});
}

// Called by the minute timer after it has raised the counter, so the first minute is reported as
// 1.
void Analytics::RookieStatus(int minute)
{
    SendEvent("rookie_status", {{"minute", minute}, {"session_number", SessionNumber()}});
}

// Unlike RookieStatus, this event carries no session number, and the minute comes from the caller
// and not from the timer's counter.
void Analytics::BattleRookieStatus(const BattleRookieStatusData& d)
{
    SendEvent("battle_rookie_status", {{"minute", d.minute},
                                       {"battle_count", d.battleCount},
                                       {"weapon", d.weapon},
                                       {"hero_hp", d.heroHp},
                                       {"hero_battle_level", d.heroBattleLevel},
                                       {"shrink_damage_total", d.shrinkDamageTotal},
                                       {"items_collected_count", d.itemsCollectedCount}});
}

void Analytics::BattleRookieEnd(const BattleRookieEndData& d)
{
    SendEvent("battle_rookie_end", {{"result", d.result},
                                    {"battle_count", d.battleCount},
                                    {"time", d.time},
                                    {"damage_bots", d.damageBots},
                                    {"damage_zombies", d.damageZombies},
                                    {"kills_bots", d.killsBots},
                                    {"kills_zombies", d.killsZombies},
                                    {"weapons_count", d.weaponsCount},
                                    {"hero_battle_level", d.heroBattleLevel},
                                    {"averege_fps", d.averegeFps},
                                    {"graphics", d.graphics}});
}

void Analytics::SendEvent(const std::string& name)
{
    // Our log console is a plain text stream: no colour tag around the name.
    Engine::Debug::Log("Send event \"" + name + "\"");
    // The null list selects the sink call that takes only a name.
    Deliver(name, nullptr);
}

void Analytics::SendEvent(const std::string& name, const Payload& payload)
{
    // Logged before delivery, so the event shows in the log even when no sink is connected or
    // sending fails.
    Engine::Debug::Log("Send event \"" + name + "\"\n" + PayloadJson(payload).dump());
    std::vector<Engine::AnalyticsParameter> parameters;
    parameters.reserve(payload.size());
    for (const auto& parameter : payload)
    {
        // A parameter without a value is dropped, so the sink may get fewer entries than the
        // payload has.
        if (parameter.Value())
        {
            parameters.push_back({parameter.Name(), *parameter.Value()});
        }
    }
    // The list is local and ends with this call, so a sink that sends later has to make its own
    // copy.
    Deliver(name, &parameters);
}

}  // namespace Ostrik
