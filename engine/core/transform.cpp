/*
 * Derives world poses from the local position, rotation and scale of a transform and its parents,
 * and edits the object tree. Local values are the source: position(), rotation() and lossyScale()
 * work out a world value when its bit in `known` is unset and keep it, while the world setters
 * convert to local values through the parent and then call Touch(). The tree itself lives in the
 * GameObjects' `_parent` and `_children` and in the scene's root list, which SetParent and the
 * sibling methods keep in step.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/exceptions.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scene.h"

namespace Engine
{

namespace
{
// A scale of 0 on an axis gives 0 rather than infinity or NaN; the coordinate lost to that
// flattening cannot be recovered.
float SafeDivide(float a, float b)
{
    return b == 0.0f ? 0.0f : a / b;
}
Vector3 Divide(Vector3 a, Vector3 b)
{
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}
}  // namespace

Transform* Transform::parent() const
{
    GameObject* p = gameObject()._parent;
    return p != nullptr ? &p->transform() : nullptr;
}

Vector3 Transform::position() const
{
    WorldPose& kept = Kept();
    if (!(kept.known & WorldPose::Position))
    {
        // The origin of this transform is its local position, placed by the parents above it.
        const Transform* p = parent();
        kept.position = p != nullptr ? p->TransformPoint(_localPosition) : _localPosition;
        kept.known |= WorldPose::Position;
    }
    return kept.position;
}

void Transform::SetPosition(Vector3 value)
{
    const Transform* p = parent();
    _localPosition = p != nullptr ? p->InverseTransformPoint(value) : value;
    Touch();
}

Quaternion Transform::rotation() const
{
    WorldPose& kept = Kept();
    if (!(kept.known & WorldPose::Rotation))
    {
        Quaternion result = _localRotation;
        // Parents multiply from the left, so the transform's own rotation is applied first and the
        // root's last.
        for (const Transform* p = parent(); p != nullptr; p = p->parent())
            result = p->_localRotation * result;
        kept.rotation = result;
        kept.known |= WorldPose::Rotation;
    }
    return kept.rotation;
}

void Transform::SetRotation(Quaternion value)
{
    const Transform* p = parent();
    // Normalized so that rounding errors do not build up over repeated sets.
    _localRotation = (p != nullptr ? Quaternion::Inverse(p->rotation()) * value : value).normalized();
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies the scales axis by axis and ignores rotations, so it is inexact under uneven scales:
// a child turned 90 degrees about z under scale (2, 1, 1) reports x = 2, though its own x axis is
// not stretched.
Vector3 Transform::lossyScale() const
{
    WorldPose& kept = Kept();
    if (!(kept.known & WorldPose::Scale))
    {
        Vector3 result = _localScale;
        for (const Transform* p = parent(); p != nullptr; p = p->parent())
            result = Vector3::Scale(p->_localScale, result);
        kept.scale = result;
        kept.known |= WorldPose::Scale;
    }
    return kept.scale;
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const
{
    Vector3 result = localPoint;
    // Each level scales, rotates, then moves. Without rotation, local x = 3 in an unscaled child
    // at x = 1, under a parent at x = 10 with scale 2, gives 4, then 2 * 4 + 10 = 18.
    for (const Transform* t = this; t != nullptr; t = t->parent())
        result = t->_localPosition + t->_localRotation * Vector3::Scale(t->_localScale, result);
    return result;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const
{
    const Transform* p = parent();
    // Recurses up to the root first, then undoes each level on the way back down, in reverse
    // order: world x = 18 becomes (18 - 10) / 2 = 4, then 4 - 1 = 3.
    const Vector3 inParent = p != nullptr ? p->InverseTransformPoint(worldPoint) : worldPoint;
    return Divide(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const
{
    return Quaternion::Inverse(rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(Vector3 localVector) const
{
    Vector3 result = localVector;
    for (const Transform* t = this; t != nullptr; t = t->parent())
        result = t->_localRotation * Vector3::Scale(t->_localScale, result);
    return result;
}

Vector3 Transform::InverseTransformVector(Vector3 worldVector) const
{
    const Transform* p = parent();
    const Vector3 inParent = p != nullptr ? p->InverseTransformVector(worldVector) : worldVector;
    return Divide(Quaternion::Inverse(_localRotation) * inParent, _localScale);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent())
        return;
    // IsChildOf counts the transform itself, so this covers both cases. A cycle would make the
    // walks up the parents endless.
    if (newParent != nullptr && newParent->IsChildOf(*this))
        throw ArgumentException("A transform cannot become a child of itself or of its descendants.",
                                "parent");

    GameObject& self = gameObject();
    // Read before the links change, since these getters walk the current parents.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    if (self._parent != nullptr)
    {
        auto& siblings = self._parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &self), siblings.end());
        self._parent = nullptr;
    }
    else
    {
        self._scene->RemoveRoot(self);
    }

    if (newParent == nullptr)
    {
        self._scene->AddRoot(self);
    }
    else
    {
        GameObject& parentObject = newParent->gameObject();
        if (parentObject._scene != self._scene)
            self._scene->MoveSubtreeTo(self, *parentObject._scene);
        self._parent = &parentObject;
        parentObject._children.push_back(&self);
    }

    if (worldPositionStays)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Transform* p = parent();
        // World scale 6 under a parent of world scale 2 becomes local 3; a parent axis of 0 leaves
        // a local scale of 0.
        _localScale = p != nullptr ? Divide(worldScale, p->lossyScale()) : worldScale;
    }
    // Needed after the direct write to `_localScale`, and also when the local pose is kept,
    // because the new parent changes the world pose.
    Touch();
    self.RefreshActive(self._parent == nullptr || self._parent->_activeInHierarchy);
    detail::Lifecycle::ParentChanged(self);
}

Transform& Transform::root()
{
    Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t != nullptr; t = t->parent())
        if (t == &ancestor)
            return true;
    return false;
}

int Transform::childCount() const
{
    return static_cast<int>(gameObject()._children.size());
}

Transform* Transform::GetChild(int index) const
{
    const auto& children = gameObject()._children;
    if (index < 0 || index >= static_cast<int>(children.size()))
        throw ArgumentOutOfRangeException("index");
    return &children[static_cast<std::size_t>(index)]->transform();
}

// Follows a path such as "Arm/Hand" through direct children, inactive ones included, without
// backtracking: if the first Arm has no Hand, a second Arm is not tried.
Transform* Transform::Find(std::string_view name) const
{
    const Transform* at = this;
    while (at != nullptr)
    {
        const auto slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        const Transform* next = nullptr;
        for (const GameObject* child : at->gameObject()._children)
            if (child->name() == part)
            {
                next = &child->transform();
                break;
            }
        if (slash == std::string_view::npos)
            return const_cast<Transform*>(next);
        at = next;
        name.remove_prefix(slash + 1);
    }
    return nullptr;
}

std::vector<GameObject*>& Transform::Siblings() const
{
    GameObject& self = gameObject();
    return self._parent != nullptr ? self._parent->_children : self._scene->_roots;
}

int Transform::GetSiblingIndex() const
{
    const GameObject& self = gameObject();
    const auto& list = Siblings();
    return static_cast<int>(std::find(list.begin(), list.end(), &self) - list.begin());
}

void Transform::SetSiblingIndex(int index)
{
    GameObject& self = gameObject();
    auto& list = Siblings();
    list.erase(std::remove(list.begin(), list.end(), &self), list.end());
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C, and 9 is
    // cut to 2, the end.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, &self);
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

void Transform::DetachChildren()
{
    // A copy, because SetParent erases each child from the list being walked.
    const auto children = gameObject()._children;
    for (GameObject* child : children)
        child->transform().SetParent(nullptr, true);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp)
{
    const Vector3 direction = worldPosition - position();
    if (direction.IsZero())
        return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Translate(Vector3 translation, Space relativeTo)
{
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo)
{
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    // Self multiplies on the right, turning about the transform's own axes; otherwise the turn
    // goes on the left, about world axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo)
{
    const Quaternion delta = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * rotation());
}

// Only logs: the transform stays, and the delay is ignored.
void Transform::RequestDestroy(float)
{
    Debug::LogError("A Transform cannot be destroyed on its own; destroy its GameObject ('" + name() + "').");
}

}  // namespace Engine
