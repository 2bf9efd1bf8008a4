/*
 * Registers with SceneContent the builders for what a battle scene can place: pickups, the arena,
 * the camera, its controller and the battle starter. Each builder works in two steps. The outer
 * function reads and checks the values and returns a second function, which puts the components on
 * a given object; it captures copies, so it does not depend on the values object. Services arrive
 * separately, when a container calls InjectFrom on the two injection components. The arena must be
 * applied before the battle starter, which searches the scene for it.
 */
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/di/container.h"
#include "engine/render/camera.h"
#include "engine/rx/unit.h"
#include "game/battle/match/arena.h"
#include "game/battle/match/battle_installers.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/battle_starter.h"
#include "game/battle/match/collectable_factory.h"
#include "game/battle/match/consumables_collectable.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/player.h"
#include "game/battle/match/spawner.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/battle/units/battle_audio.h"
#include "game/battle/units/camera_controller.h"
#include "game/battle/units/template_values.h"
#include "game/battle/units/unit_services.h"
#include "game/core/loop/scene_content.h"
#include "game/core/shared/parents_service.h"

namespace Ostrik
{

namespace
{

// The arena the scene stands on: its colliders and navigation mesh, the start points and the pickup
// spawners, made when the scene loads.
class BattleArena final : public Engine::Component
{
public:
    ArenaData data;
    // The battle starter's builder reads these, so they have to be filled when the arena is
    // applied, not at injection.
    BattleStartPoints startPoints;
    SpawnersController* spawners = nullptr;
};

// The scene's pickup spawners get their services from the battle's context.
class SpawnersInjection final : public Engine::Component, public Engine::IInjectable
{
public:
    // One Services value is filled once and handed to each spawner found from this object
    // downwards, so the component has to sit at or above the spawners.
    void InjectFrom(Engine::Container& c) override
    {
        Spawner::Services services;
        services.gameData = c.ResolveShared<IGameDataSource>();
        services.mapGrid = &c.Resolve<MapGridService>();
        services.collectableFactory = &c.Resolve<CollectableFactory>();
        services.spawnParent = c.Resolve<ParentsService>().Collectables();
        // The one service asked for with TryResolve, so a battle without a zone can still set up
        // its spawners.
        services.battleRoyale = c.TryResolve<BattleRoyaleZone>();
        BattlePlayers* players = &c.Resolve<BattlePlayers>();
        // A function rather than a pointer, because the user's participant can be set or change
        // after injection; each call reads the current one. It holds the list by raw pointer and
        // must not be called once the list is gone.
        services.ourPlayer = [players]() -> const Player* { return players->OurPlayer(); };
        // The Prepare payload is dropped, which leaves the spawners a bare signal.
        services.battlePrepared = c.Resolve<IBattleRoyaleLoop>().OnBattlePrepare().Select(
            [](const IBattleRoyaleLoop::Prepare&) { return Engine::Unit{}; });
        for (Spawner* spawner : gameObject().GetComponentsInChildren<Spawner>(true))
        {
            spawner->Construct(services);
        }
    }
};

// A copy of a pickup template that a scene places: the battle's context gives it the services the
// pickup factory gives its own.
class PlacedPickup final : public Engine::Component, public Engine::IInjectable
{
public:
    void InjectFrom(Engine::Container& c) override
    {
        const CollectableFactory& factory = c.Resolve<CollectableFactory>();
        // Both kinds are looked for, so one component serves either pickup; an object with neither
        // is left unchanged.
        if (auto* weapon = GetComponent<WeaponCollectable>())
            factory.Construct(*weapon);
        if (auto* consumable = GetComponent<ConsumablesCollectable>())
            factory.Construct(*consumable);
    }
};

}  // namespace

void AddBattleSceneComponents()
{
    // What the placed pickup holds: "weapon" (a WeaponId) on a weapon pickup, or "consumable" (a
    // ConsumableType, of the default amount) on a consumable one; it fills itself when it starts.
    SceneContent::Add("PlacedPickup",
                      [](const ContentValues& v) -> ContentApply
                      {
                          const bool hasWeapon = v.Has("weapon"), hasConsumable = v.Has("consumable");
                          // Equal flags mean that both names are present or neither is, and each
                          // case is an error.
                          if (hasWeapon == hasConsumable)
                              v.FailHere("names either a 'weapon' or a 'consumable'");
                          // The fallback for the absent name is never applied, since hasWeapon
                          // picks the branch below.
                          const WeaponId weapon = EnumByName(v, "weapon", WeaponId::PUNCH);
                          const ConsumableType consumable =
                              EnumByName(v, "consumable", ConsumableType::Health);
                          // Kept for the second step, so a failure on the object can still point
                          // to the value that asked for it.
                          const ContentPlace place = v.Place(hasWeapon ? "weapon" : "consumable");
                          return [=](Engine::GameObject& object)
                          {
                              if (hasWeapon)
                              {
                                  // The pickup must already be on the object, since this builder
                                  // adds none.
                                  auto* pickup = object.GetComponent<WeaponCollectable>();
                                  if (pickup == nullptr)
                                      place.Fail("'" + object.name() + "' is no weapon pickup");
                                  pickup->UseDefaultWeapon = true;
                                  pickup->DefaultWeapon = weapon;
                              }
                              else
                              {
                                  auto* pickup = object.GetComponent<ConsumablesCollectable>();
                                  if (pickup == nullptr)
                                      place.Fail("'" + object.name() + "' is no consumable pickup");
                                  // Read, changed and written back whole, so the other model
                                  // settings survive.
                                  ConsumablesCollectable::Models models = pickup->GetModels();
                                  models.useDefault = true;
                                  models.defaultType = consumable;
                                  pickup->SetModels(models);
                              }
                              // Added after the checks, so only an object with the right pickup
                              // asks for the factory's services.
                              object.AddComponent<PlacedPickup>();
                          };
                      });
    SceneContent::Add("BattleArena",
                      [](const ContentValues& v) -> ContentApply
                      {
                          if (!v.Has("arena"))
                              v.Fail("arena", "is missing");
                          // The path is worked out while the values are at hand; the file is
                          // loaded only when the arena is applied.
                          const std::string arenaFile = v.FilePath("arena").string();
                          return [arenaFile](Engine::GameObject& object)
                          {
                              auto* arena = object.AddComponent<BattleArena>();
                              arena->data = ArenaData::Load(arenaFile);
                              Engine::Scene& scene = object.scene();
                              ArenaBuilder::Build(scene, arena->data);
                              arena->startPoints = BattleStartPoints::Build(scene, arena->data);
                              // No container is at hand in this step, so the spawners start with
                              // empty services, and the component added next fills them at
                              // injection. It goes on the controller's object because it searches
                              // downwards from there.
                              SpawnersController& spawners =
                                  SpawnersController::Create(scene, arena->data.pickupSpawnerPoints, {});
                              spawners.gameObject().AddComponent<SpawnersInjection>();
                          };
                      });
    SceneContent::Add("Camera",
                      [](const ContentValues& v) -> ContentApply
                      {
                          // Absent values keep the camera's own.
                          const bool fov = v.Has("fieldOfView"), nearPlane = v.Has("near"),
                                     farPlane = v.Has("far");
                          // The zeros only fill the variables and are never passed on. Content
                          // that gives just "far" as 200 sets the far plane to 200 and leaves the
                          // field of view and the near plane alone.
                          const float fieldOfView = v.Float("fieldOfView", 0.0f),
                                      nearClip = v.Float("near", 0.0f), farClip = v.Float("far", 0.0f);
                          return [=](Engine::GameObject& object)
                          {
                              auto* camera = object.AddComponent<Engine::Camera>();
                              if (fov)
                                  camera->SetFieldOfView(fieldOfView);
                              if (nearPlane)
                                  camera->SetNearClipPlane(nearClip);
                              if (farPlane)
                                  camera->SetFarClipPlane(farClip);
                          };
                      });
    SceneContent::Add(
        "CameraController",
        [](const ContentValues& v) -> ContentApply
        {
            // A direct child by name.
            const std::string camera = v.RequiredText("camera");
            const ContentPlace cameraPlace = v.Place("camera");
            std::vector<CameraController::CameraConfig> configs;
            if (!v.Has("configs"))
                v.Fail("configs", "is missing");
            v.Each("configs",
                   [&](const ContentValues& c)
                   {
                       // A fresh config supplies the fallbacks: an entry with only an offset and
                       // an angle of 50 keeps the type's own values in the other fields. The
                       // offset has no fallback.
                       CameraController::CameraConfig config;
                       if (!c.Has("offset"))
                           c.Fail("offset", "is missing");
                       c.Vector("offset", [&](Engine::Vector3 x) { config.Offset = x; });
                       config.MinHeight = c.Float("minHeight", config.MinHeight);
                       config.HeightMultiplier = c.Float("heightMultiplier", config.HeightMultiplier);
                       config.HeightSwitchTime = c.Float("heightSwitchTime", config.HeightSwitchTime);
                       config.Angle = c.Float("angle", config.Angle);
                       config.Rotation = c.Float("rotation", config.Rotation);
                       config.CameraSmoothness = c.Float("cameraSmoothness", config.CameraSmoothness);
                       config.RangePreview = c.Float("rangePreview", config.RangePreview);
                       config.Duration = c.Float("duration", config.Duration);
                       config.Force = c.Float("force", config.Force);
                       config.Frequency = c.Float("frequency", config.Frequency);
                       configs.push_back(config);
                   });
            return [camera, cameraPlace, configs](Engine::GameObject& object)
            {
                auto* controller = object.AddComponent<CameraController>();
                controller->CameraTransform = object.transform().Find(camera);
                // Checked in this step because the children belong to the object and cannot be
                // seen from the values.
                if (controller->CameraTransform == nullptr)
                    cameraPlace.Fail("'" + object.name() + "' has no child '" + camera + "'");
                // Appended, so configs the controller already has keep their places at the front.
                controller->Configs.insert(controller->Configs.end(), configs.begin(), configs.end());
            };
        });
    SceneContent::Add("BattleStarter",
                      [](const ContentValues& v) -> ContentApply
                      {
                          // This builder reads no settings, so a failure is reported at the
                          // entry's type.
                          const ContentPlace place = v.Place("type");
                          return [place](Engine::GameObject& object)
                          {
                              // Searched for in the second step, because the component exists only
                              // once the arena's entry has been applied. Content that places the
                              // starter first fails here.
                              BattleArena* arena = object.scene().FindObjectOfType<BattleArena>();
                              if (arena == nullptr)
                                  place.Fail("a battle starter needs the scene's arena before it");
                              object.AddComponent<BattleStarter>()->SetStartPoints(arena->startPoints);
                          };
                      });
}

}  // namespace Ostrik
