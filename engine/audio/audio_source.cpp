/*
 * Turns sound requests into entries in the world's audio device, each with the source's settings
 * at that moment. Whether a source is playing is worked out from its start time and clip length,
 * without a signal at the end. Listeners register with the same device, and their presence decides
 * whether an entry counts as heard.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <algorithm>

namespace Engine
{

AudioDevice& AudioDevice::Of(World& world)
{
    return *world.Facility<AudioDevice>();
}

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float distance)
{
    _minDistance = std::max(0.0f, distance);
}

void AudioSource::SetMaxDistance(float distance)
{
    _maxDistance = std::max(0.0f, distance);
}

// Playing again restarts the clock and adds another Play entry, with no Stop entry between them.
void AudioSource::Play()
{
    if (!_clip || !isActiveAndEnabled())
        return;
    _playing = true;
    _startedAt = time().realtimeSinceStartup();
    Record(AudioPlayback::Kind::Play, _clip.get(), _loop, _volume);
}

void AudioSource::Stop()
{
    // Asked before the flag is cleared, because isPlaying reads it. A clip that has already run
    // out gets no Stop entry.
    bool wasPlaying = isPlaying();
    _playing = false;
    if (!wasPlaying)
        return;
    Record(AudioPlayback::Kind::Stop, _clip.get(), _loop, _volume);
}

// Leaves the playing state alone, so isPlaying does not report a one-shot and Stop does not end
// it.
void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale)
{
    if (!clip || !isActiveAndEnabled())
        return;
    Record(AudioPlayback::Kind::OneShot, clip.get(), false, _volume * volumeScale);
}

bool AudioSource::isPlaying() const
{
    if (!_playing || !_clip)
        return false;
    // A 2 s clip started at 10 s still plays at 11.5 s and is over at 12 s; a looping one plays
    // until stopped.
    return _loop || time().realtimeSinceStartup() - _startedAt < _clip->length();
}

void AudioSource::OnEnable()
{
    if (_playOnAwake)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::Record(AudioPlayback::Kind kind, const AudioClip* clip, bool loop, float volume)
{
    AudioDevice& device = AudioDevice::Of(world());
    AudioPlayback entry;
    entry.kind = kind;
    entry.clip = clip ? clip->address() : std::string();
    entry.source = gameObject().name();
    entry.loop = loop;
    entry.volume = volume;
    entry.minDistance = _minDistance;
    entry.maxDistance = _maxDistance;
    entry.mixerGroup = _group ? _group->name : std::string();
    // Muted or unheard sounds are recorded all the same; this flag tells them apart.
    entry.heard = device.HasListener() && !_mute;
    entry.time = time().realtimeSinceStartup();
    device._played.push_back(std::move(entry));
}

// Covers a listener destroyed while still registered, which would leave a dangling pointer in the
// device; erasing one already gone does nothing.
AudioListener::~AudioListener()
{
    if (_device)
        std::erase(_device->_listeners, this);
}

void AudioListener::OnEnable()
{
    _device = world().Facility<AudioDevice>();
    // Keeps each listener in the list once, however often it is enabled.
    if (std::find(_device->_listeners.begin(), _device->_listeners.end(), this) == _device->_listeners.end())
        _device->_listeners.push_back(this);
}

void AudioListener::OnDisable()
{
    if (_device)
        std::erase(_device->_listeners, this);
}

}  // namespace Engine
