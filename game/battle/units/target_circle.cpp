/*
 * Places a pooled ring over a target and grows it in with a routine while Update follows and spins
 * it, until Deselect returns it to the pool.
 */
#include "game/battle/units/target_circle.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace Ostrik
{

TargetCircle* TargetCircle::Select(Engine::Transform& target)
{
    _target = &target;
    transform().SetPosition(target.position() + Engine::Vector3(0.0f, Lift, 0.0f));
    _show = StartRoutine(Show());
    return this;
}

Engine::Routine TargetCircle::Show()
{
    for (float timer = 0.0f; timer < _animationtime; co_await Engine::SkipFrame())
    {
        timer += time().deltaTime();
        const float a = _showAnimation.Evaluate(timer / _animationtime);
        // The curve drives width and depth while height stays at full scale. The last pass may
        // evaluate slightly past 1, as the timer advances after the loop check.
        transform().SetLocalScale({a * _baseScale, _baseScale, a * _baseScale});
    }
}

void TargetCircle::Update()
{
    Engine::Transform* target = _target.Get();
    if (target == nullptr)
        return;
    transform().SetPosition(target->position() + Engine::Vector3(0.0f, Lift, 0.0f));
    transform().Rotate(Engine::Vector3::up(), _rotateSpeed * time().deltaTime());
}

void TargetCircle::SetInRange(bool value)
{
    if (value == _inRange)
        return;
    _inRange = value;
    if (_renderer == nullptr)
        return;
    const auto materials = _renderer->materials();
    if (materials.size() > 1)
        materials[1]->SetColor(value ? _selectedColor1 : _color1);
    if (!materials.empty())
        materials[0]->SetColor(value ? _selectedColor2 : _color2);
}

void TargetCircle::Deselect()
{
    // The routine is stopped and its handle cleared before the pool takes the object, so the
    // growth does not run on into the next use.
    if (_show)
        StopRoutine(_show);
    _show = {};
    _target.Reset();
    Engine::ObjectPool::Despawn(&gameObject());
}

}  // namespace Ostrik
