#include <unistd.h>

#include "engine/core/headless_runner.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_command.h"
#include "engine/services/ads.h"
#include "game/core/ads_service.h"
#include "game/core/config.h"
#include "game/core/displayed_hero_service.h"
#include "game/core/rate_request_service.h"
#include "game/core/time_scale_service.h"

#include "tests/game/core/stand_in_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using namespace Ostrik;
using Ostrik::Assets::Scripts::Services::DisplayedHeroService;
using Ostrik::Assets::Scripts::Services::RateRequestHooks;
using Ostrik::Assets::Scripts::Services::RateRequestService;
using Ostrik::Assets::Scripts::Services::TimeScaleService;
using Ostrik::Assets::Scripts::Services::Ads::AdsService;

// The ads service is built from the mediation and the broker, so both are declared before it. Each
// test starts with a fresh service and thus a fresh count of leaves.
class AdsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ads.Initialize();
        broker.Receive<ErrorMessage>().Subscribe(
            [this](const ErrorMessage& m) {
                errors.push_back({m.Type(), m.Message()});
            });
    }
    // Leaves the result screen once: whether an interstitial was shown, and that the leave went on.
    bool Leave()
    {
        // An interstitial is detected by the growth of the request list, so a leave that shows
        // nothing still has to complete its stream.
        const std::size_t shown = mediation.ShowRequests().size();
        bool left = false;
        ads.ShowInterstitialAfterBattle().Subscribe([&] { left = true; });
        EXPECT_TRUE(left);
        return mediation.ShowRequests().size() > shown;
    }
    std::optional<bool> Rewarded(bool reset)
    {
        // Stays empty if no answer arrives during the call, so a comparison with true or false
        // fails for a missing answer too.
        std::optional<bool> earned;
        ads.ShowRewardedAd(reset).Subscribe([&](bool value) { earned = value; });
        return earned;
    }

    Engine::LocalAdsMediation mediation;
    Engine::MessageBroker broker;
    AdsService ads{mediation, broker};
    std::vector<std::pair<ErrorMessageType, std::string>> errors;
};

TEST_F(AdsTest, EverySecondLeaveShowsAnInterstitialAndADoubledRewardPostponesIt)
{
    // Braced lists evaluate from left to right, so each position is one leave in order: the second
    // and fourth show an ad.
    EXPECT_EQ((std::vector<bool>{Leave(), Leave(), Leave(), Leave()}),
              (std::vector<bool>{false, true, false, true}));
    ASSERT_EQ(Rewarded(true), true);
    // The reset puts the next ad one leave further off than a shown ad does: it comes on the third
    // leave here, against the second in the plain rhythm above.
    EXPECT_EQ((std::vector<bool>{Leave(), Leave(), Leave()}), (std::vector<bool>{false, false, true}));
    ASSERT_EQ(Rewarded(false), true);  // without the reset the count goes on
    EXPECT_EQ((std::vector<bool>{Leave(), Leave()}), (std::vector<bool>{false, true}));
}

TEST_F(AdsTest, RewardedOutcomeIsTheFirstThatArrives)
{
    struct Case
    {
        Engine::AdOutcome outcome;
        bool earned;
        std::size_t errors;
    };
    const Case cases[] = {
        {Engine::AdOutcome::Completed, true, 0},  // completed, then closed: the completion counts
        {Engine::AdOutcome::ClosedEarly, false, 0},
        {Engine::AdOutcome::FailsToShow, false, 1},
    };
    for (const Case& c : cases)
    {
        // The fixture's list keeps growing across cases, so it is emptied for the count to cover
        // this outcome alone.
        errors.clear();
        mediation.SetOutcome(Engine::AdType::Rewarded, c.outcome, "no fill");
        EXPECT_EQ(Rewarded(false), c.earned) << static_cast<int>(c.outcome);
        ASSERT_EQ(errors.size(), c.errors);
        if (c.errors)
        {
            EXPECT_EQ(errors[0], std::pair(ErrorMessageType::Ads, std::string("no fill")));
        }
    }
}

TEST_F(AdsTest, AnAnswerLaterThanTheShowCallStillEndsTheWait)
{
    // While answers are held, the show call returns with its stream still open, and Release
    // delivers the outcome.
    mediation.answers.SetHeld(true);
    int ended = 0;
    ads.ShowInterstitialAd().Subscribe([&] { ++ended; });
    EXPECT_EQ(ended, 0);
    mediation.answers.Release();
    EXPECT_EQ(ended, 1);

    mediation.SetOutcome(Engine::AdType::Interstitial, Engine::AdOutcome::FailsToShow, "broken");
    ads.ShowInterstitialAd().Subscribe([&] { ++ended; });
    mediation.answers.Release();
    // A failed show ends the wait just as a finished one does, so the player is not stuck; the one
    // error comes from this second show.
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(errors.size(), 1u);
}

class RateRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Built here and not as a plain member, because the folder has to be emptied and created
        // first.
        preferences.emplace(folder / "preferences.json");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The wins (1-based) at which the modal shows, over `wins` won battles.
    std::vector<int> ShownAt(int wins, UserService& users)
    {
        // Each call builds a new service on the same preferences, so a count that continues
        // between calls must have come from the stored values, as after a restart.
        RateRequestService service(
            *preferences, users,
            RateRequestHooks{[this] { return tutorialActive; },
                             [this] { return mainMenuLoaded.AsObservable(); }, [this] { ++modals; }});
        std::vector<int> shown;
        for (int win = 1; win <= wins; ++win)
        {
            const int before = modals;
            service.TryShowRateRequest();
            EXPECT_EQ(modals, before) << "the modal waits for the main menu";
            mainMenuLoaded.Execute();
            if (modals > before)
                shown.push_back(win);
        }
        return shown;
    }

    // One per process: ctest runs this fixture's tests at once.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ostrik_rate_request_" + std::to_string(::getpid()));
    std::optional<Engine::Preferences> preferences;
    Engine::ReactiveCommand<> mainMenuLoaded;
    bool tutorialActive = false;
    int modals = 0;
};

TEST_F(RateRequestTest, AsksAtTheSecondFifthAndEleventhWinOnly)
{
    Engine::LocalGamesService games;
    SocialService social(games);
    UserService users(social, nullptr);  // no user: not rated
    EXPECT_EQ(ShownAt(30, users), (std::vector<int>{2, 5, 11}));
    // The default of -9 cannot be mistaken for a stored count. Three modals leave the stored value
    // at 2.
    EXPECT_EQ(preferences->GetInt(Config::RATE_US_WINS_VIEWS, -9), 2);
}

TEST_F(RateRequestTest, FirstWinStoresZeroAndTheTutorialCountsNothing)
{
    Engine::LocalGamesService games;
    SocialService social(games);
    UserService users(social, nullptr);
    tutorialActive = true;
    EXPECT_TRUE(ShownAt(5, users).empty());
    EXPECT_FALSE(preferences->HasKey(Config::RATE_US_WINS_LEFT));
    tutorialActive = false;
    EXPECT_TRUE(ShownAt(1, users).empty());
    // The first counted win stores 0, and the next win finds it and shows the modal, storing 2.
    // Wins three and four then use up those 2, which agrees with the modal at the fifth win in the
    // test above.
    EXPECT_EQ(preferences->GetInt(Config::RATE_US_WINS_LEFT, -9), 0);
    EXPECT_EQ(ShownAt(1, users).size(), 1u);
    EXPECT_EQ(preferences->GetInt(Config::RATE_US_WINS_LEFT, -9), 2);
}

TEST(TimeScaleTest, StopsToZeroAndStartsAgainOnRealTime)
{
    Engine::World world;
    Engine::HeadlessRunner runner{world, 0.1};
    TimeScaleService service(world);
    service.StopTimeSmoothly(0.5f);
    // Frames last 0.1 s, so three reach 0.3 s of the 0.5 s tween, and four more pass its end,
    // where the scale must be exactly zero.
    runner.RunFrames(3);
    const float halfway = world.time().timeScale();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    runner.RunFrames(4);
    EXPECT_EQ(world.time().timeScale(), 0.0f);

    // The scale is zero at this point, so a tween driven by scaled time would never move; reaching
    // 1 proves it runs on real time.
    service.StartTimeSmoothly(0.1f);
    runner.RunFrames(3);
    EXPECT_EQ(world.time().timeScale(), 1.0f);

    // A new tween takes over from where the running one stands.
    service.StopTimeSmoothly(1.0f);
    runner.RunFrames(3);
    const float stopped = world.time().timeScale();
    service.StartTimeSmoothly(1.0f);
    runner.RunFrames(1);
    // Had the new tween begun at zero, one frame of it would fall below the value the stopping
    // tween had reached.
    EXPECT_GE(world.time().timeScale(), stopped);
    runner.RunFrames(12);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

class DisplayedHeroTest : public OstrikTest::StandInTest
{
protected:
    std::vector<std::string> Viewed()
    {
        std::vector<std::string> paths;
        for (const auto& request : backend->Requests())
            if (request.path.rfind("v1/heroes/viewed/", 0) == 0)
                paths.push_back(request.path);
        return paths;
    }

    // Declared before the service, which takes its observable on construction.
    Engine::ReactiveCommand<> mainMenuShown;
    DisplayedHeroService service{userService, userApiSource, mainMenuShown.AsObservable()};
};

TEST_F(DisplayedHeroTest, StepsWrapAroundTheUsersSortedHeroes)
{
    SignIn();
    // Signing in alone displays no hero; the menu being shown picks the user's selected one.
    EXPECT_EQ(service.DisplayedHero().Value(), nullptr);
    mainMenuShown.Execute();
    const auto& heroes = user().Heroes();
    ASSERT_EQ(service.DisplayedHero().Value(), user().SelectedHero().Value());
    // The steps below count from the front of the list, so the selected hero has to be the first.
    ASSERT_EQ(heroes.front(), user().SelectedHero().Value());

    service.ShowPrewHero();
    EXPECT_EQ(service.DisplayedHero().Value(), heroes.back());
    service.ShowNextHero();
    EXPECT_EQ(service.DisplayedHero().Value(), heroes.front());
    service.ShowNextHero();
    EXPECT_EQ(service.DisplayedHero().Value(), heroes[1]);
    service.ShowHero(heroes.back()->Id());
    service.ShowNextHero();
    EXPECT_EQ(service.DisplayedHero().Value(), heroes.front());
}

TEST_F(DisplayedHeroTest, OnceDisposedTheMenuNoLongerResetsTheDisplayedHero)
{
    SignIn();
    const auto& heroes = user().Heroes();
    service.ShowHero(heroes.back()->Id());
    service.Dispose();  // the menu scene is going
    mainMenuShown.Execute();
    EXPECT_EQ(service.DisplayedHero().Value(), heroes.back());
}

TEST_F(DisplayedHeroTest, ShowingAnOwnedUnviewedHeroTellsTheBackendOnce)
{
    SignIn();
    const std::string id = user().Heroes().back()->Id();
    // Unlocking makes the hero owned but leaves it unviewed, the state in which showing it is
    // reported.
    Develop("v1/debug/unlock-hero", {{"hero", id}});
    const auto hero = user().FindHero(id);
    ASSERT_TRUE(hero->IsAvailable().Value());
    ASSERT_FALSE(hero->IsViewed().Value());

    service.ShowHero(id);
    // The flag is already set here, before the backend's request is waited for, which keeps the
    // second call from reporting again.
    EXPECT_TRUE(hero->IsViewed().Value());
    service.ShowHero(id);
    service.ShowHero(user().Heroes().back()->Id());  // a hero not owned: nothing to tell
    OstrikTest::PumpUntil(http, [&] { return !Viewed().empty(); });
    // The whole list is compared, so a repeated report or one for the hero not owned would show up
    // as an extra path.
    EXPECT_EQ(Viewed(), std::vector<std::string>{"v1/heroes/viewed/" + id});
}

}  // namespace
