/*
 * Checks how distance text becomes a whole number and how the helper carries two input fields'
 * values onto audio sources. The parsing cases need no scene. The scene case puts fields, sources
 * and helper into one world and steps it frame by frame, so the moment at which a value arrives
 * can be pinned down.
 */
#include "game/core/platform/sound_helper.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace
{

using Ostrik::SoundHelper;

TEST(SoundHelperTest, ReadsWholeNumbersAndKeepsTheLastValueOtherwise)
{
    // Empty text reads as 0 whatever the last value was. Other text must be a whole number that
    // fits, from its first to its last character, or the last value stays: "12 " with its trailing
    // space gives 7, not 12.
    struct Case
    {
        const char* text;
        int last;
        int expected;
    };
    const Case cases[] = {
        {"", 7, 0},    {"12", 7, 12}, {"-3", 7, -3},         {"abc", 7, 7},
        {"1.5", 7, 7}, {"12 ", 7, 7}, {"99999999999", 7, 7},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SoundHelper::ReadDistance(c.text, c.last), c.expected) << '"' << c.text << '"';
    }
}

class SoundHelperScene : public ::testing::Test
{
protected:
    Engine::World world;
    // The runner and the scene both refer to the world, so it has to be declared before them.
    Engine::HeadlessRunner runner{world, 0.25};
    Engine::Scene& scene = world.sceneManager().CreateScene("Test");

    Engine::InputField* Input(const char* name)
    {
        return scene.CreateGameObject(name)->AddComponent<Engine::InputField>();
    }
    Engine::AudioSource* Source(const char* name)
    {
        return scene.CreateGameObject(name)->AddComponent<Engine::AudioSource>();
    }
};

TEST_F(SoundHelperScene, AppliesAtStartOnEachChangeAndEverySecondToActiveSources)
{
    auto* min = Input("Min");
    auto* max = Input("Max");
    min->SetText("5");
    max->SetText("40");
    auto* first = Source("First");
    auto* hidden = Source("Hidden");
    hidden->gameObject().SetActive(false);
    auto* helper = scene.CreateGameObject("SoundHelper")->AddComponent<SoundHelper>();
    // Both fields are assigned before the first frame runs, because the values are expected on the
    // sources right after that frame.
    helper->MinInput = min;
    helper->MaxInput = max;

    runner.RunFrames(1);
    EXPECT_EQ(first->minDistance(), 5.0f);
    EXPECT_EQ(first->maxDistance(), 40.0f);
    EXPECT_EQ(hidden->maxDistance(), 500.0f) << "inactive sources are left alone";

    max->SetText("60");
    EXPECT_EQ(first->maxDistance(), 60.0f) << "a change applies at once";

    // Created after the change to 60, so that change could not reach it. Four frames of 0.25 make
    // the full second after which the helper applies again.
    auto* late = Source("Late");
    runner.RunFrames(4);
    EXPECT_EQ(late->minDistance(), 5.0f) << "applied again after a second of game time";
    EXPECT_EQ(late->maxDistance(), 60.0f);
}

}  // namespace
