/*
 * Passes each request to play a clip, a sound or a sound id straight to the audio service, which
 * must outlive this object.
 */
#include "game/battle/units/battle_audio.h"

#include "game/core/platform/audio_service.h"

namespace Ostrik
{

void BattleAudio::Play(const Engine::AudioClipPtr& clip, Engine::AudioSource* source)
{
    _service->Play(clip, source);
}

void BattleAudio::Play(const Data::Sound& sound, Engine::AudioSource* source)
{
    _service->Play(sound, source);
}

void BattleAudio::Play(SoundId sound, Engine::AudioSource* source)
{
    _service->Play(sound, source);
}

}  // namespace Ostrik
