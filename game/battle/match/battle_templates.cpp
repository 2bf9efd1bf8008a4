/*
 * Turns a content file of object trees into engine templates in two stages. Load passes the JSON
 * through ReadObject and keeps each root as an ObjectSpec, in which components are already
 * functions waiting for an object. When a template is built, its function runs BuildObject on the
 * root and then WireUnit, which needs the whole tree in place. The spec is const and shared, so a
 * second build starts from the same values.
 */
#include "game/battle/match/battle_templates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <set>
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
#include "game/battle/match/match_template_components.h"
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
#include "game/core/shared/content_components.h"
#include "game/core/shared/content_file.h"

namespace Ostrik
{

namespace
{
using Apply = TemplateApply;
using Values = TemplateValues;

// One object as read from the file, with its subtree held by value. Nothing in it refers to the
// JSON, provided the component functions copy what they need.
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

// Reads one object and, by recursion, its children. `where` is the member path built up on the way
// down, so an error deep in a tree names its exact place. `leftOut` is passed down unchanged and
// so holds for the whole tree.
ObjectSpec ReadObject(const ContentReader& file, const Engine::Json& json, const std::string& where,
                      const std::set<std::string>& leftOut)
{
    ObjectSpec spec;
    spec.name = file.Text(file.Member(json, "Name", where), ContentReader::Path(where, "Name"));
    if (const auto* layer = file.Optional(json, "Layer", where))
    {
        const std::string name = file.Text(*layer, ContentReader::Path(where, "Layer"));
        spec.layer = Engine::LayerMask::NameToLayer(name);
        // A negative number stands for an unknown layer name. It has to be caught here, since
        // BuildObject hands the number to SetLayer unchecked.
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
            spec.children.push_back(
                ReadObject(file, children->Items()[i], ContentReader::Index(at, i), leftOut));
    }
    if (const auto* components = file.Optional(json, "Components", where))
    {
        const std::string at = ContentReader::Path(where, "Components");
        file.Array(*components, at);
        for (std::size_t i = 0; i < components->Size(); ++i)
        {
            // `values` lives for one pass of this loop and `file` until Load ends, while the
            // function made from them runs later, so that function must hold its own copies.
            const Values values(file, components->Items()[i], ContentReader::Index(at, i));
            const ContentComponentType& type =
                ContentComponents::Named(ContentComponents::Kind::BattleTemplate, values, "Type");
            // The values are read even for a type in `leftOut`, so that a bad member is still
            // reported; the test below only keeps the function out of the spec.
            Apply apply = type.read(values);
            if (leftOut.count(values.RequiredText("Type")) == 0)
                spec.components.push_back(std::move(apply));
        }
    }
    return spec;
}

// Applies the spec to an object that already exists: the template's root, or a child just created
// under its parent. Position and rotation are local, so a child at (0, 1, 0) under an unturned,
// unscaled parent at (5, 0, 0) stands at (5, 1, 0).
void BuildObject(const ObjectSpec& spec, Engine::GameObject& object)
{
    object.SetName(spec.name);
    object.SetLayer(spec.layer);
    object.transform().SetLocalPosition(spec.position);
    object.transform().SetLocalEulerAngles(spec.rotation);
    // Children first: components look up their paths (a weapon holder, a hand) when added.
    for (const ObjectSpec& child : spec.children)
        BuildObject(child, *object.scene().CreateGameObject(child.name, &object.transform()));
    // Runs in the file's order, so a component may look up one listed before it on the same
    // object, but not one listed after.
    for (const Apply& apply : spec.components)
        apply(object);
    // Comes last, so that the components above are added before this object is switched off.
    if (!spec.active)
        object.SetActive(false);
}

// The references a unit template sets on its character and weapon holder.
void WireUnit(Engine::GameObject& root)
{
    // Templates without a Character, such as bullets and effects, have nothing to wire.
    auto* character = root.GetComponent<Character>();
    if (character == nullptr)
        return;
    Character::Parts parts;
    parts.weaponController = root.GetComponent<WeaponController>();
    parts.targetController = root.GetComponent<TargetController>();
    parts.collider = root.GetComponent<Engine::CapsuleCollider>();
    parts.navMeshAgent = root.GetComponent<Engine::NavMeshAgent>();
    // The circle is found by object name, so content has to spell `Circle` exactly. The loop has
    // no break: with two such sprites the later one is used.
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
        // Filled in only when still empty, so a transform set while the components were built is
        // kept; `_character` above is overwritten regardless.
        if (steps->Player == nullptr)
            steps->Player = &root.transform();
    }
    // The lookup above asked for the base class. A cast gives null when the unit is of another
    // kind, and its block is skipped.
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
    // The weapon models are gathered from the whole tree, which works because BuildObject has
    // created the children by now. The audio source is taken from the root alone.
    if (parts.weaponController != nullptr)
    {
        parts.weaponController->Models = root.GetComponentsInChildren<WeaponModel>(true);
        parts.weaponController->WeaponAudioSource = root.GetComponent<Engine::AudioSource>();
    }
}
}  // namespace

BattleTemplates BattleTemplates::Load(const std::string& path, const std::set<std::string>& leftOut)
{
    // Each folder's component types, registered once before the first file is read.
    static const bool registered = (AddUnitTemplateComponents(), AddMatchTemplateComponents(), true);
    (void)registered;
    const ContentReader file = ContentReader::Open(path);
    const auto& list = file.Array(file.Member(file.Root(), "Templates", ""), "Templates");
    BattleTemplates templates;
    for (std::size_t i = 0; i < list.Size(); ++i)
    {
        const std::string where = ContentReader::Index("Templates", i);
        const Engine::Json& entry = list.Items()[i];
        const std::string address =
            file.Text(file.Member(entry, "Address", where), ContentReader::Path(where, "Address"));
        // Without this check the assignment below would silently replace the earlier template, and
        // of two entries with one address only the second would remain.
        if (templates._templates.count(address) != 0)
            file.Fail(ContentReader::Path(where, "Address"), "is used twice: '" + address + "'");
        // The build function outlives this loop, so it captures a shared pointer: that keeps the
        // spec alive, and copying the function copies a pointer instead of the tree.
        auto spec = std::make_shared<const ObjectSpec>(
            ReadObject(file, file.Member(entry, "Root", where), ContentReader::Path(where, "Root"), leftOut));
        templates._templates[address] = std::make_shared<Engine::Template>(spec->name,
                                                                           [spec](Engine::GameObject& root)
                                                                           {
                                                                               BuildObject(*spec, root);
                                                                               WireUnit(root);
                                                                           });
    }
    return templates;
}

// Load does not call this; the caller does, before anything asks the catalog for these addresses.
void BattleTemplates::Register() const
{
    for (const auto& [address, objectTemplate] : _templates)
        Engine::AssetCatalog::Add<Engine::Template>(address, objectTemplate);
}

std::shared_ptr<const Engine::Template> BattleTemplates::Find(const std::string& address) const
{
    // Uses find because operator[] would insert an entry for an unknown address and cannot be
    // called on a const map.
    const auto it = _templates.find(address);
    return it != _templates.end() ? it->second : nullptr;
}

}  // namespace Ostrik
