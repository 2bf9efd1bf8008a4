#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/math/mathf.h"
#include "engine/rx/message_broker.h"
#include "engine/services/ads.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_driver.h"
#include "game/core/meta/shop_service.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/offers/main_screen_offers.h"
#include "game/ui/screens/offers/wheel_of_luck.h"
#include "tests/game/ui/offers_test_support.h"

namespace
{

using namespace Ostrik;
using UI::Shop::WheelOfLuckModal;

// Worked for index 0 at progress 1: the pitch is 184.625, the travel 2954 - 369.25 = 2584.75, and
// -156 - 2584.75 = -2740.75, which wraps by 1477 to -1263.75 and rounds to -1264. Index -1 and
// index 7 lie eight pitches apart, exactly one width, so they stop at the same place. At progress
// 0.5 half the travel, 1292.375, gives -1448 without a wrap.
TEST(WheelOfLuckReel, TheReelStopsWithTheDrawnRewardUnderThePointer)
{
    struct Row
    {
        int index;
        float progress;
        int padding;
    };
    // Two whole widths and (index - 2) pitches of 1477 / 8 from -156, wrapped within one width.
    for (const Row& row : {Row{0, 1.0f, -1264}, Row{-1, 1.0f, -1079}, Row{7, 1.0f, -1079}, Row{2, 1.0f, -156},
                           Row{0, 0.0f, -156}, Row{0, 0.5f, -1448}})
        EXPECT_EQ(Engine::Mathf::RoundHalfEven(
                      WheelOfLuckModal::RewardsOffset(-156.0f, 1477.0f, row.progress, row.index)),
                  row.padding)
            << "reward " << row.index << " at " << row.progress;
}

// Zero gives an empty string rather than "Views left: 0", which the test without spins left relies
// on.
TEST(WheelOfLuckReel, TheAttemptsTextIsEmptyWithoutSpins)
{
    EXPECT_EQ(UI::Shop::AttemptsText(0), "");
    EXPECT_EQ(UI::Shop::AttemptsText(1), "Views left: 1");
    EXPECT_EQ(UI::Shop::AttemptsText(3), "Views left: 3");
}

// The shipped wheel in the composed menu against the stand-in: opened from the home screen's card,
// spun after the test's rewarded advert.
class WheelOfLuckTest : public OstrikTest::OffersFixture
{
protected:
    // Looks the modal up afresh on each call, and null means that no wheel was found. Tests use it
    // after a close, when a reference taken earlier may no longer be valid.
    WheelOfLuckModal* Modal() const
    {
        Engine::GameObject* object = pointers->Find("WheelOfLuckModal");
        return object != nullptr ? object->GetComponent<WheelOfLuckModal>() : nullptr;
    }
    WheelOfLuckModal& OpenFromTheCard()
    {
        // The wheel's card is expected at index 0; the check after this catches a different offer
        // there before the tap.
        SmallOfferViewAt(0);
        EXPECT_TRUE(Cards().at(0)->IsWheelOfLuckOffer());
        pointers->Tap("OffersParent/SmallOffer");
        pointers->RunFrames(2);
        WheelOfLuckModal* modal = Modal();
        EXPECT_NE(modal, nullptr) << "the wheel card opens the wheel";
        return *modal;
    }
    void SmallOfferViewAt(int index)
    {
        // With several cards the carousel has to reach the index. A lone card counts as shown once
        // it is active, whatever the carousel's index says.
        pointers->WaitUntil(
            [&]
            {
                return carousel().CurrentOfferIndex() == index ||
                       (Cards().size() == 1 && Cards()[0]->gameObject().activeSelf());
            },
            30, "the card shown");
        pointers->Wait(0.6);
    }
    OstrikButton& spinButton() { return pointers->Get<OstrikButton>("SpinButton"); }
    int Spins() const { return CallsTo("v1/shop/spin-wheel-of-luck"); }
};

// Follows one spin in three stages: before the tap, while the reel moves, and after the wheel has
// closed. The balance must stay put through the first two and match the backend's record in the
// third.
TEST_F(WheelOfLuckTest, ASpinAfterACompletedAdvertShowsTheDrawnRewardAndMergesTheStandInsRecord)
{
    ReachTheMenuWith(std::nullopt);
    const int attempts = shop().WheelOfLuckAttempts().Value();
    ASSERT_GT(attempts, 0) << "a new user has spins";
    WheelOfLuckModal& modal = OpenFromTheCard();
    EXPECT_EQ(pointers->Get<Engine::Text>("WheelAttempts").text(), "Views left: " + std::to_string(attempts));
    // The reel holds the wheel's rewards twice.
    EXPECT_EQ(pointers->Get("WheelRewards").children().size(), 2u * data->WheelOfLuck().rewards.Count());

    // The reward screen is asked for before the record that pays for it is merged.
    std::optional<int> softWhenShown;
    // Subscribed before the tap so the message cannot be missed. The optional tells "never
    // published" apart from a balance of zero.
    broker.Receive<RewardItemsMessage>().Subscribe([&](const RewardItemsMessage&)
                                                   { softWhenShown = player().SoftCurrency().Value(); });
    const int soft = player().SoftCurrency().Value();
    pointers->Tap("SpinButton");
    pointers->WaitUntil([&] { return modal.CurrentState() == WheelOfLuckModal::State::Spinning; }, 10,
                        "the backend's answer");
    EXPECT_EQ(Spins(), 1);
    EXPECT_EQ(ads.ShowRequests().size(), 1u);
    // The count drops as soon as the answer is in, while the reel still moves.
    EXPECT_EQ(pointers->Get<Engine::Text>("WheelAttempts").text(), UI::Shop::AttemptsText(attempts - 1));
    // While the reel moves, the pointer replaces both buttons, so the player can neither close the
    // wheel nor spin again.
    EXPECT_EQ(pointers->Find("WheelCloseButton"), nullptr);
    EXPECT_EQ(pointers->Find("SpinButton"), nullptr);
    EXPECT_NE(pointers->Find("WheelPointer"), nullptr);
    // The answer has arrived by now, but the balance must not give the result away before the reel
    // stops.
    EXPECT_EQ(player().SoftCurrency().Value(), soft);

    pointers->WaitUntil([&] { return Modal() == nullptr; }, 10, "the reel's stop and the wheel's close");
    pointers->RunFrames(2);
    EXPECT_EQ(screens().DisplayedScreen().Value()->Type(), UIMenuScreen::Reward);
    ASSERT_TRUE(softWhenShown.has_value());
    EXPECT_EQ(*softWhenShown, soft);
    const auto record = backend->User(player().Id());
    EXPECT_EQ(player().SoftCurrency().Value(), record["currencies"]["soft"].get<int>());
    EXPECT_EQ(player().HardCurrency().Value(), record["currencies"]["hard"].get<int>());
    EXPECT_EQ(player().UpgradeCards().Value(), record["currencies"]["commonCards"].get<int>());
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards.back().size(), 1u);
    // The stand-in used one spin: its next shop says so.
    Refetch();
    // Before the fetch the lower count was the shop's own; now it is the backend's, and the two
    // must agree.
    EXPECT_EQ(shop().WheelOfLuckAttempts().Value(), attempts - 1);
}

// The first two rows end before the backend is called, the last two after it. In all four the
// wheel must return to Ready with its buttons back and no reward message sent.
TEST_F(WheelOfLuckTest, NoAnswerOrAnUnearnedAdvertGivesTheButtonsBackAndSpinsNothing)
{
    ReachTheMenuWith(std::nullopt);
    struct Row
    {
        const char* name;
        Engine::AdOutcome advert;
        int status;  // a scripted answer to the spin; 0 leaves the stand-in's own
        const char* body;
        // Spin requests this row adds. The running total over the four rows goes 0, 0, 1, 2,
        // because the calls are counted for the whole test.
        int spins;
    };
    int spins = 0;
    for (const Row& row : {Row{"advert closed early", Engine::AdOutcome::ClosedEarly, 0, "", 0},
                           Row{"advert failed to show", Engine::AdOutcome::FailsToShow, 0, "", 0},
                           Row{"answer without a user", Engine::AdOutcome::Completed, 200, "{}", 1},
                           Row{"refused spin", Engine::AdOutcome::Completed, 500, "no luck", 1}})
    {
        SCOPED_TRACE(row.name);
        ads.SetOutcome(Engine::AdType::Rewarded, row.advert);
        // Drops the reply scripted by the row before; otherwise it could answer this row's spin.
        backend->ClearScript();
        if (row.status != 0)
            backend->SetReply("GET", "v1/shop/spin-wheel-of-luck", row.status, row.body);
        WheelOfLuckModal& modal = OpenFromTheCard();
        // Read again for each row, since the fetch at the end of the loop may have changed the
        // shop's count.
        const int attempts = shop().WheelOfLuckAttempts().Value();
        pointers->Tap("SpinButton");
        pointers->WaitUntil([&] { return modal.CurrentState() == WheelOfLuckModal::State::Ready; }, 10,
                            "the wheel ready again");
        pointers->RunFrames(5);
        spins += row.spins;
        EXPECT_EQ(Spins(), spins);
        EXPECT_FALSE(spinButton().Disabled());
        EXPECT_NE(pointers->Find("WheelCloseButton"), nullptr);
        EXPECT_EQ(pointers->Find("WheelPointer"), nullptr);
        EXPECT_NE(Modal(), nullptr);
        EXPECT_EQ(player().SoftCurrency().Value(),
                  backend->User(player().Id())["currencies"]["soft"].get<int>());
        // The shop counts a refused spin too; its next fetch tells the backend's count again.
        EXPECT_EQ(shop().WheelOfLuckAttempts().Value(), attempts - row.spins);
        // The next row opens the wheel from the card again, so this one has to be gone first.
        pointers->Tap("WheelCloseButton");
        pointers->RunFrames(2);
        EXPECT_EQ(Modal(), nullptr);
        Refetch();
    }
    EXPECT_TRUE(rewards.empty());
}

// Once the backend has answered, the reward belongs to the player, so the grant must not depend on
// the reel's animation reaching its end.
TEST_F(WheelOfLuckTest, AWonRewardIsGrantedEvenWhenTheWheelGoesDuringTheReel)
{
    ReachTheMenuWith(std::nullopt);
    WheelOfLuckModal& modal = OpenFromTheCard();
    pointers->Tap("SpinButton");
    pointers->WaitUntil([&] { return modal.CurrentState() == WheelOfLuckModal::State::Spinning; }, 10,
                        "the backend's answer");
    // Destroys the wheel in the middle of its reel. The modal reference must not be used after
    // this; the checks below go through Modal().
    menuScene()->Resolve<UI::ModalsService>().DestroyAllModals();
    pointers->RunFrames(3);
    EXPECT_EQ(Modal(), nullptr);
    const auto record = backend->User(player().Id());
    EXPECT_EQ(player().SoftCurrency().Value(), record["currencies"]["soft"].get<int>());
    EXPECT_EQ(player().HardCurrency().Value(), record["currencies"]["hard"].get<int>());
    EXPECT_EQ(player().UpgradeCards().Value(), record["currencies"]["commonCards"].get<int>());
    EXPECT_EQ(rewards.size(), 1u);
    // Gives a second grant, such as one from the reel's normal end, time to show up before the
    // messages are counted again.
    pointers->Wait(4.0);
    EXPECT_EQ(rewards.size(), 1u) << "granted once";
}

TEST_F(WheelOfLuckTest, WithoutSpinsLeftTheCardGoesAndTheWheelOffersNoAdvert)
{
    // One spin left by the shop's count; the stand-in grants it.
    ReachTheMenuWith(PersonalShop({}, 1));
    ASSERT_EQ(Cards().size(), 1u);
    WheelOfLuckModal& modal = OpenFromTheCard();
    pointers->Tap("SpinButton");
    pointers->WaitUntil([&] { return modal.CurrentState() == WheelOfLuckModal::State::Spinning; }, 10,
                        "the backend's answer");
    // The single spin is used up, so the text goes from "Views left: 1" to empty instead of
    // showing a zero.
    EXPECT_EQ(pointers->Get<Engine::Text>("WheelAttempts").text(), "");
    pointers->WaitUntil([&] { return Modal() == nullptr; }, 10, "the wheel's close");
    // A finished spin leaves the reward screen displayed, so the test goes back to the main menu
    // before looking at its cards.
    screens().ShowMainMenuScreen();
    pointers->RunFrames(3);
    EXPECT_TRUE(Cards().empty()) << "the wheel card follows the spins left";

    // With the card gone, the modals service is the way left to open the wheel without spins.
    menuScene()->Resolve<UI::ModalsService>().ShowWheelOfLuckModal().Subscribe();
    pointers->RunFrames(2);
    ASSERT_NE(Modal(), nullptr);
    EXPECT_TRUE(spinButton().Disabled());
    // The spin above has already shown an advert, so the check is that this number does not grow,
    // not that it is zero.
    const std::size_t adverts = ads.ShowRequests().size();
    pointers->Tap("SpinButton");
    pointers->RunFrames(5);
    EXPECT_EQ(ads.ShowRequests().size(), adverts);
    EXPECT_EQ(Spins(), 1);
    EXPECT_EQ(Modal()->CurrentState(), WheelOfLuckModal::State::Ready);
}

TEST_F(WheelOfLuckTest, TheShopBannerShowsWhileSpinsAreLeft)
{
    ReachTheMenuWith(PersonalShop({}, 3));
    auto& banner = Instantiate<UI::Shop::WheelOfLuckBigOffer>("UI/Shop/WheelOfLuckBigOffer");
    pointers->RunFrames(2);
    EXPECT_TRUE(banner.gameObject().activeSelf());
    EXPECT_EQ(pointers->Get<Engine::Text>("WheelBannerAttempts").text(), "Views left: 3");
    // Starting from 3 spins, 0 must hide the banner and 2 must bring it back, which shows that the
    // same instance follows the shop in both directions.
    for (int attempts : {0, 2})
    {
        backend->SetReply("GET", "v1/shop/personal", 200, PersonalShop({}, attempts));
        Refetch();
        EXPECT_EQ(banner.gameObject().activeSelf(), attempts != 0) << attempts;
    }
    EXPECT_EQ(pointers->Get<Engine::Text>("WheelBannerAttempts").text(), "Views left: 2");
    banner.OpenModal();
    pointers->RunFrames(2);
    EXPECT_NE(Modal(), nullptr);
}

}  // namespace
