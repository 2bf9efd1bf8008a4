#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/rx/disposable.h"
#include "engine/tween/sequence.h"
#include "game/battle/units/battle_audio.h"

namespace Engine
{
class LineRenderer;
class SpriteRenderer;
}  // namespace Engine

namespace Ostrik
{

class Character;
class Participant;
class TargetCircle;

// For the user's own player: the turning circle of its reach, a ring that grows out when the weapon
// changes or grenade aiming starts or stops, the aim line while aiming by hand, and the ring over the
// current target, coloured by whether it is in reach.
class RangeRenderer : public Engine::Component
{
public:
    static constexpr int CirclePoints = 361;
    static constexpr float Lift = 0.2f;

    // Set on the template.
    Engine::LineRenderer* _rangeLineRenderer = nullptr;
    Engine::LineRenderer* _aimLineRenderer = nullptr;
    std::shared_ptr<const Engine::Template> TargetCircleTemplate;
    float _rotateSpeed = 10.0f;
    Engine::SpriteRenderer* _weaponChangeVFX = nullptr;

    // `otherParent` holds the target rings.
    void Construct(IBattleAudio* audioService, Engine::Transform* otherParent);
    void Init(Participant& player);
    // Sets the reach shown and redraws the circle (nothing in a battle calls it).
    void Set(float radius);
    // A grenade aim starts or stops.
    void OnGrenadeAim();

    float Radius() const noexcept { return _radius; }
    TargetCircle* CurrentTargetCircle() const { return _currentTargetCircle.Get(); }

    void Update() override;
    void OnDestroy() override;

private:
    void Reach(float radius);
    void DrawCircle();
    void RingAnimation();
    void OnTargetChange(Character* target);
    void AimLine(Engine::Vector3 aimDir);

    float _radius = 0.0f;
    Engine::Ref<Participant> _player;
    Engine::Ref<Character> _target;
    Engine::Ref<TargetCircle> _currentTargetCircle;
    Engine::Sequence _changeWeaponAnimation;
    IBattleAudio* _audioService = nullptr;
    Engine::Transform* _otherParent = nullptr;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
