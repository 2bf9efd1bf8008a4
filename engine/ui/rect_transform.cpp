/*
 * Works out a UI rectangle's size from its parent and keeps the Transform's local x/y in step with
 * it. Sizes are not cached: rect() climbs the parents on each call until it meets one without a
 * parent rectangle or one driven by a root canvas. Setters of the layout fields share one order:
 * Absorb takes in a pending Transform move, the field changes, then RefreshSubtree runs Place here
 * and below. _written holds the x/y last reconciled, which tells an outside move from one made
 * here.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace Engine
{

namespace
{
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t)
{
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vector2 Mul(Vector2 a, Vector2 b)
{
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

RectTransform& EnsureRect(GameObject& object)
{
    if (auto* rect = object.GetComponent<RectTransform>())
        return *rect;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Awake()
{
    // If nothing has placed the rectangle yet, this adopts the Transform's present x/y as the
    // anchored position, so the object stays where it stands.
    RefreshSubtree();
}

RectTransform* RectTransform::parentRect() const
{
    GameObject* parent = gameObject().parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const
{
    return GetComponentInParent<Canvas>(true);
}

Rect RectTransform::rect() const
{
    // A canvas-driven rectangle ignores its own anchors, pivot and size delta.
    if (_rootCanvas != nullptr)
    {
        const Vector2 size = _rootCanvas->canvasSize();
        return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    }
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent != nullptr ? parent->rect().size() : Vector2::zero();
    // Parent width 400, anchors 0 to 1 and size delta -20 give 380; with pivot 0.5 that runs from
    // -190 to 190. Without a parent rectangle the size is just the size delta.
    const Vector2 size = Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    const Vector2 min = -Mul(_pivot, size);
    return {min.x, min.y, size.x, size.y};
}

Vector2 RectTransform::ReferencePoint() const
{
    const RectTransform* parent = parentRect();
    if (parent == nullptr)
        return Vector2::zero();
    const Rect p = parent->rect();
    // The pivot picks the point between the anchors: in a parent spanning -200 to 200, anchors 0
    // and 0.5 with pivot 0.5 give fraction 0.25, so x is -100.
    return p.min() + Mul(p.size(), Lerp2(_anchorMin, _anchorMax, _pivot));
}

void RectTransform::Absorb() const
{
    if (_rootCanvas != nullptr)
        return;
    const Vector3 local = transform().localPosition();
    const Vector2 now{local.x, local.y};
    // An untouched Transform keeps its stored offset even when the parent was resized; recomputing
    // here would mistake the shifted reference point for a move.
    if (_placed && ExactlyEqual(now, _written))
        return;
    _anchoredPosition = now - ReferencePoint();
    _written = now;
    _placed = true;
}

void RectTransform::Place()
{
    if (_rootCanvas != nullptr)
        return;
    // Must come before the target is computed, or a move made through the Transform would be
    // overwritten.
    Absorb();
    const Vector2 target = ReferencePoint() + _anchoredPosition;
    const Vector3 local = transform().localPosition();
    if (!ExactlyEqual(Vector2{local.x, local.y}, target))
        transform().SetLocalPosition({target.x, target.y, local.z});
    _written = target;
    _placed = true;
}

void RectTransform::RefreshSubtree()
{
    Place();
    // The descent stops at a child without a RectTransform: rectangles under it have no parent
    // rectangle, so this size does not reach them.
    for (GameObject* child : gameObject().children())
        if (auto* rect = child->GetComponent<RectTransform>())
            rect->RefreshSubtree();
}

Vector2 RectTransform::anchoredPosition() const
{
    Absorb();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    Absorb();
    _anchoredPosition = value;
    Changed();
}

Vector3 RectTransform::anchoredPosition3D() const
{
    const Vector2 p = anchoredPosition();
    return {p.x, p.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value)
{
    const Vector3 local = transform().localPosition();
    transform().SetLocalPosition({local.x, local.y, value.z});
    SetAnchoredPosition({value.x, value.y});
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    // Comes before the change because a pending move has to be measured against the old reference
    // point. The other setters rely on the same order.
    Absorb();
    _anchorMin = value;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    Absorb();
    _anchorMax = value;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    Absorb();
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 value)
{
    Absorb();
    // The anchored position is kept, so the rectangle shifts: with equal anchors, width 100 going
    // from pivot 0.5 to 0 moves its left edge 50 to the right.
    _pivot = value;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    Absorb();
    _sizeDelta = value;
    Changed();
}

Vector2 RectTransform::offsetMin() const
{
    return anchoredPosition() - Mul(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const
{
    return anchoredPosition() + Mul(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    const Vector2 offset = value - offsetMin();
    Absorb();
    // The opposite corner stays put: size 100, pivot 0.5, position 0 and a new minimum of -30 give
    // offset 20, size 80 and position 10, so the maximum is still 50.
    _sizeDelta -= offset;
    _anchoredPosition += Mul(offset, Vector2::one() - _pivot);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    const Vector2 offset = value - offsetMax();
    Absorb();
    _sizeDelta += offset;
    _anchoredPosition += Mul(offset, _pivot);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const auto i = static_cast<std::size_t>(axis);
    const RectTransform* parent = parentRect();
    const float parentSize = parent != nullptr ? parent->rect().size()[i] : 0.0f;
    Vector2 delta = _sizeDelta;
    // Parent size 400 with anchors 0 to 0.5 already gives 200, so a wanted size of 250 leaves a
    // delta of 50.
    delta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const std::size_t i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Absorb();
    _anchorMin[i] = anchor;
    _anchorMax[i] = anchor;
    _sizeDelta[i] = size;
    // Right edge, inset 10, size 100 and pivot 0.5 give -60, which puts the rectangle's right side
    // 10 inside the parent's.
    _anchoredPosition[i] = end ? -inset - size * (1.0f - _pivot[i]) : inset + size * _pivot[i];
    Changed();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect r = rect();
    return {Vector3{r.x, r.y, 0.0f}, Vector3{r.x, r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.y, 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    auto corners = GetLocalCorners();
    for (auto& corner : corners)
        corner = transform().TransformPoint(corner);
    return corners;
}

Vector2 RectTransform::WorldToLocal(Vector3 worldPoint) const
{
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    return {local.x, local.y};
}

}  // namespace Engine
