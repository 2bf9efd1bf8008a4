#include <gtest/gtest.h>

#include <string>

#include "engine/core/component.h"
#include "game/ui/screens/ui_screen.h"
#include "game/ui/ui_layout.h"
#include "tests/game/ui/ui_test_support.h"

namespace UiTesting
{
namespace
{

// A screen no shipped layout has, added the way a folder adds its own types.
class TestShopScreen final : public UIScreen
{
public:
    void Load(const LayoutFields& f)
    {
        UIScreen::Load(f);
        Title = f.String("_title");
        Offers = f.Int("_offers", 0);
    }
    void Refresh() { ++Refreshes; }

    std::string Title;
    int Offers = 0;
    int Refreshes = 0;
};

using LayoutTypesTest = UiTest;

TEST_F(LayoutTypesTest, ANewScreenIsOneRegistrationLineAndOneLayoutRow)
{
    // The registration lines, as a folder's own layout-types file has them: the type and a handler.
    LayoutTypes::Register<TestShopScreen>("TestShopScreen");
    LayoutTypes::RegisterHandler<TestShopScreen>("TestShopScreen", "Refresh", &TestShopScreen::Refresh);
    // The layout row, with a button that calls the screen's handler.
    Build(R"({"name": "Shop", "rect": {"size": [800, 600]},
              "components": [{"type": "TestShopScreen", "_title": "Offers", "_offers": 3}],
              "children": [{"name": "Refresh", "rect": {"size": [100, 40]}, "components": [{"type": "Image"},
                {"type": "Button", "onClick": [{"target": "#Shop", "component": "TestShopScreen", "handler": "Refresh"}]}]}]})");

    auto& screen = Get<TestShopScreen>("Shop");
    EXPECT_EQ(screen.Title, "Offers");
    EXPECT_EQ(screen.Offers, 3);
    ui.Tap("Refresh");
    EXPECT_EQ(screen.Refreshes, 1);
}

TEST_F(LayoutTypesTest, EachFolderRegistersItsOwnTypes)
{
    for (const char* name :
         {"OstrikButton", "MoneyView", "UIScreen", "BaseLayout", "ModalsService", "TermsModal"})
        EXPECT_NE(LayoutTypes::Lookup(name), nullptr) << name;
    EXPECT_EQ(LayoutTypes::Lookup("NoSuchType"), nullptr);
}

}  // namespace
}  // namespace UiTesting
