/*
 * Sets up the world that weapon tests run in and wires units and weapons into it by hand. Battle
 * content is registered a single time, then each fixture loads its own layers and templates and
 * builds a grid, a runner and a weapon factory around the inherited world. Spawn turns a template
 * into a ready unit, Range and Melee build weapons from the shipped data, and Load and Seconds
 * move time forward in frames of 0.02 s.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/io/asset_catalog.h"
#include "engine/render/sprite.h"
#include "game/battle/match/battle_templates.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/units/layers.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/weapon_controller.h"
#include "game/data/id_enums.h"
#include "tests/game/battle/battle_fixture.h"

namespace Ostrik::Tests
{

// Clips by sound address, made on demand, as the audio service caches them.
class FakeWeaponAudio final : public IWeaponAudio
{
public:
    // A const call still fills the cache, which is why the map is mutable. Asking again for an
    // address returns the same clip object.
    Engine::AudioClipPtr GetClip(const Data::Sound& sound) const override
    {
        const std::string address = sound.address.value_or("");
        auto& clip = _clips[address];
        if (clip == nullptr)
            clip = std::make_shared<Engine::AudioClip>(address, 0.5f);
        return clip;
    }

private:
    mutable std::map<std::string, Engine::AudioClipPtr> _clips;
};

// The content the battle loads by address: the battle templates and a sprite per icon.
inline void RegisterBattleContent()
{
    // The static's initialiser runs on the first call alone, so later fixtures reuse what it
    // registered. If it throws, the next call tries again.
    static const bool done = []
    {
        Layers::Load(OSTRIK_CONTENT_DIR "/battle/Layers.json");
        BattleTemplates::Load(OSTRIK_CONTENT_DIR "/battle/Templates.json").Register();
        for (const auto& icon : ShippedGameData()->GetIcons(true))
        {
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->address = icon->address.value_or("");
            Engine::AssetCatalog::Add<Engine::Sprite>(sprite->address, sprite);
        }
        return true;
    }();
    (void)done;
}

// Units made from the content's unit templates, with weapons from the shipped data.
class WeaponFixture : public BattleFixture
{
protected:
    // The comma expression registers the content before the layers and templates members are
    // loaded.
    WeaponFixture()
        : layers((RegisterBattleContent(), Layers::Load(OSTRIK_CONTENT_DIR "/battle/Layers.json"))),
          templates(BattleTemplates::Load(OSTRIK_CONTENT_DIR "/battle/Templates.json")),
          grid(world.time()),
          runner(world, 0.02),
          rangeWeapons(world, ShippedGameData(), Services())
    {
        grid.Initialize();
        world.AddSystem(Engine::FramePhase::AfterUpdate, [this] { grid.Tick(); });
    }

    // The struct points at the fixture's own audio and debug members, so whatever holds it must
    // not outlive the fixture.
    WeaponServices Services()
    {
        WeaponServices services;
        services.audio = &audio;
        services.layers = layers;
        services.battleDebug = &debug;
        return services;
    }

    // Dependencies go in first, then the hero, then Init, and the grid gets the finished unit
    // last. The health argument reaches players through their hero; for a Zombie it is ignored.
    template <class Unit = Player>
    Unit& Spawn(const std::string& name, Engine::Vector3 at, float health = 1000.0f,
                Engine::Vector3 facing = {0, 0, 1})
    {
        const auto t = templates.Find(std::is_same_v<Unit, Zombie> ? "Prefabs/Zombie" : "Prefabs/Player");
        Engine::GameObject* object = scene.Instantiate(*t, at, Engine::Quaternion::LookRotation(facing));
        auto* unit = object->GetComponent<Unit>();
        unit->Construct(gameData, nullptr, nullptr);
        unit->WeaponController()->Construct(&audio);
        unit->TargetController()->Construct(&grid, layers);
        if constexpr (std::is_same_v<Unit, Player>)
        {
            auto hero = std::make_shared<FakeHero>();
            hero->health = health;
            unit->SetHero(hero);
        }
        unit->Init(name);
        grid.Add(*unit);
        return *unit;
    }

    std::shared_ptr<RangeWeapon> Range(WeaponId id)
    {
        return rangeWeapons.Create(ShippedGameData()->GetRangeWeapon(EnumExtensions::GameDataId(id)));
    }
    std::shared_ptr<MeleeWeapon> Melee(WeaponId id)
    {
        return MeleeWeapon::Create(ShippedGameData()->GetMeleeWeapon(EnumExtensions::GameDataId(id)),
                                   ShippedGameData(), world, layers);
    }
    // Frames until the weapon's assets are all in.
    void Load(const RangeWeapon& weapon)
    {
        // ASSERT_TRUE returns from Load alone, so the calling test goes on after a failure here.
        ASSERT_TRUE(runner.RunUntil([&] { return weapon.AssetsLoaded(); }, 50));
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.5 s runs 25 frames, 2.1 s
    // runs 105.
    void Seconds(double seconds) { runner.RunFrames(static_cast<int>(seconds / 0.02 + 0.5)); }

    // Members are initialised in this order. The factory comes last because Services() reads
    // layers and takes the addresses of audio and debug.
    FakeWeaponAudio audio;
    BattleDebug debug;
    Layers layers;
    BattleTemplates templates;
    MapGridService grid;
    Engine::HeadlessRunner runner;
    RangeWeapon::Factory rangeWeapons;
};

}  // namespace Ostrik::Tests
