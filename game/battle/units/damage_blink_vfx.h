#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/rx/disposable.h"
#include "game/battle/units/weapon_services.h"

namespace Engine
{
class SkinnedMeshRenderer;
class Transform;
}  // namespace Engine

namespace Ostrik
{

class Character;

// Flashes a unit's model on every hit: red on the user's own player, white on everyone else.
class DamageBlinkVfx : public Engine::Component
{
public:
    // Set on the template.
    Engine::Color _playerDamageColor{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color _enemyDamageColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Transform* _model = nullptr;
    float _duration = 0.1f;

    void Construct(const BattleDebug* battleDebug) { _battleDebug = battleDebug; }
    void Init(Character& character);

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Engine::SkinnedMeshRenderer*> _renderers;
    bool _ownPlayer = false;
    const BattleDebug* _battleDebug = nullptr;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
