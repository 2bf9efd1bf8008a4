/*
 * Builds the small world that battle tests run in and fills it with players and zombies ready for
 * use. Both builders place an object at a ground point, add the unit, hand it the data source and
 * only then initialise it; a player also gets its collider, hero and any test-specific parts
 * before that last step. The units read the shipped data, parsed once and shared through a fixed
 * source.
 */
#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/battle/match/player.h"
#include "game/battle/units/zombie.h"
#include "game/data/registry/game_data.h"

namespace Ostrik::Tests
{

// The shipped game data, read once per run.
inline std::shared_ptr<const Data::GameData> ShippedGameData()
{
    // A function-local static is filled on the first call and kept until the process ends, so
    // later tests skip the parse. The object is const, so one test cannot change the data under
    // another.
    static const auto data = std::make_shared<const Data::GameData>(
        std::make_shared<std::ifstream>(OSTRIK_CONTENT_DIR "/GameData.gdjs", std::ios::binary),
        Data::GameData::Format::Json);
    return data;
}

class FixedGameData final : public IGameDataSource
{
public:
    explicit FixedGameData(std::shared_ptr<const Data::GameData> data) : _data(std::move(data)) {}
    std::shared_ptr<const Data::GameData> GD() const override { return _data; }

private:
    std::shared_ptr<const Data::GameData> _data;
};

struct FakeHero final : IHeroStats
{
    float health = 100.0f;
    float speed = 10.0f;
    float damage = 1.0f;
    float armor = 50.0f;
    float Health() const override { return health; }
    float Speed() const override { return speed; }
    float DamageMultiplier() const override { return damage; }
    float MaxArmor() const override { return armor; }
};

// A world with one scene; units are made at ground points.
class BattleFixture : public ::testing::Test
{
protected:
    BattleFixture() : scene(world.sceneManager().CreateScene("Battle")) {}

    // `beforeInit` adds or sets the parts a test needs before the player initialises.
    Player& MakePlayer(const std::string& name, float health = 100.0f, Engine::Vector3 at = {},
                       float maxArmor = 50.0f, const std::function<void(Player&)>& beforeInit = {})
    {
        auto hero = std::make_shared<FakeHero>();
        hero->health = health;
        hero->armor = maxArmor;
        Engine::GameObject* object = scene.CreateGameObject(name);
        object->transform().SetPosition(at);
        auto* player = object->AddComponent<Player>();
        Character::Parts parts;
        parts.collider = object->AddComponent<Engine::CapsuleCollider>();
        player->SetParts(parts);
        player->Construct(gameData, nullptr, nullptr);
        player->SetHero(hero);
        // Runs after the parts, the data source and the hero are in place, so a test can replace
        // any of them, and before Init. An empty function is skipped.
        if (beforeInit)
            beforeInit(*player);
        player->Init(name);
        return *player;
    }

    Zombie& MakeZombie(const std::string& name, Engine::Vector3 at = {})
    {
        Engine::GameObject* object = scene.CreateGameObject(name);
        object->transform().SetPosition(at);
        auto* zombie = object->AddComponent<Zombie>();
        zombie->Construct(gameData, nullptr, nullptr);
        zombie->Init(name);
        return *zombie;
    }

    // Declared before `scene`, because members are initialised in this order and the scene is
    // created by the world.
    Engine::World world;
    Engine::Scene& scene;
    std::shared_ptr<const IGameDataSource> gameData = std::make_shared<FixedGameData>(ShippedGameData());
};

}  // namespace Ostrik::Tests
