// Every component that a battle component looks up on another object, by type or by interface, is
// carried by the shipped template it looks on. A lookup that finds nothing does nothing without a word
// (no grenades from a pickup, no dash for a bot), and a test double added in its place hides that, so
// the table is checked against the real templates and against the sources: a new lookup needs its row.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/character_audio_controller.h"
#include "game/battle/match/character_vfx_controller.h"
#include "game/battle/match/collectables_controller.h"
#include "game/battle/match/consumables_collectable.h"
#include "game/battle/match/death_loot_spawner.h"
#include "game/battle/match/player_factory.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/battle/units/damage_blink_vfx.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_aiming_renderer.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/move_direction_point.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/player_move_controller.h"
#include "game/battle/units/projectile.h"
#include "game/battle/units/range_renderer.h"
#include "game/battle/units/skills_controller.h"
#include "game/battle/units/vfx_helper.h"
#include "game/battle/units/weapon_animation.h"
#include "game/battle/units/weapon_model.h"
#include "game/battle/units/weapon_reloading_renderer.h"
#include "game/battle/units/zombie.h"
#include "game/data/registry/game_data.h"
#include "tests/game/battle/weapon_fixture.h"

namespace Ostrik::Tests
{
namespace
{

using Check = std::function<bool(Engine::GameObject&)>;

// Looks at the object itself only; a component on a child does not satisfy it.
template <class T>
Check OnRoot()
{
    return [](Engine::GameObject& object) { return object.GetComponent<T>() != nullptr; };
}

// The `true` takes in inactive objects, so a part that the template holds switched off still
// counts.
template <class T>
Check InChildren()
{
    return [](Engine::GameObject& object) { return object.GetComponentInChildren<T>(true) != nullptr; };
}

// Every collider of the object finds the unit it belongs to.
template <class T>
Check AboveEveryCollider()
{
    // Follows the path of a hit, which starts at a collider and climbs to the unit. One collider
    // outside the unit's hierarchy is enough to fail, since a hit on it would find nobody.
    return [](Engine::GameObject& object)
    {
        const auto colliders = object.GetComponentsInChildren<Engine::Collider>(true);
        // Without this the loop would have nothing to object to, and a template with no collider
        // at all would pass.
        if (colliders.empty())
            return false;
        for (Engine::Collider* collider : colliders)
            if (collider->GetComponentInParent<T>() == nullptr)
                return false;
        return true;
    };
}

// Every child that carries `Holder` carries `T` beside it.
template <class Holder, class T>
Check BesideEvery()
{
    // The search starts at each holder's own object and goes down from there, so `T` may sit on
    // the holder or below it, but not on a parent or a sibling. A template without any holder
    // fails instead of passing unchecked.
    return [](Engine::GameObject& object)
    {
        const auto holders = object.GetComponentsInChildren<Holder>(true);
        if (holders.empty())
            return false;
        // The `template` keyword is required because the type of `holder` depends on a template
        // parameter; without it the `<` would be read as a comparison.
        for (Holder* holder : holders)
            if (holder->gameObject().template GetComponentsInChildren<T>(true).empty())
                return false;
        return true;
    };
}

// Tells AddressesOf where a row's templates come from. `Named` uses just the row's own list, while
// the other kinds collect addresses from the game data, so a weapon or grenade added there is
// checked without a new row.
enum class Templates
{
    Named,         // the addresses given
    RangeWeapons,  // the bullets of every range weapon of the data
    Muzzles,       // the muzzle effects of every range weapon
    Impacts,       // the impact effects of every range weapon
    Swooshes,      // the swoosh effects of every melee weapon
    Grenades,      // the grenade in flight of every grenade type
};

// One expected lookup. `file` and `type`, joined by a space, form the key that the source test
// searches for, while `carries` is what the template test runs. Nothing ties the two together, so
// they are kept in step by hand: the "Indicator" rows, for one, check for the concrete renderer on
// each template.
struct Lookup
{
    // Where the lookup is written, under game/battle/, and the type as written there.
    std::string file;
    // Written with `Engine::` where the source has it but without a leading `Ostrik::`, which
    // LookupsInSources cuts off before comparing.
    std::string type;
    Templates templates;
    std::vector<std::string> addresses;
    Check carries;
};

const std::string kPlayer = "Prefabs/Player";
const std::string kZombie = "Prefabs/Zombie";

// The lookups whose answer may be empty by design, with the reason: they need no row.
const std::map<std::string, std::string>& Optional()
{
    // Keys come in two forms. A bare file excuses every lookup in that file, while a file and a
    // type excuse that one alone: another type looked up in units/projectile.cpp would still need
    // a row. The key ending in T stands for a lookup written with a template parameter, since the
    // source scan sees only the text. The reasons are for the reader; no test looks at them.
    static const std::map<std::string, std::string> optional{
        {"match/battle_templates.cpp",
         "the template loader resolves a template's own named parts as it builds it"},
        {"match/match_template_components.cpp",
         "the match's template rows resolve a template's own named parts as it is built"},
        {"units/unit_template_components.cpp",
         "the units' template rows resolve a template's own named parts as it is built"},
        {"units/template_values.h", "the template rows' helper finds a part on the object being built"},
        {"units/projectile.cpp Engine::Rigidbody", "a bullet without a body moves its transform"},
        {"units/weapon_controller.cpp WeaponAnimation", "only the minigun's model animates"},
        {"units/vfx_helper.cpp Engine::AudioSource", "an effect without a source logs and stays silent"},
        {"units/range_weapon.cpp Engine::ParticleSystem", "a bullet without a trail hides nothing"},
        {"match/battle_scene_components.cpp Spawner",
         "the spawners are the arena's own children, made with it"},
        {"match/battle_installers.cpp SceneParents",
         "the weapons' and effects' view of the scene's parents is made beside them on first use"},
        {"match/battle_installers.cpp T",
         "a scene instance is found on its scene object, a missing one is the scene's configuration error"},
    };
    return optional;
}

// The expected lookups, read by both tests below. A lookup that meets several templates may have
// several rows, as VfxHelper in units/range_weapon.cpp has for muzzles and for impacts. They share
// one key in the source test, but each is checked against its own templates.
std::vector<Lookup> Table()
{
    using T = Templates;
    // A row with `units` demands the component of both the player and the zombie. A row with only
    // the player's address says nothing about the zombie, where the same lookup may find nothing.
    const std::vector<std::string> units{kPlayer, kZombie};
    // The check in a row has to search the way the source does: OnRoot for a lookup on the object
    // itself, InChildren for one that goes down, AboveEveryCollider for one that climbs from a
    // collider. A looser check would pass on a template where the real lookup finds nothing.
    return {
        // The match around the participants.
        {"match/battle_statistics_service.cpp",
         "CollectablesController",
         T::Named,
         {kPlayer},
         InChildren<CollectablesController>()},
        {"match/battle_statistics_service.cpp",
         "GrenadesController",
         T::Named,
         {kPlayer},
         InChildren<GrenadesController>()},
        {"match/bot_controls.cpp",
         "PlayerMoveController",
         T::Named,
         {kPlayer},
         OnRoot<PlayerMoveController>()},
        {"match/bot_controls.cpp", "SkillsController", T::Named, {kPlayer}, OnRoot<SkillsController>()},
        {"match/bot_controls.cpp", "GrenadesController", T::Named, {kPlayer}, OnRoot<GrenadesController>()},
        {"match/bot_controls.cpp", "LevelController", T::Named, {kPlayer}, OnRoot<LevelController>()},
        {"match/collectable.cpp",
         "CollectablesController",
         T::Named,
         {kPlayer},
         AboveEveryCollider<CollectablesController>()},
        {"match/collectable_factory.cpp",
         "WeaponCollectable",
         T::Named,
         {"Prefabs/WeaponPickup"},
         OnRoot<WeaponCollectable>()},
        {"match/collectable_factory.cpp",
         "ConsumablesCollectable",
         T::Named,
         {"Prefabs/ConsumablePickup"},
         OnRoot<ConsumablesCollectable>()},
        // A scene's placed pickups are copies of the two pickup templates.
        {"match/battle_scene_components.cpp",
         "WeaponCollectable",
         T::Named,
         {"Prefabs/WeaponPickup"},
         OnRoot<WeaponCollectable>()},
        {"match/battle_scene_components.cpp",
         "ConsumablesCollectable",
         T::Named,
         {"Prefabs/ConsumablePickup"},
         OnRoot<ConsumablesCollectable>()},
        {"match/collectables_controller.cpp",
         "Engine::AudioSource",
         T::Named,
         {kPlayer},
         OnRoot<Engine::AudioSource>()},
        {"match/collectables_controller.cpp",
         "GrenadesController",
         T::Named,
         {kPlayer},
         OnRoot<GrenadesController>()},
        {"match/death_loot_spawner.cpp", "Player", T::Named, {kPlayer}, OnRoot<Player>()},
        {"match/level_up_bonuses.cpp",
         "GrenadesController",
         T::Named,
         {kPlayer},
         OnRoot<GrenadesController>()},
        {"match/player_ai.cpp", "Player", T::Named, {kPlayer}, OnRoot<Player>()},
        {"match/player_factory.cpp", "Player", T::Named, {kPlayer}, OnRoot<Player>()},
        {"match/player_factory.cpp",
         "MoveDirectionPoint",
         T::Named,
         {"Prefabs/MoveDirectionPoint"},
         OnRoot<MoveDirectionPoint>()},
        {"match/player.cpp", "GrenadesController", T::Named, {kPlayer}, OnRoot<GrenadesController>()},
        {"match/player.cpp", "PlayerMoveController", T::Named, {kPlayer}, OnRoot<PlayerMoveController>()},
        // The battle context hands its services to what the templates carry.
        {"match/battle_installers.cpp",
         "BattleRoyaleZone",
         T::Named,
         {"Prefabs/BattleRoyaleZone"},
         OnRoot<BattleRoyaleZone>()},
        {"match/battle_installers.cpp", "Player", T::Named, {kPlayer}, OnRoot<Player>()},
        {"match/battle_installers.cpp", "LevelController", T::Named, {kPlayer}, OnRoot<LevelController>()},
        {"match/battle_installers.cpp", "SkillsController", T::Named, {kPlayer}, OnRoot<SkillsController>()},
        {"match/battle_installers.cpp",
         "GrenadesController",
         T::Named,
         {kPlayer},
         OnRoot<GrenadesController>()},
        {"match/battle_installers.cpp",
         "CollectablesController",
         T::Named,
         {kPlayer},
         OnRoot<CollectablesController>()},
        {"match/battle_installers.cpp", "DeathLootSpawner", T::Named, {kPlayer}, OnRoot<DeathLootSpawner>()},
        {"match/battle_installers.cpp",
         "RangeRenderer",
         T::Named,
         {"Prefabs/RangeRenderer"},
         OnRoot<RangeRenderer>()},
        {"match/battle_installers.cpp",
         "GrenadesAimingRenderer",
         T::Named,
         {"Prefabs/GrenadesAimingRenderer"},
         OnRoot<GrenadesAimingRenderer>()},
        {"match/battle_installers.cpp", "Zombie", T::Named, {kZombie}, OnRoot<Zombie>()},
        {"match/battle_installers.cpp", "CharacterVfxController", T::Named, units,
         OnRoot<CharacterVfxController>()},
        {"match/battle_installers.cpp", "DamageBlinkVfx", T::Named, units, OnRoot<DamageBlinkVfx>()},
        {"match/battle_installers.cpp", "CharacterAudioController", T::Named, units,
         OnRoot<CharacterAudioController>()},
        {"match/battle_installers.cpp",
         "MoveDirectionPoint",
         T::Named,
         {"Prefabs/MoveDirectionPoint"},
         OnRoot<MoveDirectionPoint>()},
        // The indicators the player factory adds by their kind.
        {"match/player_factory.cpp",
         "Indicator",
         T::Named,
         {"Prefabs/RangeRenderer"},
         OnRoot<RangeRenderer>()},
        {"match/player_factory.cpp",
         "Indicator",
         T::Named,
         {"Prefabs/GrenadesAimingRenderer"},
         OnRoot<GrenadesAimingRenderer>()},
        {"match/player_factory.cpp",
         "Indicator",
         T::Named,
         {"Prefabs/WeaponReloadingRenderer"},
         OnRoot<WeaponReloadingRenderer>()},
        // The units.
        {"units/character_animator.cpp", "SkillsController", T::Named, {kPlayer}, OnRoot<SkillsController>()},
        {"units/character_animator.cpp", "Engine::Renderer", T::Named, units, InChildren<Engine::Renderer>()},
        {"units/character_rim_vfx.cpp", "Engine::SkinnedMeshRenderer", T::Named, units,
         InChildren<Engine::SkinnedMeshRenderer>()},
        {"units/damage_blink_vfx.cpp", "Engine::SkinnedMeshRenderer", T::Named, units,
         InChildren<Engine::SkinnedMeshRenderer>()},
        {"match/character_vfx_controller.cpp",
         "CollectablesController",
         T::Named,
         {kPlayer},
         OnRoot<CollectablesController>()},
        {"units/grenade.cpp", "GrenadeObject", T::Grenades, {}, OnRoot<GrenadeObject>()},
        {"units/grenade.cpp", "Engine::Rigidbody", T::Grenades, {}, OnRoot<Engine::Rigidbody>()},
        {"units/grenade.cpp", "Engine::MeshRenderer", T::Grenades, {}, InChildren<Engine::MeshRenderer>()},
        {"units/grenade.cpp", "Engine::AudioSource", T::Grenades, {}, OnRoot<Engine::AudioSource>()},
        {"units/grenade.cpp", "Character", T::Named, units, AboveEveryCollider<Character>()},
        {"units/grenades_aiming_renderer.cpp",
         "GrenadesController",
         T::Named,
         {kPlayer},
         OnRoot<GrenadesController>()},
        {"units/melee_weapon.cpp", "Character", T::Named, units, AboveEveryCollider<Character>()},
        {"units/melee_weapon.cpp", "VfxHelper", T::Swooshes, {}, OnRoot<VfxHelper>()},
        {"units/player_input_controller.cpp", "Participant", T::Named, {kPlayer}, OnRoot<Participant>()},
        {"units/player_input_controller.cpp",
         "SkillsController",
         T::Named,
         {kPlayer},
         OnRoot<SkillsController>()},
        {"units/player_input_controller.cpp",
         "GrenadesController",
         T::Named,
         {kPlayer},
         OnRoot<GrenadesController>()},
        {"units/player_input_controller.cpp",
         "PlayerMoveController",
         T::Named,
         {kPlayer},
         OnRoot<PlayerMoveController>()},
        {"units/range_renderer.cpp", "GrenadesController", T::Named, {kPlayer}, OnRoot<GrenadesController>()},
        {"units/range_weapon.cpp", "Projectile", T::RangeWeapons, {}, OnRoot<Projectile>()},
        {"units/range_weapon.cpp", "VfxHelper", T::Muzzles, {}, OnRoot<VfxHelper>()},
        {"units/range_weapon.cpp", "VfxHelper", T::Impacts, {}, OnRoot<VfxHelper>()},
        {"units/range_weapon.cpp", "Character", T::Named, units, AboveEveryCollider<Character>()},
        {"units/target_controller.cpp",
         "GrenadesController",
         T::Named,
         {kPlayer},
         OnRoot<GrenadesController>()},
        {"units/weapon_animation.cpp",
         "Engine::Animator",
         T::Named,
         {kPlayer},
         BesideEvery<WeaponAnimation, Engine::Animator>()},
        {"units/weapon_controller.cpp", "Engine::MeshRenderer", T::Named, units,
         BesideEvery<WeaponModel, Engine::MeshRenderer>()},
        {"units/zombie.cpp", "Zombie", T::Named, {kZombie}, OnRoot<Zombie>()},
    };
}

// The addresses of the templates a row looks on.
std::vector<std::string> AddressesOf(const Lookup& lookup, const Data::GameData& data)
{
    // The set merges repeats, so a bullet or effect shared by several weapons is instantiated once
    // for a row. Addresses given in the row are kept whatever its kind.
    std::set<std::string> addresses(lookup.addresses.begin(), lookup.addresses.end());
    // There is no default branch. A new kind without a case adds no address, and a row that relies
    // on it then fails the emptiness check in the test.
    switch (lookup.templates)
    {
        case Templates::Named:
            break;
        case Templates::RangeWeapons:
            for (const auto& weapon : data.GetRangeWeapons(true))
                addresses.insert(AddressOf(weapon->Bullet()));
            break;
        case Templates::Muzzles:
            for (const auto& weapon : data.GetRangeWeapons(true))
                addresses.insert(AddressOf(weapon->MuzzleVfx()));
            break;
        case Templates::Impacts:
            for (const auto& weapon : data.GetRangeWeapons(true))
                addresses.insert(AddressOf(weapon->ImpactVfx()));
            break;
        case Templates::Swooshes:
            for (const auto& weapon : data.GetMeleeWeapons(true))
                addresses.insert(AddressOf(weapon->SwooshVfx()));
            break;
        case Templates::Grenades:
            for (const auto& grenade : data.GetGrenades(true))
                addresses.insert(AddressOf(grenade->Prefab()));
            break;
    }
    // An item without a template of this sort contributes an empty address, which names nothing to
    // look on. When no item has one, the result is empty and the test reports the row.
    addresses.erase(std::string());
    return {addresses.begin(), addresses.end()};
}

using TemplateLookupTest = WeaponFixture;

// Builds each row's templates for real and runs the row's check on the instance. The expectations
// let the loop go on, so one run lists every row that fails; only an address without a template
// ends the test at once, because the instance is made from it.
TEST_F(TemplateLookupTest, EveryLookedUpComponentIsCarriedByTheTemplateItLooksOn)
{
    const auto data = ShippedGameData();
    for (const Lookup& lookup : Table())
    {
        const auto addresses = AddressesOf(lookup, *data);
        // A row with no addresses would skip the inner loop and pass without having checked
        // anything.
        EXPECT_FALSE(addresses.empty()) << lookup.file << " " << lookup.type << ": no template to look on";
        for (const std::string& address : addresses)
        {
            const auto found = templates.Find(address);
            ASSERT_NE(found, nullptr) << lookup.file << " " << lookup.type << ": no template " << address;
            Engine::GameObject* object = scene.Instantiate(*found);
            EXPECT_TRUE(lookup.carries(*object)) << lookup.file << " looks up " << lookup.type << " on "
                                                 << address << ", which does not carry it";
            // Never started: the objects go with the scene, before any of them runs.
            Engine::Destroy(object);
        }
    }
}

// The lookups written in the battle's sources, as "folder/file type".
std::set<std::string> LookupsInSources()
{
    // File names are taken relative to this folder, which is why the rows begin with "match/" or
    // "units/".
    const std::filesystem::path root = OSTRIK_GAME_SOURCE_DIR "/battle";
    // Covers the single and plural forms, on the object, its children or its parents:
    // `GetComponentInParent<Character>()` yields "Character". The type must be one plain name of
    // letters, underscores and colons, so a name with a digit or with template arguments of its
    // own does not match. The search is over raw text, so a lookup written inside a comment counts
    // too.
    const std::regex lookup(R"(GetComponents?(?:InChildren|InParent)?\s*<\s*([A-Za-z_:]+)\s*>)");
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The iterator below keeps positions inside this string, so it must be a named object that
        // outlives the loop; a temporary from `text.str()` would be gone too early.
        const std::string source = text.str();
        // The generic form uses forward slashes on every platform, as the table does.
        const std::string file = entry.path().lexically_relative(root).generic_string();
        for (std::sregex_iterator it(source.begin(), source.end(), lookup), end; it != end; ++it)
        {
            std::string type = (*it)[1].str();
            // The prefix is eight characters long. Cutting it gives `Ostrik::Player` and `Player`
            // the same key, while `Engine::Rigidbody` stays as it is.
            if (type.rfind("Ostrik::", 0) == 0)
                type = type.substr(8);
            // Gives keys such as "units/zombie.cpp Zombie". A type looked up several times in one
            // file is kept once, so one row answers for all of those places.
            found.insert(file + " " + type);
        }
    }
    return found;
}

// Compares in one direction: every lookup found in the sources needs a row or a reason. A row
// whose lookup has left the sources is not reported here, so it is removed by hand.
TEST(TemplateLookupSourcesTest, EveryLookupInTheBattleHasARowOrAReason)
{
    std::set<std::string> rows;
    for (const Lookup& lookup : Table())
        rows.insert(lookup.file + " " + lookup.type);
    const auto& optional = Optional();
    const auto found = LookupsInSources();
    // A scan that finds nothing, for instance after a change to the pattern, would leave the loop
    // below empty and the test green.
    ASSERT_FALSE(found.empty());
    for (const std::string& key : found)
    {
        // The key is cut at its first space, so the paths of the battle sources must not contain
        // one.
        const std::string file = key.substr(0, key.find(' '));
        // A lookup passes by its row, by a reason for exactly this type, or by a reason for its
        // whole file. "units/template_values.h" passes in the last way, whatever type is looked up
        // there.
        if (rows.count(key) != 0 || optional.count(key) != 0 || optional.count(file) != 0)
            continue;
        // Reports and carries on, so several new lookups show up in a single run.
        ADD_FAILURE() << key << ": a component looked up on another object needs a row in this test's table "
                      << "naming the shipped template that carries it";
    }
}

}  // namespace
}  // namespace Ostrik::Tests
