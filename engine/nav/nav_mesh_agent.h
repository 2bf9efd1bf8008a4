#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/nav/nav_mesh_data.h"

namespace Engine
{

class NavMesh;

// Walks its object over the navigation mesh: along a path to a destination at `speed`, speeding up
// and braking by `acceleration`, turning toward its velocity when `updateRotation` is on; `Move`
// shifts it by an offset, sliding along the mesh's edges. Enabling it snaps the object onto the
// mesh; disabling it drops the path.
class NavMeshAgent : public Component
{
public:
    float speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    float angularSpeed() const { return _angularSpeed; }  // degrees per second
    void SetAngularSpeed(float value) { _angularSpeed = value; }
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float value) { _acceleration = value; }
    float stoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float value) { _stoppingDistance = value; }
    float radius() const { return _radius; }
    void SetRadius(float value) { _radius = value; }
    float height() const { return _height; }
    void SetHeight(float value) { _height = value; }
    bool updateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool value) { _updateRotation = value; }
    int areaMask() const { return _areaMask; }
    void SetAreaMask(int value) { _areaMask = value; }

    // Halting keeps the path: the agent brakes and stands until resumed.
    bool isStopped() const { return _isStopped; }
    void SetIsStopped(bool value) { _isStopped = value; }

    // False (and no path) off the mesh or when nothing leads there.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return _destination; }
    bool hasPath() const { return _hasPath; }
    const std::vector<Vector3>& pathCorners() const { return _corners; }
    void ResetPath();
    // Along the path from where the agent stands; 0 without a path.
    float remainingDistance() const;

    Vector3 velocity() const { return _velocity; }
    // Where the path wants it to go at full speed now; zero when halted, arrived or without path.
    Vector3 desiredVelocity() const { return _desiredVelocity; }
    bool isOnNavMesh() const { return _location.polygon != 0; }

    // NavMesh::Raycast from where the agent stands, starting in the polygon it knows it is on
    // (unless its object was moved by someone else since).
    bool Raycast(Vector3 target, NavMeshHit& hit) const;

    void Move(Vector3 offset);
    // Puts the agent on the mesh point nearest to `position`, dropping its path.
    bool Warp(Vector3 position);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMesh;

    void Advance(float dt);
    void Snap(Vector3 position);
    void Place(const NavMeshData::Location& location);
    bool Replan();

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _updateRotation = true;
    int _areaMask = NavMeshAreas::AllAreas;
    bool _isStopped = false;

    std::shared_ptr<NavMesh> _nav;
    bool _registered = false;  // in its mesh's list of agents
    int _meshVersion = -1;
    NavMeshData::Location _location;
    Vector3 _placed{};  // where the agent last put its transform
    Vector3 _destination{};
    bool _hasPath = false;
    bool _displaced = false;
    std::vector<Vector3> _corners;
    std::size_t _corner = 0;
    Vector3 _velocity{};
    Vector3 _desiredVelocity{};
};

}  // namespace Engine
