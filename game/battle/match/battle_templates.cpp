#include "game/battle/match/battle_templates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <vector>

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
#include "game/battle/units/vfx_helper.h"
#include "game/battle/units/weapon_animation.h"
#include "game/battle/units/weapon_blink_vfx.h"
#include "game/battle/units/weapon_controller.h"
#include "game/battle/units/weapon_model.h"
#include "game/battle/units/weapon_reloading_renderer.h"
#include "game/battle/units/zombie.h"
#include "game/core/shared/content_file.h"

namespace Ostrik
{

namespace
{
using Apply = std::function<void(Engine::GameObject&)>;

struct ObjectSpec
{
    std::string name;
    int layer = 0;
    Engine::Vector3 position;
    Engine::Vector3 rotation;
    bool active = true;
    std::vector<Apply> components;
    std::vector<ObjectSpec> children;
};

// Reads the values of one component; each member is optional and keeps the engine's default.
class Values
{
public:
    Values(const ContentReader& file, const Engine::Json& json, std::string where)
        : _file(file), _json(json), _where(std::move(where))
    {
    }
    template <class Set>
    void Number(const char* member, Set set) const
    {
        if (const auto* v = _file.Optional(_json, member, _where))
            set(_file.Number(*v, ContentReader::Path(_where, member)));
    }
    template <class Set>
    void Vector(const char* member, Set set) const
    {
        if (const auto* v = _file.Optional(_json, member, _where))
            set(_file.Vector(*v, ContentReader::Path(_where, member)));
    }
    template <class Set>
    void Flag(const char* member, Set set) const
    {
        if (const auto* v = _file.Optional(_json, member, _where))
        {
            if (!v->IsBool())
                _file.Fail(ContentReader::Path(_where, member), "must be true or false");
            set(v->AsBool());
        }
    }
    // [[time, value], ...]
    template <class Set>
    void Curve(const char* member, Set set) const
    {
        const auto* v = _file.Optional(_json, member, _where);
        if (v == nullptr)
            return;
        const std::string at = ContentReader::Path(_where, member);
        Engine::AnimationCurve curve;
        const auto& keys = _file.Array(*v, at);
        for (std::size_t i = 0; i < keys.Size(); ++i)
        {
            const Engine::Vector2 key = _file.Point(keys.Items()[i], ContentReader::Index(at, i));
            curve.AddKey(key.x, key.y);
        }
        set(std::move(curve));
    }
    // [[x, y], ...]
    template <class Set>
    void Points(const char* member, Set set) const
    {
        if (const auto* v = _file.Optional(_json, member, _where))
        {
            const std::string at = ContentReader::Path(_where, member);
            _file.Array(*v, at);
            for (std::size_t i = 0; i < v->Size(); ++i)
                set(_file.Point(v->Items()[i], ContentReader::Index(at, i)));
        }
    }
    // [r, g, b, a]
    template <class Set>
    void Colour(const char* member, Set set) const
    {
        if (const auto* v = _file.Optional(_json, member, _where))
        {
            const std::string at = ContentReader::Path(_where, member);
            const auto& items = _file.Array(*v, at);
            if (items.Size() != 4)
                _file.Fail(at, "must be [r, g, b, a]");
            std::array<float, 4> c{};
            for (std::size_t i = 0; i < c.size(); ++i)
                c[i] = _file.Number(items.Items()[i], ContentReader::Index(at, i));
            set(Engine::Color(c[0], c[1], c[2], c[3]));
        }
    }
    // Each object of a list, read with its own values.
    template <class Visit>
    void Each(const char* member, Visit visit) const
    {
        if (const auto* v = _file.Optional(_json, member, _where))
        {
            const std::string at = ContentReader::Path(_where, member);
            _file.Array(*v, at);
            for (std::size_t i = 0; i < v->Size(); ++i)
                visit(Values(_file, v->Items()[i], ContentReader::Index(at, i)));
        }
    }
    // ["a", "b", ...]
    std::vector<std::string> Names(const char* member) const
    {
        std::vector<std::string> names;
        if (const auto* v = _file.Optional(_json, member, _where))
        {
            const std::string at = ContentReader::Path(_where, member);
            _file.Array(*v, at);
            for (std::size_t i = 0; i < v->Size(); ++i)
                names.push_back(_file.Text(v->Items()[i], ContentReader::Index(at, i)));
        }
        return names;
    }
    std::string Text(const char* member) const
    {
        const auto* v = _file.Optional(_json, member, _where);
        return v != nullptr ? _file.Text(*v, ContentReader::Path(_where, member)) : std::string();
    }
    [[noreturn]] void Fail(const char* member, const std::string& problem) const
    {
        _file.Fail(ContentReader::Path(_where, member), problem);
    }

private:
    const ContentReader& _file;
    const Engine::Json& _json;
    std::string _where;
};

template <class E>
E EnumByName(const Values& values, const char* member, E fallback)
{
    const std::string name = values.Text(member);
    if (name.empty())
        return fallback;
    for (const auto& m : Data::EnumMembers<E>::Members())
        if (m.name == name)
            return m.value;
    values.Fail(member,
                "names no member of " + std::string(Data::EnumMembers<E>::FullName) + ": '" + name + "'");
}

// A child of the object by its path; none for an empty path.
Engine::Transform* FindPath(Engine::GameObject& o, const std::string& path)
{
    return path.empty() ? nullptr : o.transform().Find(path);
}

// The component T on the object at `path`, or on the object itself for an empty path.
template <class T>
T* ComponentAt(Engine::GameObject& o, const std::string& path)
{
    Engine::Transform* t = path.empty() ? &o.transform() : o.transform().Find(path);
    return t != nullptr ? t->GetComponent<T>() : nullptr;
}

// Another template of the catalog by its address, found when the object is made; null when none.
std::shared_ptr<const Engine::Template> TemplateAt(const std::string& address)
{
    if (const auto* entry = Engine::AssetCatalog::Find(address);
        entry != nullptr && entry->type == typeid(Engine::Template))
        return std::static_pointer_cast<const Engine::Template>(entry->loader());
    return nullptr;
}

// A material of its own shader, for renderers whose properties the game sets.
std::shared_ptr<Engine::Material> OwnMaterial(const std::string& shader)
{
    return std::make_shared<Engine::Material>(Engine::Shader::Register(shader), shader);
}

// An animator controller as content writes it: its parameters, clips with their events, states and
// the transitions between them.
std::shared_ptr<const Engine::AnimatorController> ReadAnimatorController(const Values& v)
{
    using Type = Engine::AnimatorControllerParameterType;
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = v.Text("Name");
    for (const std::string& name : v.Names("Bools"))
        controller->parameters.push_back({name, Type::Bool});
    for (const std::string& name : v.Names("Floats"))
        controller->parameters.push_back({name, Type::Float});
    std::map<std::string, std::shared_ptr<const Engine::AnimationClip>> clips;
    v.Each("Clips",
           [&](const Values& c)
           {
               auto clip = std::make_shared<Engine::AnimationClip>();
               clip->name = c.Text("Name");
               c.Number("Length", [&](float x) { clip->length = x; });
               c.Flag("Loop", [&](bool x) { clip->loop = x; });
               c.Each("Events",
                      [&](const Values& e)
                      {
                          Engine::AnimationEvent event;
                          e.Number("Time", [&](float x) { event.normalizedTime = x; });
                          event.functionName = e.Text("Function");
                          e.Number("Int", [&](float x) { event.intParameter = static_cast<int>(x); });
                          clip->events.push_back(std::move(event));
                      });
               if (!(clip->length > 0.0f))
                   c.Fail("Length", "must be above 0");
               clips[clip->name] = std::move(clip);
           });
    v.Each("States",
           [&](const Values& st)
           {
               Engine::AnimatorState state;
               state.name = st.Text("Name");
               if (const std::string clip = st.Text("Clip"); !clip.empty())
               {
                   const auto it = clips.find(clip);
                   if (it == clips.end())
                       st.Fail("Clip", "names no clip: '" + clip + "'");
                   state.clip = it->second;
               }
               st.Number("Speed", [&](float x) { state.speed = x; });
               controller->states.push_back(std::move(state));
           });
    const auto known = [&](const std::string& name)
    {
        return std::any_of(controller->states.begin(), controller->states.end(),
                           [&](const Engine::AnimatorState& state) { return state.name == name; });
    };
    v.Each("Transitions",
           [&](const Values& t)
           {
               Engine::AnimatorStateTransition transition;
               transition.from = t.Text("From");
               transition.to = t.Text("To");
               if (!known(transition.to))
                   t.Fail("To", "names no state: '" + transition.to + "'");
               if (!transition.from.empty() && !known(transition.from))
                   t.Fail("From", "names no state: '" + transition.from + "'");
               for (const std::string& name : t.Names("If"))
                   transition.conditions.push_back({Engine::AnimatorConditionMode::If, name});
               for (const std::string& name : t.Names("IfNot"))
                   transition.conditions.push_back({Engine::AnimatorConditionMode::IfNot, name});
               t.Number("Duration", [&](float x) { transition.duration = x; });
               controller->transitions.push_back(std::move(transition));
           });
    controller->defaultState = v.Text("DefaultState");
    if (!controller->defaultState.empty() && !known(controller->defaultState))
        v.Fail("DefaultState", "names no state: '" + controller->defaultState + "'");
    return controller;
}

// The values every pickup template sets; references are child paths, found once the object is built.
std::function<Collectable::Settings(Engine::GameObject&)> PickupSettings(const Values& v)
{
    Collectable::Settings values;
    v.Number("Accelerate", [&](float x) { values.accelerate = x; });
    v.Number("MaxMoveTime", [&](float x) { values.maxMoveTime = x; });
    v.Number("DropTime", [&](float x) { values.dropTime = x; });
    v.Curve("DropCurve", [&](Engine::AnimationCurve x) { values.dropCurve = std::move(x); });
    v.Number("RotateSpeed", [&](float x) { values.rotateSpeed = x; });
    v.Number("VerticalRange", [&](float x) { values.verticalRange = x; });
    v.Number("VerticalSpeed", [&](float x) { values.verticalSpeed = x; });
    v.Number("CircleDuration", [&](float x) { values.circleDuration = x; });
    v.Number("Radius", [&](float x) { values.radius = x; });
    const std::string renderer = v.Text("Renderer"), object = v.Text("Object"), ring = v.Text("Ring"),
                      circle = v.Text("Circle");
    return [=](Engine::GameObject& o)
    {
        auto find = [&o](const std::string& path)
        { return path.empty() ? nullptr : o.transform().Find(path); };
        Collectable::Settings s = values;
        if (auto* t = find(renderer))
            s.renderer = t->GetComponent<Engine::Renderer>();
        s.object = find(object);
        if (auto* t = find(ring))
            s.circleRenderer = t->GetComponent<Engine::Renderer>();
        if (auto* t = find(circle))
            s.circleUnderSpawner = t->GetComponent<Engine::SpriteRenderer>();
        s.collider = o.GetComponent<Engine::SphereCollider>();
        return s;
    };
}

// One row per component type the templates may use: how its values are read and applied.
using MakeApply = Apply (*)(const Values&);
// Sized by its rows, so adding a component type is one row.
constexpr std::pair<const char*, MakeApply> kComponents[] = {
    {"CapsuleCollider",
     [](const Values& v) -> Apply
     {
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
         return [settings](Engine::GameObject& o)
         {
             auto* agent = o.AddComponent<Engine::NavMeshAgent>();
             for (const auto& set : *settings)
                 set(*agent);
         };
     }},
    {"Player",
     [](const Values&) -> Apply { return [](Engine::GameObject& o) { o.AddComponent<Player>(); }; }},
    {"Zombie",
     [](const Values& v) -> Apply
     {
         const auto id = EnumByName(v, "StatsId", CharacterStatsId::Zombie);
         const auto weapon = EnumByName(v, "DefaultWeaponId", WeaponId::ZombieWeapon);
         return [id, weapon](Engine::GameObject& o)
         {
             auto* zombie = o.AddComponent<Zombie>();
             zombie->StatsId = id;
             zombie->DefaultWeaponId = weapon;
         };
     }},
    {"ZombieAi",
     [](const Values&) -> Apply
     {
         return [](Engine::GameObject& o)
         {
             auto* ai = o.AddComponent<AI::ZombieAi>();
             if (auto* zombie = o.GetComponent<Zombie>())
                 zombie->SetAI(ai);
         };
     }},
    {"ZombieSteps",
     [](const Values&) -> Apply { return [](Engine::GameObject& o) { o.AddComponent<ZombieSteps>(); }; }},
    {"PlayerMoveController",
     [](const Values& v) -> Apply
     {
         float aim = PlayerMoveController::DefaultAimRotationModifier;
         float up = PlayerMoveController::DefaultAccelerationTime;
         float down = PlayerMoveController::DefaultDecelerationTime;
         v.Number("AimRotationModifier", [&](float x) { aim = x; });
         v.Number("AccelerationTime", [&](float x) { up = x; });
         v.Number("DecelerationTime", [&](float x) { down = x; });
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
         if (delay < 0.0f)
             v.Fail("AimingDelay", "must not be negative");
         return [delay](Engine::GameObject& o) { o.AddComponent<GrenadesController>()->AimingDelay = delay; };
     }},
    {"GrenadeObject",
     [](const Values& v) -> Apply
     {
         std::vector<Engine::Keyframe> keys;
         v.Points("Trajectory", [&](Engine::Vector2 p) { keys.emplace_back(p.x, p.y); });
         const std::string effect = v.Text("ExplodeVfx");
         const std::string marker = v.Text("RangeVfx");
         return [keys, effect, marker](Engine::GameObject& o)
         {
             auto* grenade = o.AddComponent<GrenadeObject>();
             grenade->Trajectory = Engine::AnimationCurve(keys);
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
         v.Number("Materials", [&](float x) { count = static_cast<int>(x); });
         if (count < 1 || count > 8)
             v.Fail("Materials", "must be 1 to 8");
         return [shader, count](Engine::GameObject& o)
         {
             auto* renderer = o.AddComponent<Engine::MeshRenderer>();
             if (shader.empty())
                 return;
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
             steps->_renderer = ComponentAt<Engine::Renderer>(o, renderer);
             steps->FootLeft = FindPath(o, left);
             steps->FootRight = FindPath(o, right);
             steps->FootstepEffect =
                 effect.empty() ? nullptr : ComponentAt<Engine::ParticleSystem>(o, effect);
             steps->OffsetX = offsetX;
             steps->OffsetY = offsetY;
         };
     }},
    {"CharacterAnimator",
     [](const Values& v) -> Apply
     {
         const std::string animator = v.Text("Animator");
         return [animator](Engine::GameObject& o)
         { o.AddComponent<CharacterAnimator>()->Animator = ComponentAt<Engine::Animator>(o, animator); };
     }},
    {"CharacterAudioController",
     [](const Values& v) -> Apply
     {
         const std::string source = v.Text("AudioSource");
         return [source](Engine::GameObject& o) {
             o.AddComponent<CharacterAudioController>()->AudioSource =
                 ComponentAt<Engine::AudioSource>(o, source);
         };
     }},
    {"CharacterVfxController",
     [](const Values& v) -> Apply
     {
         Engine::Vector3 offset{0.0f, 0.01f, 0.0f};
         v.Vector("VerticalOffset", [&](Engine::Vector3 x) { offset = x; });
         const std::string body = v.Text("Body");
         // Each effect by the member named after it: "_deathVfx" is "DeathVfx".
         std::array<std::string, CharacterVfxController::EffectNames.size()> addresses;
         for (std::size_t i = 0; i < addresses.size(); ++i)
         {
             std::string member(CharacterVfxController::EffectNames[i].substr(1));
             member[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(member[0])));
             addresses[i] = v.Text(member.c_str());
         }
         return [offset, body, addresses](Engine::GameObject& o)
         {
             auto* vfx = o.AddComponent<CharacterVfxController>();
             vfx->_verticalOffset = offset;
             vfx->_body = FindPath(o, body);
             for (std::size_t i = 0; i < addresses.size(); ++i)
                 vfx->Effects[i] = TemplateAt(addresses[i]);
         };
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
             view->_rangeLineRenderer = range.empty() ? nullptr : ComponentAt<Engine::LineRenderer>(o, range);
             view->_aimLineRenderer = aim.empty() ? nullptr : ComponentAt<Engine::LineRenderer>(o, aim);
             view->_weaponChangeVFX = ring.empty() ? nullptr : ComponentAt<Engine::SpriteRenderer>(o, ring);
             view->TargetCircleTemplate = TemplateAt(circle);
             view->_rotateSpeed = speed;
         };
     }},
    {"TargetCircle",
     [](const Values& v) -> Apply
     {
         const std::string renderer = v.Text("Renderer");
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
         v.Curve("ShowAnimation", [&](Engine::AnimationCurve x) { show = std::move(x); });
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
             marker->_moveDirectionPoint = ComponentAt<Engine::SpriteRenderer>(o, sprite);
             marker->_maxDistanceFromTarget = distance;
             marker->_hideTime = hide;
         };
     }},
    {"WeaponCollectable",
     [](const Values& v) -> Apply
     {
         const auto settings = PickupSettings(v);
         return [settings](Engine::GameObject& o)
         {
             auto* pickup = o.AddComponent<WeaponCollectable>();
             pickup->SetSettings(settings(o));
             pickup->Models = o.GetComponentsInChildren<WeaponModel>(true);
         };
     }},
    {"ConsumablesCollectable",
     [](const Values& v) -> Apply
     {
         const auto settings = PickupSettings(v);
         struct Counts
         {
             int grenadesMedium = 0, grenadesBig = 0, healthMedium = 0, healthBig = 0;
         } counts;
         v.Number("GrenadesMediumCount", [&](float x) { counts.grenadesMedium = static_cast<int>(x); });
         v.Number("GrenadesBigCount", [&](float x) { counts.grenadesBig = static_cast<int>(x); });
         v.Number("HealthMediumCount", [&](float x) { counts.healthMedium = static_cast<int>(x); });
         v.Number("HealthBigCount", [&](float x) { counts.healthBig = static_cast<int>(x); });
         std::array<std::string, 8> paths{v.Text("AmmoModel"),           v.Text("GrenadesSmallModel"),
                                          v.Text("GrenadesMediumModel"), v.Text("GrenadesBigModel"),
                                          v.Text("HealthSmallModel"),    v.Text("HealthMediumModel"),
                                          v.Text("HealthBigModel"),      v.Text("ArmorModel")};
         bool useDefault = false;
         v.Flag("UseDefault", [&](bool x) { useDefault = x; });
         const auto defaultType = EnumByName(v, "DefaultType", ConsumableType::Health);
         return [settings, counts, paths, useDefault, defaultType](Engine::GameObject& o)
         {
             auto model = [&o](const std::string& path) -> Engine::GameObject*
             {
                 Engine::Transform* t = path.empty() ? nullptr : o.transform().Find(path);
                 return t != nullptr ? &t->gameObject() : nullptr;
             };
             ConsumablesCollectable::Models models;
             models.ammo = model(paths[0]);
             models.grenadesSmall = model(paths[1]);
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
             decal->SetSize(size);
             if (!shader.empty())
                 decal->SetMaterial(OwnMaterial(shader));
         };
     }},
    {"BattleRoyaleZone",
     [](const Values& v) -> Apply
     {
         float mapWidth = 0.0f;
         v.Number("MapWidth", [&](float x) { mapWidth = x; });
         return [mapWidth](Engine::GameObject& o)
         {
             auto* zone = o.AddComponent<BattleRoyaleZone>();
             zone->MapWidth = mapWidth;
             // The zone draws through its decal's material.
             zone->DecalProjector = o.GetComponent<Engine::DecalProjector>();
             if (zone->DecalProjector != nullptr && zone->DecalProjector->material() != nullptr)
                 zone->BrMaterials = {zone->DecalProjector->material()};
         };
     }},
};

ObjectSpec ReadObject(const ContentReader& file, const Engine::Json& json, const std::string& where)
{
    ObjectSpec spec;
    spec.name = file.Text(file.Member(json, "Name", where), ContentReader::Path(where, "Name"));
    if (const auto* layer = file.Optional(json, "Layer", where))
    {
        const std::string name = file.Text(*layer, ContentReader::Path(where, "Layer"));
        spec.layer = Engine::LayerMask::NameToLayer(name);
        if (spec.layer < 0)
            file.Fail(ContentReader::Path(where, "Layer"), "names no layer: '" + name + "'");
    }
    if (const auto* p = file.Optional(json, "Position", where))
        spec.position = file.Vector(*p, ContentReader::Path(where, "Position"));
    if (const auto* r = file.Optional(json, "Rotation", where))
        spec.rotation = file.Vector(*r, ContentReader::Path(where, "Rotation"));
    if (const auto* active = file.Optional(json, "Active", where))
    {
        if (!active->IsBool())
            file.Fail(ContentReader::Path(where, "Active"), "must be true or false");
        spec.active = active->AsBool();
    }
    if (const auto* children = file.Optional(json, "Children", where))
    {
        const std::string at = ContentReader::Path(where, "Children");
        file.Array(*children, at);
        for (std::size_t i = 0; i < children->Size(); ++i)
            spec.children.push_back(ReadObject(file, children->Items()[i], ContentReader::Index(at, i)));
    }
    if (const auto* components = file.Optional(json, "Components", where))
    {
        const std::string at = ContentReader::Path(where, "Components");
        file.Array(*components, at);
        for (std::size_t i = 0; i < components->Size(); ++i)
        {
            const std::string component = ContentReader::Index(at, i);
            const Engine::Json& entry = components->Items()[i];
            const std::string type =
                file.Text(file.Member(entry, "Type", component), ContentReader::Path(component, "Type"));
            const auto row = std::find_if(std::begin(kComponents), std::end(kComponents),
                                          [&](const auto& r) { return type == r.first; });
            if (row == std::end(kComponents))
                file.Fail(ContentReader::Path(component, "Type"),
                          "is no component the battle knows: '" + type + "'");
            spec.components.push_back(row->second(Values(file, entry, component)));
        }
    }
    return spec;
}

void BuildObject(const ObjectSpec& spec, Engine::GameObject& object)
{
    object.SetName(spec.name);
    object.SetLayer(spec.layer);
    object.transform().SetLocalPosition(spec.position);
    object.transform().SetLocalEulerAngles(spec.rotation);
    // Children first: components look up their paths (a weapon holder, a hand) when added.
    for (const ObjectSpec& child : spec.children)
        BuildObject(child, *object.scene().CreateGameObject(child.name, &object.transform()));
    for (const Apply& apply : spec.components)
        apply(object);
    if (!spec.active)
        object.SetActive(false);
}

// The references a unit template sets on its character and weapon holder.
void WireUnit(Engine::GameObject& root)
{
    auto* character = root.GetComponent<Character>();
    if (character == nullptr)
        return;
    Character::Parts parts;
    parts.weaponController = root.GetComponent<WeaponController>();
    parts.targetController = root.GetComponent<TargetController>();
    parts.collider = root.GetComponent<Engine::CapsuleCollider>();
    parts.navMeshAgent = root.GetComponent<Engine::NavMeshAgent>();
    for (auto* sprite : root.GetComponentsInChildren<Engine::SpriteRenderer>(true))
        if (sprite->gameObject().name() == "Circle")
            parts.circleUnderCharacter = sprite;
    parts.renderer = root.GetComponentInChildren<Engine::MeshRenderer>(true);
    parts.animator = root.GetComponent<CharacterAnimator>();
    parts.audioController = root.GetComponent<CharacterAudioController>();
    auto* vfx = root.GetComponent<CharacterVfxController>();
    parts.vfxController = vfx;
    character->SetParts(parts);
    if (vfx != nullptr)
    {
        vfx->_weaponBlinkVfx = root.GetComponent<WeaponBlinkVfx>();
        vfx->_characterRimVfx = root.GetComponent<CharacterRimVfx>();
        vfx->_damageBlinkVfx = root.GetComponent<DamageBlinkVfx>();
    }
    for (auto* steps : root.GetComponentsInChildren<Footstepper>(true))
    {
        steps->_character = character;
        if (steps->Player == nullptr)
            steps->Player = &root.transform();
    }
    if (auto* zombie = dynamic_cast<Zombie*>(character))
        zombie->Steps = root.GetComponentInChildren<ZombieSteps>(true);
    if (auto* player = dynamic_cast<Player*>(character))
    {
        player->LevelController = root.GetComponent<LevelController>();
        player->ComboCounter = root.GetComponent<ComboCounter>();
        player->MoveController = root.GetComponent<PlayerMoveController>();
        player->GrenadesController = root.GetComponent<GrenadesController>();
        player->CollectablesController = root.GetComponent<CollectablesController>();
        player->SkillsController = root.GetComponent<SkillsController>();
    }
    if (parts.weaponController != nullptr)
    {
        parts.weaponController->Models = root.GetComponentsInChildren<WeaponModel>(true);
        parts.weaponController->WeaponAudioSource = root.GetComponent<Engine::AudioSource>();
    }
}
}  // namespace

BattleTemplates BattleTemplates::Load(const std::string& path)
{
    const ContentReader file = ContentReader::Open(path);
    const auto& list = file.Array(file.Member(file.Root(), "Templates", ""), "Templates");
    BattleTemplates templates;
    for (std::size_t i = 0; i < list.Size(); ++i)
    {
        const std::string where = ContentReader::Index("Templates", i);
        const Engine::Json& entry = list.Items()[i];
        const std::string address =
            file.Text(file.Member(entry, "Address", where), ContentReader::Path(where, "Address"));
        if (templates._templates.count(address) != 0)
            file.Fail(ContentReader::Path(where, "Address"), "is used twice: '" + address + "'");
        auto spec = std::make_shared<const ObjectSpec>(
            ReadObject(file, file.Member(entry, "Root", where), ContentReader::Path(where, "Root")));
        templates._templates[address] = std::make_shared<Engine::Template>(spec->name,
                                                                           [spec](Engine::GameObject& root)
                                                                           {
                                                                               BuildObject(*spec, root);
                                                                               WireUnit(root);
                                                                           });
    }
    return templates;
}

void BattleTemplates::Register() const
{
    for (const auto& [address, objectTemplate] : _templates)
        Engine::AssetCatalog::Add<Engine::Template>(address, objectTemplate);
}

std::shared_ptr<const Engine::Template> BattleTemplates::Find(const std::string& address) const
{
    const auto it = _templates.find(address);
    return it != _templates.end() ? it->second : nullptr;
}

}  // namespace Ostrik
