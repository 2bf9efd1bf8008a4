/*
 * Runs the playback clock of a particle system: Play starts it, Update advances it by scaled frame
 * time, and Finish ends a run that does not loop. `_elapsed` counts the whole run, while `_time`
 * is worked out from it as the place in the current cycle. Stop and OnDisable only clear
 * `_playing`, so the stop action runs from Finish alone.
 */
#include "engine/render/particle_system.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void ParticleSystem::Play(bool withChildren)
{
    auto systems =
        withChildren ? GetComponentsInChildren<ParticleSystem>(true) : std::vector<ParticleSystem*>{this};
    for (ParticleSystem* system : systems)
    {
        // A system already playing keeps its clock and its play count; it has to be stopped first
        // to start again from zero.
        if (system->_playing)
            continue;
        system->_playing = true;
        system->_time = 0.0f;
        system->_elapsed = 0.0f;
        ++system->_plays;
    }
}

void ParticleSystem::Stop(bool withChildren)
{
    auto systems =
        withChildren ? GetComponentsInChildren<ParticleSystem>(true) : std::vector<ParticleSystem*>{this};
    for (ParticleSystem* system : systems)
        system->_playing = false;
}

void ParticleSystem::OnEnable()
{
    if (_main.playOnAwake)
        Play(false);
}

void ParticleSystem::OnDisable()
{
    _playing = false;
}

void ParticleSystem::Update()
{
    if (!_playing)
        return;
    float step = time().deltaTime() * _main.simulationSpeed;
    _elapsed += step;
    if (_main.loop)
    {
        // With a duration of 5, 12 elapsed seconds give 2. The zero case is kept out because fmod
        // by zero yields NaN.
        _time = _main.duration > 0.0f ? std::fmod(_elapsed, _main.duration) : 0.0f;
        return;
    }
    _time = std::min(_elapsed, _main.duration);
    // With duration 5 and startLifetime 2, `_time` holds at 5 from the fifth second on, and Finish
    // comes at 7.
    if (_elapsed >= _main.duration + _main.startLifetime)
        Finish();
}

void ParticleSystem::Finish()
{
    _playing = false;
    switch (_main.stopAction)
    {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Destroy(&gameObject());
            break;
    }
}

}  // namespace Engine
