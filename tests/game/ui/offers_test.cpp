/*
 * Drives the home screen's offer carousel and the offer confirmation modal through the composed
 * menu, against scripted shop replies. A test reaches the menu with a personal shop reply, acts
 * through taps, service calls and simulated time, and reads the outcome from scene objects found
 * by name. Where real-money offers are expected, the store products are registered before the shop
 * is fetched, since the shop keeps such offers only for products the store sells. The fixture's
 * helpers reduce cards to strings and numbers, so that a whole carousel can be compared in one
 * assertion.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_driver.h"
#include "engine/ui/rect_transform.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/hero_passive.h"
#include "game/core/meta/shop_item.h"
#include "game/core/meta/shop_service.h"
#include "game/core/meta/user.h"
#include "game/core/platform/game_data_service.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/offers/main_screen_offers.h"
#include "game/ui/screens/offers/offer_confirmation_modal.h"
#include "game/ui/ui_layout.h"
#include "tests/game/ui/offers_test_support.h"

namespace
{

using namespace Ostrik;
using UI::OfferConfirmation::OfferConfirmationModal;

// Searches depth first below root and gives null when nothing matches. The root's own name is not
// tested, and no active check is made, so hidden contents can be found and then asked whether they
// are active.
Engine::GameObject* Descendant(Engine::GameObject& root, const std::string& name)
{
    for (Engine::GameObject* child : root.children())
    {
        if (child->name() == name)
            return child;
        // The whole subtree of one child is searched before its next sibling, so among duplicate
        // names the one in the earlier branch wins, even when a later one lies nearer the root.
        if (Engine::GameObject* found = Descendant(*child, name))
            return found;
    }
    return nullptr;
}

// Adds readers for cards, the modal and texts to the composed menu. They look objects up again on
// each call, so their answers follow a rebuild of the carousel or the closing of a modal.
class OffersTest : public OstrikTest::OffersFixture
{
protected:
    // The card's indicators as shown: -1 hidden, else the alpha in hundredths.
    static std::vector<int> Indicators(UI::SmallOfferView& card)
    {
        std::vector<int> shown;
        // Four entries come back however many cards there are, which lets a test compare the
        // result with a fixed-size vector. A missing indicator reads as -1, the same as a hidden
        // one.
        for (int i = 0; i < 4; ++i)
        {
            Engine::GameObject* indicator = Descendant(card.gameObject(), "Indicator" + std::to_string(i));
            shown.push_back(
                indicator == nullptr || !indicator->activeSelf()
                    ? -1
                    : static_cast<int>(indicator->GetComponent<Engine::Image>()->color().a * 100.0f));
        }
        return shown;
    }
    // The carousel built again, as each display of the home screen builds it.
    void Rebuild(const std::string& personalShop)
    {
        // The reply has to be scripted before the refetch that reads it, and the refetch has to
        // finish before the carousel is switched off and on, or the cards would be built from the
        // previous offers.
        backend->SetReply("GET", "v1/shop/personal", 200, personalShop);
        Refetch();
        UI::MainScreenOffers& offers = carousel();
        offers.gameObject().SetActive(false);
        offers.gameObject().SetActive(true);
        // One frame is run so that callers find the new cards in place. The carousel test with
        // timed cycles counts its seconds from about here.
        pointers->RunFrames(1);
    }
    std::string Kind(const UI::SmallOfferView& card) const
    {
        // The wheel is asked about first, so a wheel card reads as "wheel" whatever Shown() holds.
        // An offer without an id gives "?" and a card with neither gives "none".
        return card.IsWheelOfLuckOffer() ? "wheel"
               : card.Shown()            ? card.Shown()->Data().id.value_or("?")
                                         : "none";
    }
    OfferConfirmationModal* Confirmation() const
    {
        // A missing modal is an ordinary answer here: tests compare the result with null to see
        // that the modal has closed, and assert that it is not null before using it.
        Engine::GameObject* object = pointers->Find("OfferConfirmationModal");
        return object != nullptr ? object->GetComponent<OfferConfirmationModal>() : nullptr;
    }
    std::shared_ptr<Offer> ShopOffer(const std::string& id)
    {
        // Searches the list the shop holds now, so the offer must be in the latest fetched reply.
        // A miss records a failure without ending the test, and the caller gets null.
        for (const auto& offer : shop().Offers())
            if (offer->Data().id.value_or("") == id)
                return offer;
        ADD_FAILURE() << "the shop lists no " << id;
        return nullptr;
    }
    std::string TextOf(const std::string& path) { return pointers->Get<Engine::Text>(path).text(); }
};

TEST_F(OffersTest, TheCarouselHoldsTheWheelWhileSpinsAreLeftThenUpToThreeOffers)
{
    KnowTheStoreProducts();
    // The menu is first reached with an empty shop. Each row then brings its own reply through
    // Rebuild, so the rows share one menu but not their cards.
    ReachTheMenuWith(PersonalShop({}, 0));
    struct Row
    {
        const char* name;
        std::vector<std::string> offers;
        int attempts;
        std::vector<std::string> cards;
    };
    // The wheel takes the first place when spins are left, and offers follow in the order of the
    // reply: two offers with 3 spins give three cards, and five offers without spins are cut to
    // the first three. The gift row has to stay last, because the checks after the loop read the
    // card it leaves behind.
    const std::vector<Row> rows = {
        {"nothing", {}, 0, {}},
        {"spins only", {}, 2, {"wheel"}},
        {"two offers and spins",
         {"offer_hero_nightbird", "offer_starter_pack"},
         3,
         {"wheel", "offer_hero_nightbird", "offer_starter_pack"}},
        {"five offers",
         {"offer_level_up", "offer_hero_ayaka", "offer_daily_gift", "offer_mega_chests", "offer_hero_pelbo"},
         0,
         {"offer_level_up", "offer_hero_ayaka", "offer_daily_gift"}},
        {"a gift", {"offer_daily_gift"}, 0, {"offer_daily_gift"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Rebuild(PersonalShop(row.offers, row.attempts));
        std::vector<std::string> kinds;
        for (const UI::SmallOfferView* card : Cards())
            kinds.push_back(Kind(*card));
        EXPECT_EQ(kinds, row.cards);
        const int n = static_cast<int>(row.cards.size());
        for (int i = 0; i < n; ++i)
        {
            // Card i marks its own place at full alpha and the other cards at half. With three
            // cards, card 1 expects {50, 100, 50, -1}; a single card expects four times -1, as the
            // n > 1 condition keeps the inner loop from running.
            std::vector<int> expected(4, -1);
            for (int j = 0; n > 1 && j < n; ++j)
                expected[static_cast<std::size_t>(j)] = j == i ? 100 : 50;
            EXPECT_EQ(Indicators(*Cards()[static_cast<std::size_t>(i)]), expected) << "card " << i;
        }
        if (n == 1)
        {
            // One card is shown at once, without a switch.
            EXPECT_TRUE(Cards()[0]->gameObject().activeSelf());
            EXPECT_EQ(Cards()[0]->CanvasGroup()->alpha(), 1.0f);
            // Six seconds is longer than the five-second cycle of a carousel with several cards,
            // so an index still at -1 shows that no cycle was started for a single card.
            pointers->Wait(6.0);
            EXPECT_EQ(carousel().CurrentOfferIndex(), -1);
        }
    }
    // A gift is neither a hero nor a bundle: time left and discount, no content.
    UI::SmallOfferView& gift = *Cards().at(0);
    for (const char* content : {"HeroOfferContent", "LevelUpOfferContent", "WheelOfLuckContent"})
        EXPECT_FALSE(Descendant(gift.gameObject(), content)->activeSelf()) << content;
    // The reply gives 7200 seconds, which reads "2h 00m" until the first second has passed and "1h
    // 59m" after it. Both are accepted, as the time spent reaching this line is not fixed. The
    // first form is matched as a prefix, so further text may follow it.
    EXPECT_EQ(TextOf("SmallOfferTimer").rfind("1h 59m", 0) == 0 || TextOf("SmallOfferTimer") == "2h 00m",
              true)
        << TextOf("SmallOfferTimer");
    // The discount label depends on the product data, so the expectation is taken from there: a
    // fakeSale of 0 has to hide it.
    EXPECT_EQ(Descendant(gift.gameObject(), "SmallOfferDiscount")->activeSelf(),
              gift.Shown()->Product().fakeSale != 0);
}

TEST_F(OffersTest, EachCardSlidesInForTheSwitchTimeInTurnFromTheFirst)
{
    KnowTheStoreProducts();
    ReachTheMenuWith(PersonalShop({"offer_hero_nightbird", "offer_starter_pack"}, 3));
    ASSERT_EQ(Cards().size(), 3u);
    // True only when the card at index is the sole active one, fully opaque and at rest at x = 0.
    // A card that is still sliding or fading therefore counts as not shown.
    const auto shown = [&](std::size_t index)
    {
        for (std::size_t i = 0; i < Cards().size(); ++i)
            if (Cards()[i]->gameObject().activeSelf() != (i == index))
                return false;
        const UI::SmallOfferView& card = *Cards()[index];
        return card.CanvasGroup()->alpha() == 1.0f && card.RectTransform()->anchoredPosition().x == 0.0f;
    };
    // The build starts the first cycle: card 0 slides in at once. Cycle c starts at 5c s; from the
    // second on its card comes in from 5c + 0.5 s to 5c + 1 s and leaves from 5(c + 1) s.
    Rebuild(PersonalShop({"offer_hero_nightbird", "offer_starter_pack"}, 3));
    double now = 0.0;
    // Takes a time since the rebuild and waits just the difference from the last call, so the
    // times passed must ascend. Going from 0.55 to 4.9 waits 4.35 seconds.
    const auto at = [&](double time)
    {
        pointers->Wait(time - now);
        now = time;
    };
    // Four cycles over three cards make the index wrap: cycle 3 expects card 0 again.
    for (int cycle = 0; cycle < 4; ++cycle)
    {
        const std::size_t index = static_cast<std::size_t>(cycle % 3);
        // Each check comes 0.05 s after the slide should have ended: 0.55 s for cycle 0, which has
        // no pause before it, and 6.05 s for cycle 1, which starts at 5 s, pauses to 5.5 s and
        // slides to 6 s.
        at(5.0 * cycle + (cycle == 0 ? 0.55 : 1.05));
        EXPECT_TRUE(shown(index)) << "cycle " << cycle;
        at(5.0 * cycle + 4.9);
        EXPECT_TRUE(shown(index)) << "cycle " << cycle << " near its end";
        // The card of cycle 0 leaves from 5 s, so by 5.55 s it has to be inactive and not just
        // transparent.
        at(5.0 * (cycle + 1) + 0.55);
        EXPECT_FALSE(Cards()[index]->gameObject().activeSelf()) << "cycle " << cycle;
    }
    // Leaving and coming back starts again from the first card.
    screens().ShowShopScreen("main_screen");
    pointers->Wait(0.5);
    screens().ShowMainMenuScreen();
    // Long enough for the first card to slide in without a pause, and far short of the five
    // seconds at which the second card would take over.
    pointers->Wait(0.6);
    EXPECT_EQ(carousel().CurrentOfferIndex(), 0);
    EXPECT_TRUE(shown(0));
}

TEST_F(OffersTest, AHeroOfferShowsTheHeroAndItsSkillsWithLevelOneValues)
{
    KnowTheStoreProducts();
    ReachTheMenuWith(PersonalShop({"offer_hero_nightbird"}, 0));
    ASSERT_EQ(Cards().size(), 1u);
    // The modal is opened by a tap on the card itself, which also covers the way from the carousel
    // to the modal; other tests here open it through the modals service.
    pointers->Tap("OffersParent/SmallOffer");
    pointers->RunFrames(2);
    OfferConfirmationModal* modal = Confirmation();
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(modal->PurchaseAttached());
    // A hero offer builds the hero details alone. The bundle details must be absent from the
    // scene, as Find returning null shows.
    EXPECT_EQ(pointers->Find("LevelUpOfferDetails"), nullptr);
    EXPECT_EQ(TextOf("HeroDetailsName"), "Nightbird");
    EXPECT_EQ(TextOf("HeroDetailsRarity"), "Common");
    EXPECT_EQ(TextOf("HeroDetailsDiscountText"), "50%");
    EXPECT_FALSE(TextOf("OfferTimeLeftText").empty());

    const auto hero = pointers->Get<UI::OfferConfirmation::HeroOfferContent>("HeroOfferDetails").Shown();
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(hero->Passives().size(), 3u);
    // Skill 0 is checked without a tap, so it has to be selected on opening. Then 2 and 1 are
    // tapped, which moves the selection both forwards and backwards.
    for (std::size_t selected : {0u, 2u, 1u})
    {
        if (selected != 0)
            pointers->Tap("HeroSkills/Skill" + std::to_string(selected));
        const HeroPassive& passive = *hero->Passives()[selected];
        EXPECT_EQ(TextOf("HeroSkillName"), passive.Title());
        // The description is formatted for level 1 and compared with the text for that level,
        // whatever level the user's own hero has.
        EXPECT_EQ(TextOf("HeroSkillDescription"), passive.FormattedDescription(1));
        // Every frame is checked after each selection, so a previous skill that kept its frame
        // would fail just as a new one without it would.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(pointers->Get<Engine::Image>("SkillSelected" + std::to_string(i)).enabled(),
                      i == selected)
                << "skill " << i << " with " << selected << " selected";
    }
}

// The shipped confirmation's hero details as the content authors them: the rarity sprites and colours.
nlohmann::json HeroDetailsLook()
{
    // The expected look is read from the content file instead of being written out here, so a
    // changed colour or sprite in the content does not need a change in the test.
    std::ifstream in(std::string(OSTRIK_UI_CONTENT_DIR) + "/offers.json");
    const nlohmann::json layouts = nlohmann::json::parse(in);
    // The search calls itself, which a lambda held in an auto variable could not do by name, hence
    // the std::function captured by reference.
    std::function<const nlohmann::json*(const nlohmann::json&)> find =
        [&](const nlohmann::json& node) -> const nlohmann::json*
    {
        // The type check has to come first, because value() throws on a node that is not an
        // object. A missing key gives the empty default and simply does not match.
        if (node.is_object() && node.value("_rarityText", "") == "#HeroDetailsRarity")
            return &node;
        if (node.is_structured())
            for (const auto& child : node)
                if (const nlohmann::json* found = find(child))
                    return found;
        return nullptr;
    };
    const nlohmann::json* look = find(layouts);
    // The node is copied, as look points into layouts, which ends with this function. When nothing
    // matches, an empty object is returned, and the caller's contains() check then stops the test.
    return look != nullptr ? *look : nlohmann::json::object();
}

TEST_F(OffersTest, TheHerosRarityGivesTheDetailsTheirBackgroundAndColours)
{
    KnowTheStoreProducts();
    ReachTheMenuWith(PersonalShop({"offer_hero_nightbird"}, 0));
    const nlohmann::json look = HeroDetailsLook();
    ASSERT_TRUE(look.contains("_chromaticColor"));
    // Reads an array of four numbers as red, green, blue and alpha. at() throws on a missing key,
    // so a renamed field ends the test instead of comparing against a default colour.
    const auto color = [&](const char* key)
    {
        const auto& c = look.at(key);
        return Engine::Color(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>());
    };
    const Data::HeroesSetting& levels = project().Resolve<GameDataService>().GD()->HeroesSetting();
    struct Row
    {
        int level;  // the first of the rarity
        const char* name;
        const char* sprite;
        const char* background;  // null: white
        const char* text;
    };
    // The first four rarities share one background sprite and differ in its tint and in the text
    // colour; Chromatic has its own sprite, left white. The levels come from the game data, so the
    // rows follow the thresholds when these change.
    const Row rows[] = {
        {1, "Common", "_commonRarityBg", "_commonBgColor", "_commonColor"},
        {levels.rareLevel, "Rare", "_commonRarityBg", "_rareBgColor", "_rareColor"},
        {levels.epicLevel, "Epic", "_commonRarityBg", "_epicBgColor", "_epicColor"},
        {levels.legendaryLevel, "Legendary", "_commonRarityBg", "_legendaryBgColor", "_legendaryColor"},
        {levels.chromaticLevel, "Chromatic", "_chromaticRarityBg", nullptr, "_chromaticColor"},
    };
    const std::shared_ptr<Hero> hero = project().Resolve<GameDataHelper>().HeroFromItemId("hero_nightbird");
    ASSERT_NE(hero, nullptr);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The one hero object is changed in place, and this has to come before the modal is opened
        // so that its details are filled in from the new level.
        hero->Update(API::HeroDto(hero->Id(), row.level, 0, true), true);
        menuScene()->Resolve<UI::ModalsService>().ShowOfferConfirmationModal(
            ShopOffer("offer_hero_nightbird"));
        pointers->RunFrames(2);
        ASSERT_NE(Confirmation(), nullptr);
        EXPECT_EQ(TextOf("HeroDetailsRarity"), row.name);
        EXPECT_EQ(pointers->Get<Engine::Text>("HeroDetailsRarity").color(), color(row.text));
        const auto& background = pointers->Get<Engine::Image>("HeroDetailsRarityBg");
        ASSERT_NE(background.sprite(), nullptr);
        EXPECT_EQ(background.sprite()->address, look.at(row.sprite).get<std::string>());
        EXPECT_EQ(background.color(),
                  row.background != nullptr ? color(row.background) : Engine::Color::white());
        // Each modal is closed and given two frames to go, so that the next row's lookups by name
        // meet its own modal and not the one before.
        Confirmation()->Close();
        pointers->RunFrames(2);
    }
}

TEST_F(OffersTest, ABundleShowsEachItemAndIsBoughtThroughItsPriceButton)
{
    KnowTheStoreProducts();
    // The second offer is there for the end of the test: once the starter pack is bought, one card
    // must remain to prove that only the bought offer has left.
    ReachTheMenuWith(PersonalShop({"offer_starter_pack", "offer_hero_ayaka"}, 0));
    ASSERT_EQ(Cards().size(), 2u);
    menuScene()->Resolve<UI::ModalsService>().ShowOfferConfirmationModal(ShopOffer("offer_starter_pack"));
    pointers->RunFrames(2);
    ASSERT_NE(Confirmation(), nullptr);
    EXPECT_EQ(pointers->Find("HeroOfferDetails"), nullptr);
    EXPECT_EQ(TextOf("BundleTitle"), "Starter pack");
    // 3000 coins, 150 bucks and a golden chest; the fourth slot stays empty.
    EXPECT_EQ(TextOf("BundleItemText0"), "3000");
    EXPECT_EQ(TextOf("BundleItemText1"), "150");
    EXPECT_EQ(TextOf("BundleItemText2"), "Golden chest");
    // Slots 0 to 2 must have an image that can be found and slot 3 must not, so an unused slot
    // cannot show a leftover picture.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pointers->Find("BundleItemImage" + std::to_string(i)) != nullptr, i < 3) << "slot " << i;
    EXPECT_EQ(pointers->Get<UI::AsyncImage>("BundleItemImage2").ImageAddress(), "Icons/Box_Golden");

    // The backend's request log is added to throughout the test, so the count before the tap is
    // kept and the purchase is recognised as exactly one more.
    const int before = CallsTo("v1/shop/purchase-lot");
    pointers->Tap("BundleBuyButton/BundleBuyBackground");
    EXPECT_EQ(Confirmation(), nullptr) << "closed before the purchase has a result";
    pointers->WaitUntil([&] { return CallsTo("v1/shop/purchase-lot") == before + 1; }, 10, "the purchase");
    // The request being sent does not yet mean that its answer has been handled. The shop's list
    // falling from two offers to one marks that, and the screen and the cards are read after it.
    pointers->WaitUntil([&] { return shop().Offers().size() == 1; }, 10, "the bought offer gone");
    pointers->RunFrames(2);
    EXPECT_EQ(screens().DisplayedScreen().Value()->Type(), UIMenuScreen::Reward);
    // The carousel was built again without it.
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(Kind(*Cards()[0]), "offer_hero_ayaka");
}

TEST_F(OffersTest, OfferOfAnotherKindOpensAnEmptyModalAndAShortTemplateIsLoggedNotOverrun)
{
    // The store products are not registered yet, as the gift offer is listed without them. They
    // are added further down, before the rebuild with the hero and the bundle.
    ReachTheMenuWith(PersonalShop({"offer_daily_gift"}, 0));
    menuScene()->Resolve<UI::ModalsService>().ShowOfferConfirmationModal(ShopOffer("offer_daily_gift"));
    pointers->RunFrames(2);
    ASSERT_NE(Confirmation(), nullptr);
    // With no content for this kind of offer there is nothing to buy through, yet the modal still
    // opens and shows the time left.
    EXPECT_FALSE(Confirmation()->PurchaseAttached());
    EXPECT_EQ(pointers->Find("HeroOfferDetails"), nullptr);
    EXPECT_EQ(pointers->Find("LevelUpOfferDetails"), nullptr);
    EXPECT_TRUE(TextOf("OfferTimeLeftText") == "1h 59m" || TextOf("OfferTimeLeftText") == "2h 00m")
        << TextOf("OfferTimeLeftText");
    Confirmation()->Cancel();

    // A hero content with one skill slot for a hero of three passives, a bundle with one item slot.
    UI::UiLayouts::Register(R"({"templates": [{"name": "Test/ShortHeroContent", "root": {"name": "ShortHero",
        "components": [{"type": "HeroOfferContent", "_skillName": "#ShortSkillName",
                        "_skillIcons": ["#ShortSkillIcon"], "_skillButtonBg": ["#ShortSkillBg"],
                        "_skillButtons": ["#ShortSkill"]}],
        "children": [{"name": "ShortSkillName", "components": [{"type": "Text"}]},
                     {"name": "ShortSkill", "components": [{"type": "Image"}, {"type": "Button"}]},
                     {"name": "ShortSkillIcon", "components": [{"type": "Image"}]},
                     {"name": "ShortSkillBg", "components": [{"type": "Image"}]}]}},
        {"name": "Test/ShortBundleContent", "root": {"name": "ShortBundle",
        "components": [{"type": "LevelUpOfferContent", "_itemImages": ["#ShortItemImage"],
                        "_itemTexts": ["#ShortItemText"]}],
        "children": [{"name": "ShortItemImage", "active": false, "components": [{"type": "Image"}, {"type": "AsyncImage"}]},
                     {"name": "ShortItemText", "components": [{"type": "Text"}]}]}}]})",
                            nullptr, "short templates");
    // The capture begins after the templates are registered and covers both Init calls, whose
    // warnings are counted at the end.
    Engine::ScopedLogCapture log;
    KnowTheStoreProducts();
    Rebuild(PersonalShop({"offer_hero_nightbird", "offer_starter_pack"}, 0));
    auto& hero = Instantiate<UI::OfferConfirmation::HeroOfferContent>("Test/ShortHeroContent");
    // Init has to succeed although the template binds nothing but skill fields, and those for one
    // slot. The first passive must still reach the name text.
    EXPECT_TRUE(hero.Init(*ShopOffer("offer_hero_nightbird")));
    EXPECT_EQ(hero.transform().Find("ShortSkillName")->gameObject().GetComponent<Engine::Text>()->text(),
              hero.Shown()->Passives().front()->Title());
    auto& bundle = Instantiate<UI::OfferConfirmation::LevelUpOfferContent>("Test/ShortBundleContent");
    // The starter pack has three items and the template room for one: the first, 3000 coins, is
    // filled in and the other two are logged.
    EXPECT_TRUE(bundle.Init(*ShopOffer("offer_starter_pack")));
    EXPECT_EQ(bundle.transform().Find("ShortItemText")->gameObject().GetComponent<Engine::Text>()->text(),
              "3000");
    int slotWarnings = 0;
    // Only warnings that contain "slot" are counted, so other messages logged during the rebuild
    // do not disturb the total.
    for (const auto& entry : log.entries())
        slotWarnings +=
            entry.level == Engine::LogLevel::Warning && entry.message.find("slot") != std::string::npos ? 1
                                                                                                        : 0;
    // Two missing skill slots of each of two kinds, two missing item slots of each of two kinds.
    EXPECT_EQ(slotWarnings, 8);
}

}  // namespace
