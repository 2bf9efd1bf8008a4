/*
 * Turns experience into levels and levels into bonus offers. AddExperience spends an amount level
 * by level, and each step through IncreaseLevel takes the next threshold, queues a set of bonuses
 * and then reports the level. SelectBonus applies a pick, drops the set at the head and shows the
 * one behind it. Construct has to come before Init, which reads the game data and keeps the player
 * that the later calls dereference.
 */
#include "game/battle/units/level_controller.h"

#include <exception>
#include <string>

#include "engine/core/debug.h"
#include "game/battle/units/participant.h"
#include "game/core/platform/analytics.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

void LevelController::Construct(std::shared_ptr<const IGameDataSource> gameDataService,
                                ILevelUpBonusDraw* levelUpBonusService,
                                const IBattleStatistics* statisticsService)
{
    _gameDataService = std::move(gameDataService);
    _levelUpBonusService = levelUpBonusService;
    _statisticsService = statisticsService;
}

void LevelController::Init(Participant& player)
{
    _player = &player;
    const auto gd = _gameDataService != nullptr ? _gameDataService->GD() : nullptr;
    // Without game data the maximum is 0, so the starting level of 1 already counts as the top:
    // experience is ignored and the null service is not read again.
    _maxLvl = gd != nullptr ? gd->LevelExperienceProgression().levels.Count() : 0;
    UpdateExpiriencePerLevel();
}

void LevelController::UpdateExpiriencePerLevel()
{
    if (_level.Value() >= _maxLvl)
        return;
    const auto gd = _gameDataService->GD();
    const auto& levels = gd->LevelExperienceProgression().levels;
    // Levels count from 1 and entries from 0, so level 1 takes its threshold from levels[0].
    _experiencePerLevel = levels[static_cast<std::size_t>(_level.Value() - 1)]->_value;
}

void LevelController::AddExperience(float value)
{
    if (_level.Value() >= _maxLvl)
        return;
    float amount = value * _player->Stats()->ExperienceMultiplier.Value();
    // Reported once with the whole multiplied amount, before any level it leads to.
    OnExperienceAdded.Invoke(amount);
    // One gain can cross several levels. With 80 of 100 gathered and 50 added, 20 complete the
    // level and 30 carry over; if the next level needs 120, the loop ends and the 30 are stored.
    while (amount != 0.0f)
    {
        const float perLevel = static_cast<float>(_experiencePerLevel);
        if (amount + _experience.Value() < perLevel || _level.Value() >= _maxLvl)
            break;
        amount = amount - (perLevel - _experience.Value());
        _experience.SetValue(0.0f);
        IncreaseLevel();
    }
    // An exact remainder of 0 leaves the new level at 0; at the top level the rest still counts.
    _experience.SetValue(_experience.Value() + amount);
}

void LevelController::IncreaseLevel()
{
    if (_level.Value() >= _maxLvl)
        return;
    _level.SetValue(_level.Value() + 1);
    UpdateExpiriencePerLevel();
    // A draw that fails costs the level its cards, not the level-up itself.
    try
    {
        AddBonusesToQueue();
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogError(std::string("Level-up bonuses: ") + error.what());
    }
    OnLevelUp.Invoke(*_player, _level.Value());
}

void LevelController::AddBonusesToQueue()
{
    if (_levelUpBonusService == nullptr)
        return;
    // If the draw throws, nothing has been queued yet. A set queued behind an open one waits, and
    // the event repeats the open set.
    _levelUpBonusesQueue.push_back(_levelUpBonusService->GetRandomBonuses(*_player));
    ShowBonuses();
}

void LevelController::ShowBonuses()
{
    if (!_levelUpBonusesQueue.empty())
        OnBonusesAdded.Invoke(_levelUpBonusesQueue.front());
}

void LevelController::SelectBonus(const LevelUpBonusPtr& selectedBonus)
{
    // Only the user's own player is reported to analytics; without statistics the time is sent as
    // 0.
    if (_player->IsControlled().Value())
    {
        const int time = _statisticsService != nullptr ? _statisticsService->TimeFromStart() : 0;
        Analytics::CharSkillUp(selectedBonus->Name(), _level.Value(), _player->HeroName(), time);
    }
    ApplyBonus(selectedBonus);
    // The answered set has left the queue by now, so this shows the next one, or nothing if none
    // is waiting.
    ShowBonuses();
}

void LevelController::ApplyBonus(const LevelUpBonusPtr& bonus)
{
    bonus->Activate(*_player);
    if (!_levelUpBonusesQueue.empty())
        _levelUpBonusesQueue.pop_front();
    OnBonusApplied.Invoke(bonus);
}

}  // namespace Ostrik
