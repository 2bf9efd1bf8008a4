/*
 * Lets the battle's templates build the match's own components by type name. Each table row works
 * in two stages: a reader takes the values out of a template and returns a function, and that
 * function later adds the component to a built object and fills it in. The returned function holds
 * its own copies of what was read, so one reading can serve many objects. References to children
 * travel as paths until the object exists, since there is nothing to point at earlier.
 * AddMatchTemplateComponents hands the rows to the shared registry and has to run before templates
 * naming these types are read.
 */
#include "game/battle/match/match_template_components.h"

#include <utility>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/io/asset_catalog.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/character_audio_controller.h"
#include "game/battle/match/character_vfx_controller.h"
#include "game/battle/match/collectable.h"
#include "game/battle/match/collectables_controller.h"
#include "game/battle/match/consumables_collectable.h"
#include "game/battle/match/death_loot_spawner.h"
#include "game/battle/match/player.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/battle/match/zombie_ai.h"
#include "game/battle/units/character_animator.h"
#include "game/battle/units/character_rim_vfx.h"
#include "game/battle/units/combo_counter.h"
#include "game/battle/units/damage_blink_vfx.h"
#include "game/battle/units/footstepper.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_aiming_renderer.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/move_direction_point.h"
#include "game/battle/units/player_move_controller.h"
#include "game/battle/units/projectile.h"
#include "game/battle/units/range_renderer.h"
#include "game/battle/units/skills_controller.h"
#include "game/battle/units/target_circle.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/template_values.h"
#include "game/battle/units/vfx_helper.h"
#include "game/battle/units/weapon_animation.h"
#include "game/battle/units/weapon_blink_vfx.h"
#include "game/battle/units/weapon_controller.h"
#include "game/battle/units/weapon_model.h"
#include "game/battle/units/weapon_reloading_renderer.h"
#include "game/battle/units/zombie.h"

namespace Ostrik
{

namespace
{
using Values = TemplateValues;
using Apply = TemplateApply;

// The values every pickup template sets; references are child paths, found once the object is built.
std::function<Collectable::Settings(Engine::GameObject&)> PickupSettings(const Values& v)
{
    // Starts with the defaults of Settings; a value whose callback is not called keeps its
    // default.
    Collectable::Settings values;
    // The callbacks write into a local variable by reference, so they rely on being called before
    // this function returns and must not be stored.
    v.Number("Accelerate", [&](float x) { values.accelerate = x; });
    v.Number("MaxMoveTime", [&](float x) { values.maxMoveTime = x; });
    v.Number("DropTime", [&](float x) { values.dropTime = x; });
    v.Curve("DropCurve", [&](Engine::AnimationCurve x) { values.dropCurve = std::move(x); });
    v.Number("RotateSpeed", [&](float x) { values.rotateSpeed = x; });
    v.Number("VerticalRange", [&](float x) { values.verticalRange = x; });
    v.Number("VerticalSpeed", [&](float x) { values.verticalSpeed = x; });
    v.Number("CircleDuration", [&](float x) { values.circleDuration = x; });
    v.Number("Radius", [&](float x) { values.radius = x; });
    // Kept as paths and not as pointers, because no object has been built yet when the template is
    // read.
    const std::string renderer = v.Text("Renderer"), object = v.Text("Object"), ring = v.Text("Ring"),
                      circle = v.Text("Circle");
    // Captures the settings and the four paths by copy, so the function stays valid after the
    // template's values are gone.
    return [=](Engine::GameObject& o)
    {
        // An empty path means that the template names no child, so the lookup is skipped and the
        // result is null, the same as for a reference that was not given.
        auto find = [&o](const std::string& path)
        { return path.empty() ? nullptr : o.transform().Find(path); };
        // A fresh copy for each object: the references found below belong to this object and must
        // not end up in the values shared with the next one.
        Collectable::Settings s = values;
        // Two things can be missing here. Without the child the default stays; with the child but
        // without the component, the component lookup decides the value.
        if (auto* t = find(renderer))
            s.renderer = t->GetComponent<Engine::Renderer>();
        // This reference is the child's transform itself, so unlike the others it needs no
        // component and is assigned even when nothing was found.
        s.object = find(object);
        if (auto* t = find(ring))
            s.circleRenderer = t->GetComponent<Engine::Renderer>();
        if (auto* t = find(circle))
            s.circleUnderSpawner = t->GetComponent<Engine::SpriteRenderer>();
        // Taken from the object itself and not from a child path. The sphere collider has to be on
        // the object before this runs, otherwise the pickup does not get it.
        s.collider = o.GetComponent<Engine::SphereCollider>();
        return s;
    };
}

// One row per component type of the match: how its values are read and applied.
constexpr std::pair<const char*, TemplateComponentReader> kMatchComponents[] = {
    {"Player",
     [](const Values&) -> Apply { return [](Engine::GameObject& o) { o.AddComponent<Player>(); }; }},
    {"ZombieAi",
     [](const Values&) -> Apply
     {
         return [](Engine::GameObject& o)
         {
             // The link is made from this side, so Zombie must already be on the object. A Zombie
             // added after this row has run would not receive its AI from here.
             auto* ai = o.AddComponent<AI::ZombieAi>();
             if (auto* zombie = o.GetComponent<Zombie>())
                 zombie->SetAI(ai);
         };
     }},
    {"CharacterAudioController",
     [](const Values& v) -> Apply
     {
         const std::string source = v.Text("AudioSource");
         // The source is looked up when an object is built, so each object gets the AudioSource
         // from its own children and not one shared by the template.
         return [source](Engine::GameObject& o) {
             o.AddComponent<CharacterAudioController>()->AudioSource =
                 ComponentAt<Engine::AudioSource>(o, source);
         };
     }},
    {"CharacterVfxController",
     [](const Values& v) -> Apply
     {
         // This default, 0.01 along the y axis, stays in use when the template gives no offset.
         Engine::Vector3 offset{0.0f, 0.01f, 0.0f};
         v.Vector("VerticalOffset", [&](Engine::Vector3 x) { offset = x; });
         const std::string body = v.Text("Body");
         // Each effect by the member named after it: "_deathVfx" is "DeathVfx".
         std::array<std::string, CharacterVfxController::EffectNames.size()> addresses;
         // The index ties three lists together: EffectNames[i] gives the value's name,
         // addresses[i] holds what was read, and Effects[i] receives it when the object is built.
         // Changing the order of the names has to change the order of the effects as well.
         for (std::size_t i = 0; i < addresses.size(); ++i)
         {
             // Drops the first character without looking at it, so an entry in EffectNames needs
             // its leading underscore and at least one character after it.
             std::string member(CharacterVfxController::EffectNames[i].substr(1));
             // Passing a negative char to toupper is undefined behaviour, hence the cast to
             // unsigned char first.
             member[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(member[0])));
             addresses[i] = v.Text(member.c_str());
         }
         return [offset, body, addresses](Engine::GameObject& o)
         {
             auto* vfx = o.AddComponent<CharacterVfxController>();
             vfx->_verticalOffset = offset;
             vfx->_body = FindPath(o, body);
             // The addresses become templates at this point, while an object is being built, and
             // not when the values are read. An effect's template therefore has to be available by
             // the time the first such object is made.
             for (std::size_t i = 0; i < addresses.size(); ++i)
                 vfx->Effects[i] = TemplateAt(addresses[i]);
         };
     }},
    {"WeaponCollectable",
     [](const Values& v) -> Apply
     {
         // The shared pickup values are read once here; calling the returned function below
         // resolves their child paths for one object.
         const auto settings = PickupSettings(v);
         return [settings](Engine::GameObject& o)
         {
             auto* pickup = o.AddComponent<WeaponCollectable>();
             pickup->SetSettings(settings(o));
             // Collected from the finished object, so the weapon models must already be among its
             // children when this component is applied.
             pickup->Models = o.GetComponentsInChildren<WeaponModel>(true);
         };
     }},
    {"ConsumablesCollectable",
     [](const Values& v) -> Apply
     {
         const auto settings = PickupSettings(v);
         // Groups the four counts so that the function below can capture them as one value. They
         // stay 0 unless the template sets them.
         struct Counts
         {
             int grenadesMedium = 0, grenadesBig = 0, healthMedium = 0, healthBig = 0;
         } counts;
         // Template numbers arrive as floats, and the cast cuts off the fraction: 2.9 becomes 2.
         // The three counts below work the same way.
         v.Number("GrenadesMediumCount", [&](float x) { counts.grenadesMedium = static_cast<int>(x); });
         v.Number("GrenadesBigCount", [&](float x) { counts.grenadesBig = static_cast<int>(x); });
         v.Number("HealthMediumCount", [&](float x) { counts.healthMedium = static_cast<int>(x); });
         v.Number("HealthBigCount", [&](float x) { counts.healthBig = static_cast<int>(x); });
         // The order here is a contract with the function below, which reads the paths by index: 0
         // is ammo, 1 to 3 are grenades, 4 to 6 are health, each from small to big, and 7 is
         // armor. A path inserted in the middle shifts the ones after it.
         std::array<std::string, 8> paths{v.Text("AmmoModel"),           v.Text("GrenadesSmallModel"),
                                          v.Text("GrenadesMediumModel"), v.Text("GrenadesBigModel"),
                                          v.Text("HealthSmallModel"),    v.Text("HealthMediumModel"),
                                          v.Text("HealthBigModel"),      v.Text("ArmorModel")};
         bool useDefault = false;
         v.Flag("UseDefault", [&](bool x) { useDefault = x; });
         // Health is handed over as the fallback for the type.
         const auto defaultType = EnumByName(v, "DefaultType", ConsumableType::Health);
         return [settings, counts, paths, useDefault, defaultType](Engine::GameObject& o)
         {
             // Returns null both for a path that is not given and for a child that is not found,
             // so a template may leave out models it does not have.
             auto model = [&o](const std::string& path) -> Engine::GameObject*
             {
                 Engine::Transform* t = path.empty() ? nullptr : o.transform().Find(path);
                 return t != nullptr ? &t->gameObject() : nullptr;
             };
             ConsumablesCollectable::Models models;
             models.ammo = model(paths[0]);
             models.grenadesSmall = model(paths[1]);
             // Counts exist for the medium and big models alone; the small ones, ammo and armor
             // carry no number from the template.
             models.grenadesMediumCount = counts.grenadesMedium;
             models.grenadesMedium = model(paths[2]);
             models.grenadesBigCount = counts.grenadesBig;
             models.grenadesBig = model(paths[3]);
             models.healthSmall = model(paths[4]);
             models.healthMediumCount = counts.healthMedium;
             models.healthMedium = model(paths[5]);
             models.healthBigCount = counts.healthBig;
             models.healthBig = model(paths[6]);
             models.armor = model(paths[7]);
             models.useDefault = useDefault;
             models.defaultType = defaultType;
             auto* pickup = o.AddComponent<ConsumablesCollectable>();
             // Shared settings and consumable models are set separately, right after the component
             // is added and before anything else in this function can use the pickup.
             pickup->SetSettings(settings(o));
             pickup->SetModels(models);
         };
     }},
    {"CollectablesController",
     [](const Values&) -> Apply
     { return [](Engine::GameObject& o) { o.AddComponent<CollectablesController>(); }; }},
    {"DeathLootSpawner",
     [](const Values&) -> Apply
     { return [](Engine::GameObject& o) { o.AddComponent<DeathLootSpawner>(); }; }},
    {"BattleRoyaleZone",
     [](const Values& v) -> Apply
     {
         // Stays 0 when the template gives no width.
         float mapWidth = 0.0f;
         v.Number("MapWidth", [&](float x) { mapWidth = x; });
         return [mapWidth](Engine::GameObject& o)
         {
             auto* zone = o.AddComponent<BattleRoyaleZone>();
             zone->MapWidth = mapWidth;
             // The zone draws through its decal's material.
             zone->DecalProjector = o.GetComponent<Engine::DecalProjector>();
             // The projector is looked up on this same object, so it has to be added before the
             // zone. When it or its material is missing, BrMaterials keeps the value it was
             // constructed with.
             if (zone->DecalProjector != nullptr && zone->DecalProjector->material() != nullptr)
                 zone->BrMaterials = {zone->DecalProjector->material()};
         };
     }},
};
}  // namespace

// Registers the rows in table order. The names are string literals and the readers are plain
// functions without captures, so both stay valid for the whole program.
void AddMatchTemplateComponents()
{
    for (const auto& [name, read] : kMatchComponents)
        TemplateComponents::Add(name, read);
}

}  // namespace Ostrik
