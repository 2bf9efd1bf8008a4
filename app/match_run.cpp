#include "app/match_run.h"

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <string>

#include "app/game_assembly.h"
#include "engine/core/exceptions.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/di/context.h"
#include "engine/io/http/http_client.h"
#include "engine/io/preferences.h"
#include "game/battle/match/battle_installers.h"
#include "game/battle/match/battle_services.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/loop/scenes_service.h"
#include "game/core/meta/hero.h"
#include "game/core/platform/analytics.h"
#include "game/core/platform/game_data_service.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

namespace
{

constexpr double StepSeconds = 0.02;
// The loading screen's cells and countdown take a few seconds; the battle scene loads beside it.
constexpr int LoadingFrames = 60 * 50;

// Without a backend: the battle starts and the reward is empty, both at once.
class LocalBackend final : public IBattleBackend
{
public:
    Engine::Observable<bool> StartBattle(const std::string&, float, int) override
    {
        return Engine::Rx::Return(true);
    }
    Engine::Observable<API::BattleRewardDto> GetBattleReward(const std::string&, bool, int, int, int) override
    {
        return Engine::Rx::Return(API::BattleRewardDto{});
    }
};

// A user without the backend: the hero chosen for the run, no battles played.
class LocalUser final : public IBattleUser
{
public:
    explicit LocalUser(std::shared_ptr<Hero> hero) : _hero(std::move(hero)) {}
    std::string Name() const override { return "Player"; }
    std::shared_ptr<Hero> SelectedHero() const override { return _hero; }
    int BattlesPlayed() const override { return 0; }
    GraphicType Graphics() const override { return GraphicType::High; }

private:
    std::shared_ptr<Hero> _hero;
};

// The run's stored preferences: a file of its own in the temporary folder, gone with the run.
std::filesystem::path PreferencesFile()
{
    static std::atomic<int> runs{0};
    return std::filesystem::temp_directory_path() /
           ("ostrik-match-" + std::to_string(::getpid()) + "-" + std::to_string(runs++) + ".prefs");
}

}  // namespace

struct MatchRun::State
{
    explicit State(const Options& options)
        : world(Engine::WorldOptions{nullptr, options.seed}),
          runner(world, StepSeconds),
          preferencesFile(PreferencesFile()),
          preferences(preferencesFile),
          backend(options.backend != nullptr ? *options.backend : localBackend),
          maxSeconds(options.maxSeconds),
          playToEnd(options.playToEnd)
    {
    }

    ~State()
    {
        watch.reset();
        assembly.reset();
        Analytics::Reset();
        std::error_code ignored;
        std::filesystem::remove(preferencesFile, ignored);
    }

    // The user the battle reads: the one given, the hero chosen for the run, or the data's first hero.
    IBattleUser& User(Engine::Container& project, const Options& options, const Data::GameData& data)
    {
        if (options.user != nullptr && !options.hero)
            return *options.user;
        const auto& all = data.GetHeros(true);
        if (all.Count() == 0)
            throw Engine::InvalidOperationException("The match needs heroes");
        const std::string id = options.hero ? HeroDocumentId(*options.hero) : all[0]->id.value_or("");
        std::shared_ptr<Hero> hero =
            project.Resolve<Hero::Factory>().Create(API::HeroDto(id, 1, 0, false), nullptr);
        if (options.user != nullptr)
            localUser = std::make_unique<UserWithHero>(*options.user, std::move(hero));
        else
            localUser = std::make_unique<LocalUser>(std::move(hero));
        return *localUser;
    }

    Engine::World world;
    // Nothing calls it: there is no start-up and the backend's battle calls are answered here.
    Engine::HttpClient http;
    Engine::HeadlessRunner runner;
    std::filesystem::path preferencesFile;
    Engine::Preferences preferences;
    LocalBackend localBackend;
    RewardRequests backend;
    std::unique_ptr<IBattleUser> localUser;
    BattleUserInput input;
    std::optional<App::GameAssembly> assembly;
    std::optional<BattleWatch> watch;
    Engine::Disposables subscriptions;
    double maxSeconds;
    bool playToEnd;
    bool called = false;
};

MatchRun::MatchRun(const Options& options) : _state(std::make_unique<State>(options))
{
    State& s = *_state;
    if (options.data == nullptr)
        throw Engine::ArgumentNullException("data");
    if (options.input)
        s.input.script = InputScript::Load(*options.input);

    App::GameAssembly::Options assembly;
    assembly.content = options.contentDir;
    assembly.startUp = false;
    // A headless driver plays the user by script (or not at all), not through the HUD's sticks.
    assembly.hud = false;
    assembly.presentation = options.presentation;
    assembly.project = [&s](Engine::Container& c) { c.Bind<BattleUserInput>().FromInstance(s.input); };
    assembly.battle.backend = [&s](Engine::Container&, IBattleBackend&) -> IBattleBackend&
    { return s.backend; };
    assembly.battle.user = [&s, options](Engine::Container& c, IBattleUser&) -> IBattleUser&
    { return s.User(c, options, *options.data); };
    s.assembly.emplace(s.world, s.http, s.preferences, std::move(assembly));
    s.assembly->Start();
    Engine::Container& project = s.assembly->Project();
    project.Resolve<GameDataService>().Use(options.data);

    // The battle state as the menu's battle button enters it; the watch begins once it has loaded.
    auto& loop = project.Resolve<IGameLoop>();
    loop.StateLoaded<BattleRoyaleState>()
        .Subscribe(
            [&s](BattleRoyaleState*)
            {
                Engine::Scene* scene =
                    s.world.sceneManager().GetSceneByName(std::string(ScenesService::BattleSceneName));
                if (Engine::Container* battle =
                        scene != nullptr ? s.assembly->Context().SceneContainer(*scene) : nullptr)
                    s.watch.emplace(*battle, s.backend, StepSeconds);
            })
        .AddTo(s.subscriptions);
    loop.Enter<BattleRoyaleState>(options.config.value_or(API::BattleConfigDto{std::string("local"), 0, 0}));
    if (!s.runner.RunUntil([&s] { return s.watch.has_value(); }, LoadingFrames))
        throw Engine::InvalidOperationException("The battle state did not load");
    // The start call, and a frame later the battle runs.
    s.runner.RunFrame(StepSeconds);
}

MatchRun::~MatchRun() = default;

bool MatchRun::Frame()
{
    State& s = *_state;
    const auto over = [&s, this] { return s.playToEnd ? s.watch->BattleOver() : Finished(); };
    if (over() || s.called)
        return false;
    s.runner.RunFrame(StepSeconds);
    s.watch->Frame();
    // The user's end is decided once the reward is asked for: what the result will say is known now.
    if (over())
        return false;
    if (static_cast<double>(s.watch->Frames()) * StepSeconds >= s.maxSeconds)
        s.called = true;
    return !s.called;
}

bool MatchRun::Finished() const
{
    return _state->watch->Finished();
}

bool MatchRun::BattleOver() const
{
    return _state->watch->BattleOver();
}

bool MatchRun::Announced() const
{
    return _state->watch->Announced();
}

MatchRun::Result MatchRun::GetResult() const
{
    return _state->watch->Result();
}

Engine::World& MatchRun::World()
{
    return _state->world;
}

int MatchRun::Frames() const
{
    return _state->watch->Frames();
}

}  // namespace Ostrik
