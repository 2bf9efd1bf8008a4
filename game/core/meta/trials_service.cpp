/*
 * Mirrors the backend's two trials in reactive properties that screens can watch. Init overwrites
 * the whole set from a fetched record, while ClaimReward resets just the claimed trial once the
 * reply arrives and then announces the reward through the broker.
 */
#include "game/core/meta/trials_service.h"

#include "engine/core/debug.h"
#include "game/core/shared/broker_messages.h"

namespace Ostrik
{

TrialsService::TrialsService(std::shared_ptr<const API::TrialsAPI> trialsApi, Engine::MessageBroker& broker)
    : _trialsApi(std::move(trialsApi)), _broker(&broker)
{
}

Engine::Observable<bool> TrialsService::Init()
{
    return _trialsApi->FetchData().Select(
        [this](const API::TrialsDataDtoPtr& record)
        {
            if (!record)
            {
                Engine::Debug::LogWarning("trials not fetched; the last known values stay");
                return false;
            }
            // Counts and targets go in before the completed flags, so a watcher of a flag reads
            // the numbers it was worked out from.
            _currentWins.SetValue(record->winsCount);
            _currentKills.SetValue(record->killsCount);
            _targetWins.SetValue(record->winsTarget);
            _targetKills.SetValue(record->killsTarget);
            // Reaching the target is enough: 5 wins of 5 complete the trial, 4 do not.
            _winsTrialCompleted.SetValue(record->winsCount >= record->winsTarget);
            _killsTrialCompleted.SetValue(record->killsCount >= record->killsTarget);
            return true;
        });
}

Engine::Observable<API::TrialRewardDto> TrialsService::ClaimReward(TrialType type)
{
    struct Trial
    {
        Engine::ReactiveProperty<int>& count;
        Engine::ReactiveProperty<int>& target;
        Engine::ReactiveProperty<bool>& completed;
    };
    Engine::Observable<API::TrialRewardDto> call = Engine::Rx::Empty<API::TrialRewardDto>();
    // Optional because a struct of references cannot be default-constructed; each case that goes
    // on fills it.
    std::optional<Trial> trial;
    switch (type)
    {
        case TrialType::Wins:
            call = _trialsApi->ClaimWins();
            trial.emplace(Trial{_currentWins, _targetWins, _winsTrialCompleted});
            break;
        case TrialType::Kills:
            call = _trialsApi->ClaimKills();
            trial.emplace(Trial{_currentKills, _targetKills, _killsTrialCompleted});
            break;
        // An unknown type fails through the observable, not by a throw here, and no claim is sent.
        default:
            return Engine::Rx::Throw<API::TrialRewardDto>(Engine::NotSupportedException(
                "trial type " + std::to_string(static_cast<int>(type)) + " is not implemented"));
    }
    return call.Do(
        [trial = *trial, broker = _broker](const API::TrialRewardDto& reply)
        {
            // Wins beyond the target are not carried over: 7 of 5 with a new target of 10 becomes
            // 0 of 10.
            trial.count.SetValue(0);
            trial.target.SetValue(reply.newTarget);
            trial.completed.SetValue(false);
            broker->Publish(RewardItemsMessage(reply.items.value_or(std::vector<API::ItemInfoDto>{})));
        });
}

}  // namespace Ostrik
