#pragma once

// Exact queries against one collider's shape in world space. Private to the physics folder.

#include <LinearMath/btTransform.h>

#include "engine/physics/physics_types.h"

namespace Engine::PhysicsDetail
{

// A collider's shape with its owner's pose and scale applied.
struct ShapeGeometry
{
    ColliderShapeType type = ColliderShapeType::Box;
    btTransform transform = btTransform::getIdentity();  // world pose of the shape's centre
    btVector3 halfExtents{0.5f, 0.5f, 0.5f};             // box
    btScalar radius = 0.5f;                              // sphere, capsule
    btScalar halfSegment = 0.5f;                         // capsule: centre to a cap's centre
    int axis = 1;                                        // capsule

    static ShapeGeometry From(const ColliderShape& shape, const Pose& pose);
    void Bounds(btVector3& min, btVector3& max) const;
};

struct RayResult
{
    btScalar distance = 0;
    btVector3 normal{0, 0, 0};  // world space
};

enum class RayOutcome
{
    Miss,
    Hit,
    StartsInside,
};

// A ray (unit direction) against the shape grown by `inflate`: a sphere of that radius swept
// along the ray. A ray that starts strictly inside the grown shape reports StartsInside.
RayOutcome CastRay(const ShapeGeometry& shape, const btVector3& origin, const btVector3& direction,
                   btScalar maxDistance, btScalar inflate, RayResult& result);

// Distance from the point to the shape, 0 inside.
btScalar DistanceTo(const ShapeGeometry& shape, const btVector3& point);
btVector3 ClosestPoint(const ShapeGeometry& shape, const btVector3& point);

}  // namespace Engine::PhysicsDetail
