#pragma once

#include <memory>

#include "game/battle/units/character.h"

namespace Ostrik
{

// A battle participant: its stats come from its hero.
class Player : public Character
{
public:
    // Before Init.
    void SetHero(std::shared_ptr<const IHeroStats> hero) { _hero = std::move(hero); }
    const std::shared_ptr<const IHeroStats>& Hero() const noexcept { return _hero; }

    // Set on the template: the parts the weapon and target controllers read.
    const IMoveSpeed* MoveController = nullptr;
    const IGrenadeAim* GrenadesController = nullptr;

    // Set by the zone's damage tick: whether the player stood outside the circle at the last tick.
    bool InDeadZone = false;

protected:
    void InitStats() override;

private:
    std::shared_ptr<const IHeroStats> _hero;
};

}  // namespace Ostrik
