#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/rx/disposable.h"
#include "game/battle/units/layers.h"

namespace Engine
{
class LineRenderer;
class Transform;
}  // namespace Engine

namespace Ostrik
{

class GrenadesController;
class Participant;

// The user's grenade aim on the ground: the predicted path, bouncing off walls, with its arc drawn
// as a line, and the landing circle. It lives as long as its player.
class GrenadesAimingRenderer : public Engine::Component
{
public:
    // Set on the template.
    Engine::Transform* Circle = nullptr;
    Engine::LineRenderer* Line = nullptr;

    void Construct(Layers layers) { _layers = layers; }
    void Init(Participant& player);

    // The drawn points for an aim offset from a ground point: the walk's points with the arc between.
    std::vector<Engine::Vector3> PathPoints(Engine::Vector3 from, Engine::Vector3 offset);

    void Update() override;
    void OnDestroy() override;

private:
    void Reset();
    void OnOffset(Engine::Vector3 offset);
    void SetShown(bool shown);

    Engine::Ref<Participant> _player;
    GrenadesController* _grenadesController = nullptr;
    Engine::Ref<Engine::Component> _grenadesRef;
    bool _isPathVisible = false;
    Engine::Vector3 _targetOffset;
    Layers _layers;
    Engine::EventConnection _aimStart = 0;
    Engine::EventConnection _aimStop = 0;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
