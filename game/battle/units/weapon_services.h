#pragma once

#include "engine/audio/audio_clip.h"
#include "game/battle/units/layers.h"

namespace Engine
{
class Transform;
}

namespace Ostrik
{

namespace Data
{
class Sound;
}

// The audio service as weapons see it: the cached clip of a game-data sound, null when none.
class IWeaponAudio
{
public:
    virtual ~IWeaponAudio() = default;
    virtual Engine::AudioClipPtr GetClip(const Data::Sound& sound) const = 0;
};

// The battle scene's parents of spawned objects.
class IBattleParents
{
public:
    virtual ~IBattleParents() = default;
    virtual Engine::Transform& Bullets() const = 0;
    virtual Engine::Transform& Vfx() const = 0;
};

// The battle's debug switch: while on, battle effects stay hidden.
struct BattleDebug
{
    bool IsNsfcDisabled = false;
};

// What a range weapon is made with; the battle context supplies one set for all weapons.
struct WeaponServices
{
    const IWeaponAudio* audio = nullptr;
    const IBattleParents* parents = nullptr;
    Layers layers;
    const BattleDebug* battleDebug = nullptr;

    bool EffectsHidden() const { return battleDebug != nullptr && battleDebug->IsNsfcDisabled; }
};

}  // namespace Ostrik
