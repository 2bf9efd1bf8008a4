/*
 * Builds what the level-up tests share: shipped game data with its experience table replaced, a
 * bonus draw that can be scripted or made to fail, a clock set by hand, and a fixture that wires
 * these into players. Each player gets the address of the fixture's one draw and one clock, so a
 * test changes either in one place and reads the drawn sets back from the same object.
 */
#pragma once

#include <deque>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/headless_runner.h"
#include "game/battle/units/combo_counter.h"
#include "game/battle/units/level_controller.h"
#include "tests/game/battle/battle_fixture.h"

namespace Ostrik::Tests
{

// The shipped data with another experience table.
inline std::shared_ptr<const Data::GameData> DataWithLevels(const std::vector<int>& levels)
{
    std::ifstream file(OSTRIK_CONTENT_DIR "/GameData.gdjs", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string entries;
    // The levels {0, 50} become {"Id": "level_0", "Value": 0},{"Id": "level_1", "Value": 50}: the
    // position in the vector is the level's number, and the comma goes before each entry but the
    // first.
    for (std::size_t i = 0; i < levels.size(); ++i)
        entries += (i ? "," : "") + std::string(R"({"Id": "level_)") + std::to_string(i) + R"(", "Value": )" +
                   std::to_string(levels[i]) + "}";
    // The match runs to the first closing bracket after "Levels", so the entries themselves must
    // hold none. Text without a match passes through the replacement unchanged.
    const std::regex table(R"("Id": "level_experience",\s*"Levels": \[[^\]]*\])");
    const std::string patched =
        std::regex_replace(text.str(), table, R"("Id": "level_experience", "Levels": [)" + entries + "]");
    return std::make_shared<const Data::GameData>(std::make_shared<std::istringstream>(patched),
                                                  Data::GameData::Format::Json);
}

// A card that counts its picks.
class CountingBonus final : public LevelUpBonus
{
public:
    // The settings are those of the damage bonus whatever `kind` is given, so cards of different
    // kinds differ in nothing else.
    explicit CountingBonus(LevelUpBonusKind kind = LevelUpBonusKind::DamageBonus)
        : LevelUpBonus(kind, *ShippedGameData()->DamageLevelUpBonus().BaseSettings(), 1)
    {
    }
    void Activate(Character&) override { ++activations; }
    int activations = 0;
};

// Hands out the `planned` sets first, then numbered sets of fresh cards; fails while `fail` is set.
class ScriptedDraw final : public ILevelUpBonusDraw
{
public:
    LevelUpBonusSet GetRandomBonuses(Participant&) override
    {
        // Checked before anything else, so a failed draw neither uses up a planned set nor shows
        // in `drawn`.
        if (fail)
            throw Engine::InvalidOperationException("Bonus not found");
        LevelUpBonusSet set{std::make_shared<CountingBonus>(), std::make_shared<CountingBonus>(),
                            std::make_shared<CountingBonus>()};
        if (!planned.empty())
        {
            set = planned.front();
            planned.erase(planned.begin());
        }
        // The recorded set shares its cards with the returned one, so a test can read
        // `activations` from `drawn` after a pick.
        drawn.push_back(set);
        return set;
    }
    bool fail = false;
    std::vector<LevelUpBonusSet> planned;
    std::vector<LevelUpBonusSet> drawn;
};

// Running frames does not move this clock; time passes only when a test writes `seconds`.
struct FixedClock final : IBattleStatistics
{
    int seconds = 0;
    int TimeFromStart() const override { return seconds; }
};

// Players with a level controller and a combo counter, on a virtual clock.
class ProgressFixture : public BattleFixture
{
protected:
    Player& MakeProgressPlayer(const std::string& name,
                               std::shared_ptr<const Data::GameData> data = ShippedGameData(),
                               Engine::Vector3 at = {})
    {
        // The callback captures `data` by reference, so it may be called only while MakePlayer is
        // running.
        return MakePlayer(name, 100.0f, at, 50.0f,
                          [&](Player& player)
                          {
                              player.LevelController = player.gameObject().AddComponent<LevelController>();
                              player.LevelController->Construct(std::make_shared<FixedGameData>(data), &draw,
                                                                &clock);
                              player.ComboCounter = player.gameObject().AddComponent<ComboCounter>();
                          });
    }

    // Kills `victim` with one hit from `killer`.
    static void Kill(Character& killer, Character& victim)
    {
        victim.GetDamage(DamageInfo(100000, false, {}, Engine::Ref<Character>(&killer), nullptr));
    }

    ScriptedDraw draw;
    FixedClock clock;
    Engine::HeadlessRunner runner{world, 0.02};
};

}  // namespace Ostrik::Tests
