#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/pointer_driver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/meta/shop_item.h"
#include "game/core/meta/shop_service.h"
#include "game/core/shared/ui_extensions.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/shop/shop_navigation.h"
#include "tests/game/ui/interface_composition_fixture.h"

namespace
{

using namespace Ostrik;

TEST(ShopNavigationArithmetic, TheWalkSelectsTheLastTabWhoseSectionTheScrollHasPassed)
{
    // A 2000-unit page: the sections start at 164, 700 and 1200, which count as in view from
    // (p - 164) / (2000 - 328): 0, 0.3206 and 0.6196.
    const std::vector<float> sections{164.0f, 700.0f, 1200.0f};
    struct Row
    {
        float x;
        std::size_t tab;
    };
    for (const Row& row : {Row{0.0f, 0}, Row{0.32f, 0}, Row{0.33f, 1}, Row{0.6f, 1}, Row{0.62f, 2},
                           Row{1.0f, 2}, Row{-0.5f, 0}})
        EXPECT_EQ(ShopNavigation::TabInView(sections, 2000.0f, row.x), row.tab) << row.x;
    // The walk stops at the first section not passed, whatever lies beyond it.
    EXPECT_EQ(ShopNavigation::TabInView({164.0f, 1200.0f, 700.0f}, 2000.0f, 0.5f), 0u);
    // A page no wider than its two gaps does not scroll: the first tab, and no division by zero.
    for (const float page : {328.0f, 200.0f})
        EXPECT_EQ(ShopNavigation::TabInView(sections, page, 0.9f), 0u) << page;
}

TEST(ShopNavigationArithmetic, ATappedSectionStartsAGapFromTheLeftUnlessThePageEndsFirst)
{
    struct Row
    {
        float section, view, page, x;
    };
    for (const Row& row : {Row{164, 1920, 4000, 0},        // the first section: the page stays at its start
                           Row{1200, 1920, 4000, -1036},   // 164 units from the view's left edge
                           Row{3800, 1920, 4000, -2080},   // too far right: the page's end meets the view's
                           Row{2244, 1920, 4000, -2080}})  // exactly where both meet
        EXPECT_FLOAT_EQ(ShopNavigation::ScrollTargetX(row.section, row.view, row.page), row.x) << row.section;
}

// Two offers bought in game currency, neither viewed yet.
constexpr const char* TwoOffers = R"([{"id": "offer_daily_gift", "timeLeft": 3600, "viewed": false},
                                      {"id": "offer_mega_chests", "timeLeft": 7200, "viewed": false}])";

// The shipped shop's tabs in the composed menu, against the stand-in's personal shop (or one it is
// told to answer).
class ShopNavigationTest : public OstrikTest::InterfaceCompositionTest
{
protected:
    void SetUp() override { InterfaceCompositionTest::SetUp(); }
    void TearDown() override
    {
        pointers.reset();
        InterfaceCompositionTest::TearDown();
    }
    void OpenTheShop()
    {
        ReachTheMenu();
        pointers.emplace(world, runner);
        screens().ShowShopScreen("main_screen");
        pointers->RunFrames(2);
    }
    // The personal shop with these offers and the day's free lot.
    void ServeOffers(const std::string& offers)
    {
        backend->SetReply("GET", "v1/shop/personal", 200,
                          R"({"offers": )" + offers +
                              R"(, "dailyLots": [{"id": "daily_free_coins", "received": false}],
                                  "dailyTimeLeft": 3600, "wheelOfLuckAttempts": 3})");
    }

    UI::MainMenuScreensService& screens() { return menuScene()->Resolve<UI::MainMenuScreensService>(); }
    ShopService& shop() { return project().Resolve<ShopService>(); }
    ShopNavigation& navigation() { return pointers->Get<ShopNavigation>("ShopTabs"); }
    ShopNavigationButton& tab(const char* name) { return pointers->Get<ShopNavigationButton>(name); }
    std::vector<std::string> SelectedTabs()
    {
        std::vector<std::string> selected;
        for (const ShopNavigationButton* button : navigation().Buttons())
            if (button->Selected())
                selected.push_back(button->gameObject().name());
        return selected;
    }
    Engine::RectTransform& page() { return pointers->Get<Engine::RectTransform>("ShopPage"); }
    float SectionOffset(const char* section)
    {
        return UiExtensions::GetRelativePostion(pointers->Get<Engine::RectTransform>(section), &page()).x;
    }
    std::optional<Engine::PointerDriver> pointers;
};

TEST_F(ShopNavigationTest, ATappedTabScrollsToItsSectionAndKeepsItsSelectionWhileThePageMoves)
{
    ServeOffers(TwoOffers);
    OpenTheShop();
    ASSERT_EQ(shop().Offers().size(), 2u);
    EXPECT_EQ(navigation().Buttons().size(), 5u);
    EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"OffersTab"});

    const float view = Engine::EnsureRect(pointers->Get("ShopScroll")).rect().width;
    const float width = page().rect().width;
    ASSERT_GT(width, view) << "the page is wider than the view, so it scrolls";
    const float boxes = SectionOffset("BoxesBlock");
    pointers->Tap("BoxesTab");
    EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"BoxesTab"});
    EXPECT_TRUE(navigation().AnimationActive());
    // The scroll the tap causes moves nothing while the tap's animation runs.
    pointers->Wait(0.3);
    navigation().OnScrollValueChanged({0.0f, 0.0f});
    EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"BoxesTab"});
    pointers->Wait(0.4);
    EXPECT_FLOAT_EQ(page().anchoredPosition().x, ShopNavigation::ScrollTargetX(boxes, view, width));
    EXPECT_FLOAT_EQ(page().anchoredPosition().x, std::max(164.0f - boxes, view - width));
    // Half a second after the underline has arrived the scroll leads again.
    pointers->Wait(0.4);
    EXPECT_FALSE(navigation().AnimationActive());
    auto& underline = pointers->Get<Engine::RectTransform>("SelectionUnderline");
    EXPECT_FLOAT_EQ(underline.transform().localPosition().x,
                    tab("BoxesTab").RectTransform()->transform().localPosition().x + 5.0f);
    EXPECT_FLOAT_EQ(underline.sizeDelta().x, tab("BoxesTab").RectTransform()->rect().width);

    // Scrolled back to the left end by the scroll view: the first tab.
    pointers->Get<Engine::ScrollRect>("ShopScroll").SetHorizontalNormalizedPosition(0.0f);
    pointers->RunFrames(2);
    EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"OffersTab"});
    // Past the daily section's point the daily tab.
    const float daily = ShopNavigation::SelectionPoint(SectionOffset("DailyBlock"), width);
    navigation().OnScrollValueChanged({daily + 0.001f, 0.0f});
    EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"DailyTab"});
}

TEST_F(ShopNavigationTest, TheNewOffersMarkerShowsUntilLeavingTheShopMarksTheOffersViewed)
{
    ServeOffers(TwoOffers);
    OpenTheShop();
    ASSERT_EQ(shop().Offers().size(), 2u);
    ASSERT_TRUE(shop().Offers().front()->IsNew().Value()) << "neither offer was viewed";
    EXPECT_NE(pointers->Find("NewOffersLabel"), nullptr);
    screens().ShowMainMenuScreen();
    pointers->RunFrames(2);
    screens().ShowShopScreen("main_screen");
    pointers->RunFrames(2);
    EXPECT_EQ(pointers->Find("NewOffersLabel"), nullptr);
}

TEST_F(ShopNavigationTest, WithoutOffersTheOffersTabGoesAndTheDailyTabLeadsForGood)
{
    ServeOffers("[]");
    OpenTheShop();
    ASSERT_TRUE(shop().Offers().empty());
    EXPECT_EQ(pointers->Find("OffersTab"), nullptr);
    ASSERT_EQ(navigation().Buttons().size(), 4u);
    EXPECT_EQ(navigation().Buttons().front(), &tab("DailyTab"));
    EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"DailyTab"});
    // The daily tab has taken the offers tab's place in the row, and the underline is under it.
    const float dailyX = tab("DailyTab").RectTransform()->transform().localPosition().x;
    EXPECT_FLOAT_EQ(dailyX, 0.0f);
    EXPECT_FLOAT_EQ(pointers->Get<Engine::RectTransform>("SelectionUnderline").transform().localPosition().x,
                    dailyX + 5.0f);
    // A later check finds the offers still empty and leaves the daily tab where it is.
    navigation().CheckOffersCount();
    pointers->RunFrames(1);
    EXPECT_EQ(navigation().Buttons().size(), 4u);
    EXPECT_NE(pointers->Find("DailyTab"), nullptr);
}

TEST_F(ShopNavigationTest, BuyingTheLastOfferRemovesTheOffersTabOnce)
{
    ServeOffers(R"([{"id": "offer_daily_gift", "timeLeft": 3600, "viewed": false}])");
    OpenTheShop();
    ASSERT_EQ(shop().Offers().size(), 1u);
    EXPECT_EQ(navigation().Buttons().size(), 5u);
    std::optional<bool> bought;
    shop().PurchaseLot(*shop().Offers().front(), "offer_modal").Subscribe([&](bool ok) { bought = ok; });
    pointers->WaitUntil([&] { return shop().Offers().empty(); }, 10, "the offer's purchase");
    pointers->RunFrames(2);
    EXPECT_EQ(pointers->Find("OffersTab"), nullptr);
    ASSERT_EQ(navigation().Buttons().size(), 4u);
    EXPECT_EQ(navigation().Buttons().front(), &tab("DailyTab"));
    // The shop's next removal finds no offers tab to remove.
    shop().OnOfferRemoved.Invoke();
    pointers->RunFrames(1);
    EXPECT_EQ(navigation().Buttons().size(), 4u);
    EXPECT_NE(pointers->Find("DailyTab"), nullptr);
}

}  // namespace
