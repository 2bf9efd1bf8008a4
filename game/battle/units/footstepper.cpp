/*
 * Answers the animation's Step event by moving one shared particle effect to the foot that landed,
 * playing it and adding a random step sound. A unit whose renderer is not visible gets neither.
 */
#include "game/battle/units/footstepper.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/battle/units/character.h"
#include "game/battle/units/character_sounds.h"
#include "game/battle/units/presentation_random.h"

namespace Ostrik
{

Footstepper::Footstepper()
{
    BindAnimationEvent("Step", [this](int leg) { Step(leg); });
}

void Footstepper::Step(int TheLeg)
{
    if (_renderer == nullptr || !_renderer->IsVisible() || FootstepEffect == nullptr)
        return;
    // Any number other than LeftLeg counts as the right foot.
    const bool left = TheLeg == LeftLeg;
    Engine::Transform* foot = left ? FootLeft : FootRight;
    if (foot == nullptr || Player == nullptr)
        return;
    // World axes: the puff sits beside the foot on the ground under the unit, turned as the unit.
    const Engine::Vector3 at = foot->position();
    // With the foot at x 2 and an offset of 0.5, the left puff lands at 1.5 and the right at 2.5,
    // whichever way the unit faces.
    const float x = left ? at.x - OffsetX : at.x + OffsetX;
    Engine::Transform& effect = FootstepEffect->transform();
    effect.SetPosition({x, Player->position().y + OffsetY, at.z});
    effect.SetRotation(Player->rotation());
    FootstepEffect->Play();
    if (_stepSounds.empty() || _character == nullptr)
        return;
    const auto pick = PresentationRandom(world()).Range(0, static_cast<int>(_stepSounds.size()));
    if (ICharacterSounds* sounds = SoundsOf(*_character))
        sounds->Play(_stepSounds[static_cast<std::size_t>(pick)]);
}

}  // namespace Ostrik
