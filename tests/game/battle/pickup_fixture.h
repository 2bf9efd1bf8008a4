/*
 * Sets up a match in which players can pick things up: it makes pickups from templates, equips
 * players to collect them, and reads back what was heard and shown. Tests may create the pickup or
 * the collector first; running frames then does the collecting. The factories and the fake HUD
 * serve a whole test, so the label count adds up over its weapon pickups.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "game/battle/match/collectable_factory.h"
#include "game/battle/match/collectables_controller.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/weapon_model.h"
#include "tests/game/battle/match_fixture.h"

namespace Ostrik::Tests
{

class FakeWeaponHud final : public IWeaponInfoHud
{
public:
    void AddWeaponInfo(WeaponCollectable&) override { ++labels; }
    int labels = 0;
};

// Pickups from the content's templates, made by the battle's factory, and players that collect them
// with sounds named after their kind.
class PickupFixture : public MatchFixture
{
protected:
    struct Flight
    {
        float accelerate;
        float maxMoveTime;
    };

    // Built on the first call and reused afterwards. It is handed addresses of fixture members, so
    // it must not outlive the fixture.
    CollectableFactory& Factory()
    {
        if (!_factory)
            _factory.emplace(scene, templates.Find("Prefabs/WeaponPickup"),
                             templates.Find("Prefabs/ConsumablePickup"),
                             CollectableFactory::Services{gameData, &rangeWeapons, &hud, &grid, layers});
        return *_factory;
    }

    // A participant of the player template, its grenade controller on the battle's grenade factory.
    Player& Collector(const std::string& name, Engine::Vector3 at)
    {
        Player& player = Spawn(name, at);
        player.GetComponent<GrenadesController>()->Construct(&grenadeFactory);
        auto* collector = player.GetComponent<CollectablesController>();
        collector->Init(player);
        collector->CollectAudio = std::make_shared<Engine::AudioClip>("collect", 0.1f);
        collector->CollectHealAudio = std::make_shared<Engine::AudioClip>("heal", 0.1f);
        collector->CollectAmmoAudio = std::make_shared<Engine::AudioClip>("ammo", 0.1f);
        collector->CollectArmorAudio = std::make_shared<Engine::AudioClip>("armor", 0.1f);
        return player;
    }

    ConsumablesCollectable& Consumable(ConsumableType type, int value, Engine::Vector3 at,
                                       std::optional<Flight> flight = std::nullopt)
    {
        ConsumablesCollectable* pickup = Factory().Create<ConsumablesCollectable>(nullptr);
        pickup->transform().SetPosition(at);
        if (flight)
        {
            // Edits a copy and writes it back, so settings other than these two keep the
            // template's values.
            Collectable::Settings settings = pickup->GetSettings();
            settings.accelerate = flight->accelerate;
            settings.maxMoveTime = flight->maxMoveTime;
            pickup->SetSettings(settings);
        }
        // Init throws for a grenade pickup without its document; the other kinds are given null.
        const Data::Grenade* grenade = type == ConsumableType::Grenade
                                           ? &data->GetGrenade(EnumExtensions::GameDataId(GrenadeId::GRENADE))
                                           : nullptr;
        pickup->Init(type, value, grenade);
        return *pickup;
    }

    template <class Document>
    WeaponCollectable& WeaponPickup(const Document& weapon, Engine::Vector3 at)
    {
        WeaponCollectable* pickup = Factory().Create<WeaponCollectable>(nullptr);
        pickup->transform().SetPosition(at);
        pickup->Init(weapon);
        return *pickup;
    }

    // The pickup sounds played on the player's own source, in order.
    std::vector<std::string> Sounds(const Player& player) const
    {
        // Filters by source name, so players of the same name cannot be told apart, and covers
        // everything since the device was last cleared.
        std::vector<std::string> sounds;
        for (const auto& played : Engine::AudioDevice::Of(const_cast<Engine::World&>(world)).Played())
            if (played.source == player.name() && (played.clip == "collect" || played.clip == "heal" ||
                                                   played.clip == "ammo" || played.clip == "armor"))
                sounds.push_back(played.clip);
        return sounds;
    }

    // Falls from 360 towards 0 as the collect time runs: 0.3 s of 0.5 s gives about 144. It is
    // back at 360 once the last collector has left, and 0 on a pickup never touched.
    static int Arc(Collectable& pickup)
    {
        return pickup.GetSettings().circleRenderer->material()->GetInt("_Arc2");
    }

    FakeWeaponHud hud;
    Grenade::Factory grenadeFactory{world, Services()};

private:
    // Declared last, so it is destroyed before hud, whose address it was given.
    std::optional<CollectableFactory> _factory;
};

}  // namespace Ostrik::Tests
