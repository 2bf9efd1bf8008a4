#pragma once

#include <cstddef>

#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "engine/rx/reactive_property.h"

namespace Ostrik
{

class Player;
class Zombie;

// The narrow views the AI and the zombie spawner take of the match around them; the battle binds
// the real services.

// The entry of a per-wave settings list for a zone wave: the last one beyond the list. The list
// must not be empty.
template <class List>
const auto& WaveEntry(const List& list, int wave)
{
    const int count = static_cast<int>(list.Count());
    return *list[static_cast<std::size_t>(wave >= 0 && wave < count ? wave : count - 1)];
}

// The shrinking zone as it stands now and where it goes next.
class IZoneView
{
public:
    virtual ~IZoneView() = default;
    // Shrinks completed so far: 0 until the first one ends.
    virtual int CurrentWave() const = 0;
    virtual Engine::Vector3 CurrentCenter() const = 0;
    virtual float CurrentRadius() const = 0;
    virtual Engine::Vector3 TargetCenter() const = 0;
    virtual float TargetRadius() const = 0;
};

// The user's own participant.
class IOurPlayer
{
public:
    virtual ~IOurPlayer() = default;
    // Null before the user's player is made; a dead one stays.
    virtual Player* OurPlayer() const = 0;
    // Where the user's player stands, or where it died.
    virtual Engine::Vector3 OurPlayerPosition() const = 0;
};

// Makes a zombie at a point, with its services.
class IZombieFactory
{
public:
    virtual ~IZombieFactory() = default;
    virtual Zombie* Create(Engine::Vector3 position) = 0;
};

// The parts of a player a bot drives in place of the user's input.
class IBotMovement
{
public:
    virtual ~IBotMovement() = default;
    virtual void SetAsAi() = 0;
    virtual Engine::Vector3 Dir() const = 0;
    virtual void SetDir(Engine::Vector3 dir) = 0;
    virtual float CurrentSpeed() const = 0;
};

class IBotDash
{
public:
    virtual ~IBotDash() = default;
    // Does nothing while the player cannot be controlled or the dash reloads.
    virtual void Use() = 0;
};

class IBotGrenades
{
public:
    virtual ~IBotGrenades() = default;
    virtual int Count() const = 0;
    // Throw distance and blast size of the selected grenade.
    virtual float Range() const = 0;
    virtual float Radius() const = 0;
    virtual void ThrowPosition(Engine::Vector3 position) = 0;
};

class IBotLevel
{
public:
    virtual ~IBotLevel() = default;
    // Raised with the number of bonuses offered.
    virtual Engine::Event<std::size_t>& OnBonusesAdded() = 0;
    virtual void SelectBonus(std::size_t index) = 0;
};

// Any of them may be null: the bot then does without that part (no zone: no dead-zone watch).
struct BotControls
{
    IBotMovement* movement = nullptr;
    IBotDash* dash = nullptr;
    IBotGrenades* grenades = nullptr;
    IBotLevel* level = nullptr;
    const Engine::ReadOnlyReactiveProperty<bool>* inDeadZone = nullptr;
};

}  // namespace Ostrik
