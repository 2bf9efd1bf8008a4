/*
 * Moves an agent's object over the navigation mesh, one update at a time. Enabling registers the
 * agent and snaps it to the mesh, SetDestination plans a list of corners, and Advance steers
 * toward the current corner, limits the step and lets the mesh slide it along the surface. Place
 * keeps the mesh location and the transform in step, and a transform that differs from the last
 * placed position means something else moved the object.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"

namespace Engine
{
namespace
{

constexpr float Arrived = 1e-3f;

Vector3 Flat(Vector3 v)
{
    return {v.x, 0.0f, v.z};
}

float FlatDistance(Vector3 a, Vector3 b)
{
    return Flat(b - a).magnitude();
}

}  // namespace

void NavMeshAgent::OnEnable()
{
    if (!_nav)
        _nav = NavMesh::Acquire(world());
    _nav->Register(*this);
    // If no data is set yet, the version changes when it arrives, and Advance then snaps the
    // agent.
    _meshVersion = _nav->_version;
    Snap(transform().position());
}

void NavMeshAgent::OnDisable()
{
    if (_nav)
        _nav->Unregister(*this);
    ResetPath();
    _velocity = {};
    _desiredVelocity = {};
    _location = {};
}

void NavMeshAgent::OnDestroy()
{
    // Unregister copes with an agent that is no longer listed, so this may follow OnDisable.
    if (_nav)
        _nav->Unregister(*this);
}

void NavMeshAgent::Snap(Vector3 position)
{
    _location = {};
    const NavMeshData* mesh = _nav ? _nav->data().get() : nullptr;
    if (!mesh)
        return;
    const auto found = mesh->Locate(position, std::max(2.0f, _height));
    if (found.polygon)
        Place(found);
}

void NavMeshAgent::Place(const NavMeshData::Location& location)
{
    _location = location;
    transform().SetPosition(location.position);
    // Read back from the transform, so that later exact comparisons use the value it really
    // returns.
    _placed = transform().position();
}

bool NavMeshAgent::SetDestination(Vector3 target)
{
    _destination = target;
    if (!isActiveAndEnabled() || !isOnNavMesh())
        return false;
    return Replan();
}

bool NavMeshAgent::Replan()
{
    // Agents replan often: one path's storage serves them all (a replan never runs inside another).
    thread_local NavMeshPath path;
    _displaced = false;
    if (!_nav->CalculatePath(_location.position, _destination, _areaMask, path))
    {
        ResetPath();
        return false;
    }
    _corners.assign(path.corners().begin(), path.corners().end());
    // Corner 0 is the start, so walking aims at corner 1. A path of one corner uses index 0; a
    // successful path has at least one.
    _corner = std::min<std::size_t>(1, _corners.size() - 1);
    _hasPath = true;
    return true;
}

void NavMeshAgent::ResetPath()
{
    _hasPath = false;
    _corners.clear();
    _corner = 0;
}

float NavMeshAgent::remainingDistance() const
{
    if (!_hasPath || _corners.empty())
        return 0.0f;
    float total = FlatDistance(_location.position, _corners[_corner]);
    for (std::size_t i = _corner + 1; i < _corners.size(); ++i)
        total += FlatDistance(_corners[i - 1], _corners[i]);
    return total;
}

bool NavMeshAgent::Raycast(Vector3 target, NavMeshHit& hit) const
{
    const NavMeshData* mesh = _nav ? _nav->data().get() : nullptr;
    const Vector3 position = transform().position();
    // A polygon reference means something only in the mesh it came from and at the place it was
    // found, hence the version and position checks.
    if (mesh != nullptr && isOnNavMesh() && _meshVersion == _nav->_version && ExactlyEqual(position, _placed))
        return mesh->Raycast(_location, target, hit, NavMeshAreas::AllAreas);
    return NavMesh::Of(const_cast<NavMeshAgent*>(this)->world())
        .Raycast(position, target, hit, NavMeshAreas::AllAreas);
}

void NavMeshAgent::Move(Vector3 offset)
{
    if (!isActiveAndEnabled() || !isOnNavMesh())
        return;
    if (!ExactlyEqual(transform().position(), _placed))
        Snap(transform().position());
    if (!isOnNavMesh())
        return;
    Place(_nav->data()->MoveAlongSurface(_location, _location.position + offset, _areaMask));
    // After a sideways shift the straight way to the next corner may be blocked, so Advance must
    // test it again.
    _displaced = true;
}

bool NavMeshAgent::Warp(Vector3 position)
{
    if (!isActiveAndEnabled())
        return false;
    ResetPath();
    _velocity = {};
    Snap(position);
    return isOnNavMesh();
}

void NavMeshAgent::Advance(float dt)
{
    const NavMeshData* mesh = _nav->data().get();
    if (!mesh)
    {
        _location = {};
        return;
    }
    if (_meshVersion != _nav->_version || !ExactlyEqual(transform().position(), _placed))
    {
        // A new mesh, or the object was moved by someone else: stand where it is now.
        _meshVersion = _nav->_version;
        Snap(transform().position());
        _displaced = true;
    }
    if (!isOnNavMesh() || dt <= 0)
        return;

    _desiredVelocity = {};
    float remaining = 0.0f;
    if (_hasPath && !_isStopped)
    {
        if (_displaced)
        {
            NavMeshHit blocked;
            // Raycast returns true when blocked, and only then is a new path planned. If that
            // fails the path is gone and this update ends.
            if (mesh->Raycast(_location.position, _corners[_corner], blocked, _areaMask) && !Replan())
                return;
            _displaced = false;
        }
        // The last corner is never passed, so the index stays valid.
        while (_corner + 1 < _corners.size() &&
               FlatDistance(_location.position, _corners[_corner]) <= Arrived)
            ++_corner;
        remaining = remainingDistance();
        const Vector3 toCorner = Flat(_corners[_corner] - _location.position);
        if (remaining > std::max(_stoppingDistance, Arrived) && toCorner.sqrMagnitude() > Arrived * Arrived)
            _desiredVelocity = toCorner.normalized() * _speed;
    }
    // With acceleration 8 and a dt of 0.02 the velocity changes by at most 0.16 per update, so
    // reaching speed 3.5 from rest takes 22 updates.
    _velocity = Vector3::MoveTowards(_velocity, _desiredVelocity, _acceleration * dt);
    if (_hasPath && !_isStopped && _desiredVelocity.IsZero())
        _velocity = {};  // arrived: stand still rather than coast past the end

    Vector3 step = _velocity * dt;
    if (_hasPath && !_isStopped)
    {
        // Never past the next corner in one update: the path turns there.
        const float toCorner = FlatDistance(_location.position, _corners[_corner]);
        // A step of 0.35 with the corner 0.2 away becomes 0.2; the velocity itself is kept.
        if (step.magnitude() > toCorner)
            step = step.normalized() * toCorner;
    }
    if (!step.IsZero())
        Place(mesh->MoveAlongSurface(_location, _location.position + step, _areaMask));

    const Vector3 facing = Flat(_velocity);
    // At 0.001 units per second or slower the direction means too little to turn toward, and the
    // rotation is kept.
    if (_updateRotation && facing.sqrMagnitude() > 1e-6f)
    {
        const Quaternion target = Quaternion::LookRotation(facing);
        transform().SetRotation(
            Quaternion::RotateTowards(transform().rotation(), target, _angularSpeed * dt));
    }
}

}  // namespace Engine
