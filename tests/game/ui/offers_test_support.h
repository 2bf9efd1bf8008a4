#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/io/asset_catalog.h"
#include "engine/math/decimal.h"
#include "engine/ui/pointer_driver.h"
#include "game/core/meta/shop_service.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/data/registry/game_data.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/offers/main_screen_offers.h"
#include "tests/game/ui/interface_composition_fixture.h"

namespace OstrikTest
{

// The composed menu with the home screen's offers, against the stand-in; the shop's personal reply
// may be scripted before the menu is reached.
class OffersFixture : public InterfaceCompositionTest
{
protected:
    void SetUp() override
    {
        InterfaceCompositionTest::SetUp();
        pointers.emplace(world, runner);
    }
    void TearDown() override
    {
        pointers.reset();
        InterfaceCompositionTest::TearDown();
    }

    // The shop's answer with these offers of the data and this many spins left.
    static std::string PersonalShop(const std::vector<std::string>& offers, int attempts)
    {
        nlohmann::json listed = nlohmann::json::array();
        for (const std::string& id : offers)
            listed.push_back({{"id", id}, {"timeLeft", 7200}, {"viewed", true}});
        return nlohmann::json{{"offers", listed},
                              {"dailyLots", nlohmann::json::array()},
                              {"dailyTimeLeft", 86400},
                              {"wheelOfLuckAttempts", attempts}}
            .dump();
    }

    // The device store sells every real-money product of the data, so the shop keeps those offers.
    void KnowTheStoreProducts()
    {
        for (const auto& offer : data->GetOffers(false))
            if (offer->product && offer->product->currencyType == Ostrik::Data::CurrencyType::Real)
                store.SetCatalogProduct(offer->product->productId.value_or(""),
                                        {"$4.99", "USD", Engine::Decimal(499, 2)});
    }

    void ReachTheMenuWith(const std::optional<std::string>& personalShop)
    {
        if (personalShop)
            backend->SetReply("GET", "v1/shop/personal", 200, *personalShop);
        ReachTheMenu();
        pointers->RunFrames(2);
    }

    // The shop fetched and rebuilt again, as each return to the menu does.
    void Refetch()
    {
        bool done = false;
        shop().Init().Subscribe([&](bool) { done = true; }, [&](std::exception_ptr) { done = true; });
        RunUntil([&] { return done; });
        pointers->RunFrames(2);
    }

    // The shipped template at the address, made in the menu's context under the home screen.
    template <class T>
    T& Instantiate(const std::string& address)
    {
        const Engine::AssetCatalog::Entry* entry = Engine::AssetCatalog::Find(address);
        EXPECT_NE(entry, nullptr) << address;
        const auto objectTemplate = std::static_pointer_cast<const Engine::Template>(entry->loader());
        return *Engine::TemplateFactory<T>(*menuScene())
                    .Create(*objectTemplate, &pointers->Get("MainMenuScreen").transform());
    }

    Ostrik::ShopService& shop() { return project().Resolve<Ostrik::ShopService>(); }
    Ostrik::User& player() { return *project().Resolve<Ostrik::UserService>().User(); }
    Ostrik::UI::MainMenuScreensService& screens()
    {
        return menuScene()->Resolve<Ostrik::UI::MainMenuScreensService>();
    }
    Ostrik::UI::MainScreenOffers& carousel()
    {
        return pointers->Get<Ostrik::UI::MainScreenOffers>("MainScreenOffers");
    }
    const std::vector<Ostrik::UI::SmallOfferView*>& Cards() { return carousel().Cards(); }
    int CallsTo(const std::string& path) const
    {
        int calls = 0;
        for (const auto& request : backend->Requests())
            calls += request.path.rfind(path, 0) == 0 ? 1 : 0;
        return calls;
    }

    std::optional<Engine::PointerDriver> pointers;
};

}  // namespace OstrikTest
