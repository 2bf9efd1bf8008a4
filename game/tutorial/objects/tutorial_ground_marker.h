#pragma once

#include "engine/core/component.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/reactive_command.h"
#include "game/battle/match/battle_players.h"

namespace Engine
{
class LineRenderer;
class Transform;
}  // namespace Engine

namespace Ostrik::Tutorial
{

// A ring on the ground that the player is sent to. While it is shown it spins, and a guide line
// runs towards it from a player too far away to see it; the first player to step on it hides it.
class TutorialGroundMarker final : public Engine::Component, public Engine::Injectable<TutorialGroundMarker>
{
public:
    static constexpr float SpinDegreesPerSecond = 45.0f;
    // The player's ground point is taken at this height.
    static constexpr float GroundHeight = 0.3f;
    // Nearer than this the line is not drawn.
    static constexpr float LineDistance = 3.0f;
    // The line starts this far beyond the marker's centre and ends this short of the player.
    static constexpr float LineStart = 2.5f;
    static constexpr float LineEnd = 0.5f;

    Engine::ReactiveCommand<> TriggerEnter;

    void Construct(BattlePlayers& battlePlayers) { _battlePlayers = &battlePlayers; }
    void Enable();

    void SetParts(Engine::Transform* outerCircle, Engine::LineRenderer* lineRenderer)
    {
        _outerCircle = outerCircle;
        _lineRenderer = lineRenderer;
    }
    Engine::LineRenderer* Line() const { return _lineRenderer; }

    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Transform* _outerCircle = nullptr;
    Engine::LineRenderer* _lineRenderer = nullptr;
    BattlePlayers* _battlePlayers = nullptr;
};

}  // namespace Ostrik::Tutorial
