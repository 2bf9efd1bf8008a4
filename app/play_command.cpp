/*
 * Plays a scripted scenario on the running game and turns the outcome into an exit code. Parsing
 * the arguments yields the script's path; the run then sets the advert outcomes the scenario asks
 * for, puts a pointer driver over the world and the frame runner, and gives the scenario runner
 * that driver with a view of the game. Through the view the runner learns the loop state, screen
 * and top modal by name and has battles played on the HUD. View and driver hold references to the
 * caller's context, frames and battles, which must outlive the run.
 */
#include "app/play_command.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <typeinfo>

#include "app/battle_command.h"
#include "app/game_names.h"
#include "app/hud_battle.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/context.h"
#include "engine/io/folders.h"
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
// The battle step's limit covers the loading, the battle and the reward; these split it.
constexpr int LoadingFrames = 60 * 60;
constexpr int RewardFrames = 60 * 60;

// Scenes are searched in order, then the roots within a scene, and the first match is returned, so
// a T in an earlier scene hides one in a later scene. Null when none is found; callers have to
// check.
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
    RunningGame(Engine::ProjectContext& context, Engine::HeadlessRunner& frames,
                Engine::PointerDriver& pointers, const BattleRequests& battles)
        : _context(context),
          _frames(frames),
          _pointers(pointers),
          _battles(battles),
          _world(context.container().Resolve<Engine::World>()),
          _loop(context.container().Resolve<IGameLoop>())
    {
    }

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
        // Children are walked from last to first, so the later sibling wins. With A and B active
        // and C inactive, C is passed over and B is named; an active child without a BaseModal is
        // passed over too. The typeid of the dereferenced pointer names the modal's own class, not
        // BaseModal.
        const auto& modals = root->gameObject().children();
        for (auto it = modals.rbegin(); it != modals.rend(); ++it)
            if ((*it)->activeInHierarchy())
                if (const auto* modal = (*it)->GetComponent<BaseModal>())
                    return UI::LayoutTypes::NameOf(typeid(*modal));
        return "none";
    }

    std::string PlayBattle(const InputScript& script, double limitSeconds) override
    {
        // Seconds become whole frames, rounded down. A limit of 1000 frames gives 1000 for
        // loading, battle and reward alike; one of 10000 gives 3600, 10000 and 3600.
        const int limit = static_cast<int>(limitSeconds / OnlineBattle::FrameSeconds);
        const HudBattleOutcome outcome =
            PlayBattleOnHud(_context, _frames, _pointers, [this] { return _battles.Get(); }, &script,
                            {std::min(limit, LoadingFrames), limit, std::min(limit, RewardFrames)});
        // This check has to come before the reward is dereferenced below: that line relies on
        // status 0 coming with a reward.
        if (outcome.status != 0)
            throw Engine::PointerDriverException(outcome.failure);
        const API::BattleRewardDto& reward = *outcome.result.reward;
        return DescribeBattle(outcome.result) + ", level-up cards picked " +
               std::to_string(outcome.cardsPicked.value_or(0)) + ", reward soft " +
               std::to_string(reward.soft) + ", hard " + std::to_string(reward.hard) + ", rating " +
               std::to_string(reward.rating);
    }

private:
    Engine::ProjectContext& _context;
    Engine::HeadlessRunner& _frames;
    Engine::PointerDriver& _pointers;
    const BattleRequests& _battles;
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
        // The arguments begin after `play`, so index 0 is already an option. A --script in last
        // place has no value, fails this test and ends in the throw. Given twice, the later file
        // wins.
        if (arg == "--script" && i + 1 < argc)
            options.script = argv[++i];
        else
            throw std::invalid_argument("play takes --script FILE; unknown argument '" + std::string(arg) +
                                        "'");
    }
    // Catches a missing --script as well as one given an empty name.
    if (options.script.empty())
        throw std::invalid_argument("play needs --script FILE");
    return options;
}

UI::ScenarioNames GameScenarioNames()
{
    return {{"InitState", "MainMenuState", "BattleRoyaleState", "FirstTutorialBattleState"},
            Engine::Folders::Content()};
}

int RunScenario(const UI::Scenario& scenario, Engine::ProjectContext& context, Engine::HeadlessRunner& frames,
                const BattleRequests& battles)
{
    Engine::World& world = context.container().Resolve<Engine::World>();
    // A scenario that says nothing about adverts skips this block, so it runs with whichever
    // advert service is bound.
    if (scenario.adverts)
    {
        // Only the local device service can be told how its adverts end.
        auto* ads =
            dynamic_cast<Engine::LocalAdsMediation*>(&context.container().Resolve<Engine::IAdsMediation>());
        if (ads == nullptr)
        {
            std::printf("play: %s: Device.Ads needs the local advert service\n", scenario.file.c_str());
            return ScenarioFailed;
        }
        for (const Engine::AdType type : {Engine::AdType::Rewarded, Engine::AdType::Interstitial})
            ads->SetOutcome(type, *scenario.adverts);
    }
    Engine::PointerDriver pointers(world, frames);
    RunningGame game(context, frames, pointers, battles);
    std::printf("play: %s: %d steps%s%s\n", scenario.file.c_str(), static_cast<int>(scenario.steps.size()),
                scenario.description.empty() ? "" : ": ", scenario.description.c_str());
    UI::ScenarioRunner runner(pointers, game, stdout);
    return runner.Run(scenario) ? 0 : ScenarioFailed;
}

}  // namespace Ostrik::App
