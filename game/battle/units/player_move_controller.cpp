/*
 * Drives a unit over the navigation mesh in three steps per frame: speed, then facing, then
 * displacement. _dir is the wanted direction, and _delayedDir keeps the last non-zero one so that
 * a braking unit still has a way to go. Move writes the direction really taken into the
 * character's MoveDir, and Turn reads it in the next frame, so a unit that isn't aiming faces
 * where it last went. Init has to supply the character first, as Update does nothing without one.
 */
#include "game/battle/units/player_move_controller.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/battle/units/battle_math.h"
#include "game/battle/units/character.h"

namespace Ostrik
{

namespace
{
// Turns the unit's forward toward `facing` by at most `radians`, keeping it upright.
void TurnToward(Engine::Transform& transform, Engine::Vector3 facing, float radians)
{
    const Engine::Vector3 forward =
        Engine::Vector3::RotateTowards(transform.forward(), facing, radians, 0.0f);
    const Engine::Vector3 flat{forward.x, 0.0f, forward.z};
    // A forward that points straight up or down has no heading on the ground, so the rotation
    // stays as it is.
    if (flat.IsZero())
        return;
    const Engine::Vector3 position = transform.position();
    transform.LookAt({position.x + forward.x, position.y, position.z + forward.z});
}
}  // namespace

PlayerMoveController& PlayerMoveController::Init(Character& character)
{
    // On a second Init the former character's death must no longer reset the speed of the new one.
    if (Character* old = _character.Get())
        old->OnDeath.Remove(_death);
    _character = &character;
    _death = character.OnDeath.Add([this](const DeathInfo&) { _currentSpeed = 0.0f; });
    // Leaves the heading to Turn; otherwise the agent would rotate the unit as well.
    if (Engine::NavMeshAgent* agent = character.NavMeshAgent())
        agent->SetUpdateRotation(false);
    return *this;
}

void PlayerMoveController::OnDestroy()
{
    if (Character* character = _character.Get())
        character->OnDeath.Remove(_death);
}

void PlayerMoveController::Update()
{
    Character* character = _character.Get();
    // While control is taken away the speed, too, stays as it was, and the unit goes on from it
    // afterwards.
    if (character == nullptr || character->IsDied() || !character->Stats()->IsCanControl.Value())
        return;
    const float dt = time().deltaTime();
    UpdateSpeed(dt);
    Turn(dt);
    Move(dt);
}

void PlayerMoveController::UpdateSpeed(float dt)
{
    const float moveSpeed = _character->Stats()->MoveSpeed.Value();
    float target = 0.0f;
    if (!BattleMath::IsZero(_dir))
    {
        target = moveSpeed;
        _delayedDir = _dir;
    }
    // A MoveSpeed that falls below the current speed also counts as braking.
    const float rampTime = _currentSpeed < target ? AccelerationTime : DecelerationTime;
    const float before = _currentSpeed;
    // A ramp time of 0 jumps to the target at once and keeps the division below from dividing by
    // zero.
    if (rampTime == 0.0f)
    {
        _currentSpeed = target;
    }
    else
    {
        // A full ramp takes rampTime whatever the unit's speed: at MoveSpeed 4, a ramp of 0.5 s
        // and a dt of 0.02, the step is 0.16, so 25 frames lead from 0 to 4.
        const float step = moveSpeed / rampTime * dt;
        // Lands exactly on the target instead of swinging around it; the tests for a speed of
        // exactly 0 below and in Move depend on this.
        if (std::fabs(target - _currentSpeed) <= step)
            _currentSpeed = target;
        else
            _currentSpeed += _currentSpeed < target ? step : -step;
    }
    if (before == 0.0f && _currentSpeed > 0.0f)
        OnMoveStateChanged.Invoke(true);
    else if (before > 0.0f && _currentSpeed == 0.0f)
        OnMoveStateChanged.Invoke(false);
}

// Aiming wins over moving, and with neither the unit keeps its heading. At an angular speed of 360
// and a modifier of 2, an aiming unit turns at most 14.4 degrees in a frame of 0.02 s. Without an
// agent the rate is 0.
void PlayerMoveController::Turn(float dt)
{
    Character& character = *_character.Get();
    const bool aiming = !BattleMath::IsZero(character.LookDir);
    const Engine::Vector3 facing = aiming ? character.LookDir : character.MoveDir;
    if (BattleMath::IsZero(facing))
        return;
    const Engine::NavMeshAgent* agent = character.NavMeshAgent();
    float rate = agent != nullptr ? agent->angularSpeed() : 0.0f;
    if (aiming)
        rate *= AimRotationModifier;
    TurnToward(character.transform(), facing, rate * Engine::Mathf::Deg2Rad * dt);
}

void PlayerMoveController::Move(float dt)
{
    Character& character = *_character.Get();
    if (_currentSpeed == 0.0f)
    {
        character.MoveDir = Engine::Vector3::zero();
        return;
    }
    Engine::Vector3 d = _delayedDir.normalized();
    const float s = _currentSpeed * dt;
    const Engine::Vector3 position = character.transform().position();
    Engine::NavMeshAgent* agent = character.NavMeshAgent();
    // From the polygon the agent stands on when it has one: no search for it on every move.
    const auto blocked = [&](Engine::Vector3 target, Engine::NavMeshHit& hit)
    {
        return agent != nullptr && agent->isActiveAndEnabled()
                   ? agent->Raycast(target, hit)
                   : Engine::NavMesh::Of(world()).Raycast(position, target, hit, Engine::NavMesh::AllAreas);
    };
    Engine::NavMeshHit hit;
    if (blocked(position + d * s, hit))
    {
        // Along the edge, on the side the unit was heading; a blocked corner keeps the unit's own way.
        Engine::Vector3 slide = Engine::Vector3::Cross(hit.normal, Engine::Vector3::up());
        // For the normal (0, 0, -1) the slide is (1, 0, 0). A unit heading for (-1, 0, 1) is 135
        // degrees off it, so the slide flips to (-1, 0, 0).
        if (BattleMath::Angle(d, slide) > 90.0f)
            slide = -slide;
        Engine::NavMeshHit along;
        // The slide is taken at the full current speed, not at the share of it that points along
        // the edge.
        if (!blocked(position + slide * s, along))
            d = slide.normalized();
    }
    if (!BattleMath::IsZero(d))
        if (agent != nullptr)
            agent->Move(d * _currentSpeed * dt);
    character.MoveDir = d;
}

}  // namespace Ostrik
