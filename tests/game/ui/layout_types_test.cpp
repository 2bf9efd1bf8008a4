/*
 * Shows how layout text becomes typed components and how bad input is reported. One test registers
 * a screen type and reaches its handler through a tap, another looks types up by name, and the
 * rest feed broken layouts or odd folder entries and read the exception. A type and its handler
 * must be registered before a layout naming them is built, because the names are resolved against
 * that registry.
 */
#include <gtest/gtest.h>

#include <string>

#include <filesystem>
#include <fstream>

#include "engine/core/component.h"
#include "game/core/shared/content_file.h"
#include "game/ui/screens/ui_screen.h"
#include "game/ui/ui_layout.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/ui/ui_test_support.h"

namespace UiTesting
{
namespace
{

// A screen no shipped layout has, added the way a folder adds its own types.
class TestShopScreen final : public UIScreen
{
public:
    // The base class reads its own fields first, then the screen adds its two. `_offers` falls
    // back to 0 when the layout leaves it out.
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
    // The tap travels from the button through the layout's onClick entry to #Shop, and from there
    // by the handler's name to Refresh, so one tap counts one refresh.
    ui.Tap("Refresh");
    EXPECT_EQ(screen.Refreshes, 1);
}

TEST_F(LayoutTypesTest, EachFolderRegistersItsOwnTypes)
{
    for (const char* name :
         {"OstrikButton", "MoneyView", "UIScreen", "BaseLayout", "ModalsService", "TermsModal"})
        EXPECT_NE(LayoutTypes::Lookup(name), nullptr) << name;
    // An unknown name gives null instead of throwing, so a caller can build its own error around
    // it.
    EXPECT_EQ(LayoutTypes::Lookup("NoSuchType"), nullptr);
}

// Each fault of a layout is reported with the file and the JSON path of the member at fault.
TEST_F(LayoutTypesTest, AFaultNamesTheFileAndTheMember)
{
    // `member` must match the reported path exactly, while `problem` only has to appear somewhere
    // in the message.
    struct Case
    {
        const char* root;
        const char* member;
        const char* problem;
    };
    // Indexes in the paths count from 0 and point at the innermost fault. In the second row the
    // Image is components[0], so the bad size of the Text is reported at components[1].fontSize.
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "NoSuchType"}]})", "templates[0].root.components[0].type",
         "is no layout component type: 'NoSuchType'"},
        {R"({"name": "A", "components": [{"type": "Image"}, {"type": "Text", "fontSize": "big"}]})",
         "templates[0].root.components[1].fontSize", "must be a whole number"},
        {R"({"name": "A", "components": [{"type": "Image", "color": "red"}]})",
         "templates[0].root.components[0].color", "must be [r, g, b, a]"},
        {R"({"name": "A", "children": [{"name": "B", "rect": {"size": [1]}}]})",
         "templates[0].root.children[0].rect.size", "must be [x, y]"},
        {R"({"name": "A", "children": {}})", "templates[0].root.children", "must be an array"},
        {R"({"name": "A", "active": "no"})", "templates[0].root.active", "must be true or false"},
        {R"({"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A"}]}]})",
         "templates[0].root.components[0].onClick[0].target", "names no target ('#Name' expected)"},
        {R"({"name": "A", "components": [{"type": "Button", "onClick": [{"target": "#Nobody",
            "component": "Button", "handler": "Press"}]}]})",
         "templates[0].root.components[0].onClick[0].handler", "'Button' has no handler 'Press'"},
        {R"({"name": "A", "children": [{"name": "B", "template": "@No/Such"}]})",
         "templates[0].root.children[0].template", "names no template: 'No/Such'"},
    };
    int built = 0;
    for (const Case& c : cases)
    {
        try
        {
            // The counter gives each row its own layout name, Broken1, Broken2 and so on, so rows
            // do not collide with each other.
            Build(c.root, "Broken" + std::to_string(++built));
            // Reached only when Build did not throw. It records a failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << "built: " << c.root;
        }
        catch (const ContentException& error)
        {
            EXPECT_EQ(error.File(), "test") << c.root;
            EXPECT_EQ(error.Member(), c.member) << c.root;
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
}

// A folder, a link or anything else that is not a regular file among the layouts is an error naming it.
TEST_F(LayoutTypesTest, AFolderEntryThatIsNoRegularFileIsAnErrorNamingIt)
{
    EngineTests::TempFolder folder;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the folder is read.
    std::ofstream(folder / "good.json") << R"({"templates": []})";
    // A folder whose name ends in .json, so the name alone would let it pass as a layout.
    std::filesystem::create_directories(folder / "archive.json");
    try
    {
        UiLayouts::RegisterFolder(folder.Path(), nullptr);
        ADD_FAILURE() << "a folder among the layouts was skipped";
    }
    catch (const ContentException& error)
    {
        EXPECT_EQ(error.File(), (folder / "archive.json").string());
        EXPECT_NE(std::string(error.what()).find("is not a regular file"), std::string::npos) << error.what();
    }
    // With the folder gone, the link is the only odd entry left to cause the second error.
    std::filesystem::remove(folder / "archive.json");
    // The link leads to a valid layout. A check that followed it would see a regular file, so the
    // entry itself has to be examined.
    std::filesystem::create_symlink(folder / "good.json", folder / "link.json");
    EXPECT_THROW(UiLayouts::RegisterFolder(folder.Path(), nullptr), ContentException);
}

}  // namespace
}  // namespace UiTesting
