#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/io/object_pool.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"

namespace Engine
{
class Renderer;
}

namespace Ostrik
{

// The pooled ring over the user's current target; its colours say whether the target is in reach.
class TargetCircle : public Engine::Component
{
public:
    static constexpr float Lift = 0.4f;

    // Set on the template: a renderer with two materials, their colours out of and in reach.
    Engine::Renderer* _renderer = nullptr;
    Engine::Color _color1;
    Engine::Color _color2;
    Engine::Color _selectedColor1;
    Engine::Color _selectedColor2;
    float _rotateSpeed = 90.0f;
    float _animationtime = 0.3f;
    Engine::AnimationCurve _showAnimation;
    float _baseScale = 6.0f;

    TargetCircle* Select(Engine::Transform& target);
    void Deselect();
    bool InRange() const noexcept { return _inRange; }
    void SetInRange(bool value);

    void Update() override;

private:
    Engine::Routine Show();

    bool _inRange = false;
    Engine::Ref<Engine::Transform> _target;
    Engine::RoutineHandle _show;
};

}  // namespace Ostrik
