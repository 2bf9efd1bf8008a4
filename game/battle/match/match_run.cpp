#include "game/battle/match/match_run.h"

#include <vector>

#include "engine/core/exceptions.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/asset_catalog.h"
#include "engine/render/sprite.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/subject.h"
#include "game/battle/match/ai_global_service.h"
#include "game/battle/match/arena.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/battle_royale_zone_view.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/battle_starter.h"
#include "game/battle/match/battle_state_hash.h"
#include "game/battle/match/battle_statistics_service.h"
#include "game/battle/match/battle_templates.h"
#include "game/battle/match/bot_controls.h"
#include "game/battle/match/collectable_factory.h"
#include "game/battle/match/collectables_controller.h"
#include "game/battle/match/death_loot_spawner.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/match/layers.h"
#include "game/battle/match/level_up_bonus_service.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/player.h"
#include "game/battle/match/player_ai.h"
#include "game/battle/match/player_factory.h"
#include "game/battle/match/scripted_input.h"
#include "game/battle/match/spawner.h"
#include "game/battle/match/zombie_ai.h"
#include "game/battle/match/zombie_spawner.h"
#include "game/battle/units/battle_audio.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_aiming_renderer.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/player_input_controller.h"
#include "game/battle/units/range_renderer.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/skills_controller.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/weapon_controller.h"
#include "game/battle/units/zombie.h"
#include "game/core/hero.h"
#include "game/core/hero_passive.h"
#include "game/core/parents_service.h"
#include "game/data/id_enums.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

namespace
{

constexpr double StepSeconds = 0.02;

class FixedData final : public IGameDataSource
{
public:
    explicit FixedData(std::shared_ptr<const Data::GameData> data) : _data(std::move(data)) {}
    std::shared_ptr<const Data::GameData> GD() const override { return _data; }

private:
    std::shared_ptr<const Data::GameData> _data;
};

// Headless: nothing is heard.
class SilentAudio final : public IBattleAudio
{
public:
    void Play(const Engine::AudioClipPtr&, Engine::AudioSource*) override {}
    void Play(const Data::Sound&, Engine::AudioSource*) override {}
    void Play(SoundId, Engine::AudioSource*) override {}
};

// Nobody reads pickup labels headless.
class NoWeaponLabels final : public IWeaponInfoHud
{
public:
    void AddWeaponInfo(WeaponCollectable&) override {}
};

// The battle state as the run drives it: the drop point, then the state's end of loading.
class RunLoop final : public IBattleRoyaleLoop
{
public:
    Engine::Observable<Prepare> OnBattlePrepare() const override { return prepare; }
    Engine::Observable<Engine::Unit> StateLoaded() const override { return loaded; }
    std::optional<API::BattleConfigDto> BattleConfig() const override { return config; }

    Engine::Subject<Prepare> prepare;
    Engine::Subject<Engine::Unit> loaded;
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

// Counts the reward requests: the first one means the battle is over for the user.
class WatchedBackend final : public IBattleBackend
{
public:
    explicit WatchedBackend(IBattleBackend& inner) : _inner(inner) {}
    Engine::Observable<bool> StartBattle(const std::string& battleId, float averageLevel,
                                         int playersCount) override
    {
        return _inner.StartBattle(battleId, averageLevel, playersCount);
    }
    Engine::Observable<API::BattleRewardDto> GetBattleReward(const std::string& battleId, bool isWin,
                                                             int wavesCount, int kills,
                                                             int playersLeft) override
    {
        ++requests;
        if (!request)
            request = Request{isWin, wavesCount, kills, playersLeft};
        return _inner.GetBattleReward(battleId, isWin, wavesCount, kills, playersLeft);
    }

    struct Request
    {
        bool isWin;
        int wavesCount;
        int kills;
        // The others alive when the user's end was decided.
        int playersLeft;
    };
    std::optional<Request> request;
    int requests = 0;

private:
    IBattleBackend& _inner;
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

// The user's hero with another hero chosen for the run.
class UserWithHero final : public IBattleUser
{
public:
    UserWithHero(IBattleUser& user, std::shared_ptr<Hero> hero) : _user(user), _hero(std::move(hero)) {}
    std::string Name() const override { return _user.Name(); }
    std::shared_ptr<Hero> SelectedHero() const override { return _hero; }
    int BattlesPlayed() const override { return _user.BattlesPlayed(); }
    GraphicType Graphics() const override { return _user.Graphics(); }

private:
    IBattleUser& _user;
    std::shared_ptr<Hero> _hero;
};

class TemplateZombies final : public IZombieFactory
{
public:
    explicit TemplateZombies(std::unique_ptr<ZombieFactory> factory) : _factory(std::move(factory)) {}
    Zombie* Create(Engine::Vector3 position) override { return &_factory->Create(position); }

private:
    std::unique_ptr<ZombieFactory> _factory;
};

// A HeroId member's name, or else a hero document's id.
std::string HeroDocumentId(const std::string& hero)
{
    for (const auto& member : Data::EnumMembers<HeroId>::Members())
        if (member.name == hero)
            return EnumExtensions::GameDataId(member.value);
    return hero;
}

}  // namespace

struct MatchRun::State
{
    explicit State(const Options& options)
        : world(Engine::WorldOptions{nullptr, options.seed}),
          runner(world, StepSeconds),
          scene(world.sceneManager().CreateScene("BattleRoyale")),
          data(options.data),
          gameData(std::make_shared<FixedData>(options.data)),
          layers(Layers::Load(options.contentDir + "/battle/Layers.json")),
          templates(BattleTemplates::Load(options.contentDir + "/battle/Templates.json")),
          grid(world.time()),
          aiGlobal(world.time()),
          heroes([d = options.data] { return d; }, HeroPassive::Factory([d = options.data] { return d; })),
          factory(PlayerFactorySettings::Load(options.contentDir + "/battle/PlayerFactory.json")),
          backend(options.backend != nullptr ? *options.backend : localBackend),
          end(players, backend, loop, world),
          maxSeconds(options.maxSeconds),
          playToEnd(options.playToEnd)
    {
    }

    // The bots' parts outlive the world: their AI lets go of them as the scene goes.
    std::vector<std::shared_ptr<void>> botAdapters;
    Engine::World world;
    Engine::HeadlessRunner runner;
    Engine::Scene& scene;
    std::shared_ptr<const Data::GameData> data;
    std::shared_ptr<const IGameDataSource> gameData;
    Layers layers;
    BattleTemplates templates;
    BattleDebug debug;
    MapGridService grid;
    AI::AiGlobalService aiGlobal;
    Hero::Factory heroes;
    PlayerFactory factory;
    BattlePlayers players;
    RunLoop loop;
    LocalBackend localBackend;
    WatchedBackend backend;
    std::unique_ptr<IBattleUser> localUser;
    IBattleUser* user = nullptr;
    SilentAudio audio;
    NoWeaponLabels weaponLabels;
    EndBattleObserver end;
    std::unique_ptr<BattleStatisticsService> statistics;
    ParentsService* parents = nullptr;
    std::unique_ptr<RangeWeapon::Factory> rangeWeapons;
    std::unique_ptr<Grenade::Factory> grenades;
    std::unique_ptr<LevelUpBonusService> bonuses;
    std::unique_ptr<CollectableFactory> collectables;
    BattleRoyaleZone* zone = nullptr;
    std::unique_ptr<BattleRoyaleZoneView> zoneView;
    std::unique_ptr<TemplateZombies> zombies;
    std::unique_ptr<ZombieSpawner> spawner;
    std::optional<InputScript> input;
    Engine::Disposables subscriptions;
    std::optional<GameFinishForPlayerData> result;
    double maxSeconds;
    bool playToEnd;
    bool battleOver = false;
    // The user's level, kept while its participant is in the battle.
    int ourLevel = 0;
    int frames = 0;
    bool called = false;

    // What the battle's container gives a participant's components.
    void InjectParticipant(Engine::GameObject& object)
    {
        auto* player = object.GetComponent<Player>();
        if (player == nullptr)
        {
            if (auto* range = object.GetComponent<RangeRenderer>())
                range->Construct(&audio, parents->Other());
            if (auto* aim = object.GetComponent<GrenadesAimingRenderer>())
                aim->Construct(layers);
            return;
        }
        player->Construct(gameData, nullptr, &end);
        player->Construct(&grid);
        player->SetLayers(layers);
        player->WeaponController()->Construct(nullptr);
        player->TargetController()->Construct(&grid, layers);
        if (auto* level = object.GetComponent<LevelController>())
            level->Construct(gameData, bonuses.get(), statistics.get());
        if (auto* skills = object.GetComponent<SkillsController>())
            skills->Construct(gameData);
        if (auto* thrower = object.GetComponent<GrenadesController>())
            thrower->Construct(grenades.get());
        if (auto* collector = object.GetComponent<CollectablesController>())
            collector->Construct(statistics.get());
        if (auto* loot = object.GetComponent<DeathLootSpawner>())
            loot->Construct(gameData, collectables.get(), parents->Collectables(), layers, zone);
    }

    void AddInput(Player& player)
    {
        // Without a script the user's participant stands still, but it is still the user's.
        auto* scripted = player.gameObject().AddComponent<ScriptedInput>();
        if (input)
            scripted->Play(*input);
        player.gameObject().AddComponent<PlayerInputController>()->Construct(scripted, nullptr, &end);
    }

    void AddAi(Player& bot)
    {
        auto* ai = bot.gameObject().AddComponent<AI::PlayerAi>();
        ai->Construct(gameData, &grid, rangeWeapons.get(), layers, &aiGlobal, &end, zoneView.get());
        auto controls = BotControlsOfPlayer::Of(bot);
        ai->SetControls(controls.controls);
        botAdapters.push_back(controls.adapters);
    }

    std::shared_ptr<Hero> MakeHero(const std::string& id) const
    {
        return heroes.Create(API::HeroDto(id, 1, 0, false), nullptr);
    }

    void ChooseUser(const Options& options)
    {
        if (options.user != nullptr && !options.hero)
        {
            user = options.user;
            return;
        }
        const auto& all = data->GetHeros(true);
        if (all.Count() == 0)
            throw Engine::InvalidOperationException("The match needs heroes");
        std::shared_ptr<Hero> hero =
            MakeHero(options.hero ? HeroDocumentId(*options.hero) : all[0]->id.value_or(""));
        if (options.user != nullptr)
            localUser = std::make_unique<UserWithHero>(*options.user, std::move(hero));
        else
            localUser = std::make_unique<LocalUser>(std::move(hero));
        user = localUser.get();
    }

    Engine::Transform& Parent(const char* name) { return scene.CreateGameObject(name)->transform(); }
};

MatchRun::MatchRun(const Options& options) : _state(std::make_unique<State>(options))
{
    State& s = *_state;
    if (s.data == nullptr)
        throw Engine::ArgumentNullException("data");
    s.templates.Register();
    // The headless game draws nothing: every icon address loads a blank sprite.
    for (const auto& icon : s.data->GetIcons(true))
    {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->address = icon->address.value_or("");
        Engine::AssetCatalog::Add<Engine::Sprite>(sprite->address, sprite);
    }
    s.loop.config = options.config.value_or(API::BattleConfigDto{std::string("local"), 0, 0});
    if (options.input)
        s.input = InputScript::Load(*options.input);
    s.ChooseUser(options);

    const ArenaData arena = ArenaData::Load(options.contentDir + "/battle/arenas/BattleRoyale.arena.json");
    ArenaBuilder::Build(s.scene, arena);
    s.grid.Initialize();
    s.world.AddSystem(Engine::FramePhase::AfterUpdate, [&s] { s.grid.Tick(); });

    s.parents = s.scene.CreateGameObject("Parents")->AddComponent<ParentsService>();
    ParentsService::Parents parents;
    parents.players = &s.Parent("Players");
    parents.zombies = &s.Parent("Zombies");
    parents.collectables = &s.Parent("Collectables");
    parents.bullets = &s.Parent("Bullets");
    parents.vfx = &s.Parent("Vfx");
    parents.other = &s.Parent("Other");
    s.parents->Configure(parents);

    WeaponServices services;
    services.layers = s.layers;
    services.battleDebug = &s.debug;
    s.rangeWeapons = std::make_unique<RangeWeapon::Factory>(s.world, s.data, services);
    s.grenades = std::make_unique<Grenade::Factory>(s.world, services);
    s.bonuses = std::make_unique<LevelUpBonusService>(s.gameData, s.rangeWeapons.get(), s.world, s.layers);
    s.collectables = std::make_unique<CollectableFactory>(
        s.scene, s.templates.Find("Prefabs/WeaponPickup"), s.templates.Find("Prefabs/ConsumablePickup"),
        CollectableFactory::Services{s.gameData, s.rangeWeapons.get(), &s.weaponLabels, &s.grid, s.layers});

    Engine::GameObject* zoneObject = s.scene.Instantiate(*s.templates.Find("Prefabs/BattleRoyaleZone"));
    s.zone = zoneObject->GetComponent<BattleRoyaleZone>();
    s.zone->Construct(s.gameData, &s.grid, s.layers, &s.end);
    s.zoneView = std::make_unique<BattleRoyaleZoneView>(*s.zone);
    s.aiGlobal.Construct(&s.grid, s.zoneView.get());
    s.aiGlobal.Initialize();
    s.world.AddSystem(Engine::FramePhase::AfterUpdate, [&s] { s.aiGlobal.Tick(); });

    s.statistics = std::make_unique<BattleStatisticsService>(*s.user, s.players, s.end, s.zone, s.world);
    s.statistics->Initialize();
    s.end.Initialize();

    Spawner::Services pickups;
    pickups.gameData = s.gameData;
    pickups.mapGrid = &s.grid;
    pickups.collectableFactory = s.collectables.get();
    pickups.spawnParent = s.parents->Collectables();
    pickups.battleRoyale = s.zone;
    pickups.ourPlayer = [&s]() -> const Player* { return s.players.OurPlayer(); };
    pickups.battlePrepared =
        s.loop.prepare.Select([](const IBattleRoyaleLoop::Prepare&) { return Engine::Unit{}; });
    SpawnersController::Create(s.scene, arena.pickupSpawnerPoints, pickups);

    PlayerInstantiator instantiator;
    instantiator.findTemplate = [&s](const std::string& name) { return s.templates.Find(name); };
    instantiator.inject = [&s](Engine::GameObject& object) { s.InjectParticipant(object); };
    instantiator.addInput = [&s](Player& player) { s.AddInput(player); };
    instantiator.addAi = [&s](Player& bot) { s.AddAi(bot); };
    s.factory.Construct(instantiator, *s.parents, s.players);

    auto* starter = s.scene.CreateGameObject("BattleStarter")->AddComponent<BattleStarter>();
    starter->Construct(s.user, &s.backend, s.gameData, &s.heroes, &s.audio, &s.factory, &s.players, &s.loop);
    starter->SetStartPoints(BattleStartPoints::Build(s.scene, arena));

    State* state = &s;
    s.zombies = std::make_unique<TemplateZombies>(std::make_unique<ZombieFactory>(
        s.templates.Find("Prefabs/Zombie"), *parents.zombies,
        [state](Engine::GameObject& object)
        {
            auto* zombie = object.GetComponent<Zombie>();
            zombie->Construct(state->gameData, nullptr, &state->end, &state->grid, state->rangeWeapons.get(),
                              &state->layers);
            zombie->WeaponController()->Construct(nullptr);
            zombie->TargetController()->Construct(&state->grid, state->layers);
            if (zombie->AI() != nullptr)
                zombie->AI()->Construct(&state->grid, &state->end);
        }));
    s.spawner = std::make_unique<ZombieSpawner>(s.world, s.grid, s.gameData, s.zoneView.get(), s.layers,
                                                s.players, *s.zombies, &s.end);
    s.spawner->Initialize();

    s.end.OnGameFinishForPlayer()
        .Subscribe([&s](const GameFinishForPlayerData& data) { s.result = data; })
        .AddTo(s.subscriptions);
    s.end.OnBattleFinish().Subscribe([&s](Engine::Unit) { s.battleOver = true; }).AddTo(s.subscriptions);

    // The battle state's moments, a frame apart: the scene is up, the drop point (the user at once, the
    // bots a frame later), then the end of loading (the start call, and a frame later the battle runs).
    s.runner.RunFrame(StepSeconds);
    s.loop.prepare.OnNext(IBattleRoyaleLoop::Prepare{s.loop.config, Engine::Vector2(0.0f, 0.0f)});
    s.runner.RunFrame(StepSeconds);
    s.loop.loaded.OnNext(Engine::Unit{});
    s.runner.RunFrame(StepSeconds);
}

MatchRun::~MatchRun()
{
    if (_state != nullptr)
    {
        _state->spawner->Dispose();
        _state->statistics->Dispose();
        _state->end.Dispose();
    }
}

bool MatchRun::Frame()
{
    State& s = *_state;
    const auto over = [&s, this] { return s.playToEnd ? s.battleOver : Finished(); };
    if (over() || s.called)
        return false;
    s.runner.RunFrame(StepSeconds);
    ++s.frames;
    if (const Player* our = s.players.OurPlayer(); our != nullptr && our->LevelController != nullptr)
        s.ourLevel = our->LevelController->Level().Value();
    // The user's end is decided once the reward is asked for: what the result will say is known now.
    if (over())
        return false;
    if (static_cast<double>(s.frames) * StepSeconds >= s.maxSeconds)
        s.called = true;
    return !s.called;
}

bool MatchRun::Finished() const
{
    return _state->backend.request.has_value();
}

bool MatchRun::BattleOver() const
{
    return _state->battleOver;
}

bool MatchRun::Announced() const
{
    return _state->result.has_value();
}

MatchRun::Result MatchRun::GetResult() const
{
    const State& s = *_state;
    const auto& request = s.backend.request;
    Result result;
    result.finished = request.has_value();
    result.win = result.finished && request->isWin;
    result.kills = result.finished ? request->kills : 0;
    result.seconds = static_cast<double>(s.frames) * StepSeconds;
    result.waves = result.finished ? request->wavesCount : s.statistics->WavesCount();
    result.playersLeft = result.finished ? request->playersLeft : static_cast<int>(s.players.Bots().size());
    if (result.finished)
        result.place = result.win ? 1 : result.playersLeft + 1;
    result.rewardRequests = s.backend.requests;
    if (s.result)
        result.reward = s.result->Reward();
    result.damageDealt = s.statistics->TotalGameDamage();
    result.itemsCollected = s.statistics->CollectedItemsCount();
    result.level = s.ourLevel;
    result.grenadesThrown = s.statistics->UsedGrenadesCount();
    result.battleOver = s.battleOver;
    BattleStateHash hash;
    hash.Add(static_cast<std::uint64_t>(s.frames));
    hash.Add(static_cast<std::uint64_t>(result.kills));
    hash.Add(static_cast<std::uint64_t>(result.place));
    hash.AddBattle(s.grid);
    result.hash = hash.Value();
    return result;
}

Engine::World& MatchRun::World()
{
    return _state->world;
}

int MatchRun::Frames() const
{
    return _state->frames;
}

}  // namespace Ostrik
