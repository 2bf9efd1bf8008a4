#pragma once

#include <memory>
#include <string>

#include "engine/rx/reactive_property.h"
#include "game/battle/units/layers.h"
#include "game/battle/units/participant.h"
#include "game/core/shared/passive_target.h"

namespace Ostrik
{

class Hero;
class CollectablesController;
class MapGridService;

// A battle participant: its stats come from its hero, and its hero's passives act on it.
class Player : public Participant, public IPassiveTarget
{
public:
    // Null in a battle without a map grid (tests); Init then files the participant nowhere.
    using Character::Construct;
    void Construct(MapGridService* mapGrid) { _mapGrid = mapGrid; }

    // Makes the participant ready for battle from its hero: stats, passives, bare hands.
    void Init(const std::string& name, std::shared_ptr<Ostrik::Hero> hero);

    // Before Init(name), for a participant without a core hero; the name is the hero's, for analytics.
    void SetHero(std::shared_ptr<const IHeroStats> hero, std::string heroName = {})
    {
        _heroStats = std::move(hero);
        _heroName = std::move(heroName);
    }
    // The hero the participant was built from; null when only its stats were given.
    const std::shared_ptr<Ostrik::Hero>& Hero() const noexcept { return _hero; }
    const std::shared_ptr<const IHeroStats>& HeroStats() const noexcept { return _heroStats; }
    // The hero's level; 0 without a core hero.
    int HeroLevel() const;
    // The masks of the weapons the participant makes for itself.
    void SetLayers(Layers layers) { _layers = layers; }

    // Set on the template, beside the parts the units read.
    Ostrik::CollectablesController* CollectablesController = nullptr;

    void Init(const std::string& name) override;
    void OnEnemyKill(Character& unit, std::shared_ptr<const IDamageSource> source) override;

    // What the hero's passives do to the participant.
    using Character::AddCondition;
    void AddPercentMod(PassiveParameter parameter, float percent) override;
    void AddCondition(PassiveCondition condition, const PassiveValues& values) override;
    void AddVampirismPercent(int points) override;
    void CollectMeleeWeapon(const Data::MeleeWeapon& weapon) override;

protected:
    void InitStats() override;

private:
    void ActivatePassives();
    void GiveBareHands();
    void ReportKill(const Player& victim) const;

    std::shared_ptr<Ostrik::Hero> _hero;
    std::shared_ptr<const IHeroStats> _heroStats;
    Layers _layers;
    MapGridService* _mapGrid = nullptr;
};

}  // namespace Ostrik
