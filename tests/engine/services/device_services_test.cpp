/*
 * Exercises the local implementations of the analytics, sign-in, review, vibration and clipboard
 * services, plus the facts an application reports about its own build. Each test sets up its own
 * objects, drives them through the service calls and then reads back what they recorded. Results
 * passed to callbacks are checked straight after the call that takes the callback, so the tests
 * rely on the answer arriving before that call returns. No state passes from one test to another.
 */
#include "engine/services/analytics_sink.h"
#include "engine/services/application.h"
#include "engine/services/clipboard.h"
#include "engine/services/games_service.h"
#include "engine/services/review.h"
#include "engine/services/vibration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine
{
namespace
{

TEST(RecordingAnalyticsSink, KeepsEventsWithTheirTypedParametersInOrder)
{
    RecordingAnalyticsSink sink;
    // Events go in through the interface and are read back from the concrete sink, so the calls
    // resolve against the signatures that callers of the interface see.
    IAnalyticsSink& analytics = sink;

    analytics.LogEvent("end_session");
    // The types are spelled out because they pick the stored alternative: a bare literal would be
    // a const char* and a bare 1 an int, neither of which is one of the types read back below.
    analytics.LogEvent("payment_succeed", {{"product_id", std::string("coins_small")},
                                           {"price", std::string("0.99")},
                                           {"purchase_number", std::int64_t{1}},
                                           {"ratio", 0.5}});

    ASSERT_EQ(sink.Events().size(), 2u);
    EXPECT_EQ(sink.Events()[0], (AnalyticsEvent{"end_session", {}}));
    const auto& params = sink.Events()[1].parameters;
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].name, "product_id");
    EXPECT_EQ(std::get<std::string>(params[1].value), "0.99");
    // std::get throws when another alternative is held, so this line checks the stored type as
    // well as the number.
    EXPECT_EQ(std::get<std::int64_t>(params[2].value), 1);
    EXPECT_TRUE(std::holds_alternative<double>(params[3].value));
}

TEST(LocalGamesService, SignInGivesTheAccountOnlyOnSuccess)
{
    LocalGamesService games;
    games.SetAccount("g-123", "Ostrich");
    // The scripted failure wins although an account is already set, and it leaves the user id
    // empty.
    games.FailSignIn("offline");
    games.Activate();

    std::vector<std::string> answers;
    games.Authenticate([&](bool ok, const std::string& message)
                       { answers.push_back((ok ? "ok " : "no ") + message); });
    EXPECT_FALSE(games.Authenticated());
    EXPECT_EQ(games.LocalUserId(), "");

    // Setting the account again also clears the scripted failure, which is why the second attempt
    // succeeds.
    games.SetAccount("g-123", "Ostrich");
    games.Authenticate([&](bool ok, const std::string& message)
                       { answers.push_back((ok ? "ok " : "no ") + message); });

    // A success carries an empty message, so its entry is just the prefix "ok " with the trailing
    // space.
    EXPECT_EQ(answers, (std::vector<std::string>{"no offline", "ok "}));
    EXPECT_EQ(games.LocalUserId(), "g-123");
    EXPECT_EQ(games.LocalUserName(), "Ostrich");
    EXPECT_EQ(games.Activations(), 1);
    // The failed attempt counts as a request too.
    EXPECT_EQ(games.SignInRequests(), 2);
}

TEST(LocalReviewManager, FailedRequestGivesNoInfoAndNamesItsError)
{
    LocalReviewManager review;
    review.requestError = ReviewErrorCode::ErrorRequestingFlow;
    // Starts filled, so that finding it empty later proves the callback ran and overwrote it.
    std::optional<ReviewInfo> kept{ReviewInfo{-1}};
    ReviewErrorCode got = ReviewErrorCode::NoError;
    review.RequestReviewFlow(
        [&](ReviewErrorCode e, std::optional<ReviewInfo> info)
        {
            got = e;
            kept = info;
        });
    EXPECT_EQ(ToString(got), "ErrorRequestingFlow");
    EXPECT_FALSE(kept.has_value());

    review.requestError = ReviewErrorCode::NoError;
    review.RequestReviewFlow([&](ReviewErrorCode, std::optional<ReviewInfo> info) { kept = info; });
    ASSERT_TRUE(kept.has_value());
    // The second request's callback ignores its code, so got still holds ErrorRequestingFlow here.
    // Reading NoError afterwards therefore shows that the launch gave its own answer.
    review.LaunchReviewFlow(kept, [&](ReviewErrorCode e) { got = e; });
    EXPECT_EQ(got, ReviewErrorCode::NoError);
    ASSERT_EQ(review.Launches().size(), 1u);
    EXPECT_EQ(review.Launches()[0]->id, kept->id);
}

TEST(LocalVibration, GlobalSwitchDropsVibrations)
{
    LocalVibration vibration;
    vibration.Vibrate(100);
    vibration.SetEnabled(false);
    vibration.Vibrate(100);
    vibration.SetEnabled(true);
    vibration.Vibrate(50);
    // The second 100 is dropped, not queued: switching vibration on again does not replay it.
    EXPECT_EQ(vibration.Made(), (std::vector<int>{100, 50}));
}

TEST(LocalClipboard, KeepsTheLastText)
{
    LocalClipboard clipboard;
    clipboard.SetText("user-1");
    clipboard.SetText("user-2");
    EXPECT_EQ(clipboard.Text(), "user-2");
}

TEST(ApplicationFacts, ComeFromTheBuild)
{
    auto info = ApplicationInfo::FromBuild();
    EXPECT_EQ(info.apiLevel, 33);
    EXPECT_FALSE(info.version.empty());
    EXPECT_FALSE(info.identifier.empty());
#ifdef OSTRIK_DEVELOPMENT
    // The flag has to be defined alike for this test and for the engine code it links, or the two
    // branches disagree.
    EXPECT_TRUE(info.isDevelopmentBuild);
#else
    EXPECT_FALSE(info.isDevelopmentBuild);
#endif

    DisplaySettings display;
    // Levels out of range are clamped, not refused: 5 becomes 1, the highest, and -1 becomes 0.
    display.SetQualityLevel(5);
    EXPECT_EQ(display.QualityLevel(), 1);
    display.SetQualityLevel(-1);
    EXPECT_EQ(display.QualityLevel(), 0);
}

}  // namespace
}  // namespace Engine
