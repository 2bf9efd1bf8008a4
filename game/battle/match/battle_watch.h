#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/rx/disposable.h"
#include "game/battle/match/battle_services.h"
#include "game/core/api/records.h"

namespace Engine
{
class Container;
}

namespace Ostrik
{

class GameFinishForPlayerData;

// The backend's battle calls with the reward requests counted: the first one means the battle is over
// for the user, and says how.
class RewardRequests final : public ForwardingBattleBackend
{
public:
    using ForwardingBattleBackend::ForwardingBattleBackend;
    Engine::Observable<API::BattleRewardDto> GetBattleReward(const std::string& battleId, bool isWin,
                                                             int wavesCount, int kills,
                                                             int playersLeft) override;
    // A new battle: nothing asked for it yet.
    void Restart()
    {
        request.reset();
        requests = 0;
    }

    struct Request
    {
        bool isWin;
        int wavesCount;
        int kills;
        // The others alive when the user's end was decided.
        int playersLeft;
    };
    std::optional<Request> request;
    int requests = 0;
};

// One battle as a headless driver reports it.
struct BattleResult
{
    // The battle is over for the user: it died or it is the last one left.
    bool finished = false;
    bool win = false;
    // 1 on a win; on a loss the players still alive plus one.
    int place = 0;
    int kills = 0;
    double seconds = 0.0;
    // The last zone wave started, and the participants other than the user still alive.
    int waves = 0;
    int playersLeft = 0;
    std::uint64_t hash = 0;
    // Reward requests sent, and the reward once the result has been announced.
    int rewardRequests = 0;
    std::optional<API::BattleRewardDto> reward;
    // The user's battle: damage dealt, pickups taken, the in-battle level reached, grenades thrown.
    int damageDealt = 0;
    int itemsCollected = 0;
    int level = 0;
    int grenadesThrown = 0;
    // The battle is over for everyone: one participant is left.
    bool battleOver = false;
};

// Follows a running battle through its scene's container, from the moment the battle state has loaded:
// the frames it has run, the user's level while its participant is in, the announced result and the
// end for everyone. Must end before the battle scene does.
class BattleWatch
{
public:
    BattleWatch(Engine::Container& battle, const RewardRequests& requests, double frameSeconds);
    BattleWatch(const BattleWatch&) = delete;
    BattleWatch& operator=(const BattleWatch&) = delete;

    // After each frame of the battle.
    void Frame();
    int Frames() const noexcept { return _frames; }
    bool Finished() const { return _requests.request.has_value(); }
    bool Announced() const { return _reward.has_value(); }
    bool BattleOver() const noexcept { return _battleOver; }
    // What the battle has come to so far; its hash covers the frames, the result and the whole state.
    BattleResult Result() const;

private:
    Engine::Container& _battle;
    const RewardRequests& _requests;
    double _frameSeconds;
    int _frames = 0;
    int _ourLevel = 0;
    bool _battleOver = false;
    std::optional<API::BattleRewardDto> _reward;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik
