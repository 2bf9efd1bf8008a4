#include "engine/services/store.h"
#include "game/core/api/shop_api.h"
#include "game/core/shop_service.h"

#include "tests/game/core/stand_in_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace Ostrik;

// Each test begins signed in with the shop initialised, so the recorded statuses and rewards start
// from that point.
class ShopTest : public OstrikTest::StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        // The run name becomes part of the transaction ids, such as local-test-1, which makes the
        // receipts predictable enough to compare.
        store.SetTransactionRun("test");
        // The store knows every real-money product of the data, at one price.
        for (const auto& offer : data->GetOffers(false))
            Sell(*offer->product);
        for (const auto& lot : data->GetShopLots(false))
            Sell(*lot->product);
        // Subscribed before sign-in and Init, so a payment status sent during either would be
        // recorded and upset the exact lists the tests expect.
        broker.Receive<PaymentStatusMessage>().Subscribe(
            [this](const PaymentStatusMessage& m)
            {
                // Both tables are indexed by the enum's numeric value, so their order has to
                // follow the order of the enumerators.
                static const char* const Names[] = {"Processing", "Success", "Error"};
                static const char* const Errors[] = {"ServerError", "IAPError", "NotEnoughCoins",
                                                     "NotEnoughBucks"};
                std::string text = Names[static_cast<int>(m.Status())];
                if (m.Status() == PaymentStatus::Error)
                    text += std::string(" ") + Errors[static_cast<int>(m.Error())];
                statuses.push_back(text);
            });
        SignIn();
        // Init registers products with the store, so the catalog above has to be filled before it
        // runs.
        ASSERT_EQ(Run(shop.Init()).values, std::vector<bool>{true});
    }

    void Sell(const Data::Product& product)
    {
        // Products priced in game currency never reach the store. Decimal(99, 2) is 99 with two
        // decimal places, the exact amount of 0.99.
        if (product.currencyType == Data::CurrencyType::Real)
            store.SetCatalogProduct(product.productId.value_or(""), {"$0.99", "USD", Engine::Decimal(99, 2)});
    }

    std::shared_ptr<Lot> LotById(const std::string& id)
    {
        for (const auto& lot : shop.Lots())
            if (lot->Data().id == id)
                return lot;
        return nullptr;
    }

    // Reads the backend's own record, so comparing it with the user's balance checks that both
    // sides agree.
    int Currency(const char* name) { return Record()["currencies"][name].get<int>(); }
    std::size_t Purchases()
    {
        // Kept in a local so that both iterators come from the same list.
        const auto requests = backend->Requests();
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(),
                                                      [](const auto& r)
                                                      { return r.path == "v1/shop/purchase-lot"; }));
    }
    // Pumps until the payments overlay has seen `count` statuses.
    void WaitForStatuses(std::size_t count)
    {
        // A real-money purchase call can finish before the backend has answered, so its outcome
        // has to be pumped for separately.
        OstrikTest::PumpUntil(http, [&] { return statuses.size() >= count; });
    }

    Engine::LocalStore store;
    // The last argument is the clock, fixed at 12.5 so that the fetch timestamp is known in
    // advance.
    ShopService shop{std::make_shared<API::ShopAPI>(environment, users),
                     userService,
                     source,
                     store,
                     broker,
                     [] { return 12.5; }};
    std::vector<std::string> statuses;
};

TEST_F(ShopTest, InitRegistersTheStoreProductsAndBuildsTheShop)
{
    // The check after this one would pass on an empty list, so emptiness is ruled out first.
    ASSERT_FALSE(store.Registered().empty());
    EXPECT_TRUE(std::all_of(store.Registered().begin(), store.Registered().end(),
                            [](const auto& p) { return p.storeIds.at("GooglePlay") == p.id; }));
    EXPECT_EQ(shop.FetchDataTimestamp(), 12);  // 12.5 to even
    EXPECT_EQ(shop.WheelOfLuckAttempts().Value(), data->WheelOfLuck().maxAttempts);
    EXPECT_FALSE(shop.Offers().empty());
    // The day's lots first, then the standing ones by descending sort order.
    ASSERT_EQ(shop.Lots().front()->Data().category, Data::ShopLotCategory::Daily);
    EXPECT_EQ(LotById("daily_free_coins")->Price(), "0 Soft");
    EXPECT_EQ(LotById("chest_lot_wooden")->Price(), "30 Hard");
    EXPECT_EQ(LotById("bucks_80")->Price(), "$0.99");
    const auto wooden = std::find(shop.Lots().begin(), shop.Lots().end(), LotById("chest_lot_wooden"));
    const auto silver = std::find(shop.Lots().begin(), shop.Lots().end(), LotById("chest_lot_silver"));
    // Both iterators point into the same list, so the smaller one is the lot listed earlier.
    EXPECT_LT(wooden, silver);
}

TEST_F(ShopTest, SoftHardAndDailyLotsAgreeOnBothSides)
{
    const auto freeCoins = LotById("daily_free_coins");
    ASSERT_EQ(Run(shop.PurchaseLot(*freeCoins, "shop")).values, std::vector<bool>{true});
    // No extra wait is needed, since a game currency purchase has its final status by the time the
    // call's stream ends.
    EXPECT_EQ(statuses, (std::vector<std::string>{"Processing", "Success"}));
    EXPECT_TRUE(freeCoins->Received().Value());
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(user().SoftCurrency().Value(), Currency("soft"));

    // Short of coins: refused here, nothing sent.
    statuses.clear();
    const std::size_t sent = Purchases();
    // Makes sure the coins really are too few; with a larger balance the refusal below would not
    // be the one under test.
    ASSERT_LT(user().SoftCurrency().Value(), 250);
    EXPECT_EQ(Run(shop.PurchaseLot(*LotById("daily_common_cards"), "shop")).values, std::vector<bool>{false});
    // The refusal comes without a Processing status, because the balance is checked before a
    // request is made.
    EXPECT_EQ(statuses, std::vector<std::string>{"Error NotEnoughCoins"});
    const auto chest = LotById("chest_lot_wooden");
    EXPECT_EQ(Run(shop.PurchaseLot(*chest, "shop")).values, std::vector<bool>{false});
    EXPECT_EQ(statuses.back(), "Error NotEnoughBucks");
    EXPECT_EQ(Purchases(), sent);

    // With bucks enough (a price equal to the balance passes) the chest is bought and stays on sale.
    Develop("v1/debug/hard-currency", {{"value", 30 - user().HardCurrency().Value()}});
    // The debug call added the difference between 30 and the old balance, so the balance now
    // equals the chest's price exactly, the edge at which a purchase must still pass.
    ASSERT_EQ(user().HardCurrency().Value(), 30);
    statuses.clear();
    ASSERT_EQ(Run(shop.PurchaseLot(*chest, "shop")).values, std::vector<bool>{true});
    EXPECT_EQ(statuses, (std::vector<std::string>{"Processing", "Success"}));
    // 30 paid; the chest may hold bucks of its own.
    EXPECT_EQ(user().HardCurrency().Value(), Currency("hard"));
    EXPECT_EQ(user().UpgradeCards().Value(), Currency("commonCards"));
    EXPECT_EQ(rewards.size(), 2u);
    // Unlike the free daily lot, which is marked received after one purchase, the chest can be
    // bought again.
    EXPECT_FALSE(chest->Received().Value());
    EXPECT_NE(LotById("chest_lot_wooden"), nullptr);
}

TEST_F(ShopTest, RealMoneyLotAndOfferGoThroughTheStoreWithTheirReceipts)
{
    const int bucks = user().HardCurrency().Value();
    ASSERT_EQ(Run(shop.PurchaseLot(*LotById("bucks_80"), "shop")).values, std::vector<bool>{true});
    // Waits for Processing and the final status, as the call above returned its value from the
    // store's side.
    WaitForStatuses(2);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Processing", "Success"}));
    ASSERT_EQ(store.Confirmations().size(), 1u);
    EXPECT_TRUE(store.Pending().empty());
    EXPECT_GT(user().HardCurrency().Value(), bucks);
    EXPECT_EQ(user().HardCurrency().Value(), Currency("hard"));
    const auto requests = backend->Requests();
    // The text stops after the last bar, so the product and transaction are checked while the
    // signature behind them is left open.
    EXPECT_NE(
        requests.back().body.find(R"("receipt":"local-store|com.ostrik.battleroyale.bucks_80|local-test-1|)"),
        std::string::npos);

    // The first real-money offer: bought, it leaves the shop after its own event, before the shop's.
    auto offer =
        std::find_if(shop.Offers().begin(), shop.Offers().end(),
                     [](const auto& o) { return o->Product().currencyType == Data::CurrencyType::Real; });
    ASSERT_NE(offer, shop.Offers().end());
    // A shared pointer of its own keeps the offer usable after the shop drops it, when the
    // iterator into the shop's list is no longer valid.
    const std::shared_ptr<Offer> bought = *offer;
    std::vector<std::string> order;
    bought->OnRemoved += [&] { order.push_back("offer"); };
    // Records the list's size at the moment of the event. With 3 offers before, the expected entry
    // is "shop 2", proving the offer has already left the list when the shop's event fires.
    shop.OnOfferRemoved += [&] { order.push_back("shop " + std::to_string(shop.Offers().size())); };
    const std::size_t before = shop.Offers().size();
    statuses.clear();
    ASSERT_EQ(Run(shop.PurchaseLot(*bought, "main_menu")).values, std::vector<bool>{true});
    WaitForStatuses(2);
    EXPECT_EQ(order, (std::vector<std::string>{"offer", "shop " + std::to_string(before - 1)}));
    EXPECT_EQ(store.Confirmations().size(), 2u);
    EXPECT_EQ(user().HardCurrency().Value(), Currency("hard"));
    EXPECT_EQ(user().SoftCurrency().Value(), Currency("soft"));
}

// Money is counted in exact decimals on both sides: two purchases of the 0.99 product are 1.98, with
// no binary fraction on the wire or in the record.
TEST_F(ShopTest, RevenueAddsUpInExactDecimals)
{
    // Calls the API directly, past the shop service, to read the totals in the backend's replies.
    const API::ShopAPI api(environment, users);
    const std::string productId = "com.ostrik.battleroyale.bucks_80";
    std::vector<std::string> revenue;
    // The two transaction ids differ because a repeated one would be refused as a replay and add
    // nothing to the revenue.
    for (const char* transaction : {"t-1", "t-2"})
    {
        const auto reply = Run(api.PurchaseLot(productId, "$0.99", transaction,
                                               Engine::LocalReceipt::Sign(productId, transaction)));
        ASSERT_EQ(reply.values.size(), 1u);
        revenue.push_back(reply.values[0].totalApproximateRevenue.ToString());
        // The list has just grown by one, so its size is the number of purchases expected so far:
        // 1, then 2.
        EXPECT_EQ(reply.values[0].totalPurchases, static_cast<int>(revenue.size()));
    }
    EXPECT_EQ(revenue, (std::vector<std::string>{"0.99", "1.98"}));
}

TEST_F(ShopTest, ReplayedOrForgedReceiptGrantsNothing)
{
    // An honest purchase comes first, to have a granted transaction whose receipt can be sent
    // again.
    ASSERT_EQ(Run(shop.PurchaseLot(*LotById("bucks_80"), "shop")).values, std::vector<bool>{true});
    WaitForStatuses(2);
    const Engine::LocalStore::Confirmation confirmed = store.Confirmations().at(0);
    // Signing the confirmed product and transaction ids rebuilds a receipt for the purchase
    // already granted.
    const std::string receipt = Engine::LocalReceipt::Sign(confirmed.productId, confirmed.transactionId);
    const int bucks = Currency("hard");
    const std::size_t granted = rewards.size();

    struct Case
    {
        const char* name;
        std::string transaction, receipt;
    };
    // Each case breaks a different rule: a transaction used before, a signature not made by Sign,
    // a properly signed receipt for a product other than the one claimed, and no receipt.
    const Case cases[] = {
        {"replayed", confirmed.transactionId, receipt},
        {"forged", "local-test-9", "local-store|" + confirmed.productId + "|local-test-9|0000000000000000"},
        {"another product's", "local-test-8",
         Engine::LocalReceipt::Sign("com.ostrik.battleroyale.bucks_500", "local-test-8")},
        {"missing", "local-test-7", ""},
    };
    for (const Case& c : cases)
    {
        statuses.clear();
        const auto outcome =
            Run(shop.PurchaseLotOnServer(confirmed.productId, "$0.99", c.transaction, c.receipt));
        // A refusal ends the stream without a value, so the caller has no reply to apply; the
        // checks below confirm that neither side's balance nor the rewards moved.
        EXPECT_TRUE(outcome.values.empty()) << c.name;
        EXPECT_EQ(statuses, (std::vector<std::string>{"Processing", "Error ServerError"})) << c.name;
        EXPECT_EQ(Currency("hard"), bucks) << c.name;
        EXPECT_EQ(user().HardCurrency().Value(), bucks) << c.name;
        EXPECT_EQ(rewards.size(), granted) << c.name;
    }
}

TEST_F(ShopTest, BackendErrorLeavesThePurchasePendingUntilTheNextInit)
{
    backend->SetFailure("POST", "v1/shop/purchase-lot", Ostrik::DevBackend::Failure::Unavailable);
    const int bucks = user().HardCurrency().Value();
    // For real money, true does not mean that the purchase was granted: it is returned here
    // although the backend fails, and that failure shows in the statuses.
    ASSERT_EQ(Run(shop.PurchaseLot(*LotById("bucks_80"), "shop")).values, std::vector<bool>{true});
    WaitForStatuses(2);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Processing", "Error ServerError"}));
    // The store is not told to finish a purchase the backend has not granted, so the payment is
    // kept for another delivery.
    EXPECT_EQ(store.Pending().size(), 1u);
    EXPECT_TRUE(store.Confirmations().empty());
    EXPECT_EQ(user().HardCurrency().Value(), bucks);

    // The scripted failure has to be lifted before Init, which sends the pending purchase again.
    backend->ClearScript();
    statuses.clear();
    ASSERT_EQ(Run(shop.Init()).values, std::vector<bool>{true});  // the store delivers it again
    // No purchase is started here; the confirmation comes from the redelivery alone.
    OstrikTest::PumpUntil(http, [&] { return store.Confirmations().size() == 1; });
    EXPECT_EQ(statuses, (std::vector<std::string>{"Processing", "Success"}));
    EXPECT_TRUE(store.Pending().empty());
    EXPECT_GT(user().HardCurrency().Value(), bucks);
    EXPECT_EQ(user().HardCurrency().Value(), Currency("hard"));
}

TEST_F(ShopTest, ReplyWithoutItemsEndsInSuccessWithoutAReward)
{
    backend->SetReply("POST", "v1/shop/purchase-lot", 200, R"({"user":{"id":"x"},"items":[]})");
    ASSERT_EQ(Run(shop.PurchaseLot(*LotById("bucks_80"), "shop")).values, std::vector<bool>{true});
    WaitForStatuses(2);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Processing", "Success"}));
    EXPECT_TRUE(rewards.empty());
    // An empty item list still settles the purchase: it is confirmed to the store and not left
    // pending for the next Init.
    OstrikTest::PumpUntil(http, [&] { return store.Confirmations().size() == 1; });
}

TEST_F(ShopTest, DeliveryOfAProductTheShopNoLongerListsIsStillSent)
{
    const std::size_t sent = Purchases();
    // The product id is in no lot or offer, yet the request goes out, so a payment already taken
    // is judged by the backend and not dropped by the client.
    const auto outcome = Run(shop.PurchaseLotOnServer("com.ostrik.battleroyale.gone", "$1", "t-1", "r"));
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(Purchases(), sent + 1);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Processing", "Error ServerError"}));
}

TEST_F(ShopTest, StoreFailuresLeaveRealMoneyItemsOutOrReportTheStoreError)
{
    store.FailPurchases("com.ostrik.battleroyale.bucks_80", Engine::PurchaseFailureReason::UserCancelled);
    ASSERT_EQ(Run(shop.PurchaseLot(*LotById("bucks_80"), "shop")).values, std::vector<bool>{true});
    // A cancelled store purchase gives one error and no Processing, since there is no receipt to
    // send on. The call itself still returns true.
    EXPECT_EQ(statuses, std::vector<std::string>{"Error IAPError"});

    // A store that cannot start: the shop goes on without real-money items.
    Engine::LocalStore broken;
    broken.FailInitialization(Engine::InitializationFailureReason::PurchasingUnavailable, "");
    // A second shop with its own store but the same backend and user, so the store is the part
    // that differs.
    ShopService other(std::make_shared<API::ShopAPI>(environment, users), userService, source, broken, broker,
                      [] { return 0.0; });
    ASSERT_EQ(Run(other.Init()).values, std::vector<bool>{true});
    // The loop over the lots would prove nothing on an empty list.
    EXPECT_FALSE(other.Lots().empty());
    for (const auto& lot : other.Lots())
        EXPECT_NE(lot->Product().currencyType, Data::CurrencyType::Real) << *lot->Data().id;
    for (const auto& offer : other.Offers())
        EXPECT_NE(offer->Product().currencyType, Data::CurrencyType::Real) << *offer->Data().id;
}

TEST_F(ShopTest, WheelSpinUsesAnAttemptWhateverTheReply)
{
    const int attempts = shop.WheelOfLuckAttempts().Value();
    backend->SetFailure("GET", "v1/shop/spin-wheel-of-luck", Ostrik::DevBackend::Failure::BadGateway);
    const auto failed = Run(shop.SpinWheelOfLuck());
    ASSERT_EQ(failed.values.size(), 1u);
    // A failed spin still gives one value, and its missing user is what tells the caller that
    // nothing was won.
    EXPECT_EQ(failed.values[0].user, nullptr);
    EXPECT_EQ(shop.WheelOfLuckAttempts().Value(), attempts - 1);

    backend->ClearScript();
    const auto spin = Run(shop.SpinWheelOfLuck());
    ASSERT_EQ(spin.values.size(), 1u);
    ASSERT_NE(spin.values[0].user, nullptr);
    // The client takes off one attempt per spin, failed or granted, so two are gone locally.
    EXPECT_EQ(shop.WheelOfLuckAttempts().Value(), attempts - 2);
    userService.UpdateUser(*spin.values[0].user, "ad");  // as the wheel does when its spin ends
    EXPECT_EQ(user().SoftCurrency().Value(), Currency("soft"));
    EXPECT_EQ(user().HardCurrency().Value(), Currency("hard"));
    // The next fetch tells the backend's count again: only the granted spin used one.
    ASSERT_EQ(Run(shop.Init()).values, std::vector<bool>{true});
    // Starting from 3 attempts, the client counts 2 and then 1, while the backend has charged the
    // granted spin alone; after Init the client shows 2.
    EXPECT_EQ(shop.WheelOfLuckAttempts().Value(), attempts - 1);
}

}  // namespace
