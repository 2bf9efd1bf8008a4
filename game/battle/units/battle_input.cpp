/*
 * Turns stick calls and engine axes into events, cutting each direction to length 1 at most. An
 * AimButton reports every drag, while BattleInput compares with the last direction sent and stays
 * quiet when nothing changed.
 */
#include "game/battle/units/battle_input.h"

#include "engine/input/input.h"

namespace Ostrik
{

namespace
{
// A diagonal of (1, 1) becomes about (0.71, 0.71), so it is no stronger than a straight push.
Engine::Vector2 AtMostOne(Engine::Vector2 v)
{
    return Engine::Vector2::ClampMagnitude(v, 1.0f);
}

Engine::Vector2 Axes(const Engine::Input& input, std::string_view horizontal, std::string_view vertical)
{
    return AtMostOne({input.GetAxis(horizontal), input.GetAxis(vertical)});
}
}  // namespace

void AimButton::Press()
{
    _pressed = true;
    OnDown.Invoke();
}

void AimButton::Drag(Engine::Vector2 direction)
{
    Send(AtMostOne(direction));
}

void AimButton::Release()
{
    if (!_pressed)
        return;
    _pressed = false;
    // OnUp has to come first, because Send overwrites the last direction with zero.
    OnUp.Invoke(_dir.Value());
    Send(Engine::Vector2::zero());
}

void AimButton::Send(Engine::Vector2 direction)
{
    // During this event Dir() still returns the previous direction.
    OnDirChanged.Invoke(direction);
    _dir.SetValue(direction);
}

void BattleInput::SetMoveStick(Engine::Vector2 direction)
{
    _moveStick = AtMostOne(direction);
}

void BattleInput::Update(const Engine::Input& input)
{
    Engine::Vector2 direction = _moveStick;
    if (direction.IsZero())
        direction = Axes(input, Engine::Input::Horizontal, Engine::Input::Vertical);
    if (direction.IsZero())
        direction = Axes(input, Engine::Input::HorizontalGamepad, Engine::Input::VerticalGamepad);
    // Letting go of all controls counts as a change, so zero is raised once and then not repeated.
    if (direction == _sent)
        return;
    _sent = direction;
    _leftStick.Invoke(direction);
}

}  // namespace Ostrik
