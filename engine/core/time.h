#pragma once

namespace Engine
{

// Frame and physics-step times of one World. Read by components through `time()`.
class Time
{
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    static constexpr float DefaultMaximumDeltaTime = 1.0f / 3.0f;

    // Scaled seconds of this frame; the fixed step while inside a fixed step.
    float deltaTime() const;
    float unscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
    // Scaled seconds since start-up (game time).
    float time() const;
    float unscaledTime() const { return static_cast<float>(_unscaledTime); }
    double timeAsDouble() const { return _time; }
    float fixedTime() const { return static_cast<float>(_fixedTime); }
    float fixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    float timeScale() const { return _timeScale; }
    // 0 freezes scaled time and fixed steps; negative or NaN is refused.
    void SetTimeScale(float scale);
    // A longer real frame is clamped to this, which bounds the fixed-step catch-up.
    float maximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds);
    float realtimeSinceStartup() const { return static_cast<float>(_realtimeSinceStartup); }
    double realtimeSinceStartupAsDouble() const { return _realtimeSinceStartup; }
    // Scaled seconds since the last scene loaded alone finished loading.
    float timeSinceLevelLoad() const { return static_cast<float>(_time - _levelLoadTime); }
    int frameCount() const { return _frameCount; }
    bool inFixedTimeStep() const { return _inFixedTimeStep; }

private:
    friend class World;
    friend class SceneManager;

    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    double _realtimeSinceStartup = 0.0;
    double _levelLoadTime = 0.0;
    float _fixedDeltaTime = DefaultFixedDeltaTime;
    float _timeScale = 1.0f;
    float _maximumDeltaTime = DefaultMaximumDeltaTime;
    int _frameCount = 0;
    bool _inFixedTimeStep = false;
};

}  // namespace Engine
