/*
 * Marks a participant as the user's own and hides the circle under its unit, if it has one.
 */
#include "game/battle/units/participant.h"

#include "engine/render/renderer.h"

namespace Ostrik
{

void Participant::SetAsOwnPlayer()
{
    _isControlled.SetValue(true);
    if (Engine::SpriteRenderer* circle = GetParts().circleUnderCharacter)
        circle->SetEnabled(false);
}

}  // namespace Ostrik
