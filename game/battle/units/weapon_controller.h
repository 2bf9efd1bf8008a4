#pragma once

#include "engine/core/component.h"
#include "game/battle/units/unit_services.h"

namespace Ostrik
{

// Holds a unit's weapons and fights with them.
class WeaponController : public Engine::Component, public ICharacterPart
{
public:
    void Init(Character& character) override { _character = &character; }
    Character* GetCharacter() const { return _character; }

private:
    Character* _character = nullptr;
};

}  // namespace Ostrik
