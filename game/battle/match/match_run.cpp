/*
 * Builds one headless battle and steps it in frames of fixed length. The constructor registers
 * content, chooses the user, sets up the bindings, loads the scene and then sends the loop's two
 * signals with a frame between them. After that, control passes to Frame, which advances the
 * runner and then lets the watch look at what happened. The whole run lives in one State object on
 * the heap, and the installers refer back into it, so its members must be filled before the
 * context starts. The query methods pass straight through to the watch.
 */
#include "game/battle/match/match_run.h"

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/exceptions.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/di/context.h"
#include "engine/io/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/rx/subject.h"
#include "game/battle/match/battle_installers.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/battle_state_hash.h"
#include "game/battle/match/battle_statistics_service.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/match/level_up_bonus_service.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/player.h"
#include "game/battle/units/battle_audio.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_aiming_renderer.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/layers.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/player_input_controller.h"
#include "game/battle/units/range_renderer.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/skills_controller.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/weapon_controller.h"
#include "game/battle/units/zombie.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/hero_passive.h"
#include "game/core/shared/parents_service.h"
#include "game/data/id_enums.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

namespace
{

// Given to the runner as its step and to RunFrame as the frame's length, so the two agree: 50
// frames make one second of game time. Frame's time limit is counted with the same constant.
constexpr double StepSeconds = 0.02;
// This one name keys both scene installers, the load and the lookup of the loaded scene. If they
// differed, the loaded scene would not get the battle's bindings.
constexpr const char* BattleScene = "BattleRoyale";

// Hands out the same data set for the whole run and shares its ownership, so callers that keep the
// pointer stay valid.
class FixedData final : public IGameDataSource
{
public:
    explicit FixedData(std::shared_ptr<const Data::GameData> data) : _data(std::move(data)) {}
    std::shared_ptr<const Data::GameData> GD() const override { return _data; }

private:
    std::shared_ptr<const Data::GameData> _data;
};

// The battle state as the run drives it: the drop point, then the state's end of loading.
class RunLoop final : public IBattleRoyaleLoop
{
public:
    Engine::Observable<Prepare> OnBattlePrepare() const override { return prepare; }
    Engine::Observable<Engine::Unit> StateLoaded() const override { return loaded; }
    std::optional<API::BattleConfigDto> BattleConfig() const override { return config; }

    // The constructor pushes these two by hand: prepare first, loaded one frame later.
    Engine::Subject<Prepare> prepare;
    Engine::Subject<Engine::Unit> loaded;
    // Filled before the context starts, since BattleConfig() can be asked for it from then on and
    // the prepare signal carries a copy of it.
    API::BattleConfigDto config;
};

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

}  // namespace

// Members are built in the order they are declared and destroyed in reverse. The runner takes the
// world, and the backend may refer to localBackend, so each has to stay below what it uses.
struct MatchRun::State
{
    // The heroes' lambdas capture their own shared pointer to the data, so the factory does not
    // depend on this object's data member. Without a given backend the requests go to the local
    // one.
    explicit State(const Options& options)
        : world(Engine::WorldOptions{nullptr, options.seed}),
          runner(world, StepSeconds),
          data(options.data),
          gameData(std::make_shared<FixedData>(options.data)),
          heroes([d = options.data] { return d; }, HeroPassive::Factory([d = options.data] { return d; })),
          backend(options.backend != nullptr ? *options.backend : localBackend),
          maxSeconds(options.maxSeconds),
          playToEnd(options.playToEnd)
    {
    }

    Engine::World world;
    Engine::HeadlessRunner runner;
    std::shared_ptr<const Data::GameData> data;
    std::shared_ptr<const IGameDataSource> gameData;
    Hero::Factory heroes;
    RunLoop loop;
    LocalBackend localBackend;
    // Wraps either the caller's backend or localBackend. The watch later receives this same
    // object, so the requests made by the battle and those seen by the watch pass through one
    // place.
    RewardRequests backend;
    // Owns a user only when ChooseUser has to build one; it stays empty when the caller's user is
    // taken as it is.
    std::unique_ptr<IBattleUser> localUser;
    // Not owned: points at the caller's user or at localUser. A caller's user must therefore
    // outlive the run.
    IBattleUser* user = nullptr;
    SilentBattleAudio audio;
    BattleUserInput input;
    // The scene installers dereference this when they run, so it has to be loaded before the scene
    // and kept while the context lives.
    std::optional<BattleReferences> references;
    // Ends before the world, disposing the battle scene's context first.
    std::optional<Engine::ProjectContext> context;
    // Borrowed from the context; it is valid only while the context keeps the battle scene's
    // container.
    Engine::Container* battle = nullptr;
    // Created from the battle container, so it is declared after the context and is destroyed
    // before it.
    std::optional<BattleWatch> watch;
    double maxSeconds;
    bool playToEnd;
    // Set once the time limit is reached. It stops further frames without making Finished() true.
    bool called = false;

    std::shared_ptr<Hero> MakeHero(const std::string& id) const
    {
        return heroes.Create(API::HeroDto(id, 1, 0, false), nullptr);
    }

    // Three cases: a given user without a chosen hero is used directly, a given user with a chosen
    // hero is wrapped so that the hero is replaced, and no user at all gives a LocalUser. It must
    // run before InstallProject, which dereferences the user pointer.
    void ChooseUser(const Options& options)
    {
        // This case returns before the hero list is read, so such a run does not fail on a data
        // set without heroes.
        if (options.user != nullptr && !options.hero)
        {
            user = options.user;
            return;
        }
        const auto& all = data->GetHeros(true);
        if (all.Count() == 0)
            throw Engine::InvalidOperationException("The match needs heroes");
        // The count check above is what makes all[0] valid. A hero chosen in the options is built
        // from its document id, not looked up among the given user's heroes.
        std::shared_ptr<Hero> hero =
            MakeHero(options.hero ? HeroDocumentId(*options.hero) : all[0]->id.value_or(""));
        if (options.user != nullptr)
            localUser = std::make_unique<UserWithHero>(*options.user, std::move(hero));
        else
            localUser = std::make_unique<LocalUser>(std::move(hero));
        user = localUser.get();
    }

    // What the battle scenes take from the project: the driver's views in place of the game's services.
    void InstallProject(Engine::Container& c)
    {
        // The binding wants a pointer to the non-const type, while State keeps a const one. The
        // object itself was created non-const, so the cast is well defined.
        c.Bind<IGameDataSource>().FromInstance(std::const_pointer_cast<IGameDataSource>(gameData));
        c.Bind<Hero::Factory>().FromInstance(heroes);
        c.Bind<IBattleRoyaleLoop>().FromInstance(loop);
        c.Bind<IBattleBackend>().FromInstance(backend);
        c.Bind<IBattleUser>().FromInstance(*user);
        c.Bind<IBattleAudio>().FromInstance(audio);
        c.Bind<BattleUserInput>().FromInstance(input);
    }
};

// The steps run in a fixed order: content and user first, then the context with its installers,
// then the scene, then the battle's signals. If a step throws, State is still destroyed, because
// _state is already complete by then.
MatchRun::MatchRun(const Options& options) : _state(std::make_unique<State>(options))
{
    State& s = *_state;
    // Checked here and not in State, which merely stores and captures the pointer. It has to come
    // before GetIcons and ChooseUser, which read the data.
    if (s.data == nullptr)
        throw Engine::ArgumentNullException("data");
    const std::filesystem::path content = options.contentDir;
    // The presentation flag is read twice, here and for the player factory's markers below. Both
    // places must follow the same flag, or the templates and the factory would disagree about the
    // presentation parts.
    RegisterBattleContent(content,
                          options.presentation ? std::set<std::string>{} : BattlePresentation::Components());
    // The headless game draws nothing: every icon address loads a blank sprite.
    for (const auto& icon : s.data->GetIcons(true))
    {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->address = icon->address.value_or("");
        Engine::AssetCatalog::Add<Engine::Sprite>(sprite->address, sprite);
    }
    s.loop.config = options.config.value_or(API::BattleConfigDto{std::string("local"), 0, 0});
    if (options.input)
        s.input.script = InputScript::Load(*options.input);
    // The project installer binds *user, so the user has to be chosen before the context starts.
    s.ChooseUser(options);
    s.references = BattleReferences::Load(content / "installers.json", content);
    if (!options.presentation)
        BattlePresentation::LeaveOutMarkers(s.references->playerFactory);

    // LoadScene below asks for the battle scene by name, so the catalog must know it first.
    SceneContent::Register(s.world.sceneCatalog(), content);

    // Created once everything the installers read is ready. They capture State by reference, which
    // stays valid after this constructor returns because State is on the heap and does not move.
    s.context.emplace(s.world);
    s.context->AddInstaller([&s](Engine::Container& c) { s.InstallProject(c); });
    s.context->AddSceneInstaller(
        BattleScene, [&s](Engine::Container& c) { BattleInstaller::InstallBindings(c, *s.references); });
    s.context->AddSceneInstaller(BattleScene, [&s](Engine::Container& c)
                                 { BattleRoyaleInstaller::InstallBindings(c, *s.references); });
    s.context->Start();
    s.world.sceneManager().LoadScene(BattleScene);
    // LoadScene gives nothing back, so the scene is fetched by name. A missing scene and a missing
    // container end in the same exception below.
    Engine::Scene* scene = s.world.sceneManager().GetSceneByName(BattleScene);
    s.battle = scene != nullptr ? s.context->SceneContainer(*scene) : nullptr;
    if (s.battle == nullptr)
        throw Engine::InvalidOperationException("The battle scene did not come up");

    // The battle state's moments, a frame apart: the scene is up, the drop point (the user at once, the
    // bots a frame later), then the end of loading (the start call, and a frame later the battle runs).
    s.runner.RunFrame(StepSeconds);
    // The drop point handed over is the origin, and the config is the same one that BattleConfig()
    // returns.
    s.loop.prepare.OnNext(IBattleRoyaleLoop::Prepare{s.loop.config, Engine::Vector2(0.0f, 0.0f)});
    s.runner.RunFrame(StepSeconds);
    s.loop.loaded.OnNext(Engine::Unit{});
    // The three set-up frames are run without calling the watch's Frame(). Pairing the runner with
    // the watch starts in MatchRun::Frame.
    s.watch.emplace(*s.battle, s.backend, StepSeconds);
    s.runner.RunFrame(StepSeconds);
}

// Defined here because State is complete only in this file, and the unique_ptr needs the complete
// type to delete it.
MatchRun::~MatchRun() = default;

// Runs one frame and tells whether to go on. The frame that ends the match or reaches the time
// limit already returns false, and later calls return false without running anything, so a plain
// while loop over it is enough.
bool MatchRun::Frame()
{
    State& s = *_state;
    // With playToEnd the frames go on after the user's own result, until the whole battle is over;
    // otherwise the user's end is enough.
    const auto over = [&s, this] { return s.playToEnd ? s.watch->BattleOver() : Finished(); };
    if (over() || s.called)
        return false;
    // The world moves first and the watch looks afterwards, so the checks below see the state this
    // frame produced.
    s.runner.RunFrame(StepSeconds);
    s.watch->Frame();
    // The user's end is decided once the reward is asked for: what the result will say is known now.
    if (over())
        return false;
    // Tested after the end of the match, so a match that ends on the very frame of the limit
    // counts as ended and is not called off. With a limit of 3600 seconds this is reached at
    // 180000 frames of 0.02.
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

// The reference belongs to this run and ends with it.
Engine::World& MatchRun::World()
{
    return _state->world;
}

int MatchRun::Frames() const
{
    return _state->watch->Frames();
}

}  // namespace Ostrik
