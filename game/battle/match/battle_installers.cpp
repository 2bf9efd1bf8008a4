/*
 * Fills the dependency containers that a battle runs on, and hands spawned units the services
 * their components need. The project-wide set puts the game's user, backend, game data and audio
 * behind battle interfaces; the battle set and the battle-royale set then bind scene objects,
 * services and factories that draw on it. Most bindings are lambdas that resolve their
 * dependencies when they run, so a binding may use one that is installed after it. The scene
 * instances are the exception: they are looked up during installation, so the scene objects must
 * already exist. RegisterBattleContent has to come before BattleReferences::Load, which looks
 * templates up in the catalog, and the loaded references then feed both scene sets.
 */
#include "game/battle/match/battle_installers.h"

#include "engine/core/exceptions.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/files.h"
#include "game/battle/match/ai_global_service.h"
#include "game/battle/match/arena.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/battle_royale_zone_view.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/battle_starter.h"
#include "game/battle/match/battle_statistics_service.h"
#include "game/battle/match/battle_templates.h"
#include "game/battle/match/bot_controls.h"
#include "game/battle/match/character_audio_controller.h"
#include "game/battle/match/character_vfx_controller.h"
#include "game/battle/match/collectable_factory.h"
#include "game/battle/match/collectables_controller.h"
#include "game/battle/match/death_loot_spawner.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/match/level_up_bonus_service.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/player.h"
#include "game/battle/match/player_ai.h"
#include "game/battle/match/spawner.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/battle/match/zombie_ai.h"
#include "game/battle/match/zombie_spawner.h"
#include "game/battle/units/battle_audio.h"
#include "game/battle/units/camera_controller.h"
#include "game/battle/units/damage_blink_vfx.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_aiming_renderer.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/move_direction_point.h"
#include "game/battle/units/player_input_controller.h"
#include "game/battle/units/range_renderer.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/skills_controller.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/weapon_controller.h"
#include "game/battle/units/zombie.h"
#include "game/core/api/battle_api.h"
#include "game/core/loop/game_loop.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/audio_service.h"
#include "game/core/platform/game_data_service.h"
#include "game/core/platform/settings_service.h"
#include "game/core/shared/content_file.h"
#include "game/core/shared/parents_service.h"

namespace Ostrik
{

namespace
{

// Nobody reads pickup labels until the battle screen does.
class NoWeaponLabels final : public IWeaponInfoHud
{
public:
    void AddWeaponInfo(WeaponCollectable&) override {}
};

// The scene's parents as weapons and unit effects spawn under them; it lives beside them.
class SceneParents final : public Engine::Component, public IBattleParents
{
public:
    // Needs `parents` to be set, and dereferences the parent it returns, so a null parent is not
    // allowed for here.
    Engine::Transform& Bullets() const override { return *parents->Bullets(); }
    Engine::Transform& Vfx() const override { return *parents->Vfx(); }

    // Not owned. It points at the ParentsService on the same game object and is set by
    // BattleParentsOf straight after this component is added.
    const ParentsService* parents = nullptr;
};

// Finds or creates the view: the first call adds a SceneParents component to the object that
// carries the ParentsService, and later calls find that one again. The game object owns the
// result, so the reference is good for as long as the object keeps the component.
const IBattleParents& BattleParentsOf(Engine::Container& c)
{
    ParentsService& parents = c.Resolve<ParentsService>();
    auto* view = parents.GetComponent<SceneParents>();
    if (view == nullptr)
    {
        view = parents.gameObject().AddComponent<SceneParents>();
        view->parents = &parents;
    }
    return *view;
}

// The weapons' clips from the game's audio service; none without one.
class ServiceWeaponAudio final : public IWeaponAudio
{
public:
    explicit ServiceWeaponAudio(const AudioService* service) : _service(service) {}
    Engine::AudioClipPtr GetClip(const Data::Sound& sound) const override
    {
        // Without a service each sound yields a null clip, so callers have to accept null.
        return _service != nullptr ? _service->GetClip(sound) : nullptr;
    }

private:
    // Not owned; null when the container has no AudioService.
    const AudioService* _service;
};

// Fits ZombieFactory, whose Create returns a reference, to the interface that returns a pointer.
// The pointer is the address of that reference, so this implementation does not report failure
// through null.
class TemplateZombies final : public IZombieFactory
{
public:
    explicit TemplateZombies(std::unique_ptr<ZombieFactory> factory) : _factory(std::move(factory)) {}
    Zombie* Create(Engine::Vector3 position) override { return &_factory->Create(position); }

private:
    std::unique_ptr<ZombieFactory> _factory;
};

// Asks the service again on each GD() call and keeps no copy of the data, so callers get whatever
// the service holds at that moment. The shared pointer keeps the service alive as long as this
// view.
class ServicesGameData final : public IGameDataSource
{
public:
    explicit ServicesGameData(std::shared_ptr<const GameDataService> service) : _service(std::move(service))
    {
    }
    std::shared_ptr<const Data::GameData> GD() const override { return _service->GD(); }

private:
    std::shared_ptr<const GameDataService> _service;
};

// Looks through the scene's root objects, not their children, and returns the first one that has
// both the given name and a T. It throws instead of returning null, so a wrong name in the
// installers file stops the installation.
template <class T>
T& SceneInstance(Engine::Container& container, const std::string& objectName)
{
    // A container may belong to no scene, in which case there is nothing to search.
    Engine::Scene* scene = container.scene();
    if (scene == nullptr)
    {
        throw Engine::InvalidOperationException("'" + objectName + "' is a scene instance, outside a scene");
    }
    for (Engine::GameObject* root : scene->GetRootGameObjects())
    {
        if (root->name() == objectName)
        {
            // A name match without the component does not end the search. With two roots of the
            // same name, where the first lacks T and the second has it, the second is returned.
            if (T* found = root->GetComponent<T>())
            {
                return *found;
            }
        }
    }
    throw Engine::InvalidOperationException("scene '" + scene->name() + "' has no object '" + objectName +
                                            "' with its component");
}

// What a unit shows and sounds like: nothing the match reads, the same in every match.
void InjectPresentation(Engine::Container& c, Engine::GameObject& object)
{
    const BattleDebug* debug = &c.Resolve<BattleDebug>();
    // Each component is optional, because RegisterBattleContent can register the templates without
    // the types that BattlePresentation::Components names, and these three are among them.
    if (auto* effects = object.GetComponent<CharacterVfxController>())
    {
        effects->Construct(&BattleParentsOf(c), debug);
    }
    if (auto* flash = object.GetComponent<DamageBlinkVfx>())
    {
        flash->Construct(debug);
    }
    if (auto* sounds = object.GetComponent<CharacterAudioController>())
    {
        sounds->Cosntruct(&c.Resolve<IBattleAudio>());
    }
}

// What the battle's context gives a participant's components; `userInput` is the user's input
// when the context binds no battle screen.
void InjectParticipant(Engine::Container& c, Engine::GameObject& object, IBattleInput* userInput)
{
    const Layers& layers = c.Resolve<Layers>();
    auto* player = object.GetComponent<Player>();
    // An object without a Player is treated as one of the markers around a participant. It gets
    // what its own component needs and returns before the unit services below.
    if (player == nullptr)
    {
        if (auto* range = object.GetComponent<RangeRenderer>())
        {
            range->Construct(&c.Resolve<IBattleAudio>(), c.Resolve<ParentsService>().Other());
        }
        if (auto* aim = object.GetComponent<GrenadesAimingRenderer>())
        {
            aim->Construct(layers);
        }
        if (auto* marker = object.GetComponent<MoveDirectionPoint>())
        {
            // The fallback input is the ScriptedInput that addInput stored, read when this marker
            // is injected. A marker made before the user's participant would therefore miss it.
            IBattleInput* screen = c.TryResolve<IBattleInput>();
            marker->Construct(screen != nullptr ? screen : userInput, &c.Resolve<CameraController>(),
                              c.TryResolve<IEndBattleObserver>());
        }
        return;
    }
    InjectPresentation(c, object);
    const auto gameData = c.ResolveShared<IGameDataSource>();
    auto* grid = &c.Resolve<MapGridService>();
    // TryResolve gives null when nothing is bound. It is used for what a battle may lack, such as
    // the screen's HUD or the zone, while Resolve is used for what the unit cannot do without.
    auto* end = c.TryResolve<IEndBattleObserver>();
    auto* statistics = &c.Resolve<BattleStatisticsService>();
    player->Construct(gameData, c.TryResolve<IUnitInfoHud>(), end);
    player->Construct(grid);
    player->SetLayers(layers);
    player->WeaponController()->Construct(c.TryResolve<IWeaponAudio>());
    player->TargetController()->Construct(grid, layers);
    // From here on each component is optional too: a participant template may leave out levels,
    // skills, grenades, collecting or loot, and the rest is still wired.
    if (auto* level = object.GetComponent<LevelController>())
    {
        level->Construct(gameData, &c.Resolve<LevelUpBonusService>(), statistics);
    }
    if (auto* skills = object.GetComponent<SkillsController>())
    {
        skills->Construct(gameData);
    }
    if (auto* thrower = object.GetComponent<GrenadesController>())
    {
        thrower->Construct(&c.Resolve<Grenade::Factory>());
    }
    if (auto* collector = object.GetComponent<CollectablesController>())
    {
        collector->Construct(statistics);
    }
    if (auto* loot = object.GetComponent<DeathLootSpawner>())
    {
        // The zone is bound by BattleRoyaleInstaller, so it is null in a scene that has only the
        // battle set.
        loot->Construct(gameData, &c.Resolve<CollectableFactory>(),
                        c.Resolve<ParentsService>().Collectables(), layers, c.TryResolve<BattleRoyaleZone>());
    }
}

// Null for a name that is not a template of the asset catalog.
std::shared_ptr<const Engine::Template> FindTemplate(const std::string& name)
{
    const Engine::AssetCatalog::Entry* entry = Engine::AssetCatalog::Find(name);
    // The type has to be compared before the cast below, because static_pointer_cast checks
    // nothing at run time and would treat another kind of asset as a Template.
    if (entry == nullptr || entry->type != typeid(Engine::Template))
    {
        return nullptr;
    }
    return std::static_pointer_cast<const Engine::Template>(entry->loader());
}

// Builds the callbacks by which the player factory wires a participant. They capture a plain
// pointer to the container, so they must not be called after it is gone. `inject` and `addInput`
// share one `userInput` cell through the shared pointer, so copies of the callbacks still see the
// same user input.
PlayerInstantiator InstantiatorOf(Engine::Container& c)
{
    Engine::Container* container = &c;
    // The user's input goes with its participant; the markers made after it hold it weakly.
    auto userInput = std::make_shared<Engine::Ref<ScriptedInput>>();
    PlayerInstantiator instantiator;
    instantiator.findTemplate = FindTemplate;
    instantiator.inject = [container, userInput](Engine::GameObject& object)
    { InjectParticipant(*container, object, userInput->Get()); };
    instantiator.addInput = [container, userInput](Player& player)
    {
        // A given script plays the user's participant; else a scene's HUD does; without either it
        // stands still, but it is still the user's.
        const auto* user = container->TryResolve<BattleUserInput>();
        // Null here means either that a script is given or that no IBattleInput is bound. Both
        // cases get a ScriptedInput below, and the inner check for a script tells them apart.
        IBattleInput* input =
            user != nullptr && user->script ? nullptr : container->TryResolve<IBattleInput>();
        if (input == nullptr)
        {
            auto* scripted = player.gameObject().AddComponent<ScriptedInput>();
            if (user != nullptr && user->script)
            {
                scripted->Play(*user->script);
            }
            input = scripted;
            *userInput = scripted;
        }
        // The camera follows the user's participant in every match: what it sees is on screen.
        player.gameObject().AddComponent<PlayerInputController>()->Construct(
            input, &container->Resolve<CameraController>(), container->TryResolve<IEndBattleObserver>());
    };
    instantiator.addAi = [container](Player& bot)
    {
        auto* ai = bot.gameObject().AddComponent<AI::PlayerAi>();
        // The end observer and the zone view may be null; the other services must be bound. The
        // bot's controls and their adapters come from one BotControlsOfPlayer::Of call and are
        // handed over together after this.
        ai->Construct(container->ResolveShared<IGameDataSource>(), &container->Resolve<MapGridService>(),
                      &container->Resolve<RangeWeapon::Factory>(), container->Resolve<Layers>(),
                      &container->Resolve<AI::AiGlobalService>(), container->TryResolve<IEndBattleObserver>(),
                      container->TryResolve<IZoneView>());
        auto controls = BotControlsOfPlayer::Of(bot);
        ai->SetControls(controls.controls, controls.adapters);
    };
    return instantiator;
}

// Collects what the grenade and weapon factories pass on to their weapons. The struct is filled
// anew on each call, but its pointers lead to the container's shared services; `audio` may be
// null.
WeaponServices WeaponServicesOf(Engine::Container& c)
{
    WeaponServices services;
    services.audio = c.TryResolve<IWeaponAudio>();
    // May add the SceneParents component if no unit has needed it yet, so ParentsService must be
    // resolvable by now.
    services.parents = &BattleParentsOf(c);
    services.layers = c.Resolve<Layers>();
    services.battleDebug = &c.Resolve<BattleDebug>();
    return services;
}

}  // namespace

// These are plain strings that the compiler cannot check against the component types, so renaming
// a component means changing its entry here as well.
std::set<std::string> BattlePresentation::Components()
{
    return {"CharacterAudioController", "CharacterVfxController", "CharacterRimVfx", "DamageBlinkVfx",
            "WeaponBlinkVfx",           "MinigunAnimaiton",       "Footstepper"};
}

// Empties the marker entries in place. BattleInstaller copies the settings into its PlayerFactory
// binding, so call this before installing; a later change to the references does not reach the
// factory.
void BattlePresentation::LeaveOutMarkers(PlayerFactorySettings& settings)
{
    // The reach, grenade path, move and reload markers.
    settings.rangeRenderer.clear();
    settings.grenadesAimingRenderer.clear();
    settings.moveDirectionPoint.clear();
    settings.weaponReloadingRenderer.clear();
}

void RegisterBattleContent(const std::filesystem::path& contentFolder, const std::set<std::string>& leftOut)
{
    // The static initialiser runs once per process, so repeated calls do not add the scene
    // component types twice. The layers and templates below are loaded again on each call.
    static const bool sceneTypes = (AddBattleSceneComponents(), true);
    (void)sceneTypes;
    // The templates name their layers.
    (void)Layers::Load((contentFolder / "battle" / "Layers.json").string());
    // Registering puts the templates into the asset catalog, where FindTemplate and
    // BattleReferences::Load look for them by name.
    BattleTemplates::Load((contentFolder / "battle" / "Templates.json").string(), leftOut).Register();
}

BattleReferences BattleReferences::Load(const std::filesystem::path& installersFile,
                                        const std::filesystem::path& contentFolder)
{
    return Load(ContentReader::Open(installersFile, contentFolder));
}

// Reads files and templates at once but keeps the scene object names as text. A missing template
// therefore fails here, while a name that no scene object bears fails later, in SceneInstance
// during installation.
BattleReferences BattleReferences::Load(const ContentReader& installers)
{
    const ContentValues root(installers, installers.Root(), "");
    const ContentValues battle = root.Object("BattleInstaller");
    const ContentValues royale = root.Object("BattleRoyaleInstaller");
    const ContentValues pickups = battle.Object("collectableFactory");
    BattleReferences references;
    // File names in the installers file are relative to its own folder: with folder "content" and
    // the text "a.json", the settings are read from "content/a.json".
    references.playerFactory =
        PlayerFactorySettings::Load((installers.Folder() / battle.RequiredText("playerFactory")).string());
    references.weaponPickup = pickups.RequiredTemplate("weaponTemplate");
    references.consumablePickup = pickups.RequiredTemplate("consumableTemplate");
    references.layers = Layers::Load((installers.Folder() / battle.RequiredText("layers")).string());
    references.parentsService = battle.RequiredText("parentsService");
    references.cameraController = battle.RequiredText("cameraController");
    references.zombie = royale.Object("zombieFactory").RequiredTemplate("zombieTemplate");
    references.battleRoyaleZone = royale.RequiredText("battleRoyaleZone");
    return references;
}

// Needs a container that belongs to a scene, since the parents and the camera are looked up in it
// right away.
void BattleInstaller::InstallBindings(Engine::Container& container, const BattleReferences& references)
{
    // Uses Layers and RangeWeapon::Factory, which are bound further down. This works because the
    // lambda runs when the service is made, not when it is bound.
    container.Bind<LevelUpBonusService>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<LevelUpBonusService>(c.ResolveShared<IGameDataSource>(),
                                                         &c.Resolve<RangeWeapon::Factory>(),
                                                         c.Resolve<Engine::World>(), c.Resolve<Layers>());
        });
    // The container gets its own copy, so the bound layers do not depend on `references` staying
    // alive.
    container.Bind<Layers>().FromInstance(std::make_shared<Layers>(references.layers));
    // One binding answers for both types, so code that only needs the user's player can ask for
    // IOurPlayer without knowing the list.
    container.Bind<BattlePlayers>().As<BattlePlayers, IOurPlayer>();
    container.Bind<ParentsService>().FromInstance(
        SceneInstance<ParentsService>(container, references.parentsService));
    container.Bind<CameraController>().FromInstance(
        SceneInstance<CameraController>(container, references.cameraController));
    // This service and the AI service below are given the time of the scene's world, so both go by
    // the same clock.
    container.Bind<MapGridService>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<MapGridService>(c.Resolve<Engine::World>().time()); });
    container.Bind<AI::AiGlobalService>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<AI::AiGlobalService>(c.Resolve<Engine::World>().time()); });
    // Depends on bindings from other sets: IBattleUser comes from BattleServicesInstaller and
    // IEndBattleObserver from BattleRoyaleInstaller. Both are resolved strictly, so the battle set
    // is not enough alone. The zone is optional. NonLazy has the service made without waiting for
    // someone to ask for it.
    container.Bind<BattleStatisticsService>()
        .As<BattleStatisticsService, IBattleStatistics>()
        .FromMethod(
            [](Engine::Container& c)
            {
                return std::make_shared<BattleStatisticsService>(
                    c.Resolve<IBattleUser>(), c.Resolve<BattlePlayers>(), c.Resolve<IEndBattleObserver>(),
                    c.TryResolve<BattleRoyaleZone>(), c.Resolve<Engine::World>());
            })
        .NonLazy();
    container.Bind<BattleDebug>().NonLazy();
    InstallFactories(container, references);
}

void BattleInstaller::InstallFactories(Engine::Container& container, const BattleReferences& references)
{
    container.Bind<Grenade::Factory>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<Grenade::Factory>(c.Resolve<Engine::World>(), WeaponServicesOf(c)); });
    // Passes the game data itself, taken once when the factory is made, whereas participants and
    // pickups receive the IGameDataSource and can ask again.
    container.Bind<RangeWeapon::Factory>().FromMethod(
        [](Engine::Container& c)
        {
            return std::make_shared<RangeWeapon::Factory>(
                c.Resolve<Engine::World>(), c.Resolve<IGameDataSource>().GD(), WeaponServicesOf(c));
        });
    container.Bind<PlayerInstantiator>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<PlayerInstantiator>(InstantiatorOf(c)); });
    // The settings are captured by value, because the lambda may run after `references` is gone.
    container.Bind<PlayerFactory>().As<PlayerFactory, IPlayerFactory>().FromMethod(
        [settings = references.playerFactory](Engine::Container&)
        { return std::make_shared<PlayerFactory>(settings); });
    // Needs a scene container, since scene() is dereferenced without a check; BattleInstaller has
    // already failed by then if there is no scene. The two pickup templates are captured as shared
    // pointers, which keeps them alive with the binding.
    container.Bind<CollectableFactory>().FromMethod(
        [weapon = references.weaponPickup, consumable = references.consumablePickup](Engine::Container& c)
        {
            // Static because the factory receives a plain pointer to it, so the fallback has to
            // outlive any factory. It holds no state, so factories of successive scenes can share
            // it.
            static NoWeaponLabels noLabels;
            IWeaponInfoHud* labels = c.TryResolve<IWeaponInfoHud>();
            return std::make_shared<CollectableFactory>(
                *c.scene(), weapon, consumable,
                CollectableFactory::Services{c.ResolveShared<IGameDataSource>(),
                                             &c.Resolve<RangeWeapon::Factory>(),
                                             labels != nullptr ? labels : &noLabels,
                                             &c.Resolve<MapGridService>(), c.Resolve<Layers>()});
        });
}

// Relies on the battle set in the same container for the grid, layers, players and parents, and on
// the project-wide set for the backend and the battle loop.
void BattleRoyaleInstaller::InstallBindings(Engine::Container& container, const BattleReferences& references)
{
    BattleRoyaleZone& zone = SceneInstance<BattleRoyaleZone>(container, references.battleRoyaleZone);
    container.Bind<BattleRoyaleZone>().FromInstance(zone);
    // The lambda refers to the scene's own zone object, which must still exist when the view is
    // made. The view is bound as IZoneView, the type that bots and the zombie spawner ask for.
    container.Bind<BattleRoyaleZoneView>().As<IZoneView>().FromMethod(
        [&zone](Engine::Container&) { return std::make_shared<BattleRoyaleZoneView>(zone); });
    // No binding here takes the spawner, so without NonLazy nothing in these sets would cause it
    // to be made. Its IZombieFactory is bound just below, which is early enough because the lambda
    // runs later.
    container.Bind<ZombieSpawner>()
        .FromMethod(
            [](Engine::Container& c)
            {
                return std::make_shared<ZombieSpawner>(
                    c.Resolve<Engine::World>(), c.Resolve<MapGridService>(),
                    c.ResolveShared<IGameDataSource>(), c.TryResolve<IZoneView>(), c.Resolve<Layers>(),
                    c.Resolve<BattlePlayers>(), c.Resolve<IZombieFactory>(),
                    c.TryResolve<IEndBattleObserver>());
            })
        .NonLazy();
    // The zombie factory is given InjectZombie as its callback, so spawned zombies are wired the
    // same way as those a scene places. The callback holds a plain container pointer and must not
    // outlive the container. The zombies' parent is dereferenced, so ParentsService has to supply
    // one.
    container.Bind<TemplateZombies>().As<IZombieFactory>().FromMethod(
        [zombie = references.zombie](Engine::Container& c)
        {
            Engine::Container* scene = &c;
            return std::make_shared<TemplateZombies>(std::make_unique<ZombieFactory>(
                zombie, *c.Resolve<ParentsService>().Zombies(),
                [scene](Engine::GameObject& object) { InjectZombie(*scene, object); }));
        });
    // Bound as IEndBattleObserver, the type through which units, bots, zombies and the statistics
    // reach it. In a container without this set, their TryResolve calls give null.
    container.Bind<EndBattleObserver>()
        .As<IEndBattleObserver>()
        .FromMethod(
            [](Engine::Container& c)
            {
                return std::make_shared<EndBattleObserver>(
                    c.Resolve<BattlePlayers>(), c.Resolve<IBattleBackend>(), c.Resolve<IBattleRoyaleLoop>(),
                    c.Resolve<Engine::World>());
            })
        .NonLazy();
}

void InjectZombie(Engine::Container& container, Engine::GameObject& object)
{
    auto* unit = object.GetComponent<Zombie>();
    // Throws where InjectParticipant would carry on: an object without a Player can be a marker,
    // but one without a Zombie does not belong here.
    if (unit == nullptr)
    {
        throw Engine::InvalidOperationException("'" + object.name() + "' carries no zombie");
    }
    auto* grid = &container.Resolve<MapGridService>();
    const auto* end = container.TryResolve<IEndBattleObserver>();
    unit->Construct(container.ResolveShared<IGameDataSource>(), container.TryResolve<IUnitInfoHud>(), end,
                    grid, &container.Resolve<RangeWeapon::Factory>(), &container.Resolve<Layers>());
    unit->WeaponController()->Construct(container.TryResolve<IWeaponAudio>());
    unit->TargetController()->Construct(grid, container.Resolve<Layers>());
    InjectPresentation(container, object);
    // A zombie may come without an AI; it still has its weapon, targeting and looks wired above.
    if (unit->AI() != nullptr)
    {
        unit->AI()->Construct(grid, end);
    }
}

void BattleServicesInstaller::InstallBindings(Engine::Container& container, const BattleServicesHooks& hooks)
{
    // The real view is bound under its own type, so that the IBattleUser binding below can fetch
    // it and pass it to the hook. The backend further down follows the same two-step pattern.
    container.Bind<ServicesBattleUser>().FromMethod(
        [](Engine::Container& c) {
            return std::make_shared<ServicesBattleUser>(c.Resolve<UserService>(),
                                                        c.Resolve<SettingsService>());
        });
    container.Bind<IBattleUser>().FromMethod(
        [hook = hooks.user](Engine::Container& c) -> std::shared_ptr<IBattleUser>
        {
            auto user = c.ResolveShared<ServicesBattleUser>();
            // With a hook this is an aliasing shared pointer: it points at the object the hook
            // returned but shares ownership of `user`. If the hook returns a wrapper around
            // `user`, the battle calls the wrapper while the pointer keeps `user` alive. The
            // wrapper itself is not owned here, so the hook's side must keep it alive for as long
            // as the battle uses it. Without a hook the real view is used directly.
            return hook ? std::shared_ptr<IBattleUser>(user, &hook(c, *user)) : user;
        });
    container.Bind<BattleApiBackend>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<BattleApiBackend>(c.Resolve<API::BattleAPI>()); });
    container.Bind<IBattleBackend>().FromMethod(
        [hook = hooks.backend](Engine::Container& c) -> std::shared_ptr<IBattleBackend>
        {
            auto backend = c.ResolveShared<BattleApiBackend>();
            // Same ownership as for the user: the pointer keeps the real backend alive, not the
            // object the hook returned.
            return hook ? std::shared_ptr<IBattleBackend>(backend, &hook(c, *backend)) : backend;
        });
    container.Bind<GameLoopBattle>().As<IBattleRoyaleLoop>().FromMethod(
        [](Engine::Container& c) { return std::make_shared<GameLoopBattle>(c.Resolve<IGameLoop>()); });
    container.Bind<ServicesGameData>().As<IGameDataSource>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<ServicesGameData>(c.ResolveShared<GameDataService>()); });
    // Bound even when there is no AudioService; the wrapper then holds null and answers with null
    // clips.
    container.Bind<ServiceWeaponAudio>().As<IWeaponAudio>().FromMethod(
        [](Engine::Container& c)
        { return std::make_shared<ServiceWeaponAudio>(c.TryResolve<AudioService>()); });
    // Units and range markers resolve IBattleAudio strictly, so there has to be an implementation
    // even without an AudioService. The choice between the real and the silent one is made once
    // per object created, when this lambda runs.
    container.Bind<IBattleAudio>().FromMethod(
        [](Engine::Container& c) -> std::shared_ptr<IBattleAudio>
        {
            if (auto* audio = c.TryResolve<AudioService>())
            {
                return std::make_shared<BattleAudio>(*audio);
            }
            return std::make_shared<SilentBattleAudio>();
        });
}

}  // namespace Ostrik
