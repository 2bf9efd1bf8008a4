#pragma once

#include <string>

#include "engine/rx/reactive_property.h"
#include "game/battle/units/character.h"

namespace Ostrik
{

class ComboCounter;
class LevelController;
class SkillsController;

// A battle participant as the units know it: a hero's unit with its controllers, perhaps the user's
// own. The match makes them (its Participant); the units need no more of it than this.
class Participant : public Character
{
public:
    // Set on the template: the parts the weapon and target controllers read.
    const IMoveSpeed* MoveController = nullptr;
    const IGrenadeAim* GrenadesController = nullptr;
    Ostrik::SkillsController* SkillsController = nullptr;
    Ostrik::LevelController* LevelController = nullptr;
    Ostrik::ComboCounter* ComboCounter = nullptr;

    // True for the user's own participant, from the start of its input controller on.
    const Engine::ReadOnlyReactiveProperty<bool>& IsControlled() const noexcept { return _isControlled; }
    void SetAsOwnPlayer();

    // The name of the hero it was made from, for analytics.
    const std::string& HeroName() const noexcept { return _heroName; }

    // Whether the participant stood outside the zone's circle at its last damage tick; the zone writes it.
    Engine::ReactiveProperty<bool> InDeadZone{false};

protected:
    Engine::ReactiveProperty<bool> _isControlled{false};
    std::string _heroName;
};

}  // namespace Ostrik
