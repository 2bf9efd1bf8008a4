/*
 * Checks the offer cards the shop screen builds from a personal shop given as JSON. OpenTheShop
 * comes first in each test: it plants the reply, reaches the menu, creates the pointer driver and
 * shows the shop, and the other helpers read the scene this leaves. The expectations set the card
 * objects against the offers ShopService holds and the game data behind the item ids. The last
 * test builds a card from a small layout of its own, to have more bundle items than slots.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_driver.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/shop_item.h"
#include "game/core/meta/shop_service.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/shop/offer_info.h"
#include "game/ui/screens/shop/offer_view.h"
#include "game/ui/ui_layout.h"
#include "tests/game/ui/interface_composition_fixture.h"

namespace
{

using namespace Ostrik;

// The shipped shop's offer cards in the composed menu, against a personal shop the stand-in is told
// to answer; the local store sells the real-money offers at the prices its catalog lists.
class ShopOffersTest : public OstrikTest::InterfaceCompositionTest
{
protected:
    void TearDown() override
    {
        // The driver was built on the fixture's world and runner, so it is dropped before the base
        // class tears the fixture down.
        pointers.reset();
        InterfaceCompositionTest::TearDown();
    }
    // Both arguments are spliced into the reply as raw JSON, so each must be a complete array;
    // "[]" gives a shop without offers.
    void OpenTheShop(const std::string& offers, const std::string& dailyLots = DailyFree)
    {
        // Has to be in place before the menu is reached and the shop shown, so that a fetch on the
        // way there already gets this reply.
        backend->SetReply("GET", "v1/shop/personal", 200,
                          R"({"offers": )" + offers + R"(, "dailyLots": )" + dailyLots +
                              R"(, "dailyTimeLeft": 3600, "wheelOfLuckAttempts": 3})");
        ReachTheMenu();
        pointers.emplace(world, runner);
        menuScene()->Resolve<UI::MainMenuScreensService>().ShowShopScreen("main_screen");
        pointers->RunFrames(2);
    }
    // Cards come back in child order, which lets a test compare them index by index with
    // ShopService::Offers(). A child already being destroyed is left out, since its offer no
    // longer counts.
    std::vector<OfferView*> Cards()
    {
        std::vector<OfferView*> cards;
        for (Engine::GameObject* child : pointers->Get("OffersLots").children())
            if (auto* card = child->GetComponent<OfferView>(); card != nullptr && !child->IsDestroying())
                cards.push_back(card);
        return cards;
    }
    // A missing object, or one without a Text, yields a string such as "(no OfferTitle)", so the
    // failed comparison names what was not found.
    static std::string TextUnder(const OfferView& card, const std::string& name)
    {
        const Engine::GameObject* object = Find(card.gameObject(), name);
        const auto* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
        return text != nullptr ? text->text() : "(no " + name + ")";
    }
    // Searches depth first, the root included, and the first match wins. Activity is not looked
    // at, so hidden objects are found too; the marker check after leaving the shop relies on that.
    static const Engine::GameObject* Find(const Engine::GameObject& root, const std::string& name)
    {
        if (root.name() == name)
            return &root;
        for (const Engine::GameObject* child : root.children())
            if (const Engine::GameObject* found = Find(*child, name))
                return found;
        return nullptr;
    }
    // The card counts down from the offer's time at the fetch, a few real seconds ago.
    static void ExpectTimeLeft(const OfferView& card)
    {
        // The result of Find is used unchecked, so the card must have an OfferTime object that
        // carries an OfferInfo.
        const auto* info = Find(card.gameObject(), "OfferTime")->GetComponent<OfferInfo>();
        const int fetched = card.Shown()->TimeLeft();
        EXPECT_LE(info->TimeLeft(), fetched);
        // Ten seconds of slack for the time between fetch and check: with 7200 at the fetch, 7190
        // to 7200 passes.
        EXPECT_GE(info->TimeLeft(), fetched - 10);
        EXPECT_EQ(TextUnder(card, "OfferTimer"), OfferInfo::TimeText(info->TimeLeft()));
    }
    // Needs the object and its whole chain of parents to be active. False therefore stands for a
    // hidden object as well as for a name the card does not have.
    static bool Shown(const OfferView& card, const std::string& name)
    {
        const Engine::GameObject* object = Find(card.gameObject(), name);
        return object != nullptr && object->activeInHierarchy();
    }

    static constexpr const char* DailyFree = R"([{"id": "daily_free_coins", "received": false}])";
    // Empty until OpenTheShop has run, because the driver is made only after the menu is reached.
    std::optional<Engine::PointerDriver> pointers;
};

TEST_F(ShopOffersTest, EachOfferHasACardInOrderShowingItsBundleOrHeroPriceDiscountAndTime)
{
    OpenTheShop(R"([{"id": "offer_level_up", "timeLeft": 7200, "viewed": false},
                    {"id": "offer_hero_nightbird", "timeLeft": 90000, "viewed": true},
                    {"id": "offer_mega_chests", "timeLeft": 300, "viewed": false}])");
    const auto cards = Cards();
    // Ends the test on a wrong count, since cards[0] to cards[2] are read below.
    ASSERT_EQ(cards.size(), 3u);
    const auto& offers = project().Resolve<ShopService>().Offers();
    // Compares the offer objects, not their contents: a card must hold the very offer the service
    // lists at its index.
    for (std::size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(cards[i]->Shown(), offers[i]) << i;

    // The bundle: its items in the card's slots, the store's price with no currency icon.
    const OfferView& bundle = *cards[0];
    EXPECT_EQ(bundle.Name()->text(), "4X VALUE");
    EXPECT_TRUE(Shown(bundle, "LevelUpOfferContent"));
    EXPECT_FALSE(Shown(bundle, "HeroOfferContent"));
    EXPECT_EQ(TextUnder(bundle, "OfferItemText0"), "12000");
    EXPECT_EQ(TextUnder(bundle, "OfferItemText1"), "600");
    // The box's title and picture are looked up in the game data and follow a change there, while
    // the amounts 12000 and 600 are written out.
    const auto& helper = project().Resolve<GameDataHelper>();
    EXPECT_EQ(TextUnder(bundle, "OfferItemText2"), helper.BoxFromItemId("chest_mega")->Title().value_or("?"));
    for (const char* slot : {"OfferItemImage0", "OfferItemImage1", "OfferItemImage2"})
        EXPECT_TRUE(Shown(bundle, slot)) << slot;
    EXPECT_EQ(Find(bundle.gameObject(), "OfferItemImage2")->GetComponent<UI::AsyncImage>()->ImageAddress(),
              helper.BoxFromItemId("chest_mega")->Icon()->address.value_or("?"));
    EXPECT_EQ(TextUnder(bundle, "OfferPriceText"), offers[0]->Price());
    // Pins the store's price itself; the line before shows only that card and offer agree.
    EXPECT_EQ(offers[0]->Price(), "$9.99");
    EXPECT_FALSE(Shown(bundle, "OfferHardIcon"));
    EXPECT_FALSE(Shown(bundle, "OfferSoftIcon"));
    EXPECT_EQ(TextUnder(bundle, "OfferDiscountText"), "60%");
    ExpectTimeLeft(bundle);
    EXPECT_EQ(TextUnder(bundle, "OfferTitle"), offers[0]->Data().Title().value_or("?"));

    // The hero: its name and its full-height picture on the background of the user's hero's rarity.
    const OfferView& hero = *cards[1];
    EXPECT_TRUE(Shown(hero, "HeroOfferContent"));
    const Data::Hero* nightbird = helper.HeroDataFromItemId("hero_nightbird");
    ASSERT_NE(nightbird, nullptr);
    EXPECT_EQ(hero.Name()->text(), nightbird->Name().value_or("?"));
    EXPECT_EQ(Find(hero.gameObject(), "OfferPortrait")->GetComponent<UI::AsyncImage>()->ImageAddress(),
              nightbird->FullHeightImage()->address.value_or("?"));
    ExpectTimeLeft(hero);

    // A box pair: neither content, its hard price with the hard icon.
    const OfferView& boxes = *cards[2];
    EXPECT_FALSE(Shown(boxes, "HeroOfferContent"));
    EXPECT_FALSE(Shown(boxes, "LevelUpOfferContent"));
    EXPECT_TRUE(Shown(boxes, "OfferHardIcon"));
    // The leading space is part of the expected text, as the comparison is exact.
    EXPECT_EQ(TextUnder(boxes, "OfferPriceText"), " 800");
    ExpectTimeLeft(boxes);

    // The new-offer marker follows each offer until leaving the shop marks them viewed.
    EXPECT_TRUE(Shown(bundle, "NewOfferLabel"));
    EXPECT_FALSE(Shown(hero, "NewOfferLabel"));
    menuScene()->Resolve<UI::MainMenuScreensService>().ShowMainMenuScreen();
    pointers->RunFrames(2);
    // Asks for the label's own flag instead of using Shown: away from the shop its parents may be
    // inactive, and Shown would then be false whatever the label's state.
    EXPECT_FALSE(Find(bundle.gameObject(), "NewOfferLabel")->activeSelf());
}

TEST_F(ShopOffersTest, ABoughtOfferTakesItsCardAway)
{
    OpenTheShop(R"([{"id": "offer_daily_gift", "timeLeft": 3600, "viewed": false},
                    {"id": "offer_mega_chests", "timeLeft": 3600, "viewed": false}])");
    ASSERT_EQ(Cards().size(), 2u);
    // A tap on a card asks for the offer's confirmation first.
    pointers->Tap(Engine::PointerDriver::PathOf(Cards().front()->gameObject()));
    EXPECT_NE(pointers->Find("OfferConfirmationModal"), nullptr);
    auto& shop = project().Resolve<ShopService>();
    // A shared_ptr of its own keeps the offer alive once the service has dropped it from the list.
    const std::shared_ptr<Offer> gift = shop.Offers().front();
    // Goes straight to the service, past the modal opened above, so what follows tests how the
    // cards follow the service's list.
    shop.PurchaseLot(*gift, "offer_modal").Subscribe();
    pointers->WaitUntil([&] { return shop.Offers().size() == 1; }, 10, "the gift's purchase");
    pointers->RunFrames(1);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->Shown()->Data().id, "offer_mega_chests");
}

TEST_F(ShopOffersTest, WithoutAFreeLotTheFreeMarkerStaysHidden)
{
    // Neither lot has been received, so the marker cannot be hidden just because the lots were
    // already taken.
    OpenTheShop("[]", R"([{"id": "daily_common_cards", "received": false},
                          {"id": "daily_energy", "received": false}])");
    // Without this the next check could pass merely because the whole daily block is hidden.
    ASSERT_TRUE(pointers->Get("DailyBlock").activeSelf());
    EXPECT_EQ(pointers->Find("FreeDailyLabel"), nullptr);
}

// A card with two slots, for a bundle of three.
constexpr const char* TwoSlotCard = R"({"templates": [{"name": "Test/TwoSlotOffer", "root": {
    "name": "TwoSlotOffer", "rect": {"size": [400, 400]},
    "components": [{"type": "Image"},
                   {"type": "OfferView", "Name": "#SlotName", "Bg": "#TwoSlotOffer", "HeaderBg": "#TwoSlotOffer",
                    "_levelUpOfferContent": "#Slots"}],
    "children": [
      {"name": "SlotName", "components": [{"type": "Text"}]},
      {"name": "Slots", "components": [{"type": "LevelUpOfferCardContent",
        "_itemImages": ["#Slot0", "#Slot1"], "_itemTexts": ["#SlotText0", "#SlotText1"]}],
       "children": [
         {"name": "Slot0", "active": false, "components": [{"type": "Image"}, {"type": "AsyncImage"}]},
         {"name": "Slot1", "active": false, "components": [{"type": "Image"}, {"type": "AsyncImage"}]},
         {"name": "SlotText0", "components": [{"type": "Text"}]},
         {"name": "SlotText1", "components": [{"type": "Text"}]}]}]}}]})";

TEST_F(ShopOffersTest, ABundleWithMoreItemsThanSlotsFillsTheSlotsAndLogsTheRest)
{
    OpenTheShop(R"([{"id": "offer_level_up", "timeLeft": 3600, "viewed": false}])");
    const auto parsed = UI::UiLayouts::Parse(TwoSlotCard, "two-slot card");
    ASSERT_EQ(parsed.templates.size(), 1u);
    const std::shared_ptr<Offer> bundle = project().Resolve<ShopService>().Offers().front();
    ASSERT_EQ(bundle->Data().Items().Count(), 3);
    // Starts only once the shop is open, so errors logged before this card is built stay out of
    // the count below.
    Engine::ScopedLogCapture log;
    OfferView* card = menuScene()->Resolve<OfferView::Factory>().Create(
        *parsed.templates[0].second, pointers->Get("OffersLots").transform());
    card->Init(bundle);
    EXPECT_EQ(TextUnder(*card, "SlotText0"), "12000");
    EXPECT_EQ(TextUnder(*card, "SlotText1"), "600");
    // The layout starts both slot images inactive, so seeing them proves that Init switched them
    // on.
    EXPECT_TRUE(Shown(*card, "Slot0"));
    EXPECT_TRUE(Shown(*card, "Slot1"));
    // One item is left over, 3 against 2 slots, and it must be reported by a single error naming
    // the offer and both counts.
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1);
    std::string logged;
    for (const auto& entry : log.entries())
        if (entry.level == Engine::LogLevel::Error)
            logged = entry.message;
    EXPECT_NE(logged.find("offer_level_up"), std::string::npos) << logged;
    EXPECT_NE(logged.find("3 items"), std::string::npos) << logged;
    EXPECT_NE(logged.find("2 slots"), std::string::npos) << logged;
}

}  // namespace
