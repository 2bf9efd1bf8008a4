#pragma once

#include <memory>
#include <string>

#include "engine/rx/reactive_property.h"
#include "game/battle/match/layers.h"
#include "game/battle/units/character.h"
#include "game/core/passive_target.h"

namespace Ostrik
{

class LevelController;
class ComboCounter;

// A battle participant: its stats come from its hero, and its hero's passives act on it.
class Player : public Character, public IPassiveTarget
{
public:
    // Before Init; the name is the hero's, for analytics.
    void SetHero(std::shared_ptr<const IHeroStats> hero, std::string heroName = {})
    {
        _hero = std::move(hero);
        _heroName = std::move(heroName);
    }
    const std::shared_ptr<const IHeroStats>& Hero() const noexcept { return _hero; }
    const std::string& HeroName() const noexcept { return _heroName; }
    // The masks of the weapons the participant makes for itself.
    void SetLayers(Layers layers) { _layers = layers; }

    // Set on the template: the parts the weapon and target controllers read.
    const IMoveSpeed* MoveController = nullptr;
    const IGrenadeAim* GrenadesController = nullptr;
    Ostrik::LevelController* LevelController = nullptr;
    Ostrik::ComboCounter* ComboCounter = nullptr;

    // True for the user's own participant.
    const Engine::ReadOnlyReactiveProperty<bool>& IsControlled() const noexcept { return _isControlled; }
    void SetAsOwnPlayer();

    void Init(const std::string& name) override;
    void OnEnemyKill(Character& unit, std::shared_ptr<const IDamageSource> source) override;

    // What the hero's passives do to the participant.
    using Character::AddCondition;
    void AddPercentMod(PassiveParameter parameter, float percent) override;
    void AddCondition(PassiveCondition condition, const PassiveValues& values) override;
    void AddVampirismPercent(int points) override;
    void CollectMeleeWeapon(const Data::MeleeWeapon& weapon) override;

    // Set by the zone's damage tick: whether the player stood outside the circle at the last tick.
    bool InDeadZone = false;

protected:
    void InitStats() override;

private:
    std::shared_ptr<const IHeroStats> _hero;
    std::string _heroName;
    Layers _layers;
    Engine::ReactiveProperty<bool> _isControlled{false};
};

}  // namespace Ostrik
