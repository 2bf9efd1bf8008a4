
/*
 * Runs the user, trials and trophy road services against the local backend and compares the
 * client's state with the backend's own record. A test signs in, makes calls one after another and
 * checks the values the services expose. Failures are set on a single endpoint, so the steps
 * before it still succeed. The order inside a test matters, since battles, claims and purchases
 * build on the account state left by the steps before.
 */
#include "tests/game/core/stand_in_fixture.h"

#include <gtest/gtest.h>

namespace
{

using namespace Ostrik;

class UserServicesTest : public OstrikTest::StandInTest
{
protected:
    // Wins battles at the stand-in; each win raises the rating and the wins trial's count.
    void WinBattles(int count)
    {
        // Each round creates a battle and then reports it won under the id it was given. A failed
        // assertion ends this helper only, and the test would go on with fewer wins.
        for (int i = 0; i < count; ++i)
        {
            const auto battle = Run(battleApi.CreateBattle());
            ASSERT_EQ(battle.values.size(), 1u);
            ASSERT_TRUE(battle.values[0]);
            ASSERT_TRUE(Run(battleApi.GetBattleReward(*battle.values[0]->id, true, 3, 2, 0)).completed);
        }
    }
};

TEST_F(UserServicesTest, SignInBuildsTheUserFromTheGameDataAndTheStandInRecord)
{
    // Set before SignIn, which is when the account is asked for.
    games.SetAccount("g-42", "Trinity");
    SignIn();
    EXPECT_TRUE(userService.IsUserSet().Value());
    const auto record = Record();
    EXPECT_EQ(user().Id(), record["id"].get<std::string>());
    EXPECT_EQ(user().SoftCurrency().Value(), record["currencies"]["soft"].get<int>());
    EXPECT_EQ(user().HardCurrency().Value(), record["currencies"]["hard"].get<int>());
    EXPECT_EQ(user().Energy().Value(), record["currencies"]["energy"].get<int>());
    // The user holds a hero for every entry of the game data, owned or not.
    EXPECT_EQ(user().Heroes().size(), static_cast<std::size_t>(data->GetHeros(false).Count()));
    EXPECT_EQ(user().SelectedHero().Value()->Id(), record["selectedHeroId"].get<std::string>());
    // Owned heroes are sorted to the front, so on a fresh account the first is available and the
    // last is not.
    EXPECT_TRUE(user().Heroes().front()->IsAvailable().Value());
    EXPECT_FALSE(user().Heroes().back()->IsAvailable().Value());
    EXPECT_EQ(preferences->GetString(Config::USER_ID_KEY, ""), user().Id());
}

TEST_F(UserServicesTest, FailedFetchFailsSignInAndLeavesNoUser)
{
    // Only the user endpoint fails. The social step still succeeds, so the error must come from
    // Auth.
    backend->SetFailure("POST", "v1/users/my", Ostrik::DevBackend::Failure::BadGateway);
    ASSERT_EQ(Run(social.Init()).values, std::vector<bool>{true});
    EXPECT_TRUE(Run(userService.Auth()).error);
    EXPECT_FALSE(userService.IsUserSet().Value());
    EXPECT_EQ(userService.User(), nullptr);
    // The failure is also published on the broker, exactly once.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(UserServicesTest, UpgradeSelectAndPassiveUpgradeRoundTrip)
{
    SignIn();
    // The same hero object is read again after the upgrade, because a reply is merged into the
    // existing model and does not replace it.
    const auto hero = user().SelectedHero().Value();
    const int coins = user().SoftCurrency().Value();
    // Read before the upgrade, as the cost belongs to the current level. The assertion below makes
    // sure the fresh account can pay it.
    const int cost = hero->UpgradeMoneyCost().Value();
    ASSERT_LE(cost, coins);

    ASSERT_TRUE(Run(userApi->UpgradeHero(hero->Id())).completed);
    EXPECT_EQ(hero->Level().Value(), 2);
    EXPECT_EQ(user().SoftCurrency().Value(), coins - cost);
    EXPECT_EQ(Record()["currencies"]["soft"].get<int>(), coins - cost);

    // The passive the hero has unlocked, paid for in energy at the price the model tells.
    const auto& passive = *hero->Passives()[0];
    ASSERT_EQ(passive.Level().Value(), 1);
    const int energy = user().Energy().Value();
    // The price depends on the level passed in, so it is taken at level 1, before the upgrade
    // raises it.
    const int price = passive.UpgradeCost(passive.Level().Value());
    ASSERT_EQ(Run(passive.Upgrade()).values, std::vector<bool>{true});
    EXPECT_EQ(passive.Level().Value(), 2);
    EXPECT_EQ(user().Energy().Value(), energy - price);

    // Not enough energy for the next: the call fails, nothing changes.
    ASSERT_EQ(Run(passive.Upgrade()).values, std::vector<bool>{false});
    EXPECT_EQ(passive.Level().Value(), 2);
    EXPECT_EQ(user().Energy().Value(), energy - price);

    // A second hero, then selecting it: local at once, the stand-in follows.
    const std::string other = user().Heroes().back()->Id();
    Develop("v1/debug/unlock-hero", {{"hero", other}});
    // Looked up by id, since unlocking may reorder the list and back() could now be another hero.
    ASSERT_TRUE(user().FindHero(other)->IsAvailable().Value());
    user().SelectHero(other);
    EXPECT_EQ(user().SelectedHero().Value()->Id(), other);
    // SelectHero gives nothing to wait on, so the client is pumped until the backend's record
    // shows the new hero.
    OstrikTest::PumpUntil(http, [&] { return Record()["selectedHeroId"] == other; });
}

TEST_F(UserServicesTest, TrialsAndTrophyRoadFetchAndClaim)
{
    SignIn();
    ASSERT_EQ(Run(trials.Init()).values, std::vector<bool>{true});
    const int target = trials.TargetWins().Value();
    // With a target of 0 no battle would be fought and the checks below would prove nothing.
    ASSERT_GT(target, 0);
    EXPECT_FALSE(trials.WinsTrialCompleted().Value());

    WinBattles(target);
    // Fetched again, because the wins were counted by the backend and the service shows what its
    // last fetch brought.
    ASSERT_EQ(Run(trials.Init()).values, std::vector<bool>{true});
    EXPECT_EQ(trials.CurrentWins().Value(), target);
    EXPECT_TRUE(trials.WinsTrialCompleted().Value());

    const auto claim = Run(trials.ClaimReward(TrialType::Wins));
    ASSERT_EQ(claim.values.size(), 1u);
    // A claim starts the trial over: the count returns to 0 and the target becomes the higher one
    // from the reply, without another fetch.
    EXPECT_EQ(trials.CurrentWins().Value(), 0);
    EXPECT_EQ(trials.TargetWins().Value(), claim.values[0].newTarget);
    EXPECT_GT(trials.TargetWins().Value(), target);
    EXPECT_FALSE(trials.WinsTrialCompleted().Value());
    ASSERT_EQ(rewards.size(), 1u);

    // A claim of a trial not done is refused: nothing is reset or published.
    const auto refused = Run(trials.ClaimReward(TrialType::Kills));
    EXPECT_TRUE(refused.error);
    EXPECT_EQ(rewards.size(), 1u);

    // The wins raised the best rating: the first steps are open and claimable.
    ASSERT_EQ(Run(trophyRoad.Init()).values, std::vector<bool>{true});
    const auto steps = trophyRoad.Steps();
    // At least two steps are needed, because the first is claimed here and the last must still be
    // locked.
    ASSERT_GT(steps->Count(), 1);
    EXPECT_GT(trophyRoad.MaxRating().Value(), 0);
    const auto first = (*steps)[0];
    ASSERT_FALSE(first->Locked().Value());
    EXPECT_FALSE(first->Claimed().Value());
    ASSERT_EQ(Run(first->Claim()).values, std::vector<bool>{true});
    EXPECT_TRUE(first->Claimed().Value());
    EXPECT_EQ(rewards.size(), 2u);
    EXPECT_EQ(user().SoftCurrency().Value(), Record()["currencies"]["soft"].get<int>());  // merged
    EXPECT_EQ(user().HardCurrency().Value(), Record()["currencies"]["hard"].get<int>());

    // Claiming again is refused and leaves the step claimed; the next fetch keeps it claimed.
    EXPECT_TRUE(Run(first->Claim()).error);
    ASSERT_EQ(Run(trophyRoad.Init()).values, std::vector<bool>{true});
    EXPECT_TRUE((*trophyRoad.Steps())[0]->Claimed().Value());
    // This step object was taken before the second fetch and must still report its claim.
    EXPECT_TRUE(first->Claimed().Value());

    // A locked step cannot be claimed.
    const auto last = (*trophyRoad.Steps())[trophyRoad.Steps()->Count() - 1];
    EXPECT_TRUE(last->Locked().Value());
    EXPECT_TRUE(Run(last->Claim()).error);
    EXPECT_FALSE(last->Claimed().Value());
}

TEST_F(UserServicesTest, FailedTrialsFetchKeepsTheLastValues)
{
    SignIn();
    ASSERT_EQ(Run(trials.Init()).values, std::vector<bool>{true});
    const int target = trials.TargetWins().Value();
    // Set after one good fetch, so there are values to keep. Init then yields false and does not
    // end in an error.
    backend->SetFailure("GET", "v1/trials/data", Ostrik::DevBackend::Failure::Unavailable);
    EXPECT_EQ(Run(trials.Init()).values, std::vector<bool>{false});
    EXPECT_EQ(trials.TargetWins().Value(), target);
    EXPECT_FALSE(trials.WinsTrialCompleted().Value());
    EXPECT_FALSE(trials.KillsTrialCompleted().Value());
}

TEST_F(UserServicesTest, FailedTrophyRoadFetchFailsInit)
{
    SignIn();
    backend->SetFailure("GET", "v1/trophies-road/data", Ostrik::DevBackend::Failure::CloseConnection);
    // Unlike the trials, a failed fetch here ends in an error. Nothing was fetched before, so the
    // list of steps stays empty.
    EXPECT_TRUE(Run(trophyRoad.Init()).error);
    EXPECT_EQ(trophyRoad.Steps()->Count(), 0);
}

}  // namespace
