/*
 * Turns a backend record and the game data into a hero's observable state. Create builds the hero
 * and its passives, then Apply writes the record into the reactive properties, and the constructor
 * hooks up the values derived from them. Later records arrive through Update and take the same
 * path, so a new level reruns Recompute and a new rarity moves the next threshold. Stats come from
 * one shared formula, which also serves the previews of the next and the top level.
 */
#include "game/core/meta/hero.h"

#include "engine/core/debug.h"
#include "game/data/id_enums.h"

#include <algorithm>

namespace Ostrik
{
namespace
{

// Entry `index` of the cost list, or null past either end.
const Data::HeroLevelCost* CostAt(const Data::HeroesSetting& settings, std::int64_t index)
{
    const auto& costs = settings.levelUpgradeCosts;
    if (index < 0 || index >= costs.Count())
        return nullptr;
    return costs[static_cast<std::size_t>(index)].get();
}

}  // namespace

// The thresholds must ascend, since the first one above the level decides. A threshold belongs to
// the rarity it opens: with rareLevel 5 and epicLevel 10, level 4 is Common, 5 and 9 are Rare, and
// 10 is Epic.
Rarity RarityOfLevel(const Data::HeroesSetting& settings, std::int64_t level)
{
    if (level < settings.rareLevel)
        return Rarity::Common;
    if (level < settings.epicLevel)
        return Rarity::Rare;
    if (level < settings.legendaryLevel)
        return Rarity::Epic;
    if (level < settings.chromaticLevel)
        return Rarity::Legendary;
    return Rarity::Chromatic;
}

Hero::Factory::Factory(GameDataSource gameData, HeroPassive::Factory passiveFactory)
    : _gameData(std::move(gameData)), _passiveFactory(std::move(passiveFactory))
{
}

// The data source is called for each hero, so a hero keeps the data set it was made with. Without
// a user the passives get a null energy.
std::shared_ptr<Hero> Hero::Factory::Create(const API::HeroDto& record, const IHeroOwner* user) const
{
    return std::make_shared<Hero>(Passkey{}, _gameData(), record, user ? &user->Energy() : nullptr,
                                  _passiveFactory);
}

// _gameData is initialised first and held as long as the hero lives, because _data, _settings and
// _stats are plain pointers taken from it.
Hero::Hero(Passkey, std::shared_ptr<const Data::GameData> gameData, const API::HeroDto& record,
           const Engine::ReadOnlyReactiveProperty<int>* energy, const HeroPassive::Factory& passiveFactory)
    : _gameData(std::move(gameData)),
      _data(&_gameData->GetHero(record.id)),
      _settings(&_gameData->HeroesSetting()),
      _stats(&_gameData->GetCharacterStats(EnumExtensions::GameDataId(CharacterStatsId::Player))),
      _id(record.id.value_or("")),
      _name(_data->name.value_or("")),
      _maxArmor(static_cast<float>(_stats->maxArmor))
{
    // The passives get *this while the constructor is still running. That works because the
    // properties they watch are declared ahead of them and already exist.
    for (const Data::HeroPassive* passive : _data->Passives())
        _passives.push_back(passiveFactory.Create(*passive, energy, *this));
    // Stable, so passives that open at the same rarity keep their order from the data.
    std::stable_sort(_passives.begin(), _passives.end(),
                     [](const auto& a, const auto& b)
                     { return a->FirstLevelRarity() < b->FirstLevelRarity(); });

    Apply(record);

    // Hooked up after Apply, so Recompute starts from the record's clamped level and not from the
    // initial 1.
    _level.Subscribe([this](int level) { Recompute(level); }).AddTo(_subscriptions);
    _rarity
        .Subscribe(
            [this](Ostrik::Rarity rarity)
            {
                switch (rarity)
                {
                    case Ostrik::Rarity::Common:
                        _nextRarityLevel.SetValue(_settings->rareLevel);
                        break;
                    case Ostrik::Rarity::Rare:
                        _nextRarityLevel.SetValue(_settings->epicLevel);
                        break;
                    case Ostrik::Rarity::Epic:
                        _nextRarityLevel.SetValue(_settings->legendaryLevel);
                        break;
                    // Legendary and Chromatic both land here: a Chromatic hero has no further
                    // threshold and keeps showing the last one.
                    default:
                        _nextRarityLevel.SetValue(_settings->chromaticLevel);
                        break;
                }
            })
        .AddTo(_subscriptions);
}

void Hero::Update(const API::HeroDto& record, bool available)
{
    _isAvailable.SetValue(available);
    Apply(record);
}

// The inner max keeps the bounds of clamp in order when maxLevel is below 1. With maxLevel 10, a
// record level of 0 becomes 1 and 12 becomes 10.
void Hero::Apply(const API::HeroDto& record)
{
    // The backend's levels become the data's levels here: every stat and cost is figured from them.
    const int level = std::clamp(record.level, 1, std::max(1, _settings->maxLevel));
    _level.SetValue(level);
    _cards.SetValue(record.cards);
    _isViewed.SetValue(record.isViewed);
    // Must come before the passive levels below: a new rarity can lift a locked passive to 1, and
    // a level in the record then has the last word.
    _rarity.SetValue(RarityOfLevel(*_settings, level));
    _battlesPlayed.SetValue(record.battlesPlayed);
    // Without a list the passives keep their levels, as does a passive that the list leaves out.
    if (!record.passivesUpgrades)
        return;
    for (const API::PassiveDataDto& upgrade : *record.passivesUpgrades)
    {
        // An upgrade without an id matches nothing, not even a passive whose own id is empty.
        auto passive = std::find_if(_passives.begin(), _passives.end(),
                                    [&](const auto& p) { return upgrade.id && p->Id() == *upgrade.id; });
        if (passive == _passives.end())
        {
            Engine::Debug::LogWarning("hero " + _id + ": no passive " + upgrade.id.value_or("(none)") +
                                      ", its level is ignored");
            continue;
        }
        // 0 keeps a passive locked.
        (*passive)->SetLevel(std::clamp(upgrade.level, 0, std::max(0, (*passive)->Data().maxLevel)));
    }
}

void Hero::Recompute(int level)
{
    const std::int64_t maxLevel = _settings->maxLevel;
    if (IsMaxLevelAt(level))
    {
        _upgradeMoneyCost.SetValue(0);
        _upgradeCardsCost.SetValue(0);
    }
    else
    {
        // Not null here: IsMaxLevelAt has already taken the levels that have no entry.
        const Data::HeroLevelCost* cost = CostAt(*_settings, level);
        _upgradeMoneyCost.SetValue(cost->money);
        _upgradeCardsCost.SetValue(cost->cards);
    }

    int evolution = 0;
    if (level == maxLevel)
    {
        // At the top no step lies ahead, so the entry just below maxLevel supplies the number.
        const Data::HeroLevelCost* last = CostAt(*_settings, maxLevel - 1);
        evolution = last ? last->cards : 0;
    }
    else if (level < maxLevel)
    {
        // Looks for the first entry from this level on that asks for cards. If entries 2 to 5 ask
        // for 0, 0, 20 and 0, a hero at level 2 gets 20; if none asks for cards, the result stays
        // 0.
        for (std::int64_t i = std::max<std::int64_t>(level, 0); i <= maxLevel; ++i)
        {
            const Data::HeroLevelCost* cost = CostAt(*_settings, i);
            if (cost == nullptr)
                break;
            if (cost->cards > 0)
            {
                evolution = cost->cards;
                break;
            }
        }
    }
    _nextEvolutionCardsCost.SetValue(evolution);

    _health.SetValue(HealthAt(level));
    _speed.SetValue(SpeedAt(level));
    _damageMultiplier.SetValue(DamageAt(level));
}

bool Hero::IsMaxLevel() const
{
    return IsMaxLevelAt(_level.Value());
}

bool Hero::IsMaxLevelAt(int level) const
{
    // Entry `level` prices the step up from that level. With entries 0 to 7 and maxLevel 10, level
    // 8 already counts as the top.
    return level == _settings->maxLevel || CostAt(*_settings, level) == nullptr;
}

bool Hero::IsRarityUpgradeLevel() const
{
    // True one level short of a threshold: with rareLevel 5, at level 4. Widened before adding, so
    // the sum cannot overflow an int.
    const std::int64_t next = static_cast<std::int64_t>(_level.Value()) + 1;
    return next == _settings->rareLevel || next == _settings->epicLevel ||
           next == _settings->legendaryLevel || next == _settings->chromaticLevel;
}

std::int64_t Hero::NextLevel() const
{
    const int level = _level.Value();
    // At the top the level stays put, so the next-level stats equal the current ones.
    return level == _settings->maxLevel ? level : static_cast<std::int64_t>(level) + 1;
}

float Hero::NextLevelHealth() const
{
    return HealthAt(NextLevel());
}

float Hero::NextLevelDamage() const
{
    return DamageAt(NextLevel());
}

float Hero::NextLevelSpeed() const
{
    return SpeedAt(NextLevel());
}

float Hero::MaxLevelHealth() const
{
    return HealthAt(_settings->maxLevel);
}

float Hero::MaxLevelDamage() const
{
    return DamageAt(_settings->maxLevel);
}

float Hero::MaxLevelSpeed() const
{
    return SpeedAt(_settings->maxLevel);
}

namespace
{

// Each product and the sum are rounded to float one at a time, in the order written, so the stats
// come out the same on every machine.
float StatAt(std::int64_t level, float stat, float mod, float perLevel)
{
    // Level 1 gives the plain base. For level 3, stat 100, mod 1.5 and perLevel 0.1: k is 2, base
    // 150, scaled 200, modded 300, step 30, and the result 180.
    const float k = static_cast<float>(level - 1);
    const float base = mod * stat;
    const float scaled = k * stat;
    const float modded = mod * scaled;
    const float step = perLevel * modded;
    return base + step;
}

}  // namespace

// The level is not clamped in these three: level 0 gives the base less one step, and levels past
// maxLevel continue along the same line.
float Hero::HealthAt(std::int64_t level) const
{
    return StatAt(level, static_cast<float>(_stats->health), _data->healthMod, _stats->levelHealth);
}

float Hero::DamageAt(std::int64_t level) const
{
    return StatAt(level, _stats->damage, _data->damageMod, _stats->levelDamage);
}

float Hero::SpeedAt(std::int64_t level) const
{
    return StatAt(level, static_cast<float>(_stats->speed), _data->speedMod, _stats->levelSpeed);
}

}  // namespace Ostrik
