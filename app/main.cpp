// The game executable, headless: builds the project context on the engine's virtual clock, lets the
// game loop run start-up (game data, sign-in, the user) into the main menu, and reports how far it got.
// The backend's address and key are settings (backend.json in the data folder, or the environment).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/battle_command.h"
#include "app/battle_options.h"
#include "app/game_assembly.h"
#include "app/game_names.h"
#include "app/hud_battle.h"
#include "app/play_command.h"
#include "engine/core/debug.h"
#include "engine/core/headless_runner.h"
#include "engine/core/world.h"
#include "engine/di/context.h"
#include "engine/io/content_assets.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/http/http_client.h"
#include "engine/io/preferences.h"
#include "engine/rx/message_broker.h"
#include "game/battle/match/battle_installers.h"
#include "game/core/api/api_service.h"
#include "game/core/api/config.h"
#include "game/core/loop/composition.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/loop/headless_devices.h"
#include "game/core/loop/scene_content.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/analytics.h"
#include "game/core/platform/game_data_service.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/ui_installers.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"

namespace
{

constexpr int DefaultMaxFrames = 60 * 600;
constexpr double FrameSeconds = 1.0 / 60.0;

int ParseMaxFrames(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--max-frames")
        {
            char* end = nullptr;
            const long value = std::strtol(argv[i + 1], &end, 10);
            if (end == argv[i + 1] || *end != '\0' || value < 1 || value > 10'000'000)
                throw std::invalid_argument("--max-frames needs a whole number from 1 to 10000000");
            return static_cast<int>(value);
        }
    return DefaultMaxFrames;
}

}  // namespace

int main(int argc, char** argv)
{
    // One line at a time, so the game's lines and the engine's log keep their order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try
    {
        Engine::Folders::ParseArguments(argc, argv);
        const int maxFrames = ParseMaxFrames(argc, argv);
        // A run killed between a temporary file and its rename left it behind; nothing writes yet.
        if (const int stray = Engine::Files::RemoveStrayTemporaries(Engine::Folders::Data()); stray > 0)
            Engine::Debug::Log("removed " + std::to_string(stray) + " unfinished temporary file(s) from " +
                               Engine::Folders::Data().string());
        // `ostrik battle ...`: start-up to the menu as usual, then one match (offline: the match alone).
        std::optional<Ostrik::App::BattleOptions> battle;
        // `ostrik play --script FILE`: start-up as usual, then the scenario plays the game; a bad
        // scenario file stops here, before anything starts.
        std::optional<Ostrik::UI::Scenario> scenario;
        for (int i = 1; i < argc; ++i)
        {
            const std::string_view arg = argv[i];
            if (arg == "--data-dir" || arg == "--max-frames")
                ++i;
            else if (arg == "battle")
            {
                battle = Ostrik::App::BattleOptions::Parse(argc - i - 1, argv + i + 1);
                break;
            }
            else if (arg == "play")
            {
                const auto play = Ostrik::App::PlayOptions::Parse(argc - i - 1, argv + i + 1);
                scenario = Ostrik::UI::Scenario::Load(play.script, Ostrik::App::GameScenarioNames());
                break;
            }
        }
        if (battle && battle->offline)
            return Ostrik::App::RunOfflineBattle(*battle);

        // A battle's seed seeds the whole run: the battle plays in the application's world.
        Engine::World world(Engine::WorldOptions{nullptr, battle ? battle->seed : 0u});
        Engine::HttpClient http;
        http.PollEachFrame(world);
        Engine::HeadlessRunner runner(world, FrameSeconds);
        runner.WaitOn(&http);
        Engine::MessageBroker& broker = Engine::MessageBroker::Of(world);
        std::optional<Ostrik::App::OnlineBattle> online;
        if (battle)
            online.emplace(*battle, broker);

        // Every error before the menu is up ends the run: it is what the player would see.
        std::optional<std::string> failure;
        broker.Receive<Ostrik::LoadingStepMessage>().Subscribe(
            [](const Ostrik::LoadingStepMessage& step)
            { std::printf("ostrik: step \"%s\"\n", step.Text().c_str()); });
        broker.Receive<Ostrik::ErrorMessage>().Subscribe(
            [&failure](const Ostrik::ErrorMessage& error)
            {
                if (!failure)
                {
                    failure = std::string(Ostrik::App::ErrorTypeName(error.Type())) +
                              (error.Message().empty() ? std::string() : " \"" + error.Message() + "\"");
                }
            });

        bool menuLoaded = false;
        int battleStatus = 0;
        // The battles a scenario plays, followed through their backend calls.
        Ostrik::App::BattleRequests scenarioBattles;
        {
            Ostrik::App::GameAssembly::Options options;
            options.content = Engine::Folders::Content();
            if (online)
            {
                options.battle = online->Hooks();
                options.project = [&online](Engine::Container& container) { online->Install(container); };
            }
            else if (scenario)
                options.battle = scenarioBattles.Hooks();
            Ostrik::App::GameAssembly assembly(world, http, Engine::Preferences::Shared(),
                                               std::move(options));
            assembly.Start();
            Engine::ProjectContext& context = assembly.Context();

            auto& loop = context.container().Resolve<Ostrik::IGameLoop>();
            auto& scenes = context.container().Resolve<Ostrik::ScenesService>();
            Engine::Disposables watch;
            loop.CurrentState()
                .Subscribe(
                    [](Ostrik::IGameLoopBaseState* state)
                    {
                        if (state != nullptr)
                            std::printf("state %s\n", Ostrik::App::StateName(state));
                    })
                .AddTo(watch);
            // One line of the user's balances as the client holds them.
            const auto printUser = [&](const char* when)
            {
                const auto& user = context.container().Resolve<Ostrik::UserService>().User();
                const auto& data = context.container().Resolve<Ostrik::GameDataService>();
                if (user == nullptr || data.GD() == nullptr)
                    return;
                std::printf("ostrik: %s: user %s, soft %d, hard %d, energy %d, game data version %d\n", when,
                            user->Id().c_str(), user->SoftCurrency().Value(), user->HardCurrency().Value(),
                            user->Energy().Value(), data.GD()->changeNumber);
            };
            // Until the menu state has loaded with its scene, then one line of the user's balances.
            const auto reachMenu = [&](const std::function<bool()>& stop)
            {
                bool loaded = false;
                auto menu = loop.StateLoaded<Ostrik::MainMenuState>().Subscribe(
                    [&](Ostrik::MainMenuState*) { loaded = scenes.IsSceneLoaded(Ostrik::Scenes::MainMenu); });
                runner.RunUntil([&] { return loaded || stop(); }, maxFrames);
                // Let the loads started in the last frame finish before going on.
                runner.RunFrame();
                if (!loaded)
                    return false;
                printUser("main menu loaded");
                return true;
            };

            if (scenario)
            {
                broker.Receive<Ostrik::ErrorMessage>().Subscribe(
                    [](const Ostrik::ErrorMessage& error)
                    {
                        std::printf("play: error %s \"%s\"\n", Ostrik::App::ErrorTypeName(error.Type()),
                                    error.Message().c_str());
                    });
                loop.StateLoaded<Ostrik::MainMenuState>()
                    .Subscribe([&](Ostrik::MainMenuState*) { printUser("main menu loaded"); })
                    .AddTo(watch);
                const int status = Ostrik::App::RunScenario(*scenario, context, runner, scenarioBattles);
                printUser("end of the run");
                world.Quit();
                Ostrik::Analytics::Reset();
                return status;
            }
            menuLoaded = reachMenu([&] { return failure.has_value(); });
            if (menuLoaded && online)
            {
                battleStatus = online->Run(context, runner);
                // Back from the battle: the menu fetches the shop, trials and trophy road again.
                if (battleStatus == 0 && !reachMenu([] { return false; }))
                {
                    std::fprintf(stderr, "ostrik: the main menu was not reached again after the battle\n");
                    battleStatus = 3;
                }
            }
            world.Quit();
            Ostrik::Analytics::Reset();
        }
        if (menuLoaded)
            return battleStatus;
        if (failure)
        {
            std::fprintf(stderr, "ostrik: LaunchError: start-up stopped at %s (backend %s)\n",
                         failure->c_str(), Ostrik::Config::BaseUrl().c_str());
            return 2;
        }
        std::fprintf(stderr, "ostrik: LaunchError: the main menu was not reached within %d frames\n",
                     maxFrames);
        return 3;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "ostrik: %s\n", error.what());
        return 1;
    }
}
