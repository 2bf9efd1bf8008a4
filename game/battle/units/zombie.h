#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "game/battle/units/character.h"
#include "game/battle/units/layers.h"
#include "game/battle/units/range_weapon.h"
#include "game/data/id_enums.h"

namespace Engine
{
class GameObject;
class Template;
class Transform;
}  // namespace Engine

namespace Ostrik
{

namespace AI
{
class ZombieAi;
}

class IUnitsGrid;
class Zombie;

// The footstep hook on a zombie's model, called by its walk animation.
class ZombieSteps : public Engine::Component
{
public:
    // Set on the template.
    std::vector<Engine::AudioClipPtr> StepSounds;

    void Init(Zombie& zombie) { _zombie = &zombie; }
    // Heard only while the zombie is seen by a camera.
    void Step();

private:
    Zombie* _zombie = nullptr;
};

// A zombie: its stats come from the game-data stats document its template names; it picks up its one
// weapon from the game data and keeps attacking with it, walks where its navigation agent leads
// (steered by the zombie AI) and roars every few seconds.
class Zombie : public Character
{
public:
    // Set on the template.
    CharacterStatsId StatsId = CharacterStatsId::Zombie;
    WeaponId DefaultWeaponId = WeaponId::ZombieWeapon;
    ZombieSteps* Steps = nullptr;

    // The map grid and the weapon services may be left out by tests that file and arm units themselves.
    void Construct(std::shared_ptr<const IGameDataSource> gameDataService, IUnitInfoHud* gameUi,
                   const IEndBattleObserver* endBattleObserver, IUnitsGrid* mapGrid = nullptr,
                   const RangeWeapon::Factory* rangeWeaponFactory = nullptr, const Layers* layers = nullptr);

    void Init(const std::string& name) override;

    // The zombie AI of this zombie, set on the template; started by the spawner or the tutorial.
    Ostrik::AI::ZombieAi* AI() const noexcept { return _ai; }
    void SetAI(Ostrik::AI::ZombieAi* ai) { _ai = ai; }

    static constexpr float MinRoarDelay = 4.0f;
    static constexpr float MaxRoarDelay = 8.0f;

    void Awake() override;
    void Update() override;

protected:
    void InitStats() override;

private:
    void Hook();
    void TakeWeapon();
    void PlaySound(SoundId sound);
    Engine::Routine Roar();

    Ostrik::AI::ZombieAi* _ai = nullptr;
    IUnitsGrid* _mapGrid = nullptr;
    const RangeWeapon::Factory* _rangeWeaponFactory = nullptr;
    Layers _layers;
    bool _hooked = false;
    Engine::RoutineHandle _roar;
};

// Makes zombies at a point: the template built under the zombies' parent, its services injected by
// the battle context, then initialised under the name "Zombie".
class ZombieFactory
{
public:
    using Inject = std::function<void(Engine::GameObject&)>;

    ZombieFactory(std::shared_ptr<const Engine::Template> zombieTemplate, Engine::Transform& parent,
                  Inject inject);

    Zombie& Create(Engine::Vector3 position) const;

private:
    std::shared_ptr<const Engine::Template> _template;
    Engine::Transform* _parent;
    Inject _inject;
};

}  // namespace Ostrik
