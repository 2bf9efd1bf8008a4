#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "engine/rx/disposable.h"
#include "game/battle/units/character_stats.h"

namespace Engine
{
class Template;
class World;
}  // namespace Engine

namespace Ostrik
{

namespace Data
{
class GameData;
class Sound;
}  // namespace Data

class Character;

// A unit's one active skill: a short straight burst at high speed during which the unit can neither
// be steered nor attack, followed by a cooldown that runs from the start of the burst.
class Dash
{
public:
    Dash() = default;
    Dash(const Dash&) = delete;
    Dash& operator=(const Dash&) = delete;
    ~Dash();

    // The share of the cooldown still to run, falling from just below 1 to 0 or a little below.
    Engine::Event<float> OnReloadProgressChange;
    Engine::Event<> OnReloadStarted;
    Engine::Event<> OnReloadFinished;
    Engine::Event<> OnStarted;
    Engine::Event<> OnFinished;

    bool IsReloading = false;
    float Cooldown = 0.0f;
    // World units per second; a negative speed in the data is taken as 0.
    float Speed = 0.0f;

    // Reads the dash document of the data set and starts loading its effect.
    void Init(Character& player, std::shared_ptr<const Data::GameData> gd);
    // Ignored while cooling down or while the owner may not be controlled.
    void Use();
    // Gives back the effect's address; once.
    void Dispose();

    float Duration() const noexcept { return _duration; }
    bool IsDashing() const noexcept { return static_cast<bool>(_movement); }

private:
    Engine::Routine Movement(Engine::Vector3 direction, float speed, float duration);
    Engine::Routine CooldownRoutine();
    void ReleaseRestrictions();

    Engine::Ref<Character> _player;
    RestrictionModPtr _stateControlMod;
    RestrictionModPtr _stateAttackMod;
    Engine::RoutineHandle _movement;
    std::shared_ptr<const Engine::Template> _vfx;
    float _duration = 0.0f;
    std::string _vfxAddress;
    std::shared_ptr<const Data::GameData> _gd;
    const Data::Sound* _sound = nullptr;
    Engine::World* _world = nullptr;
    std::weak_ptr<void> _worldAlive;
    bool _disposed = false;
    Engine::Disposable _vfxLoad;
};

}  // namespace Ostrik
