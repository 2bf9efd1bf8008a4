#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine
{

enum class Space : int
{
    World = 0,
    Self = 1,
};

// Pose of a GameObject relative to its parent, and the hierarchy. Every object has exactly one,
// added first and never removed. World values are composed from the parents when first read after
// this transform or one above it changed, and kept until the next change.
class Transform : public Component
{
public:
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 value)
    {
        _localPosition = value;
        Touch();
    }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion value)
    {
        _localRotation = value.normalized();
        Touch();
    }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 value)
    {
        _localScale = value;
        Touch();
    }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // When the pose of this transform or of one above it last changed, on a clock of edits that
    // only goes forward (shared by all transforms; it orders edits and carries no other state). A
    // reader that keeps LatestChange() when it looks can later tell whether anything moved since.
    std::uint64_t lastChange() const;
    static std::uint64_t LatestChange() { return EditClock(); }

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    Transform* parent() const;
    // With worldPositionStays the world pose is kept and the local one recomputed; without it
    // the local pose is kept. A parent in another scene moves the object to that scene.
    // Parenting under itself or a descendant is refused (ArgumentException).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself as well
    int childCount() const;
    Transform* GetChild(int index) const;  // ArgumentOutOfRangeException outside 0..childCount-1
    // Direct child by name; "a/b" walks down a path.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up())
    {
        LookAt(target.position(), worldUp);
    }
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    Vector3 TransformVector(Vector3 localVector) const;
    Vector3 InverseTransformVector(Vector3 worldVector) const;

private:
    friend struct detail::Lifecycle;

    // The world values last composed, and the edit clock then: good while nothing on the chain
    // changed since.
    struct WorldPose
    {
        static constexpr std::uint8_t Position = 1;
        static constexpr std::uint8_t Rotation = 2;
        static constexpr std::uint8_t Scale = 4;
        std::uint64_t at = 0;
        std::uint8_t known = 0;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // The kept world values, emptied first when the chain changed since they were composed.
    WorldPose& Kept() const
    {
        if (lastChange() > _world.at)
        {
            _world.known = 0;
            _world.at = EditClock();
        }
        return _world;
    }

    void RequestDestroy(float delaySeconds) override;
    std::vector<GameObject*>& Siblings() const;
    static std::uint64_t& EditClock()
    {
        static std::uint64_t clock = 0;
        return clock;
    }
    void Touch() { _changed = ++EditClock(); }

    std::uint64_t _changed = 0;
    mutable WorldPose _world;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
};

// Inline: the physics sync asks it of every collider each step. GameObject is complete here
// whichever of the core headers came first.
inline std::uint64_t Transform::lastChange() const
{
    std::uint64_t latest = _changed;
    for (const GameObject* at = gameObject().parent(); at != nullptr; at = at->parent())
        latest = std::max(latest, at->transform()._changed);
    return latest;
}

}  // namespace Engine
