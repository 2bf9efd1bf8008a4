/*
 * Spins the ring and redraws the guide line each frame until a player enters the trigger. That
 * hides the object and then runs TriggerEnter for the subscribers. Enable shows the marker again,
 * so it can be used more than once.
 */
#include "game/tutorial/objects/tutorial_ground_marker.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/di/container.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/player.h"

namespace Ostrik::Tutorial
{

void TutorialGroundMarker::Enable()
{
    gameObject().SetActive(true);
}

void TutorialGroundMarker::Update()
{
    if (_outerCircle != nullptr)
        _outerCircle->Rotate(Engine::Vector3::forward(), SpinDegreesPerSecond * time().deltaTime());
    if (_lineRenderer == nullptr || _battlePlayers == nullptr)
        return;
    const Engine::Vector3 p = _battlePlayers->OurPlayerPosition();
    // Only the player's height is replaced; the marker keeps its own, so any height difference
    // between them counts towards the distance.
    const Engine::Vector3 q{p.x, GroundHeight, p.z};
    const Engine::Vector3 m = transform().position();
    if (Engine::Vector3::Distance(m, q) > LineDistance)
    {
        _lineRenderer->SetEnabled(true);
        const Engine::Vector3 towards = q - m;
        const Engine::Vector3 d =
            towards.magnitude() > 1e-5f ? towards.normalized() : Engine::Vector3::zero();
        // LineStart plus LineEnd equals LineDistance, so the two ends cannot cross while the line
        // is drawn. At a distance of 10 it runs from 2.5 to 9.5 units from the marker.
        _lineRenderer->SetPositionCount(2);
        _lineRenderer->SetPosition(0, m + d * LineStart);
        _lineRenderer->SetPosition(1, q - d * LineEnd);
    }
    else
    {
        _lineRenderer->SetEnabled(false);
    }
}

void TutorialGroundMarker::OnTriggerEnter(Engine::Collider& other)
{
    // Any player, bots too.
    if (other.gameObject().GetComponent<Player>() == nullptr)
        return;
    // Hidden before the command runs, so a subscriber that calls Enable leaves the marker shown.
    gameObject().SetActive(false);
    TriggerEnter.Execute();
}

}  // namespace Ostrik::Tutorial
