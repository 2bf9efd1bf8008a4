#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class AudioDevice;

// What the headless device was asked to play, in order, so tests can read it back.
struct AudioPlayback
{
    enum class Kind : int
    {
        OneShot = 0,
        Play = 1,
        Stop = 2,
    };

    Kind kind = Kind::OneShot;
    std::string clip;    // address; empty for an empty clip
    std::string source;  // the playing object's name
    bool loop = false;
    float volume = 1.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    std::string mixerGroup;
    bool heard = false;  // an enabled listener was there and the source was not muted
    float time = 0.0f;   // real seconds since start-up
};

// Plays clips from its object: one-shots over whatever plays, or its own clip (looping or not).
class AudioSource : public Component
{
public:
    const AudioClipPtr& clip() const noexcept { return _clip; }
    void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
    bool loop() const noexcept { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float volume() const noexcept { return _volume; }
    void SetVolume(float volume);
    bool mute() const noexcept { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    bool playOnAwake() const noexcept { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }
    float minDistance() const noexcept { return _minDistance; }
    void SetMinDistance(float distance);
    float maxDistance() const noexcept { return _maxDistance; }
    void SetMaxDistance(float distance);
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const noexcept { return _group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _group = std::move(group); }

    // Plays `clip()` from its start; ignored without a clip or on an inactive object.
    void Play();
    void Stop();
    // Plays a clip once without touching `clip()`; an empty clip plays nothing.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // True while the own clip plays (a looping one until stopped).
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Record(AudioPlayback::Kind kind, const AudioClip* clip, bool loop, float volume);

    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _mute = false;
    bool _playOnAwake = false;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    std::shared_ptr<AudioMixerGroup> _group;
    bool _playing = false;
    float _startedAt = 0.0f;
};

// Hears the scene for the device. Without an enabled listener nothing is heard.
class AudioListener : public Component
{
public:
    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AudioDevice> _device;
};

// The headless sound device of one World: the enabled listeners and the playback record.
class AudioDevice
{
public:
    static AudioDevice& Of(World& world);

    const std::vector<AudioPlayback>& Played() const noexcept { return _played; }
    void Clear() { _played.clear(); }
    bool HasListener() const noexcept { return !_listeners.empty(); }

private:
    friend class AudioSource;
    friend class AudioListener;

    std::vector<AudioPlayback> _played;
    std::vector<const AudioListener*> _listeners;
};

}  // namespace Engine
