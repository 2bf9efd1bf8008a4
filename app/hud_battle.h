#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/battle/match/battle_installers.h"
#include "game/battle/match/battle_watch.h"

namespace Engine
{
class HeadlessRunner;
class PointerDriver;
class ProjectContext;
}  // namespace Engine

namespace Ostrik::App
{

// The reward requests of the battles that a driver plays, counted between the battle and the game's
// services; `Hooks()` goes to `BattleServicesInstaller`.
class BattleRequests
{
public:
    BattleServicesHooks Hooks();
    // Null until the first battle has asked the backend for anything.
    RewardRequests* Get() const { return _requests.get(); }

private:
    std::unique_ptr<RewardRequests> _requests;
};

// One battle of the battle state played on its HUD by an input script's fingers, as `ostrik battle`
// and a scenario's battle step play it: from when the state has loaded and the controls can be
// reached until the battle is over for the user and the result screen has its reward.
struct HudBattleOutcome
{
    // 0, else what did not come: 4 the battle or its end, 6 the reward.
    int status = 0;
    std::string failure;
    // The summary of the moment the user's end was decided, with the reward once it came.
    BattleResult result;
    // The level-up cards the fingers picked, once they played.
    std::optional<int> cardsPicked;
};

struct HudBattleLimits
{
    int loadingFrames = 0;
    int battleFrames = 0;
    int rewardFrames = 0;
};

// `requests` gives the battle's counted reward requests once the battle's services are made.
HudBattleOutcome PlayBattleOnHud(Engine::ProjectContext& context, Engine::HeadlessRunner& runner,
                                 Engine::PointerDriver& pointers,
                                 const std::function<RewardRequests*()>& requests, const InputScript* script,
                                 const HudBattleLimits& limits);

// "place 3, kills 2, duration 51.20 s, hash ..., damage dealt ..., items collected ..., level ...,
// grenades thrown ...".
std::string DescribeBattle(const BattleResult& result);

// The result screen's collect, tapped as a finger would once it takes input. False when the result
// screen does not offer it within the frames.
bool TapCollect(Engine::ProjectContext& context, Engine::PointerDriver& pointers, int frames);

}  // namespace Ostrik::App
