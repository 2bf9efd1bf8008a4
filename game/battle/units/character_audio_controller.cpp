/*
 * Plays the sounds of a unit being hit and the cues its other parts ask for. Init subscribes to
 * the unit's damage event and, for a Player, follows whether it is the controlled one. Without an
 * audio service every call does nothing.
 */
#include "game/battle/units/character_audio_controller.h"

#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/player.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/presentation_random.h"
#include "game/battle/units/unit_events.h"

namespace Ostrik
{

void CharacterAudioController::Init(Character& character)
{
    _character = &character;
    Listen(character, character.OnGetDamage,
           [this](Character&, const DamageInfo& info) { OnGetDamage(info); })
        .AddTo(_disposables);
    if (auto* player = dynamic_cast<Player*>(&character))
        player->IsControlled()
            .Subscribe([this](bool controlled) { _isOurPlayer = controlled; })
            .AddTo(_disposables);
}

void CharacterAudioController::OnGetDamage(const DamageInfo& info)
{
    // The event arrives after the damage has been applied, so the blow that kills already finds
    // IsDied true and makes no hit sound.
    if (_audioService == nullptr || _character->IsDied())
        return;
    const IDamageSource* source = info.Source().get();
    Engine::Random& random = PresentationRandom(world());
    // Zone damage is heard only for the controlled player; other units in the zone stay silent.
    if (_isOurPlayer && dynamic_cast<const BattleRoyaleZone::Source*>(source) != nullptr)
        _audioService->Play(_shrinkDamageSounds[static_cast<std::size_t>(
                                random.Range(0, static_cast<int>(_shrinkDamageSounds.size())))],
                            nullptr);
    if (const auto* melee = dynamic_cast<const MeleeWeapon*>(source))
    {
        // A weapon may have no damage sounds, and an entry may be null; both cases play nothing.
        const auto& sounds = melee->Data().DamageSounds();
        if (sounds.Count() > 0)
            if (const Data::Sound* sound = sounds[static_cast<std::size_t>(random.Range(0, sounds.Count()))])
                _audioService->Play(*sound, nullptr);
    }
}

// Unlike the hit sounds above, which pass null, the cues are played with this unit's AudioSource.
void CharacterAudioController::Play(const Engine::AudioClipPtr& clip)
{
    if (_audioService != nullptr)
        _audioService->Play(clip, AudioSource);
}

void CharacterAudioController::Play(const Data::Sound& sound)
{
    if (_audioService != nullptr)
        _audioService->Play(sound, AudioSource);
}

void CharacterAudioController::Play(SoundId sound)
{
    if (_audioService != nullptr)
        _audioService->Play(sound, AudioSource);
}

void CharacterAudioController::OnDestroy()
{
    _disposables.Dispose();
}

}  // namespace Ostrik
