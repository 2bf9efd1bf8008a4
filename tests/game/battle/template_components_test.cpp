#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/battle/match/battle_templates.h"
#include "game/battle/units/template_values.h"

namespace Ostrik::Tests
{
namespace
{

// A component type no shipped template has, added the way a folder adds its own types.
class TestBeacon final : public Engine::Component
{
public:
    float Range = 0.0f;
};

class TemplateComponentsTest : public ::testing::Test
{
protected:
    // One per process: several test runs may share the machine's temporary folder.
    BattleTemplates Load(const std::string& text)
    {
        std::ofstream(_path) << text;
        return BattleTemplates::Load(_path.string());
    }
    ~TemplateComponentsTest() override { std::filesystem::remove(_path); }

    Engine::World world;
    Engine::Scene& scene = world.sceneManager().CreateScene("Battle");

private:
    std::filesystem::path _path = std::filesystem::temp_directory_path() /
                                  ("ostrik_template_components_" + std::to_string(::getpid()) + ".json");
};

TEST_F(TemplateComponentsTest, ANewTypeIsOneRegistrationLineAndOneTemplateRow)
{
    // The registration line, as a folder's own component file has it.
    TemplateComponents::Add("TestBeacon",
                            [](const TemplateValues& v) -> TemplateApply
                            {
                                float range = 0.0f;
                                v.Number("Range", [&](float x) { range = x; });
                                return [range](Engine::GameObject& o)
                                { o.AddComponent<TestBeacon>()->Range = range; };
                            });
    // The template row: a shipped type and the new one side by side.
    const BattleTemplates templates = Load(R"({"Templates": [{"Address": "Test/Beacon", "Root": {
        "Name": "Beacon", "Components": [{"Type": "SphereCollider"}, {"Type": "TestBeacon", "Range": 7.5}]}}]})");

    const auto beaconTemplate = templates.Find("Test/Beacon");
    ASSERT_NE(beaconTemplate, nullptr);
    Engine::GameObject* beacon = scene.Instantiate(*beaconTemplate);
    ASSERT_NE(beacon->GetComponent<TestBeacon>(), nullptr);
    EXPECT_EQ(beacon->GetComponent<TestBeacon>()->Range, 7.5f);
}

TEST_F(TemplateComponentsTest, ATypeNobodyRegisteredNamesItsMember)
{
    try
    {
        Load(R"({"Templates": [{"Address": "Test/Nobody", "Root": {
            "Name": "Nobody", "Components": [{"Type": "NoSuchComponent"}]}}]})");
        ADD_FAILURE() << "an unknown component type was read";
    }
    catch (const ContentException& error)
    {
        EXPECT_EQ(error.Member(), "Templates[0].Root.Components[0].Type") << error.what();
    }
}

}  // namespace
}  // namespace Ostrik::Tests
