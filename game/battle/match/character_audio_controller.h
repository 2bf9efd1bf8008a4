#pragma once

#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/rx/disposable.h"
#include "game/battle/units/battle_audio.h"
#include "game/battle/units/character_sounds.h"
#include "game/battle/units/unit_services.h"

namespace Ostrik
{

class DamageInfo;

// A unit's own sounds: its hits (the zone's on the user's player, a melee weapon's) and whatever the
// unit's parts play on its own source (dash, pickups, steps, roars, death).
class CharacterAudioController : public Engine::Component, public ICharacterPart, public ICharacterSounds
{
public:
    static constexpr std::array<SoundId, 4> _shrinkDamageSounds{
        SoundId::Shrink_damage_1, SoundId::Shrink_damage_2, SoundId::Shrink_damage_3,
        SoundId::Shrink_damage_4};

    // The unit's own source; set on the template.
    Engine::AudioSource* AudioSource = nullptr;

    void Cosntruct(IBattleAudio* audioService) { _audioService = audioService; }
    void Init(Character& character) override;

    void Play(const Engine::AudioClipPtr& clip) override;
    void Play(const Data::Sound& sound) override;
    void Play(SoundId sound) override;

    void OnDestroy() override;

private:
    void OnGetDamage(const DamageInfo& info);

    IBattleAudio* _audioService = nullptr;
    Character* _character = nullptr;
    bool _isOurPlayer = false;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
