/*
 * Tests interface parts whose content arrives or changes after they are built: a picture loaded by
 * address, a text filled from game data, and rows that follow a collection. Each test changes the
 * source, runs frames where loading or destruction needs them, and reads what the objects show.
 * For pictures it also counts the uses held on each address, so a missing release shows up as a
 * wrong number.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/debug.h"
#include "engine/rx/reactive_collection.h"
#include "engine/ui/graphic.h"
#include "game/core/platform/asset_loader.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/localized_field.h"
#include "game/ui/kit/observable_list_view.h"
#include "tests/game/ui/ui_test_support.h"

namespace UiTesting
{
namespace
{

class AsyncImageTest : public UiTest
{
protected:
    AsyncImageTest()
    {
        for (const char* address : {"Sprites/A", "Sprites/B"})
        {
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->address = address;
            // The catalogue is reached through static calls and is not owned by this fixture, so
            // each added address is also noted in `registered`.
            Engine::AssetCatalog::Add<Engine::Sprite>(address, sprite);
            registered.emplace_back(address);
        }
        Build(R"({"name": "Portrait", "components": [{"type": "Image"}, {"type": "AsyncImage"}]})");
    }
    AsyncImage& Image() { return Get<AsyncImage>("Portrait"); }
    Engine::Image& Drawn() { return Get<Engine::Image>("Portrait"); }
    int Uses(const char* address) { return AssetLoader::UsesCount(world, address); }
};

TEST_F(AsyncImageTest, DrawsNothingUntilAPictureArrives)
{
    // An image with no sprite is kept disabled, so nothing is drawn in its place while a load
    // runs.
    EXPECT_FALSE(Drawn().enabled());
    auto task = Image().SetImage(std::string("Sprites/A"));
    EXPECT_FALSE(task.IsDone());
    ui.RunFrames(2);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(Drawn().enabled());
    EXPECT_EQ(Drawn().spriteAddress(), "Sprites/A");
}

TEST_F(AsyncImageTest, HoldsOneUseOfTheAddressItShows)
{
    Image().SetImage(std::string("Sprites/A"));
    // No frame has run since the first call, so its load is still pending; asking for the same
    // address returns a completed task and takes no second use.
    EXPECT_TRUE(Image().SetImage(std::string("Sprites/A")).IsCompleted());  // the same address loads once
    ui.RunFrames(2);
    EXPECT_EQ(Uses("Sprites/A"), 1);

    Image().SetImage(std::string("Sprites/B"));  // releases A before loading B
    // Read without running a frame: the old use is given back inside SetImage, not when the new
    // picture arrives.
    EXPECT_EQ(Uses("Sprites/A"), 0);
    EXPECT_FALSE(Drawn().enabled());
    ui.RunFrames(2);
    EXPECT_EQ(Uses("Sprites/B"), 1);

    auto own = std::make_shared<Engine::Sprite>();
    own->address = "Sprites/Own";
    Image().SetImage(Engine::SpritePtr(own));
    EXPECT_EQ(Uses("Sprites/B"), 0);
    // A sprite passed directly holds no loaded address, even though the sprite object carries one
    // of its own.
    EXPECT_EQ(Image().ImageAddress(), "");

    Image().SetImage(std::string("Sprites/A"));
    ui.RunFrames(2);
    Engine::Destroy(&ui.Get("Portrait"));
    ui.RunFrames(1);
    EXPECT_EQ(Uses("Sprites/A"), 0);
}

TEST_F(AsyncImageTest, ALateLoadNeverOverwritesANewerPicture)
{
    Image().SetImage(std::string("Sprites/A"));
    // Both requests are made before any frame runs, so A is still loading when B replaces it.
    // Whichever finishes last, B must be the one drawn.
    auto newer = Image().SetImage(std::string("Sprites/B"));
    ui.RunFrames(3);
    EXPECT_TRUE(newer.IsCompleted());
    EXPECT_EQ(Drawn().spriteAddress(), "Sprites/B");

    // A load still running when a picture is set directly is dropped too.
    Image().SetImage(std::string("Sprites/A"));
    auto own = std::make_shared<Engine::Sprite>();
    own->address = "Sprites/Own";
    Image().SetImage(Engine::SpritePtr(own));
    ui.RunFrames(3);
    EXPECT_EQ(Drawn().spriteAddress(), "Sprites/Own");
}

TEST_F(AsyncImageTest, AFailedLoadFaultsTheTaskAndKeepsTheAddress)
{
    Image().SetImage(std::string("Sprites/A"));
    ui.RunFrames(2);
    // This address was never registered, so the load fails. The picture shown before it is already
    // gone by then, and the address stays the requested one.
    auto task = Image().SetImage(std::string("Sprites/Missing"));
    ui.RunFrames(2);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_FALSE(Drawn().enabled());
    EXPECT_EQ(Image().ImageAddress(), "Sprites/Missing");
}

// --- LocalizedField ---

std::shared_ptr<const Data::GameData> Texts()
{
    // Two languages are given, so the expected "Play" also shows that the en-US text is the one
    // picked here.
    auto stream = std::make_shared<std::istringstream>(
        R"({"Collections": {"LocalizationString": [{"Id": "menu_play", "Value": {"en-US": "Play", "ru-RU": "Играть"}}]}})");
    return std::make_shared<Data::GameData>(stream, Data::GameData::Format::Json);
}

TEST_F(UiTest, LocalizedFieldTakesItsTextFromTheFirstGameData)
{
    struct Case
    {
        const char* id;
        const char* text;
        int errors;
    };
    // A dash or an empty id means the authored text stays, with no error. An id that the data
    // lacks also keeps the text but logs one error.
    const Case cases[] = {
        {"menu_play", "Play", 0}, {"-", "Authored", 0}, {"", "Authored", 0}, {"menu_missing", "Authored", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // A fresh source and a fresh log per row make each row start with no data and an error
        // count of zero.
        FakeGameData gameData;
        Engine::ScopedLogCapture log;
        auto& object =
            Build(std::string(R"({"name": "Label", "components": [{"type": "Text", "text": "Authored"},
                                  {"type": "LocalizedField", "_localizationStringId": ")") +
                  c.id + R"("}]})");
        Get<LocalizedField>("Label").Construct(gameData);
        ui.RunFrames(1);
        EXPECT_EQ(ui.TextOf("Label"), "Authored");  // no game data yet
        // The text is read straight after this, with no frame between, so the field must react to
        // the change itself.
        gameData.gd.SetValue(Texts());
        EXPECT_EQ(ui.TextOf("Label"), c.text);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errors);
        Engine::Destroy(&object);
        ui.RunFrames(1);
        // Clears what this pass registered before the next row builds its own label.
        registered.clear();
        Engine::AssetCatalog::Remove("Test");
    }
}

// --- ObservableListView ---

class Row final : public Engine::Component
{
public:
    void Load(const LayoutFields&) {}
    // Filled by the tests' OnAdd callbacks, so a row shows text only if its callback ran.
    std::string shown;
};

class ListViewTest : public UiTest
{
protected:
    ListViewTest() { Build(R"({"name": "List", "children": [{"name": "Header"}]})"); }

    // The factory creates the row without a parent; placing it under List is the view's job. The
    // collection is a fixture member, so it outlives the list view.
    ObservableListView<std::string, Row> MakeList()
    {
        Engine::Transform& parent = ui.Get("List").transform();
        return ObservableListView<std::string, Row>(
            parent, items,
            [&parent] { return parent.gameObject().scene().CreateGameObject("Row")->AddComponent<Row>(); });
    }
    // The rows under the list, in sibling order.
    std::vector<std::string> Rows()
    {
        ui.RunFrames(1);  // destroyed rows go at the end of the frame
        std::vector<std::string> shown;
        // Header has no Row component and is left out, so the result holds only views made for
        // items.
        for (Engine::GameObject* child : ui.Get("List").children())
            if (auto* row = child->GetComponent<Row>())
                shown.push_back(row->shown);
        return shown;
    }

    Engine::ReactiveCollection<std::string> items{std::vector<std::string>{"a", "b", "c"}};
};

TEST_F(ListViewTest, OnAddRunsForEveryViewInCollectionOrder)
{
    auto list = MakeList();
    std::vector<std::string> seen;
    // The callback is called at once for the three views that already exist, then again for each
    // later item.
    list.OnAdd(
        [&](const std::string& item, Row& row)
        {
            seen.push_back(item);
            row.shown = item;
        });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    items.Add("d");
    // An insert at the front must also move the new view ahead of its siblings, not just append
    // it.
    items.Insert(0, "z");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"z", "a", "b", "c", "d"}));
    EXPECT_FLOAT_EQ(list.ViewAt(0)->transform().localScale().x, 1.0f);
}

TEST_F(ListViewTest, RemovalDropsOnlyTheViewAtTheRemovedIndex)
{
    // The collection becomes a, b, c, a. Removing index 3 must leave a, b, c; a search by value
    // would hit the first "a" and leave b, c, a.
    items.Add("a");
    auto list = MakeList();
    std::vector<std::string> removed;
    list.OnAdd([](const std::string& item, Row& row) { row.shown = item; })
        .OnRemove([&](const std::string& item, Row&) { removed.push_back(item); });
    items.RemoveAt(3);  // the second "a"
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(removed, std::vector<std::string>{"a"});
}

TEST_F(ListViewTest, FollowsReplaceMoveAndReset)
{
    auto list = MakeList();
    list.OnAdd([](const std::string& item, Row& row) { row.shown = item; });
    items.SetItem(1, "B");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "B", "c"}));
    // The item at 0 ends up at index 2: a, B, c becomes B, c, a.
    items.Move(0, 2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"B", "c", "a"}));
    items.Clear();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(list.Count(), 0);
    // Clearing removes the views but does not end the following, so a later item still gets a row.
    items.Add("n");
    EXPECT_EQ(Rows(), std::vector<std::string>{"n"});
}

TEST_F(ListViewTest, StopsFollowingWhenTheParentGoes)
{
    {
        auto list = MakeList();
    }  // the list view itself may go first; its views keep following through the parent
    items.Add("d");
    // Three starting items plus "d", although the list view object was destroyed before "d" was
    // added.
    EXPECT_EQ(Rows().size(), 4u);
    Engine::Destroy(&ui.Get("List"));
    ui.RunFrames(1);
    // The factory holds a reference to the destroyed parent, so a subscription still alive here
    // would use it. Getting past this line is the whole check.
    items.Add("e");  // nothing is left to follow it
    SUCCEED();
}

}  // namespace
}  // namespace UiTesting
