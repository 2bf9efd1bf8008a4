#pragma once

#include "engine/rx/message_broker.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/core/api/trials_api.h"

#include <memory>

namespace Ostrik
{

enum class TrialType : int
{
    Wins = 0,
    Kills = 1,
};

// The two repeating challenges as the backend keeps them: counts, targets and whether each is done.
class TrialsService
{
public:
    TrialsService(std::shared_ptr<const API::TrialsAPI> trialsApi, Engine::MessageBroker& broker);

    // Fetches the trials; a failed fetch keeps the values of the last one and yields false.
    Engine::Observable<bool> Init();
    // Claims a completed trial: on the reply it restarts at 0 with the new target and publishes the
    // items; a failed claim ends with its error and changes nothing.
    Engine::Observable<API::TrialRewardDto> ClaimReward(TrialType type);

    const Engine::ReadOnlyReactiveProperty<int>& CurrentWins() const noexcept { return _currentWins; }
    const Engine::ReadOnlyReactiveProperty<int>& CurrentKills() const noexcept { return _currentKills; }
    const Engine::ReadOnlyReactiveProperty<int>& TargetWins() const noexcept { return _targetWins; }
    const Engine::ReadOnlyReactiveProperty<int>& TargetKills() const noexcept { return _targetKills; }
    const Engine::ReadOnlyReactiveProperty<bool>& WinsTrialCompleted() const noexcept
    {
        return _winsTrialCompleted;
    }
    const Engine::ReadOnlyReactiveProperty<bool>& KillsTrialCompleted() const noexcept
    {
        return _killsTrialCompleted;
    }

private:
    std::shared_ptr<const API::TrialsAPI> _trialsApi;
    Engine::MessageBroker* _broker;
    Engine::ReactiveProperty<int> _currentWins{0};
    Engine::ReactiveProperty<int> _currentKills{0};
    Engine::ReactiveProperty<int> _targetWins{0};
    Engine::ReactiveProperty<int> _targetKills{0};
    Engine::ReactiveProperty<bool> _winsTrialCompleted{false};
    Engine::ReactiveProperty<bool> _killsTrialCompleted{false};
};

}  // namespace Ostrik
