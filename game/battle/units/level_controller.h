#pragma once

#include <deque>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/rx/reactive_property.h"
#include "game/battle/units/level_up_bonus.h"
#include "game/battle/units/unit_services.h"

namespace Ostrik
{

class Participant;

// A player's level within the battle and its experience toward the next one. Kills give experience;
// each level reached queues a set of three bonus cards, and the card picked from the oldest set
// still open is applied.
class LevelController : public Engine::Component
{
public:
    Engine::Event<Participant&, int> OnLevelUp;
    // The experience added, after the multiplier.
    Engine::Event<float> OnExperienceAdded;
    Engine::Event<const LevelUpBonusPtr&> OnBonusApplied;
    // The set at the head of the queue.
    Engine::Event<const LevelUpBonusSet&> OnBonusesAdded;

    // Any may be null: a battle without bonuses or statistics (tests, the tutorial).
    void Construct(std::shared_ptr<const IGameDataSource> gameDataService,
                   ILevelUpBonusDraw* levelUpBonusService, const IBattleStatistics* statisticsService);
    void Init(Participant& player);

    void AddExperience(float value);
    void SelectBonus(const LevelUpBonusPtr& selectedBonus);

    const Engine::ReadOnlyReactiveProperty<float>& Experience() const noexcept { return _experience; }
    const Engine::ReadOnlyReactiveProperty<int>& Level() const noexcept { return _level; }
    int ExperiencePerLevel() const noexcept { return _experiencePerLevel; }
    void SetExperiencePerLevel(int value) { _experiencePerLevel = value; }
    int MaxLevel() const noexcept { return _maxLvl; }
    std::size_t QueuedSets() const noexcept { return _levelUpBonusesQueue.size(); }

private:
    void UpdateExpiriencePerLevel();
    void IncreaseLevel();
    void AddBonusesToQueue();
    void ShowBonuses();
    void ApplyBonus(const LevelUpBonusPtr& bonus);

    std::deque<LevelUpBonusSet> _levelUpBonusesQueue;
    Participant* _player = nullptr;
    int _maxLvl = 0;
    Engine::ReactiveProperty<float> _experience{0.0f};
    Engine::ReactiveProperty<int> _level{1};
    int _experiencePerLevel = 0;
    std::shared_ptr<const IGameDataSource> _gameDataService;
    ILevelUpBonusDraw* _levelUpBonusService = nullptr;
    const IBattleStatistics* _statisticsService = nullptr;
};

}  // namespace Ostrik
