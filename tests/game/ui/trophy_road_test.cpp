#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_driver.h"
#include "game/core/api/record_reader.h"
#include "game/core/api/records.h"
#include "game/core/meta/trials_service.h"
#include "game/core/meta/trophy_road_service.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/trials/trial_button.h"
#include "game/ui/screens/trophy_road/trophy_road.h"
#include "tests/game/ui/interface_composition_fixture.h"

namespace
{

using namespace Ostrik;

// One case: the points at which the steps are reached, in rising order with repeats allowed, a
// rating, and the value expected of each bar.
struct PositionRow
{
    std::vector<int> points;
    int rating;
    int step;  // the button's bar, 0..100
    int road;  // the screen's bar, 0..10000
};

TEST(TrophyPositionTest, EachRatingFindsItsStepAndItsShareOfTheRoad)
{
    const std::vector<int> road = {100, 300, 600};
    const PositionRow rows[] = {
        {road, 0, 0, 0},
        {road, 300, 0, 6667},  // the second step reached, the third started
        {road, 450, 50, 8333},
        {road, 600, 100, 10000},
        {road, 900, 100, 10000},  // clamped to the last step
        {road, 200, 50, 5000},
        {road, -5, 0, 0},
        // Steps of no width count as reached rather than dividing by zero.
        {{100, 100, 300}, 100, 0, 6667},
        {{100, 300, 300}, 300, 100, 10000},
        {{0}, 0, 100, 10000},
        {{0, 100}, 0, 0, 5000},
        {{}, 50, 0, 0},
    };
    for (const PositionRow& row : rows)
    {
        EXPECT_EQ(UI::StepPosition(row.points, row.rating), row.step) << "rating " << row.rating;
        EXPECT_EQ(UI::RoadPosition(row.points, row.rating), row.road) << "rating " << row.rating;
    }
}

// The shipped menu against the stand-in's new user (rating 0, nothing claimed).
class TrophyRoadTest : public OstrikTest::MenuPointersTest
{
protected:
    TrophiesRoad::TrophyRoadService& road() { return project().Resolve<TrophiesRoad::TrophyRoadService>(); }
    // Find returns null for what is not visible, so this asks for more than existence. The path
    // names parents to tell apart objects that share a name.
    bool Shown(const std::string& path) { return pointers->Find(path) != nullptr; }
    // The stand-in's development endpoint for the rating, its reply taken as the tools take it.
    void AddRating(int value)
    {
        // The value is added to the rating, not set: from 0, AddRating(first) lands exactly on the
        // first step.
        const auto reply = backend->Serve("POST", "v1/debug/change-raiting", user().Id(),
                                          nlohmann::json{{"value", value}}.dump());
        // A failed ASSERT leaves only this helper, so the road is not updated from an error body,
        // but the calling test goes on.
        ASSERT_EQ(reply.status, 200) << reply.body;
        road().Update(API::ParseReply<API::TrophiesRoadDto>(reply.body));
    }
};

// A new user has rating 0, so the button shows the bar and the name. Reaching the first step
// exactly is enough to swap both for the claim text.
TEST_F(TrophyRoadTest, TheButtonOffersTheClaimOnceTheFirstUnclaimedStepIsReached)
{
    ASSERT_GT(road().Steps()->Count(), 1);
    const int first = (*road().Steps())[0]->Points();
    EXPECT_TRUE(Shown("TrophiesRoadButtonBackground/TrophyProgress"));
    EXPECT_TRUE(Shown("TrophiesRoadButtonBackground/TrophyUserName"));
    EXPECT_FALSE(Shown("TrophiesRoadButtonBackground/TrophyClaimText"));
    EXPECT_TRUE(Shown("TrophiesRoadButtonBackground/TrophyReward"));
    EXPECT_FALSE(Shown("TrophiesRoadButtonBackground/TrophyComingSoon"));
    EXPECT_EQ(pointers->Get<Engine::Text>("TrophiesRoadButtonBackground/TrophyUserName").text(),
              user().Name().Value());

    AddRating(first);
    // Read straight after the update with no frame run here, so the button must follow the service
    // at once.
    EXPECT_EQ(pointers->Get<Engine::Text>("TrophiesRoadButtonBackground/TrophyRating").text(),
              std::to_string(first));
    EXPECT_FALSE(Shown("TrophiesRoadButtonBackground/TrophyProgress"));
    EXPECT_FALSE(Shown("TrophiesRoadButtonBackground/TrophyUserName"));
    EXPECT_TRUE(Shown("TrophiesRoadButtonBackground/TrophyClaimText"));
}

TEST_F(TrophyRoadTest, TheButtonFollowsTheFirstUnclaimedStepUntilNoneIsLeft)
{
    const auto& steps = *road().Steps();
    ASSERT_GT(steps.Count(), 1);
    AddRating(steps[0]->Points());
    struct Row
    {
        int claimed;  // steps claimed from the road's start
        bool claim;   // the claim text instead of the bar and the name
        bool comingSoon;
    };
    const Row rows[] = {
        {0, true, false},
        // The first step claimed: the next one is not reached yet.
        {1, false, false},
        {static_cast<int>(steps.Count()), false, true},
    };
    // Carries over from row to row, because claimed steps are not reset. The rows must therefore
    // be in rising order of claimed.
    int claimed = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.claimed);
        // Marks the steps in the client's model only; no claim is sent.
        for (; claimed < row.claimed; ++claimed)
            steps[claimed]->MarkClaimed();
        // A rating change recomputes the button.
        AddRating(1);
        EXPECT_EQ(Shown("TrophiesRoadButtonBackground/TrophyClaimText"), row.claim);
        EXPECT_EQ(Shown("TrophiesRoadButtonBackground/TrophyProgress"), !row.claim);
        EXPECT_EQ(Shown("TrophiesRoadButtonBackground/TrophyUserName"), !row.claim);
        // With no step left the button shows the coming-soon text in place of the reward, while
        // bar and name remain.
        EXPECT_EQ(Shown("TrophiesRoadButtonBackground/TrophyComingSoon"), row.comingSoon);
        EXPECT_EQ(Shown("TrophiesRoadButtonBackground/TrophyReward"), !row.comingSoon);
    }
}

TEST_F(TrophyRoadTest, AClaimIsSentOnceWhileItsButtonWaitsAndTheRewardScreenFollows)
{
    const auto& steps = *road().Steps();
    // Puts the rating exactly on the second step: two cards are claimable and the third is locked,
    // so the road needs at least three steps.
    AddRating(steps[1].get()->Points());
    pointers->Tap("TrophiesRoadButton/TrophiesRoadButtonBackground");
    pointers->WaitUntil([&] { return Shown("TrophySteps/TrophyCard[0]"); }, 5, "the cards");
    auto& screen = pointers->Get<UI::Trophies::TrophiesRoadScreen>("TrophiesRoadScreen");
    EXPECT_EQ(screen.CardCount(), steps.Count());
    pointers->RunFrames(2);
    EXPECT_EQ(screen.Bar()->Value(), UI::RoadPosition(
                                         [&]
                                         {
                                             std::vector<int> points;
                                             for (int i = 0; i < steps.Count(); ++i)
                                                 points.push_back(steps[i]->Points());
                                             return points;
                                         }(),
                                         road().CurrentRating().Value()));
    // Reached steps offer their claim, the rest show the lock.
    EXPECT_TRUE(Shown("TrophySteps/TrophyCard[0]/ClaimButton"));
    EXPECT_TRUE(Shown("TrophySteps/TrophyCard[1]/ClaimButton"));
    EXPECT_FALSE(Shown("TrophySteps/TrophyCard[2]/ClaimButton"));
    EXPECT_TRUE(Shown("TrophySteps/TrophyCard[2]/TrophyLocked"));

    auto& card = pointers->Get<UI::Trophies::TrophyCard>("TrophySteps/TrophyCard[0]");
    pointers->Tap("TrophyCard[0]/ClaimButton/ClaimButtonBackground");
    // Checked before the reply can be awaited: the button locks on the tap itself, and the next
    // tap must fall on a disabled button.
    EXPECT_TRUE(card.ClaimButton()->Disabled());
    pointers->Tap("TrophyCard[0]/ClaimButton/ClaimButtonBackground");
    pointers->WaitUntil([&] { return steps[0]->Claimed().Value(); }, 10, "the claim");
    // The step's id follows this path in the request, so the count covers claims of any step.
    EXPECT_EQ(CallsTo("v1/trophies-road/claim/"), 1);
    EXPECT_FALSE(card.ClaimButton()->Disabled());
    // The items go out to the menu, which shows them on the reward screen (played end to end).
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(TrophyRoadTest, AClaimThatFailsLeavesTheStepUnclaimedAndGivesNothing)
{
    struct Row
    {
        int status;
        const char* body;
    };
    // Two ways to fail: an error status, and a 200 whose empty object lacks what a claim has to
    // return. Success must not be read from the status alone.
    const Row rows[] = {{500, R"({"error": "down"})"}, {200, "{}"}};
    const auto& steps = *road().Steps();
    AddRating(steps[0]->Points());
    pointers->Tap("TrophiesRoadButton/TrophiesRoadButtonBackground");
    pointers->WaitUntil([&] { return Shown("TrophySteps/TrophyCard[0]/ClaimButton"); }, 5, "the cards");
    auto& card = pointers->Get<UI::Trophies::TrophyCard>("TrophySteps/TrophyCard[0]");
    int calls = 0;
    for (const Row& row : rows)
    {
        // The claim's address ends with the step's id, so the planted reply applies to the first
        // step only.
        backend->SetReply("GET", "v1/trophies-road/claim/" + steps[0]->Data().id.value_or(""), row.status,
                          row.body);
        pointers->Tap("TrophyCard[0]/ClaimButton/ClaimButtonBackground");
        // Waits for the button, not for the step, since the step must stay unclaimed here.
        pointers->WaitUntil([&] { return !card.ClaimButton()->Disabled(); }, 10, "the claim's reply");
        // The count grows by one per row, which also shows that a failed claim can be tried again
        // with the same button.
        EXPECT_EQ(CallsTo("v1/trophies-road/claim/"), ++calls) << row.status << " " << row.body;
        EXPECT_FALSE(steps[0]->Claimed().Value()) << row.status << " " << row.body;
        EXPECT_TRUE(rewards.empty()) << row.status << " " << row.body;
        EXPECT_TRUE(Shown("TrophySteps/TrophyCard[0]/ClaimButton")) << row.status << " " << row.body;
    }
}

TEST_F(TrophyRoadTest, AnIncompleteTrialExplainsItselfAndACompletedOneClaimsOnce)
{
    auto& trialsService = project().Resolve<TrialsService>();
    auto& wins = pointers->Get<UI::TrialButton>("WinsTrial");
    auto& kills = pointers->Get<UI::TrialButton>("KillsTrial");
    // Read before the trials are replaced below, because the tooltip quotes the current target.
    const int target = trialsService.TargetWins().Value();
    EXPECT_FALSE(Shown("WinsTrial/WinsTrialTooltip"));
    pointers->Tap("WinsTrial/WinsTrialButton/WinsTrialButtonBackground");
    ASSERT_TRUE(Shown("WinsTrial/WinsTrialTooltip"));
    EXPECT_EQ(pointers->Get<Engine::Text>("WinsTrialTooltip/WinsTrialTooltipText").text(),
              "Win " + std::to_string(target) + " times in battle and get a battle chest");
    // The tooltip closes by itself within these three seconds, with no further tap.
    pointers->Wait(3.0);
    EXPECT_FALSE(Shown("WinsTrial/WinsTrialTooltip"));
    pointers->Tap("KillsTrial/KillsTrialButton/KillsTrialButtonBackground");
    EXPECT_EQ(pointers->Get<Engine::Text>("KillsTrialTooltip/KillsTrialTooltipText").text(),
              UI::TrialButton::KillsTooltip);
    EXPECT_FALSE(kills.Availiable());

    // The stand-in says the wins trial is done; its claim is answered once.
    backend->SetReply("GET", "v1/trials/data", 200,
                      R"({"winsTarget": 3, "winsCount": 3, "killsTarget": 10, "killsCount": 2})");
    bool fetched = false;
    // A second Init fetches the trials again. The callback writes to a local variable, so the test
    // waits for it before going on.
    trialsService.Init().Subscribe([&](bool) { fetched = true; });
    pointers->WaitUntil([&] { return fetched; }, 10, "the trials again");
    ASSERT_TRUE(wins.Availiable());
    EXPECT_EQ(wins.Button()->Variant(), ButtonVariant::Green);
    EXPECT_TRUE(Shown("WinsTrial/WinsTrialButton/WinsTrialButtonBackground/WinsTrialClaim"));
    EXPECT_FALSE(Shown("WinsTrial/WinsTrialButton/WinsTrialButtonBackground/WinsTrialProgress"));
    backend->SetReply(
        "GET", "v1/trials/claim-wins", 200,
        nlohmann::json{
            {"user", backend->User(user().Id())}, {"items", nlohmann::json::array()}, {"newTarget", 5}}
            .dump());
    pointers->Tap("WinsTrial/WinsTrialButton/WinsTrialButtonBackground");
    EXPECT_TRUE(wins.Button()->Disabled());
    // Tapped again while the first claim is still waiting; the count below must stay at 1.
    pointers->Tap("WinsTrial/WinsTrialButton/WinsTrialButtonBackground");
    pointers->WaitUntil([&] { return !wins.Button()->Disabled(); }, 10, "the claim's reply");
    EXPECT_EQ(CallsTo("v1/trials/claim-wins"), 1);
    // The claim closes the trial again: the button turns from green to gray and the target moves
    // from 3 to 5.
    EXPECT_FALSE(wins.Availiable());
    EXPECT_EQ(wins.Button()->Variant(), ButtonVariant::Gray);
    EXPECT_EQ(trialsService.TargetWins().Value(), 5);
}

}  // namespace
