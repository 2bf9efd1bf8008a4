/*
 * Checks the battle result screen: its texts, streak and sound, the adverts around it and the
 * granted items shown before it. Tests pass a finished battle to the screen, advance the time past
 * its opening animation and then press its buttons through the screen's own methods. The real
 * advert service runs over a local mediation that logs the requests, and a fake battle end records
 * what the screen asks for and answers the doubling call when told to. A test that needs silent
 * adverts must choose them before the screen is created.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/di/container.h"
#include "engine/io/content_assets.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/subject.h"
#include "engine/services/ads.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/core/platform/ads_service.h"
#include "game/data/registry/game_data.h"
#include "game/ui/battle_result/win_screen.h"
#include "game/ui/screens/reward/reward_items.h"
#include "game/ui/screens/reward/reward_screen.h"
#include "game/ui/ui_installers.h"
#include "tests/game/ui/reward_test_support.h"

namespace UiTesting
{
namespace
{

using Assets::Scripts::Services::Ads::AdsService;
using Assets::Scripts::Services::Ads::IAdsService;

class FakeBattleEnd final : public IUiBattleEnd
{
public:
    Engine::Observable<std::shared_ptr<const API::DoubleBattleReward>> DoubleBattleReward() override
    {
        ++doubleCalls;
        // The call is counted at once but answered when the test emits on the subject, so the
        // state in between can be checked.
        return reply.AsObservable();
    }
    void EnterMainMenu() override { ++menuEntries; }
    void TryShowRateRequest() override { ++rateRequests; }
    std::string UserName() const override { return "Player One"; }
    void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }

    Engine::Subject<std::shared_ptr<const API::DoubleBattleReward>> reply;
    int doubleCalls = 0;
    int menuEntries = 0;
    int rateRequests = 0;
    std::vector<int> vibrations;
};

// Adverts that never report back.
class SilentAds final : public IAdsService
{
public:
    Engine::Observable<Engine::Unit> ShowInterstitialAd() override { return never.AsObservable(); }
    Engine::Observable<Engine::Unit> ShowInterstitialAfterBattle() override { return never.AsObservable(); }
    Engine::Observable<bool> ShowRewardedAd(bool) override { return silent.AsObservable(); }
    Engine::Subject<Engine::Unit> never;
    Engine::Subject<bool> silent;
};

API::BattleRewardDto Reward(int soft, int hard, int rating, int currentWins, int targetWins,
                            API::ItemList items = std::nullopt)
{
    API::BattleRewardDto reward;
    reward.soft = soft;
    reward.hard = hard;
    reward.rating = rating;
    reward.currentWins = currentWins;
    reward.targetWins = targetWins;
    reward.items = std::move(items);
    return reward;
}

// The shipped result screen with its reward screen, against the headless advert service.
class WinScreenTest : public RewardLayoutTest
{
protected:
    WinScreenTest()
    {
        ads.Initialize();
        container.Bind<FakeBattleEnd>().As<IUiBattleEnd>().FromInstance(battleEnd);
        // Bound to a method rather than an instance, so the choice is made when the service is
        // resolved. A test can still set silent in its body, after this constructor has run.
        container.Bind<IAdsService>().FromMethod(
            [this](Engine::Container&) -> std::shared_ptr<IAdsService>
            {
                if (silent != nullptr)
                    return silent;
                return adsService;
            });
    }

    WinScreen& Screen()
    {
        // Created on first use and then cached. A test that destroys the screen must set the
        // pointer back to null, or the next call returns the destroyed one.
        if (screen == nullptr)
            screen = &Make<WinScreen>("UI/Battle/WinScreen");
        return *screen;
    }
    void Finish(bool win, int place, API::BattleRewardDto reward)
    {
        Screen().Show(GameFinishForPlayerData(win, place, std::move(reward)));
        // Long enough for the amounts and the streak to finish and the buttons to become usable,
        // as InitValues checks with the same 8 seconds.
        ui.RunFor(8.0);
    }
    int Interstitials() const
    {
        // Counts over the whole test, not since the last call, and leaves out rewarded adverts,
        // which go through the same mediation.
        int shown = 0;
        for (Engine::AdType type : mediation.ShowRequests())
            shown += type == Engine::AdType::Interstitial ? 1 : 0;
        return shown;
    }

    Engine::LocalAdsMediation mediation;
    std::shared_ptr<AdsService> adsService =
        std::make_shared<AdsService>(mediation, Engine::MessageBroker::Of(world));
    // Bound to the object that adsService points to, so it has to be declared after it.
    AdsService& ads = *adsService;
    std::shared_ptr<FakeBattleEnd> battleEnd = std::make_shared<FakeBattleEnd>();
    // Set before the screen is made: adverts that never report.
    std::shared_ptr<IAdsService> silent;
    WinScreen* screen = nullptr;
};

struct ResultCase
{
    const char* name;
    bool win;
    int place;
    API::BattleRewardDto reward;
    std::string title;
    // A win starts one below the current wins and counts up: with 3 of 5 the text goes from "2/5"
    // to "3/5". The loss, with 0 wins, stays at "0/5".
    std::string streakAtStart;
    std::string streakAtEnd;
    SoundId sound;
    // False where the battle paid no coins; that row is hidden instead of showing 0.
    bool softShown;
};

// Adds the parameter that TEST_P needs, while the TEST_F cases keep using the plain fixture.
class WinScreenValuesTest : public WinScreenTest, public ::testing::WithParamInterface<ResultCase>
{
};

TEST_P(WinScreenValuesTest, InitValues)
{
    const ResultCase& c = GetParam();
    Screen().Show(GameFinishForPlayerData(c.win, c.place, c.reward));
    EXPECT_EQ(ui.TextOf("Title"), c.title);
    EXPECT_EQ(ui.TextOf("TitleShadowLeft"), c.title);
    EXPECT_EQ(ui.Get<Engine::Image>("TitleBg").spriteAddress(),
              c.win ? "Sprites/UI/Result_Win" : "Sprites/UI/Result_Lose");
    EXPECT_EQ(ui.TextOf("UserName"), "Player One");
    EXPECT_EQ(ui.TextOf("WinStreakValue"), c.streakAtStart);
    EXPECT_EQ(sound->played.front(), c.sound);
    EXPECT_EQ(battleEnd->rateRequests, c.win ? 1 : 0);
    EXPECT_EQ(battleEnd->vibrations, std::vector<int>{100});
    EXPECT_EQ(ui.IsActive("SoftReward"), c.softShown);
    // Checked before any time passes: the button stays locked until the opening animation has run.
    EXPECT_FALSE(Screen().CollectInteractable());
    ui.RunFor(8.0);
    EXPECT_EQ(ui.TextOf("WinStreakValue"), c.streakAtEnd);
    EXPECT_TRUE(Screen().CollectInteractable());
    EXPECT_TRUE(Screen().AdInteractable());
}

// The lambda makes the case name part of the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Results, WinScreenValuesTest,
    ::testing::Values(ResultCase{"LossFourth", false, 4, Reward(30, 1, 5, 0, 5), "You lose #4", "0/5", "0/5",
                                 SoundId::BattleUI_Defeat, true},
                      ResultCase{"WinStreakFills", true, 1, Reward(120, 2, 20, 3, 5), "You win #1", "2/5",
                                 "3/5", SoundId::BattleUI_Victory, true},
                      ResultCase{"NoCoins", true, 1, Reward(0, 2, 20, 1, 5), "You win #1", "0/5", "1/5",
                                 SoundId::BattleUI_Victory, false}),
    [](const ::testing::TestParamInfo<ResultCase>& param) { return std::string(param.param.name); });

// The totals 0, 1, 1 mean that the second leave shows an interstitial while the first and third do
// not. The fourth would then be due, which is where the rewarded advert steps in.
TEST_F(WinScreenTest, EverySecondLeaveShowsAnInterstitialAndARewardedAdvertPostponesIt)
{
    std::vector<int> shownAfterLeave;
    for (int leave = 0; leave < 3; ++leave)
    {
        // The screen of the previous round has been destroyed, so the cached pointer is dropped
        // before Finish asks for a screen.
        screen = nullptr;
        Finish(true, 1, Reward(10, 0, 5, 1, 5));
        Screen().GoToMenu();
        ui.RunFor(1.0);
        shownAfterLeave.push_back(Interstitials());
        Engine::Destroy(&Screen().gameObject());
        // One frame lets the destruction take effect before the next screen is built.
        ui.RunFrames(1);
    }
    EXPECT_EQ(shownAfterLeave, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(battleEnd->menuEntries, 3);

    // Watching the doubling advert resets the count: the next two leaves show none.
    screen = nullptr;
    Finish(true, 1, Reward(10, 0, 5, 1, 5));
    Screen().ShowAd();
    ui.RunFor(1.0);
    for (int leave = 0; leave < 2; ++leave)
    {
        Screen().GoToMenu();
        ui.RunFor(1.0);
        Engine::Destroy(&Screen().gameObject());
        ui.RunFrames(1);
        screen = nullptr;
        // Also prepares the screen for the leave after the loop, which is the third since the
        // rewarded advert and shows the second interstitial.
        Finish(true, 1, Reward(10, 0, 5, 1, 5));
    }
    EXPECT_EQ(Interstitials(), 1);
    Screen().GoToMenu();
    ui.RunFor(1.0);
    EXPECT_EQ(Interstitials(), 2);
}

// The same screen first gets a null reply, then a real one. After the null the amounts stay and
// both buttons return; after the real one the advert button disappears, so the reward cannot be
// doubled again.
TEST_F(WinScreenTest, TheDoublingAdvertDoublesOnceAndGivesTheButtonsBackOnFailure)
{
    Finish(true, 1, Reward(10, 1, 5, 1, 5));
    Screen().ShowAd();
    ui.RunFor(1.0);
    EXPECT_EQ(battleEnd->doubleCalls, 1);
    // The advert is over, but the doubling reply is still awaited, so the buttons stay locked.
    EXPECT_FALSE(Screen().CollectInteractable());
    battleEnd->reply.OnNext(nullptr);  // the call failed
    EXPECT_TRUE(Screen().CollectInteractable());
    EXPECT_TRUE(Screen().AdInteractable());
    EXPECT_EQ(ui.TextOf("SoftRewardValue"), "10");

    Screen().ShowAd();
    ui.RunFor(1.0);
    EXPECT_EQ(battleEnd->doubleCalls, 2);
    auto doubled = std::make_shared<API::DoubleBattleReward>();
    doubled->soft = 20;
    // Zero although the battle paid 1: the hidden row below shows that the screen takes its
    // amounts from the reply and does not double them itself.
    doubled->hard = 0;
    doubled->rating = 10;
    battleEnd->reply.OnNext(doubled);
    EXPECT_EQ(ui.TextOf("SoftRewardValue"), "20");
    EXPECT_EQ(ui.TextOf("RatingRewardValue"), "10");
    EXPECT_FALSE(ui.IsActive("HardReward"));
    EXPECT_FALSE(ui.IsActive("AdButton"));
    EXPECT_TRUE(Screen().CollectInteractable());
}

TEST_F(WinScreenTest, AnAdvertClosedEarlyChangesNothing)
{
    mediation.SetOutcome(Engine::AdType::Rewarded, Engine::AdOutcome::ClosedEarly);
    Finish(true, 1, Reward(10, 1, 5, 1, 5));
    Screen().ShowAd();
    ui.RunFor(1.0);
    // An unearned advert must not reach the doubling call at all.
    EXPECT_EQ(battleEnd->doubleCalls, 0);
    EXPECT_TRUE(Screen().CollectInteractable());
    EXPECT_TRUE(Screen().AdInteractable());
}

TEST_F(WinScreenTest, AnAdvertThatNeverReportsGivesTheButtonsBackInTime)
{
    // Must come before Finish, which creates the screen and with it resolves the advert service.
    silent = std::make_shared<SilentAds>();
    Finish(true, 1, Reward(10, 1, 5, 1, 5));
    Screen().ShowAd();
    // Still locked after 30 seconds and free after 61, so the limit lies somewhere between the
    // two.
    ui.RunFor(30.0);
    EXPECT_FALSE(Screen().CollectInteractable());
    ui.RunFor(31.0);
    EXPECT_TRUE(Screen().CollectInteractable());

    // The interstitial is just as silent, yet leaving must still enter the menu, and exactly once.
    Screen().GoToMenu();
    ui.RunFor(61.0);
    EXPECT_EQ(battleEnd->menuEntries, 1);
}

// With items granted, the 8 seconds in Finish are not enough: the reward screen holds everything
// back until it is tapped away. The amounts then need their own 8 seconds before the collect
// button unlocks.
TEST_F(WinScreenTest, GrantedItemsComeBeforeTheAmountsAndTheButtons)
{
    Finish(true, 1,
           Reward(10, 1, 5, 1, 5, std::vector<API::ItemInfoDto>{{"soft", Data::ItemType::Currency, 10}}));
    EXPECT_TRUE(ui.IsActive("BattleRewardScreen"));
    EXPECT_FALSE(Screen().CollectInteractable());
    ui.Tap("BattleRewardScreen/RewardTapArea");
    ui.RunFor(1.0);
    ui.Tap("BattleRewardScreen/RewardTapArea");  // past the summary
    ui.RunFor(8.0);
    EXPECT_FALSE(ui.IsActive("BattleRewardScreen"));
    EXPECT_TRUE(Screen().CollectInteractable());
}

}  // namespace
}  // namespace UiTesting
