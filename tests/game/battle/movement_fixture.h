/*
 * Builds players on a small walled navigation mesh, so movement and dash tests run against a real
 * mesh with known edges. The fixture's constructor gives the world its mesh first; Mover then
 * turns the player template into a working unit in a fixed order of parts, services, hero and
 * Init, and files it in the grid. Altered game data has to be assigned to gameData before Mover is
 * called, because the unit is constructed from it. Two fakes stand in for the unit's audio and for
 * the end of the battle.
 */
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/rx/subject.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/units/character_sounds.h"
#include "game/battle/units/player_move_controller.h"
#include "game/battle/units/skills_controller.h"
#include "tests/game/battle/weapon_fixture.h"

namespace Ostrik::Tests
{

// The shipped game data with some of its text replaced (a dash of another length, a missing
// document), read once per variant.
inline std::shared_ptr<const Data::GameData> GameDataVariant(
    const std::vector<std::pair<std::string, std::string>>& edits)
{
    // The cache is static, so a variant outlives the test that first asked for it, and later tests
    // in the same process share the const data instead of parsing the file again.
    static std::map<std::string, std::shared_ptr<const Data::GameData>> cache;
    std::string key;
    // The separators keep different edit lists apart: without them {"ab", "c"} and {"a", "bc"}
    // would both give "abc".
    for (const auto& [from, to] : edits)
        key += from + "\x1f" + to + "\x1e";
    auto& slot = cache[key];
    if (slot != nullptr)
        return slot;
    std::ifstream file(OSTRIK_CONTENT_DIR "/GameData.gdjs", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] : edits)
    {
        // Just the first occurrence is replaced, and each edit sees the text left by the ones
        // before it. A text that is not found fails the running test but does not stop it: the
        // data is still built, without that edit.
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    slot = std::make_shared<const Data::GameData>(std::make_shared<std::istringstream>(text),
                                                  Data::GameData::Format::Json);
    return slot;
}

// Records the cues a unit plays through its audio controller, with the game time of each.
class FakeSounds final : public Engine::Component, public ICharacterPart, public ICharacterSounds
{
public:
    struct Cue
    {
        float time;
        std::string what;
    };
    void Init(Character&) override {}
    void Play(const Data::Sound& sound) override
    {
        cues.push_back({time().time(), sound.address.value_or("")});
    }
    void Play(SoundId sound) override { cues.push_back({time().time(), Data::EnumToString(sound)}); }
    void Play(const Engine::AudioClipPtr& clip) override
    {
        // A null clip is recorded too, under an empty name, so the number of cues matches the
        // number of calls.
        cues.push_back({time().time(), clip != nullptr ? clip->name() : std::string()});
    }
    std::vector<Cue> cues;
};

// Neither stream fires by itself: a test calls OnNext on the public subjects.
class FixedEndBattle final : public IEndBattleObserver
{
public:
    Engine::Observable<Engine::Unit> OnBattleFinish() const override { return finish; }
    Engine::Observable<GameFinishForPlayerData> OnGameFinishForPlayer() const override { return result; }
    void SetStatisticsService(BattleStatisticsService&) override {}
    mutable Engine::Subject<Engine::Unit> finish;
    Engine::Subject<GameFinishForPlayerData> result;
};

// Units from the content's templates on a square room of a real navigation mesh: the floor spans
// -half..half on x and z, walled all round.
class MovementFixture : public WeaponFixture
{
protected:
    explicit MovementFixture(float half = 30.0f)
    {
        Engine::NavMeshGeometry geometry;
        // The box is 1 thick and centred at y = -0.5, so the floor's top lies at y = 0. With half
        // = 30 it is 60 by 60.
        geometry.AddBox({0, -0.5f, 0}, {2 * half, 1, 2 * half}, true);
        // Walls are 1 thick, so a centre at 30.5 puts the inner face exactly at 30. The extra 2 in
        // their length closes the corners: 62 spans -31 to 31, out to the outer faces.
        const float wall = half + 0.5f;
        geometry.AddBox({wall, 1, 0}, {1, 3, 2 * half + 2}, false);
        geometry.AddBox({-wall, 1, 0}, {1, 3, 2 * half + 2}, false);
        geometry.AddBox({0, 1, wall}, {2 * half + 2, 3, 1}, false);
        geometry.AddBox({0, 1, -wall}, {2 * half + 2, 3, 1}, false);
        Engine::NavMesh::Of(world).SetData(Engine::NavMeshData::Build(geometry));
    }

    // A player from the template, its movement, dash and grenades bound by its Init.
    Player& Mover(const std::string& name, Engine::Vector3 at, float speed = 10.0f,
                  Engine::Vector3 facing = {0, 0, 1})
    {
        const auto t = templates.Find("Prefabs/Player");
        Engine::GameObject* object = scene.Instantiate(*t, at, Engine::Quaternion::LookRotation(facing));
        auto* unit = object->GetComponent<Player>();
        auto parts = unit->GetParts();
        sounds[name] = object->AddComponent<FakeSounds>();
        // The recorder goes into the parts before Init runs, so the unit starts with it as its
        // audio controller.
        parts.audioController = sounds[name];
        unit->SetParts(parts);
        unit->Construct(gameData, nullptr, nullptr);
        unit->WeaponController()->Construct(&audio);
        unit->TargetController()->Construct(&grid, layers);
        auto hero = std::make_shared<FakeHero>();
        hero->speed = speed;
        hero->health = 1000.0f;
        unit->SetHero(hero);
        unit->Init(name);
        grid.Add(*unit);
        return *unit;
    }

    // Both helpers dereference the component unchecked, so they are for units made from the player
    // template.
    static PlayerMoveController& Move(Character& unit) { return *unit.GetComponent<PlayerMoveController>(); }
    static Dash& DashOf(Character& unit) { return unit.GetComponent<SkillsController>()->Dash(); }

    // Keyed by unit name, so a second unit of the same name replaces the first one's entry.
    std::map<std::string, FakeSounds*> sounds;
};

}  // namespace Ostrik::Tests
