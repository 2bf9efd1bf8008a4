#include "game/core/loop/scene_content.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_catalog.h"
#include "engine/core/world.h"
#include "game/core/shared/content_file.h"
#include "tests/engine/io/temp_folder.h"

namespace
{

using Ostrik::ContentApply;
using Ostrik::ContentException;
using Ostrik::ContentValues;
using Ostrik::SceneContent;

// A component type no shipped scene has, added the way a folder adds its own types.
class TestBeacon final : public Engine::Component
{
public:
    float Range = 0.0f;
};

class SceneContentTest : public ::testing::Test
{
protected:
    SceneContentTest() { std::filesystem::create_directories(folder / "scenes"); }

    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(folder / "scenes" / name) << text;
    }
    // The problem the folder's scenes have: "file: member: problem".
    std::string Problem()
    {
        try
        {
            SceneContent::Register(world.sceneCatalog(), folder.Path());
        }
        catch (const ContentException& error)
        {
            return error.what();
        }
        return "no error";
    }

    EngineTests::TempFolder folder;
    Engine::World world;
};

TEST_F(SceneContentTest, ANewComponentIsOneRegistrationLineAndOneSceneRow)
{
    // The registration line, as a folder's own scene components file has it.
    SceneContent::Add("TestBeacon",
                      [](const ContentValues& v) -> ContentApply
                      {
                          const float range = v.Float("range", 1.0f);
                          return [range](Engine::GameObject& o)
                          { o.AddComponent<TestBeacon>()->Range = range; };
                      });
    // The scene row.
    Write(
        "Test.scene.json",
        R"({"name": "Test", "objects": [{"name": "Beacon", "components": [{"type": "TestBeacon", "range": 7.5}]}]})");
    SceneContent::Register(world.sceneCatalog(), folder.Path());

    world.sceneManager().LoadScene("Test");
    Engine::Scene* scene = world.sceneManager().GetSceneByName("Test");
    ASSERT_NE(scene, nullptr);
    auto* beacon = scene->FindObjectOfType<TestBeacon>();
    ASSERT_NE(beacon, nullptr);
    EXPECT_EQ(beacon->Range, 7.5f);
}

// Each fault of a scene file is reported with the file and the JSON path of the member at fault.
TEST_F(SceneContentTest, AFaultNamesTheFileAndTheMember)
{
    struct Case
    {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"name": "S", "objects": [{"name": "A", "components": [{"type": "NoSuch"}]}]})",
         "objects[0].components[0].type: is no scene component type: 'NoSuch'"},
        {R"({"name": "S", "objects": [{"name": 3}]})", "objects[0].name: must be a text"},
        {R"({"name": "S", "objects": [{"name": "A", "children": [{"name": "B", "children": {}}]}]})",
         "objects[0].children[0].children: must be an array"},
        {R"({"name": "S", "objects": [{"name": "P", "components": [{"type": "ParentsService", "players": 5}]}]})",
         "objects[0].components[0].players: must be a text"},
        {R"({"name": "S", "objects": [{"name": "P", "components": [{"type": "ParentsService"}]}]})",
         "objects[0].components[0].players: is missing"},
        {R"({"name": "S"})", "objects: is missing"},
        {R"({"objects": []})", "name: is missing"},
        {R"({"name": "S", "objects": [)", "(file): is not valid JSON"},
        {R"([])", "(file): must hold one JSON object"},
    };
    for (const Case& c : cases)
    {
        Write("Broken.scene.json", c.text);
        const std::string expected = (folder / "scenes" / "Broken.scene.json").string() + ": " + c.problem;
        EXPECT_EQ(Problem().rfind(expected, 0), 0u) << c.text << "\n" << Problem();
    }
}

// A child named by a component is looked for when the scene loads, and its absence names the member.
TEST_F(SceneContentTest, AMissingChildNamesTheMemberWhenTheSceneLoads)
{
    Write("Parents.scene.json", R"({"name": "Parents", "objects": [{"name": "P", "components": [{"type":
        "ParentsService", "players": "Players", "zombies": "Z", "collectables": "C", "bullets": "B", "vfx": "V",
        "other": "O"}]}]})");
    SceneContent::Register(world.sceneCatalog(), folder.Path());
    try
    {
        world.sceneManager().LoadScene("Parents");
        ADD_FAILURE() << "a scene without its parents' children loaded";
    }
    catch (const ContentException& error)
    {
        EXPECT_EQ(error.Member(), "objects[0].components[0].players") << error.what();
        EXPECT_NE(std::string(error.what()).find("'P' has no child 'Players'"), std::string::npos)
            << error.what();
    }
}

// A folder, a link or anything else that is not a regular file among the scenes is an error naming it,
// not skipped and not followed.
TEST_F(SceneContentTest, AnEntryThatIsNoRegularFileIsAnErrorNamingIt)
{
    Write("Good.scene.json", R"({"name": "Good", "objects": []})");
    std::filesystem::create_directories(folder / "scenes" / "Folder.scene.json");
    EXPECT_EQ(Problem(),
              (folder / "scenes" / "Folder.scene.json").string() + ": (file): is not a regular file");
    std::filesystem::remove(folder / "scenes" / "Folder.scene.json");

    std::filesystem::create_symlink(folder / "scenes" / "Good.scene.json",
                                    folder / "scenes" / "Link.scene.json");
    EXPECT_EQ(Problem(),
              (folder / "scenes" / "Link.scene.json").string() + ": (file): is not a regular file");
    std::filesystem::remove(folder / "scenes" / "Link.scene.json");

    EXPECT_EQ(Problem(), "no error");
}

}  // namespace

// An object may sit at a place of its own and start hidden: its components wake when it is shown.
TEST_F(SceneContentTest, AnObjectTakesItsPlaceAndMayStartHidden)
{
    SceneContent::Add("TestBeacon",
                      [](const ContentValues&) -> ContentApply
                      { return [](Engine::GameObject& o) { o.AddComponent<TestBeacon>(); }; });
    Write("Placed.scene.json", R"({"name": "Placed", "objects": [{"name": "Course", "position": [1, 0, 2],
        "children": [{"name": "Gate", "position": [0, 0, 5], "active": false,
                      "components": [{"type": "TestBeacon"}]}]}]})");
    SceneContent::Register(world.sceneCatalog(), folder.Path());
    world.sceneManager().LoadScene("Placed");
    Engine::Scene* scene = world.sceneManager().GetSceneByName("Placed");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->FindObjectOfType<TestBeacon>(), nullptr);
    auto* gate = scene->FindObjectOfType<TestBeacon>(true);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->transform().position(), Engine::Vector3(1, 0, 7));
    EXPECT_FALSE(gate->gameObject().activeSelf());
}
