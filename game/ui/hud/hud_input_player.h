#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/math/vector2.h"
#include "game/battle/match/scripted_input.h"

namespace Engine
{
class PointerDriver;
}

namespace Ostrik::UI
{

class AimButton;
class GameUI;
class IHudCamera;

// Plays an input script on the battle HUD the way fingers would: each stick held by a pointer of its
// own, pulled from the control's centre to where the script's direction puts the knob, and the
// level-up cards picked by a tap, so the battle hears only what the HUD makes of it. The script's
// stick directions are in ground axes, as the battle hears them; they are turned back by the
// camera's yaw into the screen. Keys and axes go to the engine's input as a keyboard's would.
class HudInputPlayer
{
public:
    // Pointer ids of the move stick, the four sticks and the card taps.
    static constexpr int MovePointer = 20;
    static constexpr int StickPointer = 21;  // + InputScriptEvent::Stick
    static constexpr int CardPointer = 26;

    // The script starts once the controls can be reached.
    HudInputPlayer(Engine::PointerDriver& pointers, GameUI& hud, const IHudCamera* camera,
                   InputScript script);

    // Before a frame: presses, drags and releases what is due, each on a frame of its own, and taps
    // a card when a set is offered. Controls out of reach (gone with the battle's end) are skipped.
    void Step();
    bool Finished() const { return _next >= _script.Events.size(); }
    int CardsPicked() const { return _cardsPicked; }

    // Where a finger pulls a stick held at its centre for a push in screen axes.
    static Engine::Vector2 PullPoint(Engine::Vector2 centre, Engine::Vector2 push, float pixelsForFullPush);

private:
    void Apply(const InputScriptEvent& event);
    void Pull(AimButton* stick, int pointer, Engine::Vector2 push);
    void Hold(AimButton* stick, int pointer);
    void Let(int pointer);
    AimButton* StickOf(InputScriptEvent::Stick stick) const;
    void PickCard();
    bool Reachable() const;

    Engine::PointerDriver& _pointers;
    GameUI& _hud;
    const IHudCamera* _camera;
    InputScript _script;
    std::size_t _next = 0;
    bool _started = false;
    double _start = 0.0;
    std::array<Engine::Vector2, 6> _centres{};
    int _cardsPicked = 0;
};

}  // namespace Ostrik::UI
