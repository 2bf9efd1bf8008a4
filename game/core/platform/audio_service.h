#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "game/data/id_enums.h"

#include <map>
#include <memory>
#include <string>

namespace Engine
{
class AudioMixer;
class AudioSource;
}  // namespace Engine

namespace Ostrik::Data
{
class GameData;
class Sound;
}  // namespace Ostrik::Data

namespace Ostrik
{

class GameDataService;
class SettingsService;

// The game-data sounds, one clip per address, played one-shot; the mixer's sound and music switches.
class AudioService final : public Engine::Component, public Engine::Injectable<AudioService>
{
public:
    static constexpr float EnabledVolume = 0.0f;
    static constexpr float DisabledVolume = -80.0f;

    // Template configuration.
    void Configure(Engine::AudioSource* soundsSource, Engine::AudioSource* musicSource,
                   std::shared_ptr<Engine::AudioMixer> mixer);

    void Construct(GameDataService& gameDataService, SettingsService& settingsService);

    void Play(SoundId soundId, Engine::AudioSource* source = nullptr);
    void Play(const Data::Sound& sound, Engine::AudioSource* source = nullptr);
    // Nothing is heard when the clip of the address has not loaded (yet).
    void Play(const std::string& address, Engine::AudioSource* source = nullptr);
    void Play(const Engine::AudioClipPtr& clip, Engine::AudioSource* source = nullptr);

    // Null while the clip is not loaded.
    Engine::AudioClipPtr GetClip(SoundId soundId) const;
    Engine::AudioClipPtr GetClip(const Data::Sound& sound) const;

    void ToggleSound(bool isEnabled);
    void ToggleMusic(bool isEnabled);

    void Start() override;
    void OnDestroy() override;

private:
    void Init(std::shared_ptr<const Data::GameData> gd);
    void LoadSound(const Data::Sound& sound);
    const Data::Sound& SoundOf(SoundId soundId) const;

    Engine::AudioSource* _soundsSource = nullptr;
    Engine::AudioSource* _musicSource = nullptr;
    std::shared_ptr<Engine::AudioMixer> _mixer;
    std::map<std::string, Engine::AudioClipPtr, std::less<>> _sounds;
    std::shared_ptr<const Data::GameData> _gd;
    GameDataService* _gameDataService = nullptr;
    SettingsService* _settingsService = nullptr;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik
