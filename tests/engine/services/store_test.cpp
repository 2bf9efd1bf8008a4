/*
 * Runs the local store through initialisation, purchase, confirmation and failure, watching it
 * from a listener that logs each call. The fixture fills a catalogue and a configuration, a test
 * hands both to Initialize, and the listener receives the controller through which purchases are
 * then made. A purchase stays in the store's pending list until it is confirmed, even across a
 * second initialisation. Scripted failures and held answers are set before the call they are meant
 * to affect.
 */
#include "engine/services/store.h"
#include "engine/core/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine
{
namespace
{

// Answers as the game's store service does: purchases stay pending until confirmed.
class ListenerLog : public IStoreListener
{
public:
    void OnInitialized(IStoreController& c) override
    {
        // Kept as a plain pointer without ownership. It stays null when initialisation fails,
        // which the failure test uses as its sign.
        controller = &c;
        log.push_back("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override
    {
        log.push_back("init failed " + std::string(ToString(reason)) + " " + message);
    }
    PurchaseProcessingResult ProcessPurchase(const Product& product) override
    {
        // A copy is stored, so the transaction id can still be read after the call returns.
        delivered.push_back(product);
        log.push_back("process " + product.definition.id);
        return PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override
    {
        log.push_back("failed " + product.definition.id + " " + std::string(ToString(reason)));
    }

    IStoreController* controller = nullptr;
    std::vector<Product> delivered;
    std::vector<std::string> log;
};

// The store is declared before the listener and so outlives it. Each test gets a fresh set, with
// nothing initialised yet.
class LocalStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.SetCatalogProduct("coins_small", {"$0.99", "USD", Decimal::Parse("0.99")});
        store.SetCatalogProduct("starter_pack", {"$4.99", "USD", Decimal::Parse("4.99")});
        configuration.AddProduct("coins_small", ProductType::Consumable, {{"GooglePlay", "coins_small"}});
        configuration.AddProduct("starter_pack", ProductType::NonConsumable,
                                 {{"GooglePlay", "starter_pack"}});
        // Registered but deliberately left out of the catalogue above, which makes it a product
        // the store does not know.
        configuration.AddProduct("retired_lot", ProductType::Consumable, {{"GooglePlay", "retired_lot"}});
    }

    LocalStore store;
    StoreConfiguration configuration;
    ListenerLog listener;
};

TEST_F(LocalStoreTest, InitialisesWithTheRegisteredProductsItKnows)
{
    store.Initialize(listener, configuration);

    ASSERT_NE(listener.controller, nullptr);
    // What was asked for is kept in full, including the unknown product; the controller's view
    // below is the filtered one.
    EXPECT_EQ(store.Registered(), configuration.Products());
    const Product* coins = listener.controller->WithId("coins_small");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->metadata.localizedPriceString, "$0.99");
    EXPECT_EQ(coins->metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(coins->metadata.localizedPrice.ToString(), "0.99");
    EXPECT_EQ(coins->definition.storeIds.at("GooglePlay"), "coins_small");
    EXPECT_EQ(listener.controller->WithId("retired_lot"), nullptr);
    // Three products are registered and one has no catalogue entry, which leaves two.
    EXPECT_EQ(listener.controller->All().size(), 2u);
}

TEST_F(LocalStoreTest, ReportsAFailedInitialisation)
{
    // Has to come before Initialize, since the outcome is reported during that call.
    store.FailInitialization(InitializationFailureReason::PurchasingUnavailable, "billing off");
    store.Initialize(listener, configuration);

    EXPECT_EQ(listener.log, (std::vector<std::string>{"init failed PurchasingUnavailable billing off"}));
    EXPECT_EQ(listener.controller, nullptr);
}

TEST_F(LocalStoreTest, PurchaseIsDeliveredPendingWithATransactionAndEndsWhenConfirmed)
{
    store.Initialize(listener, configuration);
    listener.controller->InitiatePurchase("coins_small");

    ASSERT_EQ(listener.delivered.size(), 1u);
    // A reference into the vector, valid here because no further delivery makes the vector grow.
    const Product& bought = listener.delivered.front();
    EXPECT_FALSE(bought.transactionId.empty());
    EXPECT_EQ(bought.metadata.localizedPriceString, "$0.99");
    ASSERT_EQ(store.Pending().size(), 1u);

    // Confirmation ends the purchase: it leaves the pending list and shows up among the
    // confirmations with the same transaction id.
    listener.controller->ConfirmPendingPurchase(bought);
    EXPECT_TRUE(store.Pending().empty());
    ASSERT_EQ(store.Confirmations().size(), 1u);
    EXPECT_EQ(store.Confirmations()[0].transactionId, bought.transactionId);
    EXPECT_EQ(store.PurchaseRequests(), (std::vector<std::string>{"coins_small"}));
}

TEST_F(LocalStoreTest, UnconfirmedPurchaseIsDeliveredAgainAtTheNextInitialisation)
{
    store.Initialize(listener, configuration);
    listener.controller->InitiatePurchase("starter_pack");
    // Copied so that it can be compared with what the second listener receives.
    std::string transaction = listener.delivered.at(0).transactionId;

    ListenerLog next;
    // The same store starts again with a new listener, as after a restart of the game. The
    // purchase left pending comes back after "initialized" and under its old transaction id, so a
    // receiver can recognise it as the same purchase.
    store.Initialize(next, configuration);

    EXPECT_EQ(next.log, (std::vector<std::string>{"initialized", "process starter_pack"}));
    ASSERT_EQ(next.delivered.size(), 1u);
    EXPECT_EQ(next.delivered[0].transactionId, transaction);

    // A second purchase of the same product waits for the first to be confirmed.
    next.controller->InitiatePurchase("starter_pack");
    EXPECT_EQ(next.log.back(), "failed starter_pack ExistingPurchasePending");
}

TEST_F(LocalStoreTest, ScriptedAndUnknownProductsFailWithTheirReasons)
{
    store.FailPurchases("coins_small", PurchaseFailureReason::UserCancelled);
    store.Initialize(listener, configuration);

    listener.controller->InitiatePurchase("coins_small");
    // Initialisation succeeded without this product, so asking for it fails on its own, with no
    // script needed.
    listener.controller->InitiatePurchase("retired_lot");

    EXPECT_EQ(listener.log, (std::vector<std::string>{"initialized", "failed coins_small UserCancelled",
                                                      "failed retired_lot ProductUnavailable"}));
    // A failed purchase leaves nothing behind that would need confirming.
    EXPECT_TRUE(store.Pending().empty());

    // Lifts the script for this one product, and the same request then goes through.
    store.SucceedPurchases("coins_small");
    listener.controller->InitiatePurchase("coins_small");
    EXPECT_EQ(listener.log.back(), "process coins_small");
}

TEST_F(LocalStoreTest, HeldAnswersArriveWhenReleased)
{
    // While answers are held, Initialize returns without having called the listener.
    store.answers.SetHeld(true);
    store.Initialize(listener, configuration);
    EXPECT_TRUE(listener.log.empty());

    // Release returns how many answers it let out; here that is the single initialisation.
    EXPECT_EQ(store.answers.Release(), 1u);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"initialized"}));
}

}  // namespace
}  // namespace Engine
