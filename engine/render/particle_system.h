#pragma once

#include "engine/core/component.h"

namespace Engine
{

enum class ParticleSystemStopAction : int
{
    None = 0,
    Disable = 1,  // the object is deactivated
    Destroy = 2,  // the object is destroyed
};

struct ParticleSystemMain
{
    float duration = 5.0f;  // seconds of emission
    bool loop = true;
    float startLifetime = 0.0f;  // how long the last particles live after emission ends
    float simulationSpeed = 1.0f;
    bool playOnAwake = true;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

// Emits for `duration` seconds of scaled time (again and again when looping); a system that does
// not loop stops once its last particles have lived out, then runs its stop action.
class ParticleSystem : public Component
{
public:
    ParticleSystemMain& main() noexcept { return _main; }
    const ParticleSystemMain& main() const noexcept { return _main; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const noexcept { return _playing; }
    bool isStopped() const noexcept { return !_playing; }
    // Seconds into the current cycle.
    float playbackTime() const noexcept { return _time; }
    int playCount() const noexcept { return _plays; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Finish();

    ParticleSystemMain _main;
    bool _playing = false;
    float _time = 0.0f;
    float _elapsed = 0.0f;
    int _plays = 0;
};

}  // namespace Engine
