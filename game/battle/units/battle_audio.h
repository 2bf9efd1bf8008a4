#pragma once

#include "engine/audio/audio_clip.h"
#include "game/data/id_enums.h"

namespace Engine
{
class AudioSource;
}

namespace Ostrik
{

namespace Data
{
class Sound;
}

class AudioService;

// The audio service as units play through it: once, on the given source or, with none, on the
// service's own.
class IBattleAudio
{
public:
    virtual ~IBattleAudio() = default;
    virtual void Play(const Engine::AudioClipPtr& clip, Engine::AudioSource* source) = 0;
    virtual void Play(const Data::Sound& sound, Engine::AudioSource* source) = 0;
    virtual void Play(SoundId sound, Engine::AudioSource* source) = 0;
};

// The battle's binding of the game's audio service.
class BattleAudio final : public IBattleAudio
{
public:
    explicit BattleAudio(AudioService& service) : _service(&service) {}
    void Play(const Engine::AudioClipPtr& clip, Engine::AudioSource* source) override;
    void Play(const Data::Sound& sound, Engine::AudioSource* source) override;
    void Play(SoundId sound, Engine::AudioSource* source) override;

private:
    AudioService* _service;
};

}  // namespace Ostrik
