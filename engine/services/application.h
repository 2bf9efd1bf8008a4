#pragma once

#include <string>

namespace Engine
{

// Facts about this build and the device it runs on.
struct ApplicationInfo
{
    static constexpr int DefaultApiLevel = 33;

    std::string version;     // the application's version, "0.1.0"
    std::string identifier;  // the application id in the platform store
    bool isDevelopmentBuild = false;
    // The operating system's API level; desktops have none, so it is a setting.
    int apiLevel = DefaultApiLevel;

    // The facts compiled into this build, with the default API level.
    static ApplicationInfo FromBuild();
};

// Device settings the game changes at run time; a window back end applies them.
class DisplaySettings
{
public:
    static constexpr int QualityLevelCount = 2;

    int QualityLevel() const noexcept { return _qualityLevel; }
    // Clamped to the levels that exist.
    void SetQualityLevel(int level);

    // Frames per second the loop aims for; -1 is the platform's default.
    int TargetFrameRate() const noexcept { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    bool KeepScreenAwake() const noexcept { return _keepScreenAwake; }
    void SetKeepScreenAwake(bool awake) { _keepScreenAwake = awake; }

private:
    int _qualityLevel = QualityLevelCount - 1;
    int _targetFrameRate = -1;
    bool _keepScreenAwake = false;
};

}  // namespace Engine
