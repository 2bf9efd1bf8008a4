#pragma once

#include "engine/rx/reactive_property.h"

namespace Engine
{
class DisplaySettings;
class IVibration;
class Preferences;
struct ApplicationInfo;
}  // namespace Engine

namespace Ostrik
{

enum class GraphicType : int
{
    Low = 0,
    High = 1,
};

enum class FrameRateType : int
{
    Low = 0,
    High = 1,
};

// The player's device settings: read from the preferences once, applied at construction, written
// on every change.
class SettingsService
{
public:
    static constexpr int FRAME_RATE_LOW = 45;
    static constexpr int FRAME_RATE_HIGH = 60;
    // Devices from this API level default to the high settings.
    static constexpr int HighDefaultsApiLevel = 32;

    SettingsService(Engine::Preferences& preferences, Engine::DisplaySettings& display,
                    Engine::IVibration& vibration, const Engine::ApplicationInfo& application);

    const Engine::ReadOnlyReactiveProperty<bool>& MusicEnabled() const { return _musicEnabled; }
    const Engine::ReadOnlyReactiveProperty<bool>& SoundEnabled() const { return _soundEnabled; }
    const Engine::ReadOnlyReactiveProperty<bool>& VibrationEnabled() const { return _vibrationEnabled; }
    const Engine::ReadOnlyReactiveProperty<GraphicType>& GraphicConfig() const { return _graphicConfig; }
    const Engine::ReadOnlyReactiveProperty<FrameRateType>& FrameRateConfig() const
    {
        return _frameRateConfig;
    }

    void ChangeMusicEnable(bool isEnable);
    void ChangeSoundEnable(bool isEnable);
    void ChangeVibration(bool isEnable);
    void ChangeFrameRate(FrameRateType frameRateType);
    // A value outside the quality levels is taken as the nearest one.
    void ChangeGraphic(GraphicType graphicsType);

private:
    Engine::Preferences& _preferences;
    Engine::DisplaySettings& _display;
    Engine::IVibration& _vibration;
    Engine::ReactiveProperty<bool> _musicEnabled{true};
    Engine::ReactiveProperty<bool> _soundEnabled{true};
    Engine::ReactiveProperty<bool> _vibrationEnabled{true};
    Engine::ReactiveProperty<GraphicType> _graphicConfig{GraphicType::High};
    Engine::ReactiveProperty<FrameRateType> _frameRateConfig{FrameRateType::High};
};

}  // namespace Ostrik
