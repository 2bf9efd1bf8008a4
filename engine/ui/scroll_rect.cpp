/*
 * Scrolls by changing the content's anchored position, with all measuring done in the view's local
 * space. A drag records its start in OnBeginDrag, and OnDrag then derives each position from that
 * start, corrected by ClampOffset. Normalized positions are computed from the two rectangles on
 * demand and not stored. LateUpdate compares position and rectangles with last time's snapshot, so
 * drags, calls from code and layout changes are reported through the same event.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine
{

namespace
{
bool SameRect(const Rect& a, const Rect& b)
{
    // Exact comparison, so even a tiny difference counts as a change.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

void ScrollRect::SetContent(RectTransform* content)
{
    _content = content;
}

RectTransform& ScrollRect::viewRect() const
{
    if (RectTransform* view = _viewport.Get())
        return *view;
    // Can add a RectTransform to this object, even when reached from a const query.
    return EnsureRect(gameObject());
}

Rect ScrollRect::viewBounds() const
{
    return viewRect().rect();
}

Rect ScrollRect::contentBounds() const
{
    const RectTransform* content = _content.Get();
    if (content == nullptr)
        return {};
    const RectTransform& view = viewRect();
    Vector2 min{INFINITY, INFINITY};
    Vector2 max{-INFINITY, -INFINITY};
    // Taking the extremes of all four transformed corners gives an upright box even when the
    // content is rotated or scaled against the view.
    for (const Vector3& corner : content->GetWorldCorners())
    {
        const Vector2 p = view.WorldToLocal(corner);
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    // Content smaller than the view counts as view-sized, grown about its pivot.
    Vector2 size = max - min;
    Vector2 center = (min + max) * 0.5f;
    const Vector2 viewSize = view.rect().size();
    for (std::size_t i = 0; i < 2; ++i)
    {
        const float excess = viewSize[i] - size[i];
        if (excess > 0.0f)
        {
            // The pivot side stays fixed: view width 100 and content from -50 to 10 with pivot 0
            // have excess 40, so the centre goes from -20 to 0 and the bounds become -50 to 50.
            center[i] -= excess * (content->pivot()[i] - 0.5f);
            size[i] = viewSize[i];
        }
    }
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

float ScrollRect::NormalizedPosition(int axis) const
{
    const Rect view = viewBounds();
    const Rect content = contentBounds();
    const auto i = static_cast<std::size_t>(axis);
    const float hidden = content.size()[i] - view.size()[i];
    // With nothing to scroll there is no range to divide by, so the answer is just one end or the
    // other.
    if (hidden <= 0.0f || std::fabs(hidden) < 1e-5f)
        return view.min()[i] > content.min()[i] ? 1.0f : 0.0f;
    return (view.min()[i] - content.min()[i]) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    RectTransform* content = _content.Get();
    if (content == nullptr)
        return;
    const Rect view = viewBounds();
    const Rect bounds = contentBounds();
    const auto i = static_cast<std::size_t>(axis);
    const float hidden = bounds.size()[i] - view.size()[i];
    // View minimum -50, value 0.5 and 200 hidden put the content's minimum at -150. The value is
    // not limited to 0..1 here, and the axis switches are not consulted.
    const float targetMin = view.min()[i] - value * hidden;
    Vector2 position = content->anchoredPosition();
    const float moved = position[i] + targetMin - bounds.min()[i];
    // Skipping tiny moves avoids re-placing the whole content subtree for nothing.
    if (std::fabs(position[i] - moved) > 0.01f)
    {
        position[i] = moved;
        content->SetAnchoredPosition(position);
    }
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = _content.Get();
    if (content == nullptr)
        return;
    const Vector2 current = content->anchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    if (!ExactlyEqual(position, current))
        content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const
{
    Vector2 offset;
    if (_movement == MovementType::Unrestricted)
        return offset;
    const Rect view = viewBounds();
    const Rect content = contentBounds();
    for (std::size_t i = 0; i < 2; ++i)
    {
        // Judges where the content would be after the move: view -50 to 50, content -50 to 250 and
        // delta 20 leave a gap of 20 on the left, so the correction is -20. Bounds are at least
        // view-sized, so gaps at both ends do not arise together.
        const float min = content.min()[i] + delta[i];
        const float max = content.max()[i] + delta[i];
        if (min > view.min()[i])
            offset[i] = view.min()[i] - min;
        else if (max < view.max()[i])
            offset[i] = view.max()[i] - max;
    }
    return offset;
}

bool ScrollRect::ViewLocal(Vector2 screen, Vector2& local) const
{
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), screen, local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData)
{
    // From the press point, so the content follows the finger over the drag threshold too.
    if (!isActiveAndEnabled() || _content.Get() == nullptr ||
        !ViewLocal(eventData.pressPosition, _pointerStart))
        return;
    _contentStart = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData)
{
    Vector2 local;
    if (!_dragging || _content.Get() == nullptr || !ViewLocal(eventData.position, local))
        return;
    // Measured from the start instead of summing deltas, so overshoot past a limit does not build
    // up.
    Vector2 position = _contentStart + (local - _pointerStart);
    // ClampOffset reads the content's current bounds, so it needs the step from the current
    // position, not from the drag's start.
    position += ClampOffset(position - _content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&)
{
    _dragging = false;
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = _content.Get();
    if (content == nullptr)
        return;
    // Runs before the readings, so anything it changes in these rectangles counts in this
    // comparison.
    UiSystem::Of(world()).Update();
    const Vector2 position = content->anchoredPosition();
    const Rect view = viewBounds();
    const Rect bounds = contentBounds();
    const bool changed = !ExactlyEqual(position, _previousPosition) || !SameRect(view, _previousView) ||
                         !SameRect(bounds, _previousContent);
    // The first pass only records a snapshot and reports nothing.
    const bool report = _hasPrevious && changed;
    _hasPrevious = true;
    _previousPosition = position;
    _previousView = view;
    _previousContent = bounds;
    // The snapshot is already stored, so a listener that moves the content is compared against it
    // in the next LateUpdate.
    if (report)
        onValueChanged.Invoke(normalizedPosition());
}

}  // namespace Engine
