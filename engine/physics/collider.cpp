/*
 * Mirrors a scene object's collider into the physics world. The first OnEnable creates the world's
 * collider, and later ones refresh its pose and layer and switch it back on, so OnDisable keeps
 * the handle while OnDestroy gives it up. In between, Sync carries over transform and layer
 * changes, and shape or trigger edits are stored here first and passed on only while the handle is
 * valid. Enabling, leaving and trigger changes can end in a Rebind of the Rigidbody found on the
 * object or above it.
 */
#include "engine/physics/collider.h"

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace Engine
{
namespace
{

bool SamePose(const Pose& a, const Pose& b)
{
    // Compared without tolerance, so even the slightest move is pushed. A quaternion and its
    // negation count as different although they turn alike, which costs one extra push.
    return ExactlyEqual(a.position, b.position) && ExactlyEqual(a.scale, b.scale) &&
           a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
           a.rotation.w == b.rotation.w;
}

}  // namespace

Collider::~Collider()
{
    // Only OnEnable sets _physics, so a collider that was never enabled has nothing to give back.
    // If OnDestroy ran first, _handle is already the empty one here.
    if (_physics)
    {
        _physics->world().DestroyCollider(_handle);
        _physics->Unregister(*this);
    }
}

void Collider::SetIsTrigger(bool value)
{
    // Kept even without a world collider, since OnEnable passes the flag on when it creates one.
    _isTrigger = value;
    if (_physics && _physics->world().IsValid(_handle))
    {
        _physics->world().SetTrigger(_handle, value);
        // Solid or not decides which collider carries the body.
        if (Rigidbody* body = attachedRigidbody())
            body->Rebind();
    }
}

Rigidbody* Collider::attachedRigidbody() const
{
    // Looked up afresh on each call, so a changed parent chain shows at the next call.
    return GetComponentInParent<Rigidbody>(true);
}

void Collider::SetCenter(Vector3 value)
{
    EditShape([&](ColliderShape& s) { s.center = value; });
}

Vector3 Collider::ClosestPoint(Vector3 position)
{
    if (!_physics || !_physics->world().IsValid(_handle))
        return position;
    // The transform may have moved since the last push, and the query would otherwise answer for
    // the old pose.
    Sync();
    return _physics->world().ClosestPoint(_handle, position);
}

void Collider::ChangeShape(const ColliderShape& shape)
{
    _shape = shape;
    if (_physics && _physics->world().IsValid(_handle))
        _physics->world().SetShape(_handle, shape);
}

Pose Collider::CurrentPose() const
{
    const Transform& t = transform();
    return Pose{t.position(), t.rotation(), t.lossyScale()};
}

void Collider::Sync()
{
    // Untouched transforms (walls, resting pickups) cost one look up their chain.
    const int layer = gameObject().layer();
    const std::uint64_t changed = transform().lastChange();
    if (changed <= _syncedChange && layer == _syncedLayer)
        return;
    PhysicsWorld& w = _physics->world();
    // A disabled collider leaves without updating its stamps; OnEnable pushes pose and layer anew.
    if (!w.IsValid(_handle) || !w.IsEnabled(_handle))
        return;
    if (changed > _syncedChange)
    {
        const Pose pose = CurrentPose();
        if (!SamePose(pose, _syncedPose))
        {
            w.SetPose(_handle, pose);
            _syncedPose = pose;
        }
        // Stamped even when the pose came out equal, so the same change isn't compared again.
        _syncedChange = Transform::LatestChange();
    }
    if (layer != _syncedLayer)
    {
        w.SetLayer(_handle, layer);
        _syncedLayer = layer;
    }
}

void Collider::ApplyBody()
{
    if (Rigidbody* body = attachedRigidbody())
    {
        // The body decides how its colliders are bound; only a collider without one is made static
        // below.
        body->Rebind();
        return;
    }
    PhysicsWorld& w = _physics->world();
    if (w.GetBodyType(_handle) != BodyType::Static)
        w.SetBodyType(_handle, BodyType::Static);
}

void Collider::LeaveBody()
{
    // The body picks another root when this one carried it.
    Rigidbody* body = attachedRigidbody();
    if (body != nullptr && body->_root.Get() == this && body->gameObject().activeInHierarchy() &&
        !body->gameObject().IsDestroying())
        body->Rebind();
}

void Collider::OnEnable()
{
    if (!_physics)
        _physics = Physics::Acquire(world());
    PhysicsWorld& w = _physics->world();
    _syncedPose = CurrentPose();
    _syncedChange = Transform::LatestChange();
    _syncedLayer = gameObject().layer();
    if (!w.IsValid(_handle))
    {
        // Created from the stored shape and trigger flag, so edits made before the first enable
        // take effect here.
        _handle = w.CreateCollider(_shape, _syncedPose, _syncedLayer, _isTrigger, this);
        _physics->Register(*this);
    }
    else
    {
        w.SetPose(_handle, _syncedPose);
        w.SetLayer(_handle, _syncedLayer);
        w.SetEnabled(_handle, true);
    }
    ApplyBody();
}

void Collider::OnDisable()
{
    if (_physics && _physics->world().IsValid(_handle))
    {
        // Disabled before LeaveBody, so the body rebinds with this collider already out.
        _physics->world().SetEnabled(_handle, false);
        LeaveBody();
    }
}

void Collider::OnDestroy()
{
    if (!_physics)
        return;
    _physics->world().DestroyCollider(_handle);
    _physics->Unregister(*this);
    // Cleared before LeaveBody, so a Rebind there can't reach the destroyed collider through this
    // handle.
    _handle = {};
    LeaveBody();
}

void BoxCollider::SetSize(Vector3 value)
{
    EditShape([&](ColliderShape& s) { s.size = value; });
}

void SphereCollider::SetRadius(float value)
{
    EditShape([&](ColliderShape& s) { s.radius = value; });
}

void CapsuleCollider::SetRadius(float value)
{
    EditShape([&](ColliderShape& s) { s.radius = value; });
}

void CapsuleCollider::SetHeight(float value)
{
    EditShape([&](ColliderShape& s) { s.height = value; });
}

void CapsuleCollider::SetDirection(int value)
{
    // Stored as given; ShapeGeometry::From clamps it to 0..2.
    EditShape([&](ColliderShape& s) { s.direction = value; });
}

}  // namespace Engine
