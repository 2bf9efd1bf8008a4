#pragma once

#include "engine/audio/audio_clip.h"
#include "game/battle/units/character.h"
#include "game/data/id_enums.h"

namespace Ostrik
{

namespace Data
{
class Sound;
}

// A unit's audio controller as the unit's own parts play cues through it (the dash, a zombie's roar,
// steps and death).
class ICharacterSounds
{
public:
    virtual ~ICharacterSounds() = default;
    virtual void Play(const Data::Sound& sound) = 0;
    virtual void Play(SoundId sound) = 0;
    virtual void Play(const Engine::AudioClipPtr& clip) = 0;
};

// The unit's audio controller when it plays cues; null for a unit without one.
inline ICharacterSounds* SoundsOf(const Character& character)
{
    return dynamic_cast<ICharacterSounds*>(character.GetParts().audioController);
}

}  // namespace Ostrik
