#include "game/battle/match/match_run.h"

#include <fstream>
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
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/battle_royale_zone_view.h"
#include "game/battle/match/battle_state_hash.h"
#include "game/battle/match/battle_templates.h"
#include "game/battle/match/bot_controls.h"
#include "game/battle/match/collectable_factory.h"
#include "game/battle/match/collectables_controller.h"
#include "game/battle/match/death_loot_spawner.h"
#include "game/battle/match/layers.h"
#include "game/battle/match/level_up_bonus_service.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/player.h"
#include "game/battle/match/player_ai.h"
#include "game/battle/match/scripted_input.h"
#include "game/battle/match/spawner.h"
#include "game/battle/match/zombie_ai.h"
#include "game/battle/match/zombie_spawner.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/player_input_controller.h"
#include "game/battle/units/player_move_controller.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/skills_controller.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/weapon_controller.h"
#include "game/battle/units/zombie.h"
#include "game/core/broker_messages.h"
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

// A hero at level 1: the player stats document scaled by the hero's modifiers.
class HeroStats final : public IHeroStats
{
public:
    HeroStats(const Data::CharacterStats& stats, const Data::Hero& hero)
        : _health(static_cast<float>(stats.health) * hero.healthMod),
          _speed(static_cast<float>(stats.speed) * hero.speedMod),
          _damage(stats.damage * hero.damageMod),
          _armor(static_cast<float>(stats.maxArmor))
    {
    }
    float Health() const override { return _health; }
    float Speed() const override { return _speed; }
    float DamageMultiplier() const override { return _damage; }
    float MaxArmor() const override { return _armor; }

private:
    float _health, _speed, _damage, _armor;
};

// Until one participant is left: then every unit stops.
class MatchEnd final : public IEndBattleObserver
{
public:
    Engine::Observable<Engine::Unit> OnBattleFinish() const override { return _finish; }
    void Finish() { _finish.OnNext(Engine::Unit{}); }

private:
    Engine::Subject<Engine::Unit> _finish;
};

// Whole seconds of battle time.
class MatchClock final : public IBattleStatistics
{
public:
    explicit MatchClock(const Engine::Time& time) : _time(&time) {}
    int TimeFromStart() const override { return static_cast<int>(_time->timeAsDouble() - start); }
    double start = 0.0;

private:
    const Engine::Time* _time;
};

// Nobody reads pickup labels headless.
class NoWeaponLabels final : public IWeaponInfoHud
{
public:
    void AddWeaponInfo(WeaponCollectable&) override {}
};

class UserPlayer final : public IOurPlayer
{
public:
    Player* OurPlayer() const override { return player.Get(); }
    Engine::Vector3 OurPlayerPosition() const override
    {
        const Player* p = player.Get();
        return p != nullptr && !p->IsDied() ? p->transform().position() : diedAt;
    }
    Engine::Ref<Player> player;
    Engine::Vector3 diedAt;
};

class TemplateZombies final : public IZombieFactory
{
public:
    explicit TemplateZombies(std::unique_ptr<ZombieFactory> factory) : _factory(std::move(factory)) {}
    Zombie* Create(Engine::Vector3 position) override { return &_factory->Create(position); }

private:
    std::unique_ptr<ZombieFactory> _factory;
};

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
          maxSeconds(options.maxSeconds)
    {
    }

    Engine::World world;
    Engine::HeadlessRunner runner;
    Engine::Scene& scene;
    std::shared_ptr<const Data::GameData> data;
    std::shared_ptr<const IGameDataSource> gameData;
    Layers layers;
    BattleTemplates templates;
    BattleDebug debug;
    MapGridService grid;
    std::unique_ptr<RangeWeapon::Factory> rangeWeapons;
    std::unique_ptr<Grenade::Factory> grenades;
    std::unique_ptr<LevelUpBonusService> bonuses;
    std::unique_ptr<CollectableFactory> collectables;
    Engine::Transform* pickupsParent = nullptr;
    NoWeaponLabels weaponLabels;
    MatchClock clock{world.time()};
    Engine::Subject<Engine::Unit> prepared;
    MatchEnd end;
    BattleRoyaleZone* zone = nullptr;
    std::unique_ptr<BattleRoyaleZoneView> zoneView;
    AI::AiGlobalService aiGlobal;
    UserPlayer ours;
    std::unique_ptr<TemplateZombies> zombies;
    std::unique_ptr<ZombieSpawner> spawner;
    std::vector<std::shared_ptr<void>> botAdapters;
    double maxSeconds;
    int frames = 0;
    int kills = 0;
    int place = 0;
    bool finished = false;
    bool called = false;
    double seconds = 0.0;

    // What the battle's container gives a participant's components.
    void InjectParticipant(Engine::GameObject& object)
    {
        auto* player = object.GetComponent<Player>();
        player->Construct(gameData, nullptr, &end);
        player->Construct(&grid);
        player->WeaponController()->Construct(nullptr);
        player->TargetController()->Construct(&grid, layers);
        if (auto* level = object.GetComponent<LevelController>())
            level->Construct(gameData, bonuses.get(), &clock);
        if (auto* skills = object.GetComponent<SkillsController>())
            skills->Construct(gameData);
        if (auto* thrower = object.GetComponent<GrenadesController>())
            thrower->Construct(grenades.get());
        if (auto* collector = object.GetComponent<CollectablesController>())
            collector->Construct(&clock);
        if (auto* loot = object.GetComponent<DeathLootSpawner>())
            loot->Construct(gameData, collectables.get(), pickupsParent, layers, zone);
    }

    Player& MakePlayer(const std::string& name, const Data::Hero& hero, Engine::Vector3 at)
    {
        Engine::GameObject* object = scene.Instantiate(*templates.Find("Prefabs/Player"), at, {});
        InjectParticipant(*object);
        auto* player = object->GetComponent<Player>();
        const auto& stats = data->GetCharacterStats(EnumExtensions::GameDataId(CharacterStatsId::Player));
        player->SetHero(std::make_shared<HeroStats>(stats, hero), hero.Name().value_or(""));
        player->SetLayers(layers);
        // Init files the player in the grid and starts its pickups, move and skills controllers.
        player->Init(name);
        return *player;
    }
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
    const ArenaData arena = ArenaData::Load(options.contentDir + "/battle/arenas/BattleRoyale.arena.json");
    ArenaBuilder::Build(s.scene, arena);
    s.grid.Initialize();
    s.world.AddSystem(Engine::FramePhase::AfterUpdate, [&s] { s.grid.Tick(); });
    WeaponServices services;
    services.layers = s.layers;
    services.battleDebug = &s.debug;
    s.rangeWeapons = std::make_unique<RangeWeapon::Factory>(s.world, s.data, services);
    s.grenades = std::make_unique<Grenade::Factory>(s.world, services);
    s.bonuses = std::make_unique<LevelUpBonusService>(s.gameData, s.rangeWeapons.get(), s.world, s.layers);
    s.pickupsParent = &s.scene.CreateGameObject("Collectables")->transform();
    s.collectables = std::make_unique<CollectableFactory>(
        s.scene, s.templates.Find("Prefabs/WeaponPickup"), s.templates.Find("Prefabs/ConsumablePickup"),
        CollectableFactory::Services{s.gameData, s.rangeWeapons.get(), &s.weaponLabels, &s.grid, s.layers});

    Engine::GameObject* zoneObject = s.scene.Instantiate(*s.templates.Find("Prefabs/BattleRoyaleZone"));
    s.zone = zoneObject->GetComponent<BattleRoyaleZone>();
    s.zone->Construct(s.gameData, &s.grid, s.layers, &s.end);
    s.zoneView = std::make_unique<BattleRoyaleZoneView>(*s.zone);
    s.aiGlobal.Construct(&s.grid, s.zoneView.get());
    s.aiGlobal.Initialize();
    Spawner::Services pickups;
    pickups.gameData = s.gameData;
    pickups.mapGrid = &s.grid;
    pickups.collectableFactory = s.collectables.get();
    pickups.spawnParent = s.pickupsParent;
    pickups.battleRoyale = s.zone;
    pickups.ourPlayer = [&s]() -> const Player* { return s.ours.player.Get(); };
    pickups.battlePrepared = s.prepared;
    SpawnersController::Create(s.scene, arena.pickupSpawnerPoints, pickups);
    s.world.AddSystem(Engine::FramePhase::AfterUpdate, [&s] { s.aiGlobal.Tick(); });

    // The user on the first spawn point, the bots on the next ones.
    const auto& heroes = s.data->GetHeros(true);
    if (heroes.Count() == 0 || arena.spawnPoints.empty())
        throw Engine::InvalidOperationException("The match needs heroes and spawn points");
    const Data::Hero* userHero = heroes[0].get();
    if (options.hero)
    {
        const HeroId* id = nullptr;
        for (const auto& member : Data::EnumMembers<HeroId>::Members())
            if (member.name == *options.hero)
                id = &member.value;
        // A HeroId member's name, or else a hero document's id.
        userHero = &s.data->GetHero(id != nullptr ? EnumExtensions::GameDataId(*id) : *options.hero);
    }
    const auto ground = [](Engine::Vector2 p) { return Engine::Vector3(p.x, 0.0f, p.y); };
    Player& user = s.MakePlayer("Player", *userHero, ground(arena.spawnPoints[0]));
    s.ours.player = &user;
    user.OnEnemyKilled.Add(
        [&s](const DeathInfo& info)
        {
            if (dynamic_cast<const Player*>(info.Target().Get()) != nullptr)
                ++s.kills;
        });
    user.OnDeath.Add(
        [&s, &user](const DeathInfo&)
        {
            s.ours.diedAt = user.transform().position();
            s.place = static_cast<int>(s.grid.Players().size()) + 1;
        });
    s.prepared.OnNext(Engine::Unit{});
    if (options.input)
    {
        auto* input = user.gameObject().AddComponent<ScriptedInput>();
        input->Play(InputScript::Load(*options.input));
        user.gameObject().AddComponent<PlayerInputController>()->Construct(input, nullptr, &s.end);
    }

    const int bots = s.data->BattleRoyaleConfig().botsCount;
    for (int i = 0; i < bots; ++i)
    {
        const auto& point = arena.spawnPoints[static_cast<std::size_t>(i + 1) % arena.spawnPoints.size()];
        const Data::Hero& hero = *heroes[static_cast<std::size_t>(s.world.random().Range(0, heroes.Count()))];
        Player& bot = s.MakePlayer("Bot " + std::to_string(i + 1), hero, ground(point));
        auto* ai = bot.gameObject().AddComponent<AI::PlayerAi>();
        ai->Construct(s.gameData, &s.grid, s.rangeWeapons.get(), s.layers, &s.aiGlobal, &s.end,
                      s.zoneView.get());
        auto controls = BotControlsOfPlayer::Of(bot);
        ai->SetControls(controls.controls);
        s.botAdapters.push_back(controls.adapters);
    }

    Engine::Transform* zombiesParent = &s.scene.CreateGameObject("Zombies")->transform();
    State* state = &s;
    s.zombies = std::make_unique<TemplateZombies>(std::make_unique<ZombieFactory>(
        s.templates.Find("Prefabs/Zombie"), *zombiesParent,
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
                                                s.ours, *s.zombies, &s.end);
    s.spawner->Initialize();

    // Everyone is in: the battle starts a frame later.
    s.runner.RunFrame(StepSeconds);
    s.clock.start = s.world.time().timeAsDouble();
    Engine::MessageBroker::Of(s.world).Publish(BattleStartedMessage{});
}

MatchRun::~MatchRun()
{
    if (_state != nullptr)
        _state->spawner->Dispose();
}

bool MatchRun::Frame()
{
    State& s = *_state;
    if (s.finished || s.called)
        return false;
    s.runner.RunFrame(StepSeconds);
    ++s.frames;
    s.seconds = static_cast<double>(s.frames) * StepSeconds;
    if (s.grid.Players().size() <= 1)
    {
        const Player* user = s.ours.player.Get();
        if (user != nullptr && !user->IsDied())
            s.place = 1;
        s.finished = true;
        s.end.Finish();
        s.runner.RunFrame(StepSeconds);
        return false;
    }
    if (s.seconds >= s.maxSeconds)
        s.called = true;
    return !s.called;
}

bool MatchRun::Finished() const
{
    return _state->finished;
}

MatchRun::Result MatchRun::GetResult() const
{
    const State& s = *_state;
    Result result;
    result.finished = s.finished;
    result.place = s.place;
    result.win = s.finished && s.place == 1;
    result.kills = s.kills;
    result.seconds = s.seconds;
    result.waves = s.zone->CurrentWave();
    result.playersLeft = static_cast<int>(s.grid.Players().size());
    BattleStateHash hash;
    hash.Add(static_cast<std::uint64_t>(s.frames));
    hash.Add(static_cast<std::uint64_t>(s.kills));
    hash.Add(static_cast<std::uint64_t>(s.place));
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
