/*
 * Keeps each device setting in three places: a reactive property for observers, the preferences,
 * and the display or vibration device where one is concerned. The constructor passes the stored or
 * default values through the same setters as later changes, which applies them at once. It also
 * writes them back, so a default becomes a stored value on the first run and is read as such from
 * then on.
 */
#include "game/core/platform/settings_service.h"

#include "engine/io/preferences.h"
#include "engine/services/application.h"
#include "engine/services/vibration.h"
#include "game/core/api/config.h"

#include <algorithm>

namespace Ostrik
{

SettingsService::SettingsService(Engine::Preferences& preferences, Engine::DisplaySettings& display,
                                 Engine::IVibration& vibration, const Engine::ApplicationInfo& application)
    : _preferences(preferences), _display(display), _vibration(vibration)
{
    // A switch never stored is on; a stored one is on only at exactly 1.
    const auto on = [&](std::string_view key)
    { return !_preferences.HasKey(key) || _preferences.GetInt(key) == 1; };
    ChangeMusicEnable(on(Config::SETTING_MUSIC));
    ChangeSoundEnable(on(Config::SETTING_SOUND));
    ChangeVibration(on(Config::SETTING_VIBRATION));

    // Both enums number Low 0 and High 1, so one number serves as default for both: API level 31
    // gives 0, level 32 gives 1.
    const int byDevice = application.apiLevel >= HighDefaultsApiLevel ? 1 : 0;
    const auto stored = [&](std::string_view key)
    { return _preferences.HasKey(key) ? _preferences.GetInt(key) : byDevice; };
    ChangeFrameRate(static_cast<FrameRateType>(stored(Config::SETTING_FRAME_RATE)));
    ChangeGraphic(static_cast<GraphicType>(stored(Config::SETTING_GRAPHICS)));
}

void SettingsService::ChangeMusicEnable(bool isEnable)
{
    _musicEnabled.SetValue(isEnable);
    _preferences.SetInt(Config::SETTING_MUSIC, isEnable ? 1 : 0);
}

void SettingsService::ChangeSoundEnable(bool isEnable)
{
    _soundEnabled.SetValue(isEnable);
    _preferences.SetInt(Config::SETTING_SOUND, isEnable ? 1 : 0);
}

void SettingsService::ChangeVibration(bool isEnable)
{
    _vibrationEnabled.SetValue(isEnable);
    _vibration.SetEnabled(isEnable);
    _preferences.SetInt(Config::SETTING_VIBRATION, isEnable ? 1 : 0);
}

void SettingsService::ChangeFrameRate(FrameRateType frameRateType)
{
    _display.SetTargetFrameRate(frameRateType == FrameRateType::High ? FRAME_RATE_HIGH : FRAME_RATE_LOW);
    _frameRateConfig.SetValue(frameRateType);
    _preferences.SetInt(Config::SETTING_FRAME_RATE, static_cast<int>(_frameRateConfig.Value()));
}

void SettingsService::ChangeGraphic(GraphicType graphicsType)
{
    // A stored number past the quality levels would otherwise become a setting no screen can show.
    const int level =
        std::clamp(static_cast<int>(graphicsType), 0, Engine::DisplaySettings::QualityLevelCount - 1);
    // The clamped level, not the argument, goes to display, property and preferences, so the three
    // agree: -1 is applied, shown and stored as 0.
    _display.SetQualityLevel(level);
    _graphicConfig.SetValue(static_cast<GraphicType>(level));
    _preferences.SetInt(Config::SETTING_GRAPHICS, level);
}

}  // namespace Ostrik
