#pragma once

#include <array>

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

// The fixed cues a battle plays by name: zombies, the zone, a bot's death, the reach circle, the round.
inline constexpr std::array<SoundId, 13> BattleCues{
    SoundId::Zombie_dead_1,       SoundId::Zombie_roar_4,   SoundId::Zombie_roar_3,
    SoundId::Shrink_damage_2,     SoundId::Shrink_damage_1, SoundId::Enemy_dead,
    SoundId::Zombie_roar_2,       SoundId::Shrink_damage_4, SoundId::Circle,
    SoundId::Zombie_roar_1,       SoundId::Zombie_dead_2,   SoundId::Shrink_damage_3,
    SoundId::BattleUI_StartRound,
};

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

// Nothing is heard: a battle without the game's audio service.
class SilentBattleAudio final : public IBattleAudio
{
public:
    void Play(const Engine::AudioClipPtr&, Engine::AudioSource*) override {}
    void Play(const Data::Sound&, Engine::AudioSource*) override {}
    void Play(SoundId, Engine::AudioSource*) override {}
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
