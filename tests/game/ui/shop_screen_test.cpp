#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/rx/message_broker.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_driver.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/shop_item.h"
#include "game/core/meta/shop_service.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/shop/offer_info.h"
#include "game/ui/screens/shop/payments_overlay.h"
#include "game/ui/screens/shop/shop_lot_confirmation_modal.h"
#include "game/ui/screens/shop/shop_lot_view.h"
#include "tests/game/ui/interface_composition_fixture.h"

namespace
{

using namespace Ostrik;

// Units are cut, not rounded: 59 seconds still read "0m" and 86399 stop at "23h 59m". Below an
// hour only minutes show, from an hour on hours and minutes, from a day on days and hours. The
// smaller unit of a pair has two digits, so 90000 = 86400 + 3600 reads "1d 01h".
TEST(ShopTimeText, DaysHoursAndMinutesOfTheTimeLeft)
{
    struct Row
    {
        int seconds;
        const char* text;
    };
    for (const Row& row :
         {Row{0, "0m"}, Row{59, "0m"}, Row{300, "5m"}, Row{3720, "1h 02m"}, Row{86399, "23h 59m"},
          Row{86400, "1d 00h"}, Row{90000, "1d 01h"}, Row{36000, "10h 00m"}})
        EXPECT_EQ(OfferInfo::TimeText(row.seconds), row.text) << row.seconds;
}

// The shipped shop in the composed menu, against the stand-in's personal shop.
class ShopScreenTest : public OstrikTest::InterfaceCompositionTest
{
protected:
    // The driver needs the world with the menu in it, and the shop is shown only once the driver
    // can run the frames in which the sections get built.
    void SetUp() override
    {
        InterfaceCompositionTest::SetUp();
        ReachTheMenu();
        pointers.emplace(world, runner);
        menuScene()->Resolve<UI::MainMenuScreensService>().ShowShopScreen("main_screen");
        pointers->RunFrames(2);
    }
    void TearDown() override
    {
        // Goes before the base TearDown, as the driver works on the world and runner of the
        // fixture.
        pointers.reset();
        InterfaceCompositionTest::TearDown();
    }

    ShopService& shop() { return project().Resolve<ShopService>(); }
    // A section that cannot be found gives an empty list instead of a failure, so a category
    // without lots compares equal to 0. Views being destroyed are not counted.
    std::vector<ShopLotView*> ViewsUnder(const std::string& parent)
    {
        std::vector<ShopLotView*> views;
        Engine::GameObject* section = pointers->Find(parent);
        if (section == nullptr)
            return views;
        for (Engine::GameObject* child : section->children())
            if (auto* view = child->GetComponent<ShopLotView>(); view != nullptr && !child->IsDestroying())
                views.push_back(view);
        return views;
    }
    // The first view in child order whose lot has the wanted isFree flag, or null, which the
    // caller has to check.
    ShopLotView* ViewOf(const std::string& parent, bool free)
    {
        for (ShopLotView* view : ViewsUnder(parent))
            if (view->Shown()->Data().isFree == free)
                return view;
        return nullptr;
    }
    // Counts by exact path over the requests recorded so far. Callers compare with an earlier
    // count rather than with an absolute number.
    int Purchases() const
    {
        int calls = 0;
        for (const auto& request : backend->Requests())
            calls += request.path == "v1/shop/purchase-lot" ? 1 : 0;
        return calls;
    }
    std::optional<Engine::PointerDriver> pointers;
};

TEST_F(ShopScreenTest, TheSectionsHoldTheShopsLotsByCategoryAndCurrency)
{
    const auto& helper = project().Resolve<GameDataHelper>();
    int daily = 0, boxes = 0, soft = 0, hard = 0;
    for (const auto& lot : shop().Lots())
        switch (lot->Data().category)
        {
            case Data::ShopLotCategory::Daily:
                ++daily;
                break;
            case Data::ShopLotCategory::Boxes:
                ++boxes;
                break;
            case Data::ShopLotCategory::Currency:
                soft += helper.CurrencyTypeFromItemId(lot->ItemId()) == Data::CurrencyType::Soft ? 1 : 0;
                hard += helper.CurrencyTypeFromItemId(lot->ItemId()) == Data::CurrencyType::Hard ? 1 : 0;
                break;
            default:
                break;
        }
    // Guards against an empty shop, where the comparisons below would hold with 0 on both sides.
    ASSERT_GT(daily, 0);
    ASSERT_GT(soft + hard, 0);
    EXPECT_EQ(ViewsUnder("DailyLots").size(), static_cast<std::size_t>(daily));
    EXPECT_EQ(ViewsUnder("BoxesLots").size(), static_cast<std::size_t>(boxes));
    EXPECT_EQ(ViewsUnder("SoftCurrencyLots").size(), static_cast<std::size_t>(soft));
    EXPECT_EQ(ViewsUnder("HardCurrencyLots").size(), static_cast<std::size_t>(hard));
    EXPECT_TRUE(pointers->Get("DailyBlock").activeSelf());
    EXPECT_EQ(pointers->Get("BoxesBlock").activeSelf(), boxes > 0);
    EXPECT_FALSE(pointers->Get<Engine::Text>("DailyTimer").text().empty());

    // A second display builds nothing new.
    menuScene()->Resolve<UI::MainMenuScreensService>().ShowMainMenuScreen();
    menuScene()->Resolve<UI::MainMenuScreensService>().ShowShopScreen("main_screen");
    pointers->RunFrames(2);
    // A rebuild that kept the old views would give twice the count here.
    EXPECT_EQ(ViewsUnder("DailyLots").size(), static_cast<std::size_t>(daily));
}

TEST_F(ShopScreenTest, ADoubleTapOnADailyLotBuysItOnceAndTheFreeMarkerGoesWithIt)
{
    ShopLotView* view = ViewOf("DailyLots", true);
    ASSERT_NE(view, nullptr) << "the stand-in's daily lots hold a free one";
    EXPECT_NE(pointers->Find("FreeDailyLabel"), nullptr);
    const int before = Purchases();
    // Both clicks come with no frame between them, so the view must refuse the second from its own
    // state, set by the first click.
    view->OnClick();
    view->OnClick();
    EXPECT_TRUE(view->Purchasing());
    // Purchasing() falls back to false when the purchase ends, whether it succeeded or not; the
    // checks after the frames tell which.
    pointers->WaitUntil([&] { return !view->Purchasing(); }, 10, "the purchase's end");
    pointers->RunFrames(2);
    EXPECT_EQ(Purchases(), before + 1);
    EXPECT_TRUE(view->Shown()->Received().Value());
    EXPECT_EQ(pointers->Find("FreeDailyLabel"), nullptr);
    // The granted lot is shown on the reward screen.
    EXPECT_EQ(menuScene()->Resolve<UI::MainMenuScreensService>().DisplayedScreen().Value()->Type(),
              UIMenuScreen::Reward);
    // The lot is now received, so this click must be refused for that reason and not because a
    // purchase is still running. Five frames give a wrongly sent request time to show up.
    view->OnClick();
    pointers->RunFrames(5);
    EXPECT_EQ(Purchases(), before + 1);
}

TEST_F(ShopScreenTest, APackTheUserCannotAffordSendsNothingAndTheOverlaySaysWhatIsShort)
{
    // A reference to the live user, so the balances read after the click are the current ones.
    const auto& user = *project().Resolve<UserService>().User();
    ShopLotView* unaffordable = nullptr;
    for (const char* parent : {"SoftCurrencyLots", "HardCurrencyLots"})
        for (ShopLotView* view : ViewsUnder(parent))
        {
            const Data::Product& product = view->Shown()->Product();
            const int balance = product.currencyType == Data::CurrencyType::Soft
                                    ? user.SoftCurrency().Value()
                                    : user.HardCurrency().Value();
            // Real-money packs are left out because the balance above treats whatever is not Soft
            // as Hard. When several packs are too dear, the last one found is used.
            if (product.currencyType != Data::CurrencyType::Real && product.inGamePrice > balance)
                unaffordable = view;
        }
    ASSERT_NE(unaffordable, nullptr) << "a new user cannot afford every pack";
    const bool bucks = unaffordable->Shown()->Product().currencyType == Data::CurrencyType::Hard;
    // Copied as plain numbers before the click, to show afterwards that neither balance moved.
    const int soft = user.SoftCurrency().Value(), hard = user.HardCurrency().Value();
    const int before = Purchases();
    unaffordable->OnClick();
    pointers->RunFrames(2);
    EXPECT_EQ(Purchases(), before);
    EXPECT_EQ(pointers->Get<Engine::Text>("PaymentsNotificationText").text(),
              bucks ? "not enough bucks" : "not enough coins");
    EXPECT_EQ(user.SoftCurrency().Value(), soft);
    EXPECT_EQ(user.HardCurrency().Value(), hard);
    // The failed purchase has ended: the pack takes taps again.
    EXPECT_FALSE(unaffordable->Purchasing());
    EXPECT_TRUE(unaffordable->gameObject().GetComponent<Engine::Button>()->interactable());
}

TEST_F(ShopScreenTest, ABoxLotIsBoughtThroughItsConfirmation)
{
    if (ViewsUnder("BoxesLots").empty())
        GTEST_SKIP() << "the stand-in's shop lists no box";
    ShopLotView* view = ViewsUnder("BoxesLots").front();
    const int before = Purchases();
    view->OnClick();
    pointers->RunFrames(2);
    // The click on the lot alone must not buy; the request may go out only after the modal's price
    // button.
    EXPECT_EQ(Purchases(), before);
    auto& modal = pointers->Get<ShopLotConfirmationModal>("ShopLotConfirmationModal");
    EXPECT_FALSE(pointers->Get<Engine::Text>("LotTitle").text().empty());
    modal.PriceButton_OnClick();
    // Checked with no frame in between: the modal closes on the click itself and does not wait for
    // the purchase to be answered.
    EXPECT_TRUE(modal.IsClosed());
    // Bought in game currency: the stand-in is asked only when the user can pay.
    const auto& user = *project().Resolve<UserService>().User();
    const Data::Product& product = view->Shown()->Product();
    const int balance = product.currencyType == Data::CurrencyType::Soft ? user.SoftCurrency().Value()
                                                                         : user.HardCurrency().Value();
    // A price equal to the balance counts as affordable. Both outcomes are tested, one by the
    // request that arrives, the other by the notice with no request sent.
    if (product.inGamePrice <= balance)
    {
        pointers->WaitUntil([&] { return Purchases() == before + 1; }, 10, "the box's purchase");
    }
    else
    {
        pointers->RunFrames(2);
        EXPECT_EQ(Purchases(), before);
        EXPECT_NE(pointers->Get<Engine::Text>("PaymentsNotificationText").text(), "");
    }
}

TEST_F(ShopScreenTest, TheOverlayWaitsForTheStatusAndEndsAWaitThatHearsNothingAsAFailure)
{
    auto& overlay = pointers->Get<PaymentsOverlay>("PaymentsOverlay");
    auto& background = pointers->Get<Engine::Image>("PaymentsBackground");
    auto& text = pointers->Get<Engine::Text>("PaymentsNotificationText");
    auto& messages = project().Resolve<Engine::MessageBroker>();
    // An error type travels with each status, but only Error puts it into words: after Success the
    // text is empty although ServerError was passed along.
    const auto publish = [&](PaymentStatus status, PaymentErrorType error = PaymentErrorType::ServerError)
    { messages.Publish(PaymentStatusMessage(status, error)); };
    EXPECT_FALSE(overlay.Pending());
    EXPECT_FALSE(background.enabled());

    publish(PaymentStatus::Processing);
    // No frame runs between publishing and checking, so the overlay has to react within Publish.
    EXPECT_TRUE(overlay.Pending());
    EXPECT_TRUE(background.enabled());
    publish(PaymentStatus::Success);
    EXPECT_FALSE(overlay.Pending());
    EXPECT_FALSE(background.enabled());
    EXPECT_EQ(text.text(), "");

    // A failure while idle: the notice alone.
    publish(PaymentStatus::Error, PaymentErrorType::NotEnoughBucks);
    EXPECT_FALSE(background.enabled());
    EXPECT_EQ(text.text(), "not enough bucks");

    // No answer at all: the wait ends as a failure at its limit, not before.
    publish(PaymentStatus::Processing);
    // Together the two waits bracket the limit: still pending after 29 seconds, ended by 30.5.
    pointers->Wait(29.0);
    EXPECT_TRUE(overlay.Pending());
    pointers->Wait(1.5);
    EXPECT_FALSE(overlay.Pending());
    EXPECT_FALSE(background.enabled());
    // Running into the limit reads the same as a server error.
    EXPECT_EQ(text.text(), "purchase failed");
}

// Only the two shortages have a wording of their own; server and store errors share the general
// one.
TEST(PaymentsOverlayText, EachErrorKindReadsAsTheNoticeSaysIt)
{
    EXPECT_EQ(PaymentsOverlay::FailureText(PaymentErrorType::NotEnoughCoins), "not enough coins");
    EXPECT_EQ(PaymentsOverlay::FailureText(PaymentErrorType::NotEnoughBucks), "not enough bucks");
    EXPECT_EQ(PaymentsOverlay::FailureText(PaymentErrorType::ServerError), "purchase failed");
    EXPECT_EQ(PaymentsOverlay::FailureText(PaymentErrorType::IAPError), "purchase failed");
}

}  // namespace
