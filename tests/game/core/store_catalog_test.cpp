/*
 * Checks the local store's catalog from two sides. The shipped file must offer the real-money
 * products of the shipped game data with a dollar price, and malformed product lists must be
 * refused with the file and member at fault. The first test stocks a store, registers the ids
 * found in the data and looks them up through the controller the store hands back; the second
 * feeds small JSON lists straight to the stocking step.
 */
#include "game/core/platform/store_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/store.h"
#include "game/core/shared/content_file.h"
#include "tests/game/core/core_fixture.h"

namespace
{

using namespace Ostrik;

// Registers every product id with the store and returns its controller once it has answered.
class Shelf final : public Engine::IStoreListener
{
public:
    void OnInitialized(Engine::IStoreController& c) override { controller = &c; }
    // Leaves the controller null, which the test catches before it looks anything up.
    void OnInitializeFailed(Engine::InitializationFailureReason, const std::string&) override {}
    Engine::PurchaseProcessingResult ProcessPurchase(const Engine::Product&) override
    {
        // The tests buy nothing; this is here because the interface asks for an answer.
        return Engine::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const Engine::Product&, Engine::PurchaseFailureReason) override {}
    // Not owned: it points to the controller the store passed in and is valid only while that
    // store lives.
    Engine::IStoreController* controller = nullptr;
};

TEST(StoreCatalog, TheShippedCatalogSellsEveryRealMoneyProductOfTheDataAtItsListedPrice)
{
    const auto content = std::filesystem::path(OSTRIK_GAME_DATA_FILE).parent_path();
    Engine::LocalStore store;
    // Stocked before Initialize, so the catalog is in place when the ids are looked up.
    StoreCatalog::Stock(store, ContentReader::Open(content / "platform" / "LocalStore.json"));
    const auto data = OstrikTest::ShippedGameData();
    Engine::StoreConfiguration configuration;
    std::vector<std::string> real;
    // Skips missing products, disabled ones and those priced in a game currency. A product without
    // an id is kept as an empty string, so it is looked up like the others and not passed over
    // silently.
    const auto add = [&](const Data::Product* product)
    {
        if (product != nullptr && product->enabled && product->currencyType == Data::CurrencyType::Real)
        {
            real.push_back(product->productId.value_or(""));
            configuration.AddProduct(real.back(), Engine::ProductType::Consumable, {});
        }
    };
    for (const auto& lot : data->GetShopLots(false))
        add(lot->product.get());
    for (const auto& offer : data->GetOffers(false))
        add(offer->product.get());
    // Without this, data that yields no product would let the loop below pass without checking
    // anything.
    ASSERT_FALSE(real.empty());
    Shelf shelf;
    // The controller is expected straight after this call, so the store has to answer before
    // Initialize returns.
    store.Initialize(shelf, configuration);
    ASSERT_NE(shelf.controller, nullptr);
    for (const std::string& id : real)
    {
        const Engine::Product* product = shelf.controller->WithId(id);
        ASSERT_NE(product, nullptr) << id << " is not in the local store's catalog";
        EXPECT_EQ(product->metadata.localizedPriceString.substr(0, 1), "$") << id;
        EXPECT_EQ(product->metadata.isoCurrencyCode, "USD") << id;
        // A price text alone is not enough: the numeric price must have been read as well and be
        // more than nothing.
        EXPECT_FALSE(product->metadata.localizedPrice.IsZero()) << id;
    }
}

TEST(StoreCatalog, AProductTheStoreCouldNotSellIsRefusedNamingItsMember)
{
    // A JSON array of products and the path of the member the error has to name.
    struct Row
    {
        const char* products;
        const char* member;
    };
    // The rows are a missing id, a missing price, an amount with a comma, a negative amount and an
    // id used twice. For the repeated id the second entry is blamed, so the path has index 1, not
    // 0.
    for (const Row& row : {
             Row{R"([{"Price": "$1", "Currency": "USD", "Amount": "1"}])", "Products[0].Id"},
             Row{R"([{"Id": "a", "Currency": "USD", "Amount": "1"}])", "Products[0].Price"},
             Row{R"([{"Id": "a", "Price": "$0,99", "Currency": "USD", "Amount": "0,99"}])",
                 "Products[0].Amount"},
             Row{R"([{"Id": "a", "Price": "-$1", "Currency": "USD", "Amount": "-1"}])", "Products[0].Amount"},
             Row{R"([{"Id": "a", "Price": "$1", "Currency": "USD", "Amount": "1"},
                     {"Id": "a", "Price": "$2", "Currency": "USD", "Amount": "2"}])",
                 "Products[1].Id"},
         })
    {
        Engine::LocalStore store;
        try
        {
            StoreCatalog::Stock(store,
                                ContentReader::Parse(std::string(R"({"Products": )") + row.products + "}",
                                                     "LocalStore.json"));
            // Reached only when stocking did not throw, so a row that is wrongly accepted fails
            // the test while the remaining rows still run.
            ADD_FAILURE() << "accepted " << row.products;
        }
        catch (const ContentException& error)
        {
            // The name given to Parse travels with the content and comes back in the error.
            EXPECT_EQ(error.File(), "LocalStore.json");
            EXPECT_EQ(error.Member(), row.member) << error.what();
        }
    }
}

}  // namespace
