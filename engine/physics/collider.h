#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace Engine
{

class Physics;
class Rigidbody;

// A collider on a scene object: follows the object's transform (position, rotation, scale) and
// layer, joins the queries while enabled and active, and with a Rigidbody on its object or above
// it becomes part of that moving body.
class Collider : public Component
{
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    // The nearest Rigidbody on this object or above it.
    Rigidbody* attachedRigidbody() const;
    Vector3 center() const { return _shape.center; }
    void SetCenter(Vector3 value);
    // The point of this collider nearest to `position` (itself when inside).
    Vector3 ClosestPoint(Vector3 position);

    ColliderHandle handle() const { return _handle; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(ColliderShape shape) : _shape(shape) {}
    const ColliderShape& shape() const { return _shape; }
    void ChangeShape(const ColliderShape& shape);
    template <class Edit>
    void EditShape(Edit edit)
    {
        ColliderShape s = _shape;
        edit(s);
        ChangeShape(s);
    }

private:
    friend class Physics;
    friend class Rigidbody;

    Pose CurrentPose() const;
    // Pushes pose and layer when they changed; true when it did.
    void Sync();
    void ApplyBody();
    void LeaveBody();

    ColliderShape _shape;
    bool _isTrigger = false;
    std::shared_ptr<Physics> _physics;
    ColliderHandle _handle{};
    Pose _syncedPose{};
    std::uint64_t _syncedChange = 0;
    int _syncedLayer = 0;
    // Set by the body: this collider carries it, or rides on it; and whether the body's Rigidbody
    // is on this collider's own object (its transform is the one the body moves).
    bool _carries = false;
    bool _rides = false;
    bool _bodyHere = false;
};

class BoxCollider : public Collider
{
public:
    BoxCollider() : Collider(ColliderShape::Box({}, Vector3::one())) {}
    Vector3 size() const { return shape().size; }
    void SetSize(Vector3 value);
};

class SphereCollider : public Collider
{
public:
    SphereCollider() : Collider(ColliderShape::Sphere({}, 0.5f)) {}
    float radius() const { return shape().radius; }
    void SetRadius(float value);
};

class CapsuleCollider : public Collider
{
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule({}, 0.5f, 2.0f, 1)) {}
    float radius() const { return shape().radius; }
    void SetRadius(float value);
    float height() const { return shape().height; }
    void SetHeight(float value);
    int direction() const { return shape().direction; }  // 0 x, 1 y, 2 z
    void SetDirection(int value);
};

}  // namespace Engine
