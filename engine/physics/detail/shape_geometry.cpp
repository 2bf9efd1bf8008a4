/*
 * Turns a collider shape and its pose into world-space geometry, and answers ray, distance,
 * closest point and bounds queries on it. From folds the scale into the sizes, so the transform
 * holds only rotation and position and lengths are the same in local and world space. Queries move
 * their input into the shape's frame, run a test for a shape centred at the origin, and turn the
 * result back. A ray can also be cast against a shape grown by a margin, which for a box means
 * rounded edges and corners.
 */
#include "engine/physics/detail/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace Engine::PhysicsDetail
{
namespace
{

// Direction components below this count as parallel to a slab. RayCapsule compares it with a
// squared length instead.
constexpr btScalar Parallel = 1e-8f;

btVector3 Axis(int axis)
{
    btVector3 v(0, 0, 0);
    v[axis] = 1;
    return v;
}

btScalar LargestAbs(btScalar a, btScalar b)
{
    return std::max(std::fabs(a), std::fabs(b));
}

// Local-frame tests: the shape sits at the origin, axis-aligned.

RayOutcome RayBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar maxT, btScalar& t,
                  btVector3& n)
{
    // Strict on each axis, so a point on a face is not inside: heading inwards from there is a hit
    // at distance 0.
    if (std::fabs(o.x()) < half.x() && std::fabs(o.y()) < half.y() && std::fabs(o.z()) < half.z())
        return RayOutcome::StartsInside;
    btScalar tMin = -BT_LARGE_FLOAT;
    btScalar tMax = BT_LARGE_FLOAT;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int i = 0; i < 3; ++i)
    {
        // Dividing by a component this small would blow up. The ray stays at its offset on this
        // axis, so it either misses outright or the axis sets no limit.
        if (std::fabs(d[i]) < Parallel)
        {
            if (std::fabs(o[i]) > half[i])
                return RayOutcome::Miss;
            continue;
        }
        // With half 1, o -3 and d 1 the slab spans t 2 to 4 and the normal points to the negative
        // side. From o 3 with d -1 the raw values are 4 and 2, so they are swapped and the sign
        // flips.
        const btScalar inv = 1 / d[i];
        btScalar t1 = (-half[i] - o[i]) * inv;
        btScalar t2 = (half[i] - o[i]) * inv;
        btScalar sign = -1;  // entering through the negative face
        if (t1 > t2)
        {
            std::swap(t1, t2);
            sign = 1;
        }
        // The ray is inside the box only once it has entered all slabs, so the latest entry gives
        // the distance and the normal. On a tie, as at an edge, the lower axis keeps it.
        if (t1 > tMin)
        {
            tMin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tMax = std::min(tMax, t2);
        // The ray has left one slab before entering another.
        if (tMin > tMax)
            return RayOutcome::Miss;
    }
    // A ray on the surface heading out has its interval behind it.
    if (enterAxis < 0 || tMin < 0 || tMin > maxT)
        return RayOutcome::Miss;
    // enterAxis stays -1 when all three components count as parallel, which the check above turns
    // into a miss.
    t = tMin;
    n = Axis(enterAxis) * enterSign;
    return RayOutcome::Hit;
}

// Solves t*t + 2*b*t + c = 0, which holds only for a unit-length d. With r 1, o (-3, 0, 0) and d
// (1, 0, 0), c is 8, b is -3 and disc is 1, so the hit is at 2 with normal (-1, 0, 0).
RayOutcome RaySphere(btScalar r, const btVector3& o, const btVector3& d, btScalar maxT, btScalar& t,
                     btVector3& n)
{
    const btScalar c = o.length2() - r * r;
    if (c < 0)
        return RayOutcome::StartsInside;
    // Leaves before the division by r below.
    if (r <= 0)
        return RayOutcome::Miss;
    const btScalar b = o.dot(d);
    // The origin is not inside here, so moving away from the centre can't lead to a hit.
    if (b > 0)
        return RayOutcome::Miss;
    const btScalar disc = b * b - c;
    if (disc < 0)
        return RayOutcome::Miss;
    // Rounding can take a start on the surface slightly below zero.
    const btScalar hit = std::max(btScalar(0), -b - std::sqrt(disc));
    if (hit > maxT)
        return RayOutcome::Miss;
    t = hit;
    n = (o + d * hit) / r;
    return RayOutcome::Hit;
}

btVector3 ClosestOnSegment(int axis, btScalar half, const btVector3& p)
{
    btVector3 c(0, 0, 0);
    c[axis] = std::clamp(p[axis], -half, half);
    return c;
}

RayOutcome RayCapsule(int axis, btScalar half, btScalar r, const btVector3& o, const btVector3& d,
                      btScalar maxT, btScalar& t, btVector3& n)
{
    // Being inside a capsule means being closer than r to its middle segment.
    if ((o - ClosestOnSegment(axis, half, o)).length2() < r * r)
        return RayOutcome::StartsInside;
    if (r <= 0)
        return RayOutcome::Miss;
    bool found = false;
    // Starts at the ray's limit and shrinks with each hit, so later tests only look for something
    // nearer.
    btScalar best = maxT;
    btVector3 bestNormal;
    // The side: an infinite cylinder clipped to the segment.
    btVector3 op = o;
    btVector3 dp = d;
    // Dropping the axis component leaves a circle test in the plane across the axis. dp is then no
    // longer unit length, hence the full quadratic with a. A ray along the axis has a near 0 and
    // can only hit the caps.
    op[axis] = 0;
    dp[axis] = 0;
    const btScalar a = dp.length2();
    if (a > Parallel)
    {
        const btScalar b = op.dot(dp);
        const btScalar c = op.length2() - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0)
        {
            const btScalar hit = (-b - std::sqrt(disc)) / a;
            const btScalar along = o[axis] + d[axis] * hit;
            // Beyond the segment the cylinder isn't part of the capsule, and the caps decide
            // there.
            if (hit >= 0 && hit <= best && std::fabs(along) <= half)
            {
                found = true;
                best = hit;
                bestNormal = (op + dp * hit) / r;
            }
        }
    }
    // The caps.
    for (btScalar side : {-half, half})
    {
        btVector3 capCentre(0, 0, 0);
        capCentre[axis] = side;
        btScalar hit = 0;
        btVector3 normal;
        // Whole spheres are tested, not halves: the parts within the cylinder lie behind its side,
        // so they can't give a nearer hit from outside.
        if (RaySphere(r, o - capCentre, d, best, hit, normal) == RayOutcome::Hit && (!found || hit < best))
        {
            found = true;
            best = hit;
            bestNormal = normal;
        }
    }
    if (!found)
        return RayOutcome::Miss;
    t = best;
    n = bestNormal;
    return RayOutcome::Hit;
}

// Points inside the shape come back unchanged, which makes their distance 0. In the round shapes
// the same test keeps a zero length out of the division.
btVector3 ClosestLocal(const ShapeGeometry& s, const btVector3& p)
{
    switch (s.type)
    {
        case ColliderShapeType::Box:
            return {std::clamp(p.x(), -s.halfExtents.x(), s.halfExtents.x()),
                    std::clamp(p.y(), -s.halfExtents.y(), s.halfExtents.y()),
                    std::clamp(p.z(), -s.halfExtents.z(), s.halfExtents.z())};
        case ColliderShapeType::Sphere:
        {
            const btScalar len = p.length();
            return len <= s.radius ? p : p * (s.radius / len);
        }
        case ColliderShapeType::Capsule:
        {
            const btVector3 c = ClosestOnSegment(s.axis, s.halfSegment, p);
            const btVector3 off = p - c;
            const btScalar len = off.length();
            return len <= s.radius ? p : c + off * (s.radius / len);
        }
    }
    return p;
}

// A box grown by r is its three face slabs plus the twelve edges rounded into capsules.
RayOutcome RayRoundedBox(const btVector3& half, btScalar r, const btVector3& o, const btVector3& d,
                         btScalar maxT, btScalar& t, btVector3& n)
{
    bool found = false;
    btScalar best = maxT;
    btVector3 bestNormal;
    // Keeps the nearest hit and ignores other outcomes. A start inside the grown box has to be
    // ruled out by the caller, as CastRay does with DistanceTo.
    auto consider = [&](RayOutcome outcome, btScalar hit, const btVector3& normal)
    {
        if (outcome == RayOutcome::Hit && (!found || hit < best))
        {
            found = true;
            best = hit;
            bestNormal = normal;
        }
    };
    for (int i = 0; i < 3; ++i)
    {
        btVector3 grown = half;
        // Growing one axis at a time keeps the corners unfilled: half (1, 1, 1) with r 0.5 gives
        // slabs of (1.5, 1, 1), (1, 1.5, 1) and (1, 1, 1.5).
        grown[i] += r;
        btScalar hit = 0;
        btVector3 normal;
        const RayOutcome outcome = RayBox(grown, o, d, best, hit, normal);
        consider(outcome, hit, normal);
    }
    // Four edges run along each axis k, at the sign combinations of the other two. The capsules'
    // end caps meet at the box corners and round them too.
    for (int k = 0; k < 3; ++k)
    {
        const int i = (k + 1) % 3;
        const int j = (k + 2) % 3;
        for (btScalar si : {-1.0f, 1.0f})
        {
            for (btScalar sj : {-1.0f, 1.0f})
            {
                btVector3 edge(0, 0, 0);
                edge[i] = si * half[i];
                edge[j] = sj * half[j];
                btScalar hit = 0;
                btVector3 normal;
                const RayOutcome outcome = RayCapsule(k, half[k], r, o - edge, d, best, hit, normal);
                consider(outcome, hit, normal);
            }
        }
    }
    if (!found)
        return RayOutcome::Miss;
    t = best;
    n = bestNormal;
    return RayOutcome::Hit;
}

}  // namespace

ShapeGeometry ShapeGeometry::From(const ColliderShape& shape, const Pose& pose)
{
    ShapeGeometry g;
    g.type = shape.type;
    const btVector3 scale(pose.scale.x, pose.scale.y, pose.scale.z);
    const btQuaternion rotation =
        btQuaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w).normalized();
    // The centre offset is scaled with its sign, so a negative scale mirrors it, then rotated into
    // the world. Sizes below use absolute values.
    const btVector3 centre(shape.center.x * scale.x(), shape.center.y * scale.y(),
                           shape.center.z * scale.z());
    g.transform.setRotation(rotation);
    g.transform.setOrigin(btVector3(pose.position.x, pose.position.y, pose.position.z) +
                          quatRotate(rotation, centre));
    const btVector3 absScale = scale.absolute();
    switch (shape.type)
    {
        case ColliderShapeType::Box:
            g.halfExtents =
                btVector3(std::fabs(shape.size.x), std::fabs(shape.size.y), std::fabs(shape.size.z)) *
                absScale * 0.5f;
            break;
        case ColliderShapeType::Sphere:
            // A sphere can't become an ellipsoid, so it takes the largest scale.
            g.radius = std::fabs(shape.radius) * std::max({absScale.x(), absScale.y(), absScale.z()});
            break;
        case ColliderShapeType::Capsule:
        {
            g.axis = std::clamp(shape.direction, 0, 2);
            const int i = (g.axis + 1) % 3;
            const int j = (g.axis + 2) % 3;
            g.radius = std::fabs(shape.radius) * LargestAbs(absScale[i], absScale[j]);
            // The height includes both caps: height 2 and radius 0.5 at scale 1 leave a half
            // segment of 0.5. When the caps use up the whole height it is 0 and the capsule acts
            // as a sphere.
            g.halfSegment =
                std::max(btScalar(0), std::fabs(shape.height) * absScale[g.axis] * 0.5f - g.radius);
            break;
        }
    }
    return g;
}

// Gives an axis-aligned box that encloses the shape but need not be tight: the local box is
// rotated, so even a sphere's bounds grow with a turned transform.
void ShapeGeometry::Bounds(btVector3& min, btVector3& max) const
{
    btVector3 local;
    switch (type)
    {
        case ColliderShapeType::Box:
            local = halfExtents;
            break;
        case ColliderShapeType::Sphere:
            local = btVector3(radius, radius, radius);
            break;
        case ColliderShapeType::Capsule:
            local = btVector3(radius, radius, radius) + Axis(axis) * halfSegment;
            break;
    }
    const btMatrix3x3 basis = transform.getBasis().absolute();
    // Each world extent sums the absolute contributions of the local axes. Half extents (1, 1, 1)
    // turned 45 degrees about y reach about 1.41 in x and z.
    const btVector3 extent(basis[0].dot(local), basis[1].dot(local), basis[2].dot(local));
    min = transform.getOrigin() - extent;
    max = transform.getOrigin() + extent;
}

// Direction must be unit length, for the sphere test and so that t is a distance. The result is
// written only on a hit.
RayOutcome CastRay(const ShapeGeometry& s, const btVector3& origin, const btVector3& direction,
                   btScalar maxDistance, btScalar inflate, RayResult& result)
{
    const btVector3 o = s.transform.invXform(origin);
    // The basis is a pure rotation, so its transpose is its inverse. A direction takes no
    // translation.
    const btVector3 d = s.transform.getBasis().transpose() * direction;
    btScalar t = 0;
    btVector3 n(0, 0, 0);
    RayOutcome outcome = RayOutcome::Miss;
    switch (s.type)
    {
        case ColliderShapeType::Box:
            // Sphere and capsule grow by a larger radius alone, but a grown box has round edges
            // and needs its own inside test and cast.
            if (inflate <= 0)
                outcome = RayBox(s.halfExtents, o, d, maxDistance, t, n);
            else if (DistanceTo(s, origin) < inflate)
                outcome = RayOutcome::StartsInside;
            else
                outcome = RayRoundedBox(s.halfExtents, inflate, o, d, maxDistance, t, n);
            break;
        case ColliderShapeType::Sphere:
            outcome = RaySphere(s.radius + inflate, o, d, maxDistance, t, n);
            break;
        case ColliderShapeType::Capsule:
            outcome = RayCapsule(s.axis, s.halfSegment, s.radius + inflate, o, d, maxDistance, t, n);
            break;
    }
    if (outcome == RayOutcome::Hit)
    {
        result.distance = t;
        result.normal = (s.transform.getBasis() * n).normalized();
    }
    return outcome;
}

// Measures to the solid shape, so it is 0 inside and never negative.
btScalar DistanceTo(const ShapeGeometry& s, const btVector3& point)
{
    const btVector3 p = s.transform.invXform(point);
    return (p - ClosestLocal(s, p)).length();
}

btVector3 ClosestPoint(const ShapeGeometry& s, const btVector3& point)
{
    return s.transform(ClosestLocal(s, s.transform.invXform(point)));
}

}  // namespace Engine::PhysicsDetail
