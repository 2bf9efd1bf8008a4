/*
 * Checks which analytics events are sent, with which parameters, and what is kept in the stored
 * preferences between runs. Analytics is static, so the fixture connects it to a recording sink, a
 * preferences file, a stepped world and a settable calendar, and resets it around each test. A
 * typical test calls Init, moves the calendar or the world forward, reports something and then
 * reads the sink and the preferences. Restart stands for a new process: static state and world are
 * replaced while the file, the sink and the calendar carry on.
 */
#include "game/core/analytics.h"

#include "engine/core/calendar.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/io/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include <unistd.h>

using Engine::AnalyticsEvent;
using Engine::AnalyticsParameter;
using Ostrik::Analytics;

namespace
{

// 2026-03-10 00:00:00 UTC.
constexpr std::int64_t March10 = 1773100800;
// Calendar times and offsets are in seconds, so one day is 24 * 3600 = 86400.
constexpr std::int64_t Hour = 3600;
constexpr std::int64_t Day = 24 * Hour;

// Owns everything Analytics is connected to. Connect hands over raw pointers to these members, so
// it must run again whenever the world or the preferences are replaced.
class AnalyticsTest : public ::testing::Test
{
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    // The folder is created before Preferences is given a path inside it.
    AnalyticsTest()
        : _folder(std::filesystem::temp_directory_path() /
                  ("ostrik-analytics-" + std::to_string(::getpid()))),
          world(MakeWorld())
    {
        std::filesystem::create_directories(_folder);
        preferences = std::make_unique<Engine::Preferences>(_folder / "preferences.json");
        Analytics::Reset();
        Connect();
    }

    ~AnalyticsTest() override
    {
        // Reset comes first, while the connected members are still alive, because the static state
        // would otherwise outlast the objects it points to.
        Analytics::Reset();
        std::filesystem::remove_all(_folder);
    }

    static std::unique_ptr<Engine::World> MakeWorld()
    {
        Engine::WorldOptions options;
        // RunSeconds advances the clock a whole second per step. A lower limit on the frame time
        // would cut each step short, and the minute timers would fall behind.
        options.maximumDeltaTime = 1.0f;
        return std::make_unique<Engine::World>(options);
    }

    void Connect() { Analytics::Connect({&sink, preferences.get(), world.get(), &calendar}); }

    // A new process on the same device: the statics and the frame loop start over, the stored
    // preferences stay.
    void Restart()
    {
        // The static state lets go of the old world and preferences before both are replaced. The
        // sink is not cleared, so events from before the restart can still be found in it.
        Analytics::Reset();
        world = MakeWorld();
        preferences = std::make_unique<Engine::Preferences>(_folder / "preferences.json");
        Connect();
    }

    // Takes one step per second instead of one long jump, which keeps each frame within the
    // world's limit of one second.
    void RunSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
        {
            world->virtualClock()->Advance(1.0);
            world->Step();
        }
    }

    // Copies the events of one name in the order they were sent, so tests can ignore whatever else
    // was reported.
    std::vector<AnalyticsEvent> Named(const std::string& name) const
    {
        std::vector<AnalyticsEvent> found;
        for (const auto& event : sink.Events())
        {
            if (event.name == name)
            {
                found.push_back(event);
            }
        }
        return found;
    }

    std::filesystem::path _folder;
    Engine::RecordingAnalyticsSink sink;
    // The second value is the offset of local time from UTC: 10:00 UTC is 13:00 local.
    Engine::FixedCalendar calendar{March10 + 10 * Hour, 3 * Hour};
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::Preferences> preferences;
};

AnalyticsParameter Int(const std::string& name, std::int64_t value)
{
    return {name, value};
}

AnalyticsParameter Text(const std::string& name, const std::string& value)
{
    return {name, value};
}

TEST_F(AnalyticsTest, FirstRunCountsTheSessionAndStoresTodaysDayTurnAsInstallDate)
{
    Analytics::Init({});

    EXPECT_EQ(Analytics::SessionNumber(), 1);
    EXPECT_EQ(preferences->GetInt(Analytics::SESSION_NUMBER), 1);
    // 13:00 local on March 10 (UTC+3): the day turn is 04:00 local, 01:00 UTC.
    EXPECT_EQ(preferences->GetString(Analytics::INSTALL_DATE), std::to_string(March10 + 1 * Hour));
    // The day of the install is day 0, and no progress report goes out for it.
    EXPECT_TRUE(Named("progression_status").empty());
}

TEST_F(AnalyticsTest, InstallDatePastTwentyThirtyEightSurvivesARestart)
{
    // This time is above 2147483647, the largest signed 32-bit number, so an install date squeezed
    // through an int on its way to or from storage would come back wrong.
    calendar.SetNow(4'102'444'800 + 10 * Hour);  // 2100-01-01 10:00 UTC
    Analytics::Init({});
    Restart();
    calendar.Advance(Day);
    Analytics::Init({});

    const auto reports = Named("progression_status");
    ASSERT_EQ(reports.size(), 1u);
    // The install day turned at 01:00 UTC and it is now 10:00 a day later: 33 hours make one full
    // day.
    EXPECT_EQ(reports[0].parameters[0], Int("day_since_install", 1));
}

// One start of the game at some distance from the first run, with the day that storage claims was
// reported last.
struct DayCase
{
    const char* name;
    std::int64_t sinceInstallRun;  // seconds after the first run's time
    int lastTrackedDay;
    int expectedDay;  // 0: no report
};

class AnalyticsDayTest : public AnalyticsTest, public ::testing::WithParamInterface<DayCase>
{
};

TEST_P(AnalyticsDayTest, ReportsOnlyANewDayCountedFromFourInTheMorning)
{
    const DayCase& c = GetParam();
    calendar.SetNow(March10 + 10 * Hour);  // 13:00 local, installed at 04:00 local
    // The first Init fixes the install date. The values under test are written after it and after
    // the restart, so that the second Init is the one that reads them.
    Analytics::Init({});
    Restart();
    preferences->SetInt(Analytics::LAST_TRACKED_DAY, c.lastTrackedDay);
    preferences->SetInt(Analytics::MATCHES_TODAY, 5);
    // Counted from the day turn at 01:00 UTC, 14.5 hours after the first run is 23.5 hours and
    // still day 0, while 15 hours and a minute is 24 hours and a minute, so day 1.
    calendar.SetNow(March10 + 10 * Hour + c.sinceInstallRun);
    Analytics::Init({.selectedHeroLevel = 4, .softReceived = 300, .hardReceived = 20, .hardSpent = 7});

    const auto reports = Named("progression_status");
    if (c.expectedDay == 0)
    {
        EXPECT_TRUE(reports.empty());
        // Without a report the match count is kept, so those matches still go into the next
        // report.
        EXPECT_EQ(preferences->GetInt(Analytics::MATCHES_TODAY), 5);
        return;
    }
    ASSERT_EQ(reports.size(), 1u);
    // The comparison covers order as well as values. The session number is 2 because Init has run
    // once on each side of the restart.
    EXPECT_EQ(reports[0].parameters,
              (std::vector<AnalyticsParameter>{Int("day_since_install", c.expectedDay),
                                               Int("player_level", 4), Int("soft_total", 300),
                                               Int("hard_total", 20), Int("premium_spends_total", 7),
                                               Int("battle_count", 5), Int("session_number", 2)}));
    // The stored day is what keeps a later start on the same day from reporting again, as the
    // DayAlreadyReported case shows.
    EXPECT_EQ(preferences->GetInt(Analytics::LAST_TRACKED_DAY), c.expectedDay);
    EXPECT_EQ(preferences->GetInt(Analytics::MATCHES_TODAY), 0);
}

// After four idle days a single report with day 4 goes out, and days 1 to 3 are not made up for.
// The last argument names each case in the test output.
INSTANTIATE_TEST_SUITE_P(
    Days, AnalyticsDayTest,
    ::testing::Values(DayCase{"SameDay", 10 * Hour, 0, 0},                      // 23:00 local
                      DayCase{"NextDayBeforeFour", 14 * Hour + 30 * 60, 0, 0},  // 03:30 local next day
                      DayCase{"NextDayAfterFour", 15 * Hour + 60, 0, 1},        // 04:01 local next day
                      DayCase{"SeveralIdleDaysReportTheLatest", 4 * Day, 0, 4},
                      DayCase{"DayAlreadyReported", Day, 1, 0}),
    [](const ::testing::TestParamInfo<DayCase>& param) { return std::string(param.param.name); });

TEST_F(AnalyticsTest, LevelFinishStoresTheCountersBeforeItSendsAndSendsTheFlagAsOne)
{
    Analytics::Init({});
    std::vector<int> storedTotalsAtSend;
    // Reads the stored total from inside the send. If the counter were written after the event,
    // the list would hold 0 and 1 instead of 1 and 2.
    struct Probe : Engine::IAnalyticsSink
    {
        Engine::Preferences* preferences;
        std::vector<int>* totals;
        void LogEvent(const std::string&) override {}
        void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>&) override
        {
            if (name == "level_finish")
            {
                totals->push_back(preferences->GetInt(Analytics::TOTAL_MATCHES));
            }
        }
    } probe;
    probe.preferences = preferences.get();
    probe.totals = &storedTotalsAtSend;
    // Connecting again swaps the sink but keeps the running session, so the counts below continue
    // without another Init.
    Analytics::Connect({&probe, preferences.get(), world.get(), &calendar});

    Analytics::LevelFinish({.heroBattleLevel = 6, .heroLevel = 3, .playerWin = true, .time = 95});
    Analytics::LevelFinish({.playerWin = false});

    EXPECT_EQ(storedTotalsAtSend, (std::vector<int>{1, 2}));
    EXPECT_EQ(preferences->GetInt(Analytics::IS_LAST_BATTLE_WIN), 0);
    EXPECT_EQ(preferences->GetInt(Analytics::MATCHES_TODAY), 2);
    EXPECT_EQ(Analytics::MatchesCurrentSession(), 2);

    Analytics::Connect({&sink, preferences.get(), world.get(), &calendar});
    Analytics::LevelFinish({.heroBattleLevel = 6, .heroLevel = 3, .playerWin = true, .time = 95});
    const auto finished = Named("level_finish");
    ASSERT_EQ(finished.size(), 1u);
    // Fields the caller left out are sent as 0 rather than skipped, and the win flag is sent as
    // the integer 1.
    EXPECT_EQ(finished[0].parameters,
              (std::vector<AnalyticsParameter>{Int("hero_battle_level", 6), Int("hero_level", 3),
                                               Int("bots_killed", 0), Int("zombies_killed", 0),
                                               Int("player_win", 1), Int("time", 95), Int("damage_dealt", 0),
                                               Int("bots_killed_shrink", 0), Int("items_collected", 0),
                                               Int("grenades_used", 0), Int("session_number", 1)}));
    EXPECT_TRUE(Analytics::IsLastBattleWin());
}

TEST_F(AnalyticsTest, RookieMinutesResumeAcrossRunsAndStopAtThirty)
{
    // With 28 minutes already stored, five more would reach 33, yet only minutes 29 and 30 are
    // reported before the timer stops.
    preferences->SetInt(Analytics::FIRST_THIRTY_MINUTES_COUNTER, 28);
    Analytics::Init({});
    RunSeconds(5 * 60);

    const auto minutes = Named("rookie_status");
    ASSERT_EQ(minutes.size(), 2u);
    EXPECT_EQ(minutes[0].parameters,
              (std::vector<AnalyticsParameter>{Int("minute", 29), Int("session_number", 1)}));
    EXPECT_EQ(minutes[1].parameters[0], Int("minute", 30));
    EXPECT_EQ(preferences->GetInt(Analytics::FIRST_THIRTY_MINUTES_COUNTER), 30);
    EXPECT_FALSE(Analytics::IsMinuteTimerRunning());

    Restart();
    // The sink outlives the restart, so the two earlier events have to be cleared before checking
    // that no new ones come.
    sink.Clear();
    Analytics::Init({});
    RunSeconds(3 * 60);
    EXPECT_TRUE(Named("rookie_status").empty());
}

TEST_F(AnalyticsTest, ASecondInitStartsNoSecondMinuteTimer)
{
    Analytics::Init({});
    Analytics::Init({});
    RunSeconds(60);

    // Two timers would send two events in this minute. The second Init still counts as a session,
    // hence the 2 below.
    EXPECT_EQ(Named("rookie_status").size(), 1u);
    EXPECT_EQ(Analytics::SessionNumber(), 2);
}

TEST_F(AnalyticsTest, MinuteTimerStopsWithScaledTime)
{
    Analytics::Init({});
    // The world keeps stepping for 120 seconds, but at scale 0 its scaled time stands still, so
    // neither of the two minutes is reported.
    world->time().SetTimeScale(0.0f);
    RunSeconds(120);
    EXPECT_TRUE(Named("rookie_status").empty());
}

TEST_F(AnalyticsTest, AbsentTextsSendNothingForTheirName)
{
    Analytics::Init({});
    RunSeconds(3);
    Analytics::EndSession(120, 8);
    Analytics::SetCurrentScreen("Shop");
    Analytics::ShopItemClick("pack_1", std::nullopt);
    Analytics::EndSession(120, 8);

    const auto sessions = Named("end_session");
    ASSERT_EQ(sessions.size(), 2u);
    // No screen has been set yet, so last_menu is missing from the list altogether instead of
    // being sent empty.
    EXPECT_EQ(sessions[0].parameters,
              (std::vector<AnalyticsParameter>{Int("time_session", 3), Int("soft", 120), Int("hard", 8),
                                               Int("match_count", 0), Int("match_total", 0)}));
    // Once a screen is known, last_menu takes the second place, right after time_session.
    EXPECT_EQ(sessions[1].parameters[1], Text("last_menu", "Shop"));
    EXPECT_EQ(Named("shop_item_click")[0].parameters,
              (std::vector<AnalyticsParameter>{Text("offer_name", "pack_1"), Int("session_number", 1)}));
}

TEST_F(AnalyticsTest, EventsKeepTheirWireNamesAndParameterOrder)
{
    Analytics::Init({});
    Analytics::CurrencySpend(20, "Soft", std::string("shop"));
    Analytics::CharSkillUp("Vampirism", 5, "Ostrich", 42);
    // Money is sent as text with its decimals kept: 199 with two places becomes 1.99, and 1050
    // becomes 10.50 with its last zero.
    Analytics::PaymentSucceed({"offer_1", "Gift", "USD", Engine::Decimal(199, 2), std::string("shop")}, 3,
                              Engine::Decimal(1050, 2));
    Analytics::FirstPaymentSucceed({"offer_1", "Gift", "USD", Engine::Decimal(199, 2), std::nullopt}, 10, 2);

    // Names are compared letter by letter, so changing the spelling of an event or a parameter on
    // either side fails here.
    EXPECT_EQ(Named("currency_spend")[0].parameters,
              (std::vector<AnalyticsParameter>{Text("currrency_type", "Soft"), Text("source", "shop"),
                                               Int("amount", 20), Int("session_number", 1)}));
    EXPECT_EQ(Named("char_skill_up")[0].parameters,
              (std::vector<AnalyticsParameter>{Int("hero_battle_level", 5), Text("player_hero", "Ostrich"),
                                               Text("skill_name", "Vampirism"), Int("time", 42)}));
    EXPECT_EQ(Named("payment_succeed")[0].parameters,
              (std::vector<AnalyticsParameter>{Text("product_id", "offer_1"), Text("product_type", "Gift"),
                                               Text("currency", "USD"), Text("price", "1.99"),
                                               Int("purchase_number", 3), Text("revenue_per_user", "10.50"),
                                               Text("purchase_cart", "shop"), Int("session_number", 1)}));
    const auto first = Named("first_payment_succeed")[0].parameters;
    // No battle has been finished in this test, so the flag goes out as 0.
    EXPECT_EQ(first[6], Int("last_round_won", 0));
    EXPECT_EQ(first[7], Int("session_number", 1));
}

// The log is read on a terminal and in files: the line names the event in plain text.
TEST_F(AnalyticsTest, EventLogLinesArePlainText)
{
    Engine::ScopedLogCapture log;
    Analytics::SendEvent("bare");
    Analytics::OfferShown("offer_1");
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].message, "Send event \"bare\"");
    // Only the start is pinned: the name, a line break and the opening brace of the parameters. A
    // bare event has no second line.
    EXPECT_EQ(log.entries()[1].message.rfind("Send event \"offer_shown\"\n{", 0), 0u)
        << log.entries()[1].message;
    for (const auto& entry : log.entries())
        EXPECT_EQ(entry.message.find('<'), std::string::npos) << entry.message;
}

TEST_F(AnalyticsTest, AFailingSinkNeverReachesTheCaller)
{
    // Throws from both overloads, because OfferShown sends parameters while the bare event goes
    // through the other one.
    struct Failing : Engine::IAnalyticsSink
    {
        void LogEvent(const std::string&) override { throw std::runtime_error("offline"); }
        void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override
        {
            throw std::runtime_error("offline");
        }
    } failing;
    Analytics::Connect({&failing, preferences.get(), world.get(), &calendar});
    EXPECT_NO_THROW(Analytics::OfferShown("offer_1"));
    EXPECT_NO_THROW(Analytics::SendEvent("bare"));
}

}  // namespace
