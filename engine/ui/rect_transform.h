#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/rect.h"

namespace Engine
{

class Canvas;

// The rectangle of a UI element inside its parent's rectangle. The object's Transform stays the
// one truth for the pose: this component keeps the Transform's local x/y at the anchor reference
// point plus the anchored position, so world position, rotation, scale and Transform tweens work
// as on any object. A move made through the Transform is taken back into the anchored position
// on the next read or refresh.
//
// Local rectangle: (-pivot * size, size), size = parent size * (anchorMax - anchorMin) + sizeDelta.
class RectTransform : public Component
{
public:
    enum class Axis : int
    {
        Horizontal = 0,
        Vertical = 1,
    };
    enum class Edge : int
    {
        Left = 0,
        Right = 1,
        Top = 2,
        Bottom = 3,
    };

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    // The point the rectangle turns and scales about, as a fraction of its size.
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 value);
    // The pivot's offset from the anchor reference point, in the parent's units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 value);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // In local units, about the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Keeps the anchors and sets the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in local and world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // A world point in this rectangle's local plane (z dropped).
    Vector2 WorldToLocal(Vector3 worldPoint) const;
    bool ContainsLocal(Vector2 localPoint) const { return rect().Contains(localPoint); }

    // Pass-throughs to the Transform for the callers that think in rectangles.
    Vector3 position() const { return transform().position(); }
    void SetPosition(Vector3 value) { transform().SetPosition(value); }
    Vector3 localScale() const { return transform().localScale(); }
    void SetLocalScale(Vector3 value) { transform().SetLocalScale(value); }
    Quaternion localRotation() const { return transform().localRotation(); }
    void SetLocalRotation(Quaternion value) { transform().SetLocalRotation(value); }

    // The parent's rectangle, or a zero one when the parent is not a rectangle.
    RectTransform* parentRect() const;
    // The nearest canvas above, this object included.
    Canvas* canvas() const;

    // Re-places this rectangle and the rectangles below it after a change of size or anchors.
    void RefreshSubtree();

    void Awake() override;
    // The reference point moved with the parent; its children hear it too and place themselves.
    void OnTransformParentChanged() override { Place(); }

private:
    friend class Canvas;

    Vector2 ReferencePoint() const;
    // Takes a move made through the Transform back into the anchored position.
    void Absorb() const;
    void Place();
    void Changed() { RefreshSubtree(); }

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Vector2 _anchoredPosition;
    mutable Vector2 _written;  // the local x/y last put on the Transform
    mutable bool _placed = false;
    Canvas* _rootCanvas = nullptr;  // set while a root canvas drives this rectangle
};

// Adds a RectTransform unless the object has one.
RectTransform& EnsureRect(GameObject& object);

}  // namespace Engine
