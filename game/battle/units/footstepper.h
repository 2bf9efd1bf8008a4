#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace Engine
{
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace Engine

namespace Ostrik
{

class Character;

// On a unit's model: the walk and run clips call Step at each footfall, which puts a puff of dust
// under that foot and plays one of the step sounds, while the unit is on screen.
class Footstepper : public Engine::Component, public Engine::AnimationEventReceiver
{
public:
    // The left foot; any other leg is the right one.
    static constexpr int LeftLeg = 1;

    // Set on the template.
    Engine::Renderer* _renderer = nullptr;
    std::vector<Engine::AudioClipPtr> _stepSounds;
    Character* _character = nullptr;
    Engine::Transform* FootLeft = nullptr;
    Engine::Transform* FootRight = nullptr;
    Engine::Transform* Player = nullptr;
    Engine::ParticleSystem* FootstepEffect = nullptr;
    float OffsetY = 0.0f;
    float OffsetX = 0.15f;

    Footstepper();

    void Step(int TheLeg);
};

}  // namespace Ostrik
