#pragma once

#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/core/api/records.h"
#include "game/core/meta/hero_passive.h"
#include "game/core/shared/game_data_source.h"
#include "game/core/shared/rarity.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ostrik
{

// What a hero needs of the user who owns it: the energy its passives spend. The user is the one.
class IHeroOwner
{
public:
    virtual ~IHeroOwner() = default;
    virtual const Engine::ReadOnlyReactiveProperty<int>& Energy() const noexcept = 0;
};

// The rarity that level `level` gives under the thresholds of `settings`.
Rarity RarityOfLevel(const Data::HeroesSetting& settings, std::int64_t level);

// A hero as the player owns it or could own it: level, cards, rarity, stats by level, upgrade costs
// and its passives. Made for a user (the user's heroes) or without one (bots, scripted opponents).
class Hero final : public IPassiveOwner
{
    struct Passkey
    {
    };

public:
    class Factory
    {
    public:
        Factory(GameDataSource gameData, HeroPassive::Factory passiveFactory);
        // The hero document with the record's id must exist (the registry's lookup error otherwise).
        std::shared_ptr<Hero> Create(const API::HeroDto& record, const IHeroOwner* user) const;

    private:
        GameDataSource _gameData;
        HeroPassive::Factory _passiveFactory;
    };

    Hero(Passkey, std::shared_ptr<const Data::GameData> gameData, const API::HeroDto& record,
         const Engine::ReadOnlyReactiveProperty<int>* energy, const HeroPassive::Factory& passiveFactory);
    Hero(const Hero&) = delete;
    Hero& operator=(const Hero&) = delete;

    const std::string& Id() const noexcept override { return _id; }
    const Data::Hero& Data() const noexcept { return *_data; }
    const std::string& Name() const noexcept { return _name; }
    float MaxArmor() const noexcept { return _maxArmor; }
    const std::vector<std::shared_ptr<HeroPassive>>& Passives() const noexcept { return _passives; }

    const Engine::ReadOnlyReactiveProperty<int>& Level() const noexcept override { return _level; }
    const Engine::ReadOnlyReactiveProperty<int>& Cards() const noexcept { return _cards; }
    const Engine::ReadOnlyReactiveProperty<Ostrik::Rarity>& Rarity() const noexcept override
    {
        return _rarity;
    }
    const Engine::ReadOnlyReactiveProperty<bool>& IsAvailable() const noexcept { return _isAvailable; }
    const Engine::ReadOnlyReactiveProperty<bool>& IsViewed() const noexcept { return _isViewed; }
    const Engine::ReadOnlyReactiveProperty<int>& BattlesPlayed() const noexcept { return _battlesPlayed; }
    const Engine::ReadOnlyReactiveProperty<int>& UpgradeMoneyCost() const noexcept
    {
        return _upgradeMoneyCost;
    }
    const Engine::ReadOnlyReactiveProperty<int>& UpgradeCardsCost() const noexcept
    {
        return _upgradeCardsCost;
    }
    const Engine::ReadOnlyReactiveProperty<int>& NextEvolutionCardsCost() const noexcept
    {
        return _nextEvolutionCardsCost;
    }
    const Engine::ReadOnlyReactiveProperty<int>& NextRarityLevel() const noexcept { return _nextRarityLevel; }
    const Engine::ReadOnlyReactiveProperty<float>& Health() const noexcept { return _health; }
    const Engine::ReadOnlyReactiveProperty<float>& Speed() const noexcept { return _speed; }
    const Engine::ReadOnlyReactiveProperty<float>& DamageMultiplier() const noexcept
    {
        return _damageMultiplier;
    }

    // At the top level, or at a level the cost list no longer prices.
    bool IsMaxLevel() const;
    bool IsRarityUpgradeLevel() const;
    float NextLevelHealth() const;
    float NextLevelDamage() const;
    float NextLevelSpeed() const;
    float MaxLevelHealth() const;
    float MaxLevelDamage() const;
    float MaxLevelSpeed() const;

    // The stats at any level, in single precision step by step.
    float HealthAt(std::int64_t level) const;
    float DamageAt(std::int64_t level) const;
    float SpeedAt(std::int64_t level) const;

    // Sets ownership, then applies the record.
    void Update(const API::HeroDto& record, bool available);
    void MarkViewed() { _isViewed.SetValue(true); }

private:
    void Apply(const API::HeroDto& record);
    void Recompute(int level);
    bool IsMaxLevelAt(int level) const;
    std::int64_t NextLevel() const;

    std::shared_ptr<const Data::GameData> _gameData;
    const Data::Hero* _data;
    const Data::HeroesSetting* _settings;
    const Data::CharacterStats* _stats;
    std::string _id;
    std::string _name;
    float _maxArmor = 0.0f;

    Engine::ReactiveProperty<int> _level{1};
    Engine::ReactiveProperty<int> _cards{0};
    Engine::ReactiveProperty<Ostrik::Rarity> _rarity{Ostrik::Rarity::Common};
    Engine::ReactiveProperty<bool> _isAvailable{false};
    Engine::ReactiveProperty<bool> _isViewed{false};
    Engine::ReactiveProperty<int> _battlesPlayed{0};
    Engine::ReactiveProperty<int> _upgradeMoneyCost{0};
    Engine::ReactiveProperty<int> _upgradeCardsCost{0};
    Engine::ReactiveProperty<int> _nextEvolutionCardsCost{0};
    Engine::ReactiveProperty<int> _nextRarityLevel{0};
    Engine::ReactiveProperty<float> _health{0.0f};
    Engine::ReactiveProperty<float> _speed{0.0f};
    Engine::ReactiveProperty<float> _damageMultiplier{0.0f};
    // After the properties they watch, so they go first.
    std::vector<std::shared_ptr<HeroPassive>> _passives;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik
