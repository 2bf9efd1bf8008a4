/*
 * Checks the order of the callbacks that the local ad mediation makes for loading, showing and
 * closing adverts. The fixture registers the same set of logging callbacks for both advert types,
 * so one log shows the order across them. Initialize comes before Show because it loads both
 * adverts; tests interested only in the show clear the log in between.
 */
#include "engine/services/ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine
{
namespace
{

class LocalAdsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (AdType type : {AdType::Interstitial, AdType::Rewarded})
        {
            // Copied into the callbacks, which outlive this loop variable.
            std::string name(ToString(type));
            AdCallbacks c;
            c.Loaded = [this, name] { log.push_back(name + " loaded"); };
            c.FailedToLoad = [this, name](const AdError& e)
            { log.push_back(name + " load failed: " + e.message); };
            c.Opening = [this, name](const std::string&) { log.push_back(name + " opening"); };
            c.FailedToShow = [this, name](const std::string& e)
            { log.push_back(name + " show failed: " + e); };
            c.Clicked = [this, name] { log.push_back(name + " clicked"); };
            c.Closed = [this, name] { log.push_back(name + " closed"); };
            c.Completed = [this, name] { log.push_back(name + " completed"); };
            ads.SetCallbacks(type, c);
        }
    }

    LocalAdsMediation ads;
    std::vector<std::string> log;
};

TEST_F(LocalAdsTest, InitialisationCompletesThenLoadsBothAdverts)
{
    bool done = false;
    // The answer arrives inside the call unless answers are held, so no waiting is needed.
    ads.Initialize([&] { done = true; });

    EXPECT_TRUE(done);
    EXPECT_EQ(log, (std::vector<std::string>{"Interstitial loaded", "Rewarded loaded"}));
    EXPECT_TRUE(ads.IsReady(AdType::Rewarded));
}

TEST_F(LocalAdsTest, CompletedRewardedAdvertReportsCompletionBeforeClose)
{
    ads.Initialize({});
    log.clear();
    ads.SetClicks(AdType::Rewarded, true);

    ads.Show(AdType::Rewarded);

    // The click was switched on by SetClicks. The last entry is the next advert, loaded without a
    // request once this one has closed.
    EXPECT_EQ(log, (std::vector<std::string>{"Rewarded opening", "Rewarded clicked", "Rewarded completed",
                                             "Rewarded closed", "Rewarded loaded"}));
    EXPECT_EQ(ads.ShowRequests(), (std::vector<AdType>{AdType::Rewarded}));
}

TEST_F(LocalAdsTest, RewardedAdvertClosedEarlyHasNoCompletion)
{
    ads.Initialize({});
    log.clear();
    ads.SetOutcome(AdType::Rewarded, AdOutcome::ClosedEarly);

    ads.Show(AdType::Rewarded);

    EXPECT_EQ(log, (std::vector<std::string>{"Rewarded opening", "Rewarded closed", "Rewarded loaded"}));
}

TEST_F(LocalAdsTest, FailedRewardedAdvertReportsOnlyTheShowFailure)
{
    ads.Initialize({});
    log.clear();
    ads.SetOutcome(AdType::Rewarded, AdOutcome::FailsToShow, "no fill");

    ads.Show(AdType::Rewarded);

    // Nothing was opened, so no close and no reload follow, and the advert stays ready.
    EXPECT_EQ(log, (std::vector<std::string>{"Rewarded show failed: no fill"}));
    EXPECT_TRUE(ads.IsReady(AdType::Rewarded));
}

TEST_F(LocalAdsTest, AdvertThatDoesNotLoadFailsToShow)
{
    // Set before Initialize, which starts the loads.
    ads.FailLoads(AdType::Interstitial, {3, "network"});
    ads.Initialize({});
    ads.Show(AdType::Interstitial);

    // The last text comes from the refused Show, not from the load error given above.
    EXPECT_EQ(log, (std::vector<std::string>{"Interstitial load failed: network", "Rewarded loaded",
                                             "Interstitial show failed: Ad is not ready"}));
    EXPECT_FALSE(ads.IsReady(AdType::Interstitial));
}

TEST_F(LocalAdsTest, InterstitialNeverReportsCompletion)
{
    ads.Initialize({});
    log.clear();
    ads.Show(AdType::Interstitial);
    // The same default outcome gives a completed entry for a rewarded advert.
    EXPECT_EQ(log, (std::vector<std::string>{"Interstitial opening", "Interstitial closed",
                                             "Interstitial loaded"}));
}

TEST_F(LocalAdsTest, HeldOutcomeArrivesAfterTheShowCallReturns)
{
    ads.Initialize({});
    log.clear();
    // Switched on after Initialize, so only the answers to Show are held back until Release.
    ads.answers.SetHeld(true);
    ads.Show(AdType::Rewarded);
    EXPECT_TRUE(log.empty());
    ads.answers.Release();
    EXPECT_EQ(log.front(), "Rewarded opening");
}

}  // namespace
}  // namespace Engine
