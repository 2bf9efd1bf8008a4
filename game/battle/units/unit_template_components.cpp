/*
 * Turns the content of unit components into build steps, in two stages. A reader runs first: it
 * fills local variables from the content, checks ranges and returns a step. The step runs later,
 * once for each object being built, adds the component and assigns the values. Bad numbers and
 * enum names therefore fail while content is read, whereas child paths and template addresses are
 * resolved only against the object at hand. Steps outlive their reader, so they capture by value;
 * a reference to a reader's local would dangle. Fields are assigned after AddComponent returns, so
 * a component's constructor can't see them.
 */
#include "game/battle/units/template_values.h"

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

// One row per component type of the units (and the engine components they are built of): how its
// values are read and applied.
constexpr std::pair<const char*, TemplateComponentReader> kUnitComponents[] = {
    {"CapsuleCollider",
     [](const Values& v) -> Apply
     {
         // These defaults are set on the collider even when content names none of them. They are
         // independent: the centre's y of 1 is half the default height of 2, but a content Height
         // of 3 alone leaves the centre at 1, so content that changes one usually has to give the
         // other too.
         float radius = 0.5f, height = 2.0f;
         Engine::Vector3 center{0.0f, 1.0f, 0.0f};
         v.Number("Radius", [&](float x) { radius = x; });
         v.Number("Height", [&](float x) { height = x; });
         v.Vector("Center", [&](Engine::Vector3 x) { center = x; });
         return [=](Engine::GameObject& o)
         {
             auto* c = o.AddComponent<Engine::CapsuleCollider>();
             c->SetRadius(radius);
             c->SetHeight(height);
             c->SetCenter(center);
         };
     }},
    {"SphereCollider",
     [](const Values& v) -> Apply
     {
         float radius = 0.5f;
         bool trigger = false;
         v.Number("Radius", [&](float x) { radius = x; });
         v.Flag("IsTrigger", [&](bool x) { trigger = x; });
         return [=](Engine::GameObject& o)
         {
             auto* c = o.AddComponent<Engine::SphereCollider>();
             c->SetRadius(radius);
             c->SetIsTrigger(trigger);
         };
     }},
    {"BoxCollider",
     [](const Values& v) -> Apply
     {
         Engine::Vector3 size = Engine::Vector3::one();
         v.Vector("Size", [&](Engine::Vector3 x) { size = x; });
         return [=](Engine::GameObject& o) { o.AddComponent<Engine::BoxCollider>()->SetSize(size); };
     }},
    {"Rigidbody",
     [](const Values& v) -> Apply
     {
         // A body without any content values gets mass 1, gravity on and is not kinematic. As all
         // three setters run each time, these values win over whatever a new Rigidbody starts
         // with.
         float mass = 1.0f;
         bool kinematic = false, gravity = true;
         v.Number("Mass", [&](float x) { mass = x; });
         v.Flag("IsKinematic", [&](bool x) { kinematic = x; });
         v.Flag("UseGravity", [&](bool x) { gravity = x; });
         return [=](Engine::GameObject& o)
         {
             auto* b = o.AddComponent<Engine::Rigidbody>();
             b->SetMass(mass);
             b->SetIsKinematic(kinematic);
             b->SetUseGravity(gravity);
         };
     }},
    {"NavMeshAgent",
     [](const Values& v) -> Apply
     {
         // Unlike the colliders, the agent has no defaults written here. Each member found in
         // content adds one setter to the list and a missing one adds nothing, so the agent keeps
         // its own value for it. With only Speed and Radius given, the list holds two setters,
         // Radius first, because the order is that of the reads below.
         auto settings = std::make_shared<std::vector<std::function<void(Engine::NavMeshAgent&)>>>();
         v.Number("Radius", [&](float x) { settings->push_back([x](auto& a) { a.SetRadius(x); }); });
         v.Number("Height", [&](float x) { settings->push_back([x](auto& a) { a.SetHeight(x); }); });
         v.Number("Speed", [&](float x) { settings->push_back([x](auto& a) { a.SetSpeed(x); }); });
         v.Number("Acceleration",
                  [&](float x) { settings->push_back([x](auto& a) { a.SetAcceleration(x); }); });
         v.Number("AngularSpeed",
                  [&](float x) { settings->push_back([x](auto& a) { a.SetAngularSpeed(x); }); });
         v.Flag("UpdateRotation",
                [&](bool x) { settings->push_back([x](auto& a) { a.SetUpdateRotation(x); }); });
         // The step holds the list by shared pointer, so copies of the step use one list. It is
         // complete once the reader returns and must stay unchanged after that, as every agent
         // built from it replays the same setters.
         return [settings](Engine::GameObject& o)
         {
             auto* agent = o.AddComponent<Engine::NavMeshAgent>();
             for (const auto& set : *settings)
                 set(*agent);
         };
     }},
    {"Zombie",
     [](const Values& v) -> Apply
     {
         // Both names are resolved while content is read. An empty name takes the fallback given
         // here; a name that is no member of the enum goes to Fail, so a misspelt id stops at
         // reading and doesn't quietly become the default zombie.
         const auto id = EnumByName(v, "StatsId", CharacterStatsId::Zombie);
         const auto weapon = EnumByName(v, "DefaultWeaponId", WeaponId::ZombieWeapon);
         return [id, weapon](Engine::GameObject& o)
         {
             auto* zombie = o.AddComponent<Zombie>();
             zombie->StatsId = id;
             zombie->DefaultWeaponId = weapon;
         };
     }},
    {"ZombieSteps",
     [](const Values&) -> Apply { return [](Engine::GameObject& o) { o.AddComponent<ZombieSteps>(); }; }},
    {"PlayerMoveController",
     [](const Values& v) -> Apply
     {
         // The defaults come from the controller's own constants, so a change there reaches
         // content that leaves these members out.
         float aim = PlayerMoveController::DefaultAimRotationModifier;
         float up = PlayerMoveController::DefaultAccelerationTime;
         float down = PlayerMoveController::DefaultDecelerationTime;
         v.Number("AimRotationModifier", [&](float x) { aim = x; });
         v.Number("AccelerationTime", [&](float x) { up = x; });
         v.Number("DecelerationTime", [&](float x) { down = x; });
         // Zero passes both time checks and only values below it fail. The checks follow the
         // reads, so they see the final values, defaults included. AimRotationModifier is taken as
         // it is, without a range.
         if (up < 0.0f)
             v.Fail("AccelerationTime", "must not be negative");
         if (down < 0.0f)
             v.Fail("DecelerationTime", "must not be negative");
         return [=](Engine::GameObject& o)
         {
             auto* move = o.AddComponent<PlayerMoveController>();
             move->AimRotationModifier = aim;
             move->AccelerationTime = up;
             move->DecelerationTime = down;
         };
     }},
    {"GrenadesController",
     [](const Values& v) -> Apply
     {
         float delay = 0.0f;
         v.Number("AimingDelay", [&](float x) { delay = x; });
         // A delay of 0 is allowed and is also what content gets when it leaves the member out.
         if (delay < 0.0f)
             v.Fail("AimingDelay", "must not be negative");
         return [delay](Engine::GameObject& o) { o.AddComponent<GrenadesController>()->AimingDelay = delay; };
     }},
    {"GrenadeObject",
     [](const Values& v) -> Apply
     {
         std::vector<Engine::Keyframe> keys;
         // Each point becomes one key, x first and y second, appended in the order content lists
         // them; nothing here sorts them.
         v.Points("Trajectory", [&](Engine::Vector2 p) { keys.emplace_back(p.x, p.y); });
         const std::string effect = v.Text("ExplodeVfx");
         const std::string marker = v.Text("RangeVfx");
         return [keys, effect, marker](Engine::GameObject& o)
         {
             auto* grenade = o.AddComponent<GrenadeObject>();
             grenade->Trajectory = Engine::AnimationCurve(keys);
             // The two effects are found in different ways. RangeVfx is a path to a child that
             // already belongs to this object, and an empty path gives null. ExplodeVfx is the
             // address of a separate template in the catalog, looked up when the object is built,
             // so it has to be in the catalog by then and not yet when content is read.
             grenade->RangeVfx = marker.empty() ? nullptr : o.transform().Find(marker);
             grenade->ExplodeVfx = TemplateAt(effect);
         };
     }},
    {"GrenadesAimingRenderer",
     [](const Values& v) -> Apply
     {
         const std::string circle = v.Text("Circle");
         return [circle](Engine::GameObject& o)
         {
             auto* view = o.AddComponent<GrenadesAimingRenderer>();
             view->Circle = circle.empty() ? nullptr : o.transform().Find(circle);
             // Takes the LineRenderer already on this same object. The LineRenderer step therefore
             // has to run before this one, or there is nothing to find here.
             view->Line = o.GetComponent<Engine::LineRenderer>();
         };
     }},
    {"LineRenderer",
     [](const Values& v) -> Apply
     {
         float width = 1.0f;
         bool world = true;
         v.Number("Width", [&](float x) { width = x; });
         v.Flag("UseWorldSpace", [&](bool x) { world = x; });
         return [width, world](Engine::GameObject& o)
         {
             auto* line = o.AddComponent<Engine::LineRenderer>();
             // One content width serves both arguments, so the line can't be given a taper from
             // content.
             line->SetWidth(width, width);
             line->SetUseWorldSpace(world);
         };
     }},
    {"SkillsController",
     [](const Values&) -> Apply
     { return [](Engine::GameObject& o) { o.AddComponent<SkillsController>(); }; }},
    {"WeaponController",
     [](const Values& v) -> Apply
     {
         const std::string holder = v.Text("WeaponHolder");
         const std::string hand = v.Text("HandForHolder");
         return [holder, hand](Engine::GameObject& o)
         {
             auto* c = o.AddComponent<WeaponController>();
             // An empty path means no transform here, not the object itself, which is what
             // ComponentAt would make of it. Children must already be in place when the step runs,
             // as the paths are followed only once, at this point.
             c->WeaponHolder = holder.empty() ? nullptr : o.transform().Find(holder);
             c->HandForHolder = hand.empty() ? nullptr : o.transform().Find(hand);
         };
     }},
    {"TargetController",
     [](const Values&) -> Apply
     { return [](Engine::GameObject& o) { o.AddComponent<TargetController>(); }; }},
    {"WeaponModel",
     [](const Values& v) -> Apply
     {
         // A model that names no weapon counts as PUNCH; an unknown name fails.
         const auto id = EnumByName(v, "Id", WeaponId::PUNCH);
         return [id](Engine::GameObject& o) { o.AddComponent<WeaponModel>()->Id = id; };
     }},
    {"AudioSource",
     [](const Values&) -> Apply
     { return [](Engine::GameObject& o) { o.AddComponent<Engine::AudioSource>(); }; }},
    {"Projectile",
     [](const Values&) -> Apply { return [](Engine::GameObject& o) { o.AddComponent<Projectile>(); }; }},
    {"VfxHelper",
     [](const Values& v) -> Apply
     {
         float duration = 1.0f;
         bool autoDespawn = true;
         v.Number("Duration", [&](float x) { duration = x; });
         v.Flag("AutoDespawn", [&](bool x) { autoDespawn = x; });
         // Zero is refused here, unlike the delays and hide times that accept it, and the negated
         // form refuses a NaN as well.
         if (!(duration > 0.0f))
             v.Fail("Duration", "must be above 0");
         return [duration, autoDespawn](Engine::GameObject& o)
         {
             auto* vfx = o.AddComponent<VfxHelper>();
             vfx->Duration = duration;
             vfx->_autoDespawn = autoDespawn;
         };
     }},
    {"ParticleSystem",
     [](const Values& v) -> Apply
     {
         // Content fills a local copy of the main settings, which then replaces the component's as
         // a whole. Members not read here end up with the values a fresh ParticleSystemMain has,
         // so a new content member needs only a read in this block.
         Engine::ParticleSystemMain main;
         v.Number("Duration", [&](float x) { main.duration = x; });
         v.Flag("Loop", [&](bool x) { main.loop = x; });
         v.Number("StartLifetime", [&](float x) { main.startLifetime = x; });
         v.Flag("PlayOnAwake", [&](bool x) { main.playOnAwake = x; });
         return [main](Engine::GameObject& o) { o.AddComponent<Engine::ParticleSystem>()->main() = main; };
     }},
    {"MeshRenderer",
     [](const Values& v) -> Apply
     {
         const std::string shader = v.Text("Shader");
         int count = 1;
         // The fraction is cut off before the range check: 2.9 gives 2 materials, 8.5 gives 8 and
         // passes, while 0.9 gives 0 and fails. The count is checked even when no shader is named
         // and it goes unused.
         v.Number("Materials", [&](float x) { count = static_cast<int>(x); });
         if (count < 1 || count > 8)
             v.Fail("Materials", "must be 1 to 8");
         return [shader, count](Engine::GameObject& o)
         {
             auto* renderer = o.AddComponent<Engine::MeshRenderer>();
             // Without a shader the renderer is still added, but its materials are left as the
             // engine made them.
             if (shader.empty())
                 return;
             // The materials are made inside the step, and anew for each slot. With a count of 3,
             // two objects get six separate materials, so a property set on one slot of one object
             // doesn't show on the others. Making them in the reader would share them between all
             // objects built from this step.
             std::vector<std::shared_ptr<Engine::Material>> materials;
             for (int i = 0; i < count; ++i)
                 materials.push_back(OwnMaterial(shader));
             renderer->SetSharedMaterials(std::move(materials));
         };
     }},
    {"SkinnedMeshRenderer",
     [](const Values& v) -> Apply
     {
         const std::string shader = v.Text("Shader");
         return [shader](Engine::GameObject& o)
         {
             auto* renderer = o.AddComponent<Engine::SkinnedMeshRenderer>();
             // Made in the step for the same reason as the mesh materials, but with a single slot:
             // one new material for each object built.
             if (!shader.empty())
                 renderer->SetSharedMaterial(OwnMaterial(shader));
         };
     }},
    {"SpriteRenderer",
     [](const Values& v) -> Apply
     {
         const std::string shader = v.Text("Shader");
         return [shader](Engine::GameObject& o)
         {
             auto* renderer = o.AddComponent<Engine::SpriteRenderer>();
             if (!shader.empty())
                 renderer->SetSharedMaterial(OwnMaterial(shader));
         };
     }},
    {"Animator",
     [](const Values& v) -> Apply
     {
         // The controller is read once, outside the step, and every object built from it points to
         // the same one. That is possible because it is const; anything that differs between units
         // has to live in the Animator. Errors in clips, states or transitions also surface here,
         // before any object exists.
         const auto controller = ReadAnimatorController(v);
         return [controller](Engine::GameObject& o)
         { o.AddComponent<Engine::Animator>()->SetRuntimeAnimatorController(controller); };
     }},
    {"MinigunAnimaiton",
     [](const Values&) -> Apply
     { return [](Engine::GameObject& o) { o.AddComponent<MinigunAnimaiton>(); }; }},
    {"Footstepper",
     [](const Values& v) -> Apply
     {
         const std::string renderer = v.Text("Renderer"), left = v.Text("FootLeft"),
                           right = v.Text("FootRight"), effect = v.Text("FootstepEffect");
         float offsetX = 0.15f, offsetY = 0.0f;
         v.Number("OffsetX", [&](float x) { offsetX = x; });
         v.Number("OffsetY", [&](float x) { offsetY = x; });
         return [=](Engine::GameObject& o)
         {
             auto* steps = o.AddComponent<Footstepper>();
             // Empty paths differ in meaning within this step. An empty Renderer falls back to a
             // renderer on the object itself, while an empty foot path gives null.
             steps->_renderer = ComponentAt<Engine::Renderer>(o, renderer);
             steps->FootLeft = FindPath(o, left);
             steps->FootRight = FindPath(o, right);
             // The test for an empty path is needed because ComponentAt would otherwise search the
             // object itself and could pick up an unrelated particle system as the footstep
             // effect.
             steps->FootstepEffect =
                 effect.empty() ? nullptr : ComponentAt<Engine::ParticleSystem>(o, effect);
             steps->OffsetX = offsetX;
             steps->OffsetY = offsetY;
         };
     }},
    {"CharacterAnimator",
     [](const Values& v) -> Apply
     {
         // Left empty, the path picks the Animator on the same object, which has to be there
         // before this step runs. A path to a child needs that child's Animator in place by then.
         const std::string animator = v.Text("Animator");
         return [animator](Engine::GameObject& o)
         { o.AddComponent<CharacterAnimator>()->Animator = ComponentAt<Engine::Animator>(o, animator); };
     }},
    {"CharacterRimVfx",
     [](const Values& v) -> Apply
     {
         const std::string model = v.Text("Model");
         float duration = 0.1f;
         Engine::Color colour;
         v.Number("Duration", [&](float x) { duration = x; });
         v.Colour("ArmorLevelUpBonusColor", [&](Engine::Color x) { colour = x; });
         return [=](Engine::GameObject& o)
         {
             auto* rim = o.AddComponent<CharacterRimVfx>();
             // An empty Model gives null and doesn't fall back to the object's own transform.
             rim->_model = FindPath(o, model);
             rim->_duration = duration;
             rim->_armorLevelUpBonusColor = colour;
         };
     }},
    {"DamageBlinkVfx",
     [](const Values& v) -> Apply
     {
         const std::string model = v.Text("Model");
         float duration = 0.1f;
         // The player's colour defaults to opaque red and the enemies' to white, so content needs
         // to write only the one it changes.
         Engine::Color own(1.0f, 0.0f, 0.0f, 1.0f), others = Engine::Color::white();
         v.Number("Duration", [&](float x) { duration = x; });
         v.Colour("PlayerDamageColor", [&](Engine::Color x) { own = x; });
         v.Colour("EnemyDamageColor", [&](Engine::Color x) { others = x; });
         return [=](Engine::GameObject& o)
         {
             auto* blink = o.AddComponent<DamageBlinkVfx>();
             blink->_model = FindPath(o, model);
             blink->_duration = duration;
             blink->_playerDamageColor = own;
             blink->_enemyDamageColor = others;
         };
     }},
    {"WeaponBlinkVfx",
     [](const Values& v) -> Apply
     {
         float on = 0.2f, off = 0.2f, intensity = 1.0f;
         // The array slots carry no names, so the index is the only link between a content member
         // and its field: 0 is speed attack, 1 damage, 2 damage to zombies, 3 stun. The reads and
         // the assignments in the step have to be changed together, since a swapped index still
         // compiles.
         std::array<Engine::Color, 4> colours{};
         v.Number("DurationEffectOn", [&](float x) { on = x; });
         v.Number("DurationEffectOff", [&](float x) { off = x; });
         v.Number("Intensity", [&](float x) { intensity = x; });
         v.Colour("SpeedAttackBonusColor", [&](Engine::Color x) { colours[0] = x; });
         v.Colour("DamageBonusColor", [&](Engine::Color x) { colours[1] = x; });
         v.Colour("DamageZombieBonusColor", [&](Engine::Color x) { colours[2] = x; });
         v.Colour("StunBonusColor", [&](Engine::Color x) { colours[3] = x; });
         return [=](Engine::GameObject& o)
         {
             auto* glow = o.AddComponent<WeaponBlinkVfx>();
             glow->_durationEffectOn = on;
             glow->_durationEffectOff = off;
             glow->_intensity = intensity;
             glow->_speedAttackBonusColor = colours[0];
             glow->_damageBonusColor = colours[1];
             glow->_damageZombieBonusColor = colours[2];
             glow->_stunBonusColor = colours[3];
         };
     }},
    {"RangeRenderer",
     [](const Values& v) -> Apply
     {
         const std::string range = v.Text("RangeLine"), aim = v.Text("AimLine"),
                           ring = v.Text("WeaponChangeVfx"), circle = v.Text("TargetCircle");
         float speed = 10.0f;
         v.Number("RotateSpeed", [&](float x) { speed = x; });
         return [=](Engine::GameObject& o)
         {
             auto* view = o.AddComponent<RangeRenderer>();
             // Each renderer is optional. The guard keeps an empty path from reaching ComponentAt,
             // which would take a renderer on this object; both line members could then end up
             // with the same LineRenderer.
             view->_rangeLineRenderer = range.empty() ? nullptr : ComponentAt<Engine::LineRenderer>(o, range);
             view->_aimLineRenderer = aim.empty() ? nullptr : ComponentAt<Engine::LineRenderer>(o, aim);
             view->_weaponChangeVFX = ring.empty() ? nullptr : ComponentAt<Engine::SpriteRenderer>(o, ring);
             // TargetCircle is a catalog address here and not a child path, so the circle is kept
             // as a template and isn't looked for under this object.
             view->TargetCircleTemplate = TemplateAt(circle);
             view->_rotateSpeed = speed;
         };
     }},
    {"TargetCircle",
     [](const Values& v) -> Apply
     {
         const std::string renderer = v.Text("Renderer");
         // Slots 0 and 1 are the plain colours and 2 and 3 the selected ones, matched to the
         // fields by index alone.
         std::array<Engine::Color, 4> colours{};
         float speed = 90.0f, seconds = 0.3f, scale = 6.0f;
         Engine::AnimationCurve show;
         v.Colour("Color1", [&](Engine::Color x) { colours[0] = x; });
         v.Colour("Color2", [&](Engine::Color x) { colours[1] = x; });
         v.Colour("SelectedColor1", [&](Engine::Color x) { colours[2] = x; });
         v.Colour("SelectedColor2", [&](Engine::Color x) { colours[3] = x; });
         v.Number("RotateSpeed", [&](float x) { speed = x; });
         v.Number("AnimationTime", [&](float x) { seconds = x; });
         v.Number("BaseScale", [&](float x) { scale = x; });
         // The curve can be moved here because the callback owns its argument. The step must copy
         // it instead: its captures are const and have to stay whole for the next object built.
         v.Curve("ShowAnimation", [&](Engine::AnimationCurve x) { show = std::move(x); });
         // Checks the default of 0.3 along with content values, and lets neither zero nor a NaN
         // through.
         if (!(seconds > 0.0f))
             v.Fail("AnimationTime", "must be above 0");
         return [=](Engine::GameObject& o)
         {
             auto* circle = o.AddComponent<TargetCircle>();
             circle->_renderer = ComponentAt<Engine::Renderer>(o, renderer);
             circle->_color1 = colours[0];
             circle->_color2 = colours[1];
             circle->_selectedColor1 = colours[2];
             circle->_selectedColor2 = colours[3];
             circle->_rotateSpeed = speed;
             circle->_animationtime = seconds;
             circle->_showAnimation = show;
             circle->_baseScale = scale;
         };
     }},
    {"WeaponReloadingRenderer",
     [](const Values& v) -> Apply
     {
         const std::string ring = v.Text("Ring");
         float hide = 1.0f;
         v.Number("HideDuration", [&](float x) { hide = x; });
         if (hide < 0.0f)
             v.Fail("HideDuration", "must not be negative");
         return [ring, hide](Engine::GameObject& o)
         {
             auto* view = o.AddComponent<WeaponReloadingRenderer>();
             // An empty Ring means the SpriteRenderer on this object, in contrast to the range
             // renderer's ring, which is null when its path is empty.
             view->_reloadRenderer = ComponentAt<Engine::SpriteRenderer>(o, ring);
             view->_hideDuration = hide;
         };
     }},
    {"MoveDirectionPoint",
     [](const Values& v) -> Apply
     {
         const std::string sprite = v.Text("Sprite");
         float distance = 1.0f, hide = 0.5f;
         v.Number("MaxDistanceFromTarget", [&](float x) { distance = x; });
         v.Number("HideTime", [&](float x) { hide = x; });
         return [sprite, distance, hide](Engine::GameObject& o)
         {
             auto* marker = o.AddComponent<MoveDirectionPoint>();
             // The same rule holds for Sprite: with no path, the marker uses a SpriteRenderer that
             // is already on its own object.
             marker->_moveDirectionPoint = ComponentAt<Engine::SpriteRenderer>(o, sprite);
             marker->_maxDistanceFromTarget = distance;
             marker->_hideTime = hide;
         };
     }},
    {"LevelController",
     [](const Values&) -> Apply { return [](Engine::GameObject& o) { o.AddComponent<LevelController>(); }; }},
    {"ComboCounter",
     [](const Values&) -> Apply { return [](Engine::GameObject& o) { o.AddComponent<ComboCounter>(); }; }},
    {"DecalProjector",
     [](const Values& v) -> Apply
     {
         Engine::Vector3 size = Engine::Vector3::one();
         v.Vector("Size", [&](Engine::Vector3 x) { size = x; });
         const std::string shader = v.Text("Shader");
         return [size, shader](Engine::GameObject& o)
         {
             auto* decal = o.AddComponent<Engine::DecalProjector>();
             // The size is set each time, falling back to one on all axes, but the material only
             // when a shader is named. Each projector then gets a material of its own.
             decal->SetSize(size);
             if (!shader.empty())
                 decal->SetMaterial(OwnMaterial(shader));
         };
     }},
};
}  // namespace

void AddUnitTemplateComponents()
{
    // Add replaces a reader registered earlier under the same name, so calling this twice changes
    // nothing, while a type registered elsewhere under one of these names goes to whichever call
    // comes last. The rows can be plain function pointers because their lambdas capture nothing; a
    // reader that needs outside state wouldn't fit the table.
    for (const auto& [name, read] : kUnitComponents)
        TemplateComponents::Add(name, read);
}

}  // namespace Ostrik
