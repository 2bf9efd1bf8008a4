/*
 * Binds the interfaces the match uses to the game's loop, battle API, user service and settings.
 * Each adapter keeps plain pointers it does not own, so those services must outlive it. Nothing is
 * cached here: a getter reads the current value at the moment of the call, and the two loop
 * streams are projections of the battle state's own, cut down to what the match needs.
 */
#include "game/battle/match/battle_services.h"

#include "game/core/api/battle_api.h"
#include "game/core/loop/game_loop.h"
#include "game/core/loop/game_loop_states.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/data/id_enums.h"

namespace Ostrik
{

Engine::Observable<IBattleRoyaleLoop::Prepare> GameLoopBattle::OnBattlePrepare() const
{
    return _loop->GetState<BattleRoyaleState>().OnBattlePrepare.Select(
        [](const BattleRoyaleState::BattlePrepareData& data) {
            return Prepare{data.Config(), data.Position()};
        });
}

Engine::Observable<Engine::Unit> GameLoopBattle::StateLoaded() const
{
    return _loop->StateLoaded<BattleRoyaleState>().Select([](BattleRoyaleState*) { return Engine::Unit{}; });
}

std::optional<API::BattleConfigDto> GameLoopBattle::BattleConfig() const
{
    return _loop->GetState<BattleRoyaleState>().BattleConfig();
}

Engine::Observable<bool> BattleApiBackend::StartBattle(const std::string& battleId, float averageLevel,
                                                       int playersCount)
{
    return _api->StartBattle(battleId, averageLevel, playersCount);
}

Engine::Observable<API::BattleRewardDto> BattleApiBackend::GetBattleReward(const std::string& battleId,
                                                                           bool isWin, int wavesCount,
                                                                           int kills, int playersLeft)
{
    return _api->GetBattleReward(battleId, isWin, wavesCount, kills, playersLeft);
}

// The comparison is exact, so a name in different letter case is no match and comes back
// unchanged, just as a real document id does.
std::string HeroDocumentId(const std::string& hero)
{
    for (const auto& member : Data::EnumMembers<HeroId>::Members())
        if (member.name == hero)
            return EnumExtensions::GameDataId(member.value);
    return hero;
}

std::string ServicesBattleUser::Name() const
{
    // The user pointer can be null. The getters then answer with an empty name, a null hero and 0
    // battles, so a caller that needs the hero has to check it.
    const auto& user = _users->User();
    return user != nullptr ? user->Name().Value() : std::string();
}

std::shared_ptr<Hero> ServicesBattleUser::SelectedHero() const
{
    const auto& user = _users->User();
    return user != nullptr ? user->SelectedHero().Value() : nullptr;
}

int ServicesBattleUser::BattlesPlayed() const
{
    const auto& user = _users->User();
    return user != nullptr ? user->BattlesPlayed().Value() : 0;
}

GraphicType ServicesBattleUser::Graphics() const
{
    return _settings->GraphicConfig().Value();
}

}  // namespace Ostrik
