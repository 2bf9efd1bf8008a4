/*
 * Supplies what the AI tests need to run bots and zombies without the real movement, dash,
 * grenade, level and zone code. The fakes return values the test sets and record the calls the AI
 * makes. `BotParts` groups one bot's fakes and hands out pointers to them, and `AiFixture` owns
 * those parts, connects them to the AI components and ticks the shared AI service after each
 * update. A test takes parts from `Parts()`, passes them to `MakeBot`, runs frames and reads the
 * fakes.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/battle/match/ai_global_service.h"
#include "game/battle/match/ai_services.h"
#include "game/battle/match/arena.h"
#include "game/battle/match/player_ai.h"
#include "game/battle/match/zombie_ai.h"
#include "tests/game/battle/pickup_fixture.h"

namespace Ostrik::Tests
{

// The shipped data with some values changed, e.g. [](auto& c) { c["AISettings"][0]["AiHealthMultiplier"] =
// 50; }.
inline std::shared_ptr<const Data::GameData> DataWith(const std::function<void(nlohmann::json&)>& change)
{
    // The whole file is parsed, edited under `Collections` and written back to text, so the
    // changed data goes through the `GameData` JSON loader and a change that loader rejects shows
    // up here.
    std::ifstream file(OSTRIK_CONTENT_DIR "/GameData.gdjs", std::ios::binary);
    nlohmann::json json = nlohmann::json::parse(file);
    change(json["Collections"]);
    return std::make_shared<const Data::GameData>(std::make_shared<std::istringstream>(json.dump()),
                                                  Data::GameData::Format::Json);
}

// A zone that stands where the test puts it.
class FakeZone final : public IZoneView
{
public:
    int CurrentWave() const override { return wave; }
    Engine::Vector3 CurrentCenter() const override { return center; }
    float CurrentRadius() const override { return radius; }
    Engine::Vector3 TargetCenter() const override { return targetCenter; }
    float TargetRadius() const override { return targetRadius; }

    int wave = 0;
    Engine::Vector3 center;
    float radius = 1000.0f;
    Engine::Vector3 targetCenter;
    float targetRadius = 100.0f;
};

// A move controller that only remembers: the test moves the bot itself.
class FakeMovement final : public IBotMovement
{
public:
    void SetAsAi() override { ai = true; }
    Engine::Vector3 Dir() const override { return dir; }
    void SetDir(Engine::Vector3 value) override { dir = value; }
    float CurrentSpeed() const override { return speed; }

    bool ai = false;
    Engine::Vector3 dir;
    float speed = 0.0f;
};

class FakeDash final : public IBotDash
{
public:
    void Use() override { ++uses; }
    int uses = 0;
};

// A throw is recorded but `count` stays as it is, so the bot keeps its 3 grenades until the test
// lowers the number.
class FakeGrenades final : public IBotGrenades
{
public:
    int Count() const override { return count; }
    float Range() const override { return range; }
    float Radius() const override { return radius; }
    void ThrowPosition(Engine::Vector3 position) override { throws.push_back(position); }

    int count = 3;
    float range = 15.0f;
    float radius = 4.0f;
    std::vector<Engine::Vector3> throws;
};

// Nothing raises `bonusesAdded` by itself: the test fires it and then reads the chosen indexes
// from `selected`.
class FakeLevel final : public IBotLevel
{
public:
    Engine::Event<std::size_t>& OnBonusesAdded() override { return bonusesAdded; }
    void SelectBonus(std::size_t index) override { selected.push_back(index); }

    Engine::Event<std::size_t> bonusesAdded;
    std::vector<std::size_t> selected;
};

// One bot's fake parts.
struct BotParts
{
    FakeMovement movement;
    FakeDash dash;
    FakeGrenades grenades;
    FakeLevel level;
    Engine::ReactiveProperty<bool> inDeadZone{false};

    // The result holds raw pointers into this object, so the parts must stay at the same address
    // for as long as the AI uses them. Without a zone the dead zone pointer is null.
    BotControls Controls(bool withZone)
    {
        return BotControls{&movement, &dash, &grenades, &level, withZone ? &inDeadZone : nullptr};
    }
};

// Units and pickups on the shipped arena with the bot and zombie AI and a zone that stands still.
class AiFixture : public PickupFixture
{
protected:
    AiFixture() : aiGlobal(world.time())
    {
        aiGlobal.Construct(&grid, nullptr);
        aiGlobal.Initialize();
        world.AddSystem(Engine::FramePhase::AfterUpdate, [this] { aiGlobal.Tick(); });
    }
    // The bots' fake parts go with the fixture: their AI goes first.
    ~AiFixture() override
    {
        // A test may already have destroyed a bot, which leaves its reference null. The frame
        // afterwards lets the destruction happen while the parts, the zone and the AI service
        // still exist, since members are torn down only after this body ends.
        for (const auto& ai : _bots)
            if (ai.Get() != nullptr)
                Engine::Destroy(ai.Get());
        runner.RunFrames(1);
    }

    // A deque keeps references to its elements valid when it grows at the end, so a second call
    // doesn't disturb the parts an earlier bot points to; a vector could move them.
    BotParts& Parts() { return _parts.emplace_back(); }

    void BuildArena()
    {
        // Loaded on the first call and shared by later tests in the same process; it is const, so
        // no test can alter it for the next.
        static const ArenaData arena =
            ArenaData::Load(OSTRIK_CONTENT_DIR "/battle/arenas/BattleRoyale.arena.json");
        ArenaBuilder::Build(scene, arena);
    }

    void UseDataSet(std::shared_ptr<const Data::GameData> set)
    {
        // Both members change together so that they describe the same set. `MakeBot` passes on
        // `gameData` as it stands at that moment, so call this before making bots.
        data = std::move(set);
        gameData = std::make_shared<FixedGameData>(data);
    }

    // A bot made from the player template, driven by fake parts; with the zone unless told.
    AI::PlayerAi& MakeBot(Player& player, BotParts& parts, bool withZone = true)
    {
        auto* ai = player.gameObject().AddComponent<AI::PlayerAi>();
        ai->Construct(gameData, &grid, &rangeWeapons, layers, &aiGlobal, &endBattle,
                      withZone ? &zone : nullptr);
        // `withZone` decides both the zone view above and the dead zone flag here, so a bot gets
        // either both or neither.
        ai->SetControls(parts.Controls(withZone));
        _bots.emplace_back(ai);
        return *ai;
    }

    // The zombie brings its own AI component, which is given its services before `Init` starts it
    // in the attack state. It isn't added to `_bots` because it holds none of the fake parts.
    AI::ZombieAi& Hunt(Zombie& zombie)
    {
        AI::ZombieAi* ai = zombie.AI();
        ai->Construct(&grid, &endBattle);
        ai->Init(zombie, AI::ZombieAiState::Attack);
        return *ai;
    }

    FakeZone zone;
    AI::AiGlobalService aiGlobal;

private:
    std::deque<BotParts> _parts;
    std::vector<Engine::Ref<AI::PlayerAi>> _bots;
};

}  // namespace Ostrik::Tests
