#pragma once

#include "engine/core/component.h"
#include "game/battle/units/unit_services.h"

namespace Ostrik
{

// Keeps a unit's current target.
class TargetController : public Engine::Component, public ICharacterPart
{
public:
    void Init(Character& character) override { _character = &character; }

private:
    Character* _character = nullptr;
};

}  // namespace Ostrik
