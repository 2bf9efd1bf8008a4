#include "app/play_command.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <typeinfo>

#include "app/game_names.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/services/ads.h"
#include "engine/ui/pointer_driver.h"
#include "game/core/loop/game_loop.h"
#include "game/ui/modals/base_modal.h"
#include "game/ui/scenarios/scenario_runner.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/ui_screen.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::App
{

namespace
{

constexpr int ScenarioFailed = 4;

template <class T>
T* FindComponent(Engine::World& world)
{
    for (const auto& scene : world.sceneManager().scenes())
        for (Engine::GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(true))
                return found;
    return nullptr;
}

// The game as the scenario sees it, looked up afresh each time: scenes come and go under it.
class RunningGame final : public UI::IScenarioGame
{
public:
    RunningGame(Engine::World& world, IGameLoop& loop) : _world(world), _loop(loop) {}

    std::string GameLoopState() const override { return StateName(_loop.CurrentState().Value()); }

    std::string DisplayedScreen() const override
    {
        const auto* screens = FindComponent<UI::MainMenuScreensService>(_world);
        const UIScreen* screen = screens != nullptr ? screens->DisplayedScreen().Value() : nullptr;
        return screen != nullptr ? NameOf(screen->Type()) : "none";
    }

    std::string TopModal() const override
    {
        const auto* global = FindComponent<GlobalUi>(_world);
        const Engine::Transform* root = global != nullptr ? global->ModalsRoot() : nullptr;
        if (root == nullptr)
            return "none";
        const auto& modals = root->gameObject().children();
        for (auto it = modals.rbegin(); it != modals.rend(); ++it)
            if ((*it)->activeInHierarchy())
                if (const auto* modal = (*it)->GetComponent<BaseModal>())
                    return UI::LayoutTypes::NameOf(typeid(*modal));
        return "none";
    }

private:
    Engine::World& _world;
    IGameLoop& _loop;
};

}  // namespace

PlayOptions PlayOptions::Parse(int argc, char** argv)
{
    PlayOptions options;
    for (int i = 0; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--script" && i + 1 < argc)
            options.script = argv[++i];
        else
            throw std::invalid_argument("play takes --script FILE; unknown argument '" + std::string(arg) +
                                        "'");
    }
    if (options.script.empty())
        throw std::invalid_argument("play needs --script FILE");
    return options;
}

UI::ScenarioNames GameScenarioNames()
{
    return {{"InitState", "MainMenuState", "BattleRoyaleState", "FirstTutorialBattleState"}};
}

int RunScenario(const UI::Scenario& scenario, Engine::Container& project, Engine::HeadlessRunner& frames)
{
    Engine::World& world = project.Resolve<Engine::World>();
    if (scenario.adverts)
    {
        // Only the local device service can be told how its adverts end.
        auto* ads = dynamic_cast<Engine::LocalAdsMediation*>(&project.Resolve<Engine::IAdsMediation>());
        if (ads == nullptr)
        {
            std::printf("play: %s: Device.Ads needs the local advert service\n", scenario.file.c_str());
            return ScenarioFailed;
        }
        for (const Engine::AdType type : {Engine::AdType::Rewarded, Engine::AdType::Interstitial})
            ads->SetOutcome(type, *scenario.adverts);
    }
    Engine::PointerDriver pointers(world, frames);
    RunningGame game(world, project.Resolve<IGameLoop>());
    std::printf("play: %s: %d steps%s%s\n", scenario.file.c_str(), static_cast<int>(scenario.steps.size()),
                scenario.description.empty() ? "" : ": ", scenario.description.c_str());
    UI::ScenarioRunner runner(pointers, game, stdout);
    return runner.Run(scenario) ? 0 : ScenarioFailed;
}

}  // namespace Ostrik::App
