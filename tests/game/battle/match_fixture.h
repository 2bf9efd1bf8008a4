#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "game/battle/match/end_battle_observer.h"
#include "tests/game/battle/weapon_fixture.h"

namespace Ostrik::Tests
{

// The shipped game data with one JSON patch over it ({"Collections": {...}}).
inline std::shared_ptr<const Data::GameData> PatchedGameData(const std::string& collections)
{
    std::vector<Data::GameData::Stream> patches{
        std::make_shared<std::istringstream>(R"({"Collections": {)" + collections + "}}")};
    return std::make_shared<const Data::GameData>(
        std::make_shared<std::ifstream>(OSTRIK_CONTENT_DIR "/GameData.gdjs", std::ios::binary),
        Data::GameData::Format::Json, patches);
}

// The end of the battle and the user's result, said when a test wants them.
class FakeEndBattle final : public IEndBattleObserver
{
public:
    Engine::Observable<Engine::Unit> OnBattleFinish() const override { return _finish; }
    Engine::Observable<GameFinishForPlayerData> OnGameFinishForPlayer() const override { return _result; }
    void SetStatisticsService(BattleStatisticsService& statisticsService) override
    {
        statistics = &statisticsService;
    }
    void Finish() { _finish.OnNext(Engine::Unit{}); }
    void FinishForPlayer(bool isWin, int place) { _result.OnNext(GameFinishForPlayerData(isWin, place, {})); }

    BattleStatisticsService* statistics = nullptr;

private:
    Engine::Subject<Engine::Unit> _finish;
    Engine::Subject<GameFinishForPlayerData> _result;
};

// Units from the content's templates, a map grid, a 50-frames-a-second virtual clock and the
// shipped data, which a test may patch before it makes anything.
class MatchFixture : public WeaponFixture
{
protected:
    void UseData(const std::string& collections)
    {
        data = PatchedGameData(collections);
        gameData = std::make_shared<FixedGameData>(data);
    }
    double Now() const { return world.time().timeAsDouble(); }

    std::shared_ptr<const Data::GameData> data = ShippedGameData();
    FakeEndBattle endBattle;
};

}  // namespace Ostrik::Tests
