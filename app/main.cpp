// The game executable: starts the engine headless on the virtual clock, loads the start scene
// from the scene catalog, runs a fixed number of frames and reports what it ran.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace
{

constexpr const char* StartScene = "GameStarter";
constexpr int DefaultFrames = 300;
constexpr double FrameSeconds = 1.0 / 60.0;

// Counts the frames and fixed steps the start scene actually received.
class FrameCounter final : public Engine::Component
{
public:
    int updates = 0;
    int fixedUpdates = 0;

    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
};

// Stand-in until the content registers the game's scenes.
void RegisterScenes(Engine::SceneCatalog& catalog)
{
    catalog.Register(StartScene, [](Engine::Scene& scene)
                     { scene.CreateGameObject("GameStarter")->AddComponent<FrameCounter>(); });
}

int ParseFrames(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--frames")
        {
            char* end = nullptr;
            const long value = std::strtol(argv[i + 1], &end, 10);
            if (end == argv[i + 1] || *end != '\0' || value < 0 || value > 10'000'000)
                throw std::invalid_argument("--frames needs a whole number from 0 to 10000000");
            return static_cast<int>(value);
        }
    return DefaultFrames;
}

}  // namespace

int main(int argc, char** argv)
{
    try
    {
        const int frames = ParseFrames(argc, argv);
        Engine::World world;
        RegisterScenes(world.sceneCatalog());
        world.sceneManager().LoadScene(StartScene);

        Engine::HeadlessRunner runner(world, FrameSeconds);
        runner.RunFrames(frames);

        const auto* counter = world.sceneManager().FindObjectOfType<FrameCounter>();
        const Engine::Time& time = world.time();
        std::printf(
            "ostrik: headless, start scene \"%s\", %d frames at %.4f s: %.2f s game time, %d updates, %d "
            "fixed steps\n",
            world.sceneManager().GetActiveScene().name().c_str(), time.frameCount(), FrameSeconds,
            static_cast<double>(time.time()), counter != nullptr ? counter->updates : 0,
            counter != nullptr ? counter->fixedUpdates : 0);
        world.Quit();
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "ostrik: %s\n", error.what());
        return 1;
    }
}
