/*
 * Checks how a JSON list of sprites and audio clips becomes catalog entries. Each case writes its
 * text to a temporary file and registers it, then looks the addresses up in the catalog and runs
 * loaders to see the values they give. Registration is all or nothing: a faulty entry throws, and
 * no earlier entry of the same file stays behind.
 */
#include "engine/io/content_assets.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/exceptions.h"
#include "engine/io/asset_catalog.h"
#include "engine/render/sprite.h"
#include "tests/engine/io/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

class ContentAssetsTest : public ::testing::Test
{
protected:
    ~ContentAssetsTest() override
    {
        // The catalog outlives the fixture, so the addresses these tests use are taken out again.
        for (const char* address : {"Icons/A", "Icons/B", "Sounds/Hit"})
            Engine::AssetCatalog::Remove(address);
    }
    std::filesystem::path Write(const std::string& text)
    {
        const auto file = folder / "Assets.json";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned. A later call replaces the text of the earlier one.
        std::ofstream(file) << text;
        return file;
    }
    EngineTests::TempFolder folder;
};

TEST_F(ContentAssetsTest, RegistersEverySpriteAndClipByAddress)
{
    const auto addresses = Engine::ContentAssets::Register(Write(
        R"({"Sprites": [{"Address": "Icons/A"}, {"Address": "Icons/B", "Size": [64, 32]}],
            "AudioClips": [{"Address": "Sounds/Hit", "Length": 0.25}]})"));
    EXPECT_EQ(addresses, (std::vector<std::string>{"Icons/A", "Icons/B", "Sounds/Hit"}));
    const auto* a = Engine::AssetCatalog::Find("Icons/A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->type, typeid(Engine::Sprite));
    // The loader returns a pointer without its static type, so the cast must match the type the
    // address was registered with.
    const auto b =
        std::static_pointer_cast<const Engine::Sprite>(Engine::AssetCatalog::Find("Icons/B")->loader());
    EXPECT_EQ(b->address, "Icons/B");
    EXPECT_EQ(b->pixelSize.x, 64.0f);
    EXPECT_EQ(b->pixelSize.y, 32.0f);
    const auto* hit = Engine::AssetCatalog::Find("Sounds/Hit");
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(hit->type, typeid(Engine::AudioClip));
    // 0.25 is exact in binary, so plain equality holds.
    EXPECT_EQ(std::static_pointer_cast<const Engine::AudioClip>(hit->loader())->length(), 0.25f);
}

TEST_F(ContentAssetsTest, AFaultyFileNamesTheEntryAndRegistersNothing)
{
    struct Case
    {
        const char* text;
        const char* named;
    };
    // Where a good Icons/A comes before the fault, registering entry by entry would leave it
    // behind. Indices in messages start at 0, so the second sprite is Sprites[1]. Addresses must
    // be unique across both lists, hence a clip named like a sprite is listed twice. Text that
    // breaks off has no entry to name, so the file name is expected.
    const Case cases[] = {
        {R"({"AudioClips": []})", "Sprites"},
        {R"({"Sprites": {}, "AudioClips": []})", "Sprites"},
        {R"({"Sprites": [{"Address": "Icons/A"}, {"Size": [1, 1]}], "AudioClips": []})", "Sprites[1]"},
        {R"({"Sprites": [{"Address": "Icons/A"}, {"Address": "Icons/A"}], "AudioClips": []})",
         "listed twice"},
        {R"({"Sprites": [{"Address": "Icons/A", "Size": [0, 5]}], "AudioClips": []})", "Size[0]"},
        {R"({"Sprites": [{"Address": "Icons/A"}], "AudioClips": [{"Address": "Sounds/Hit"}]})",
         "AudioClips[0]"},
        {R"({"Sprites": [{"Address": "Icons/A"}], "AudioClips": [{"Address": "Icons/A", "Length": 1}]})",
         "listed twice"},
        {R"({"Sprites": [)", "Assets.json"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        try
        {
            Engine::ContentAssets::Register(Write(c.text));
            ADD_FAILURE() << "accepted";
        }
        catch (const Engine::InvalidOperationException& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
        EXPECT_FALSE(Engine::AssetCatalog::Contains("Icons/A"));
    }
    // A file that cannot be found raises the same exception type as a faulty one.
    EXPECT_THROW(Engine::ContentAssets::Register(folder / "missing.json"), Engine::InvalidOperationException);
}

}  // namespace
