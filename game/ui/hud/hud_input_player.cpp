/*
 * Plays a script of battle input by moving pointers over the real HUD controls, so that presses
 * and drags take the same path as a finger's. Each Step waits until the move stick can be hit,
 * then picks a level-up card if one is offered and applies the script events that are due. Stick
 * events become Hold, Pull and Let on a pointer of their own, while key and axis events go
 * straight to the engine's input.
 */
#include "game/ui/hud/hud_input_player.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_driver.h"
#include "game/ui/hud/aim_button.h"
#include "game/ui/hud/game_ui.h"
#include "game/ui/hud/hud_camera.h"
#include "game/ui/hud/level_up.h"

namespace Ostrik::UI
{

using Kind = InputScriptEvent::Kind;

HudInputPlayer::HudInputPlayer(Engine::PointerDriver& pointers, GameUI& hud, const IHudCamera* camera,
                               InputScript script)
    : _pointers(pointers), _hud(hud), _camera(camera), _script(std::move(script))
{
}

bool HudInputPlayer::Reachable() const
{
    const AimButton* move = _hud.MoveStick();
    if (move == nullptr || !move->gameObject().activeInHierarchy())
        return false;
    // WhyNotHit gives a reason when something is in the way; an empty one means the pointer would
    // land on the stick.
    return _pointers.WhyNotHit(move->gameObject(), _pointers.ScreenPoint(move->gameObject())).empty();
}

// With the centre at (200, 150), a push of (0.5, 0) and 80 pixels for a full push, the pointer
// goes to (240, 150).
Engine::Vector2 HudInputPlayer::PullPoint(Engine::Vector2 centre, Engine::Vector2 push,
                                          float pixelsForFullPush)
{
    return centre + push * pixelsForFullPush;
}

AimButton* HudInputPlayer::StickOf(InputScriptEvent::Stick stick) const
{
    switch (stick)
    {
        case InputScriptEvent::Stick::Range:
            return _hud.RangeStick();
        case InputScriptEvent::Stick::Melee:
            return _hud.MeleeStick();
        case InputScriptEvent::Stick::Grenade:
            return _hud.GrenadeButton();
        case InputScriptEvent::Stick::Dash:
            break;
    }
    return _hud.Dash();
}

void HudInputPlayer::Step()
{
    // The script starts once a finger can reach the controls (the loading screen has gone).
    if (!_started)
    {
        if (!Reachable())
            return;
        _started = true;
        _start = _pointers.world().time().timeAsDouble();
    }
    PickCard();
    // Events are taken strictly in order, and one that is not yet due holds back those after it,
    // so the script must be sorted by time. A long frame applies several at once.
    const double elapsed = _pointers.world().time().timeAsDouble() - _start;
    // Within a microsecond counts as due: frame times add up with rounding.
    while (_next < _script.Events.size() && _script.Events[_next].at <= elapsed + 1e-6)
        Apply(_script.Events[_next++]);
}

void HudInputPlayer::PickCard()
{
    const LevelUpUi* cards = _hud.LevelUp();
    if (cards == nullptr || !cards->IsPickable() || cards->Cards().empty())
        return;
    try
    {
        _pointers.Tap(Engine::PointerDriver::PathOf(cards->Cards().front()->gameObject()), {}, CardPointer);
        // Reached only when Tap did not throw, so a covered card is not counted.
        ++_cardsPicked;
    }
    catch (const Engine::PointerDriverException&)
    {
        // Covered for now (the battle's end coming over it): tried again next frame.
    }
}

// Does nothing for a pointer already down, which lets repeated Move events call it each time. The
// centre is noted at the press, and later pulls are measured from that point. Pointer numbers must
// run on from MovePointer, as the difference indexes _centres.
void HudInputPlayer::Hold(AimButton* stick, int pointer)
{
    if (stick == nullptr || _pointers.IsHeld(pointer))
        return;
    try
    {
        const std::string path = Engine::PointerDriver::PathOf(stick->gameObject());
        _centres[static_cast<std::size_t>(pointer - MovePointer)] =
            _pointers.ScreenPoint(stick->gameObject());
        _pointers.Hold(path, pointer);
    }
    catch (const Engine::PointerDriverException&)
    {
        // Out of reach: the controls are gone with the battle's end.
    }
}

// Ignored unless Hold succeeded, so a drag on a control that was out of reach has no effect.
void HudInputPlayer::Pull(AimButton* stick, int pointer, Engine::Vector2 push)
{
    if (stick == nullptr || !_pointers.IsHeld(pointer))
        return;
    const Engine::Vector2 centre = _centres[static_cast<std::size_t>(pointer - MovePointer)];
    _pointers.DragTo(pointer, PullPoint(centre, push, stick->PixelsForFullPush()));
}

void HudInputPlayer::Let(int pointer)
{
    if (_pointers.IsHeld(pointer))
        _pointers.Release(pointer);
}

void HudInputPlayer::Apply(const InputScriptEvent& event)
{
    // Each stick has its own pointer, so several can be held at the same time.
    const int pointer = StickPointer + static_cast<int>(event.stick);
    switch (event.kind)
    {
        case Kind::Move:
            if (event.dir.IsZero())
            {
                Let(MovePointer);
                break;
            }
            // Hold must come before Pull, which skips a pointer that is not down. The clamp
            // shortens only pushes longer than 1: (3, 4) becomes (0.6, 0.8).
            Hold(_hud.MoveStick(), MovePointer);
            Pull(_hud.MoveStick(), MovePointer, Engine::Vector2::ClampMagnitude(event.dir, 1.0f));
            break;
        case Kind::Press:
            Hold(StickOf(event.stick), pointer);
            break;
        case Kind::Drag:
        {
            // Ground axes back into the screen: the stick turns its push by minus the yaw.
            const float yaw = _camera != nullptr ? _camera->Yaw() : 0.0f;
            // At yaw 90 the ground direction (1, 0) becomes the screen push (0, 1), which the
            // stick turns back into (1, 0).
            Pull(StickOf(event.stick), pointer,
                 TurnByYaw(Engine::Vector2::ClampMagnitude(event.dir, 1.0f), -yaw));
            break;
        }
        case Kind::Release:
            Let(pointer);
            break;
        case Kind::Axis:
        case Kind::KeyDown:
        case Kind::KeyUp:
            InputScript::ApplyKeys(event, Engine::Input::Of(_pointers.world()));
            break;
    }
}

}  // namespace Ostrik::UI
