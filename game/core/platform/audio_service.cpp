/*
 * Loads the game data's sounds into a map of clips by address and plays them one-shot. Construct
 * must come before Start: it waits for the first data set, which starts the loads, and supplies
 * the settings that Start ties to the mixer. Playing by id, sound or address narrows down step by
 * step to playing a clip.
 */
#include "game/core/platform/audio_service.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/di/container.h"
#include "game/core/platform/asset_loader.h"
#include "game/core/platform/game_data_service.h"
#include "game/core/platform/settings_service.h"
#include "game/data/model/enum_names.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

void AudioService::Configure(Engine::AudioSource* soundsSource, Engine::AudioSource* musicSource,
                             std::shared_ptr<Engine::AudioMixer> mixer)
{
    _soundsSource = soundsSource;
    _musicSource = musicSource;
    _mixer = std::move(mixer);
}

void AudioService::Construct(GameDataService& gameDataService, SettingsService& settingsService)
{
    _gameDataService = &gameDataService;
    _settingsService = &settingsService;
    // The first data set only: a retried start-up does not load the sounds again.
    gameDataService.GameDataStream()
        .Where([](const GameDataPtr& gd) { return gd != nullptr; })
        .Take(1)
        .Subscribe([this](const GameDataPtr& gd) { Init(gd); })
        .AddTo(_subscriptions);
}

void AudioService::Init(std::shared_ptr<const Data::GameData> gd)
{
    // Kept because SoundOf resolves ids against it long after this call.
    _gd = std::move(gd);
    for (const auto& sound : _gd->GetSounds(false))
    {
        LoadSound(*sound);
    }
}

void AudioService::LoadSound(const Data::Sound& sound)
{
    if (!sound.address)
    {
        return;
    }
    // The callbacks run on a later frame, so they capture a copy of the address instead of
    // referring to the sound.
    const std::string address = *sound.address;
    AssetLoader::LoadAudio(world(), address)
        .Subscribe(
            [this, address](const Engine::AudioClipPtr& clip)
            {
                // The first clip stays: two sounds sharing one address start two loads, and the
                // second to arrive logs an error and changes nothing.
                if (!_sounds.emplace(address, clip).second)
                {
                    Engine::Debug::LogError("sound " + address + " is loaded already");
                }
            },
            [address](std::exception_ptr)
            { Engine::Debug::LogWarning("sound " + address + " did not load"); })
        .AddTo(_subscriptions);
}

void AudioService::Start()
{
    if (_settingsService == nullptr)
    {
        return;
    }
    _settingsService->SoundEnabled().Subscribe([this](bool on) { ToggleSound(on); }).AddTo(_subscriptions);
    _settingsService->MusicEnabled().Subscribe([this](bool on) { ToggleMusic(on); }).AddTo(_subscriptions);
}

void AudioService::OnDestroy()
{
    // The subscribed callbacks use this component, so they are cut off before it goes; a load
    // still under way then no longer writes to the map.
    _subscriptions.Dispose();
}

const Data::Sound& AudioService::SoundOf(SoundId soundId) const
{
    // Ids cannot be resolved without the data, so an early call throws, while playing by address
    // at that moment merely finds no clip.
    if (!_gd)
    {
        throw Engine::InvalidOperationException("sounds are played before the game data has loaded");
    }
    return _gd->GetSound(EnumExtensions::GameDataId(soundId));
}

void AudioService::Play(SoundId soundId, Engine::AudioSource* source)
{
    Play(SoundOf(soundId), source);
}

void AudioService::Play(const Data::Sound& sound, Engine::AudioSource* source)
{
    Play(sound.address.value_or(std::string()), source);
}

void AudioService::Play(const std::string& address, Engine::AudioSource* source)
{
    const auto found = _sounds.find(address);
    // A clip that is not in the map is passed on as null instead of ending the call here.
    Play(found != _sounds.end() ? found->second : Engine::AudioClipPtr(), source);
}

void AudioService::Play(const Engine::AudioClipPtr& clip, Engine::AudioSource* source)
{
    // The caller's source takes precedence over the configured one; with neither, the call does
    // nothing.
    Engine::AudioSource* target = source != nullptr ? source : _soundsSource;
    if (target != nullptr)
    {
        target->PlayOneShot(clip);
    }
}

Engine::AudioClipPtr AudioService::GetClip(SoundId soundId) const
{
    // Throws before the game data has arrived; null means the data is there but the clip is not.
    return GetClip(SoundOf(soundId));
}

Engine::AudioClipPtr AudioService::GetClip(const Data::Sound& sound) const
{
    const auto found = sound.address ? _sounds.find(*sound.address) : _sounds.end();
    return found != _sounds.end() ? found->second : nullptr;
}

void AudioService::ToggleSound(bool isEnabled)
{
    if (_mixer)
    {
        // No source is stopped: switching off sets the mixer value to -80, and switching on brings
        // it back to 0.
        _mixer->SetFloat(Engine::AudioMixer::Sound, isEnabled ? EnabledVolume : DisabledVolume);
    }
}

void AudioService::ToggleMusic(bool isEnabled)
{
    // Without a configured mixer the switch has no effect, and the setting is not remembered for
    // one configured later.
    if (_mixer)
    {
        _mixer->SetFloat(Engine::AudioMixer::Music, isEnabled ? EnabledVolume : DisabledVolume);
    }
}

}  // namespace Ostrik

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::AudioService>;
