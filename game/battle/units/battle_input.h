#pragma once

#include "engine/core/event.h"
#include "engine/math/vector2.h"
#include "engine/rx/reactive_property.h"

namespace Engine
{
class Input;
}

namespace Ostrik
{

class Participant;

// One of the HUD's aiming sticks, or the dash button (a stick used as a plain button), as the battle
// hears it. Whoever works the stick (the HUD's widget, a script) calls Press, Drag and Release.
class AimButton
{
public:
    // Every drag's direction in ground axes, already turned by the camera's yaw; zero on release.
    Engine::Event<Engine::Vector2> OnDirChanged;
    Engine::Event<> OnDown;
    // On release, with the last direction, before OnDirChanged reports zero.
    Engine::Event<Engine::Vector2> OnUp;

    const Engine::ReadOnlyReactiveProperty<Engine::Vector2>& Dir() const { return _dir; }
    bool IsPressed() const noexcept { return _pressed; }

    void Press();
    // Longer than 1 is cut to 1.
    void Drag(Engine::Vector2 direction);
    // Nothing when the stick is not held.
    void Release();

private:
    void Send(Engine::Vector2 direction);

    Engine::ReactiveProperty<Engine::Vector2> _dir{Engine::Vector2::zero()};
    bool _pressed = false;
};

// The battle HUD's controls as the user's input controller binds them.
class IBattleInput
{
public:
    virtual ~IBattleInput() = default;
    // The movement direction in screen axes (x right, y up the screen), length at most 1, raised in a
    // frame in which it changed; the receiver turns it by the camera's yaw.
    virtual Engine::Event<Engine::Vector2>& LeftStickDirectionChanged() = 0;
    virtual AimButton& RangeAimingStick() = 0;
    virtual AimButton& MeleeAimingStick() = 0;
    virtual AimButton& GrenadeStick() = 0;
    virtual AimButton& DashButton() = 0;
    // Binds the HUD's displays to the user's player; a source without displays does nothing.
    virtual void Init(Participant& player) = 0;
};

// The HUD's input model: the four sticks and the movement direction, which is the move stick's while
// it is off zero, else the keyboard axes, else the gamepad axes of the engine's input.
class BattleInput : public IBattleInput
{
public:
    Engine::Event<Engine::Vector2>& LeftStickDirectionChanged() override { return _leftStick; }
    AimButton& RangeAimingStick() override { return _range; }
    AimButton& MeleeAimingStick() override { return _melee; }
    AimButton& GrenadeStick() override { return _grenade; }
    AimButton& DashButton() override { return _dash; }
    void Init(Participant&) override {}

    // The on-screen move stick; longer than 1 is cut to 1.
    void SetMoveStick(Engine::Vector2 direction);
    Engine::Vector2 MoveStick() const noexcept { return _moveStick; }
    // Once a frame: works out the movement direction and raises it when it changed.
    void Update(const Engine::Input& input);
    Engine::Vector2 MoveDirection() const noexcept { return _sent; }

private:
    Engine::Event<Engine::Vector2> _leftStick;
    AimButton _range;
    AimButton _melee;
    AimButton _grenade;
    AimButton _dash;
    Engine::Vector2 _moveStick;
    Engine::Vector2 _sent;
};

}  // namespace Ostrik
