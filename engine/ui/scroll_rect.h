#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect.h"

namespace Engine
{

class RectTransform;

// A content rectangle moved inside a viewport by dragging or from code. Normalized positions run
// 0..1 per axis: 0 shows the content's left (bottom) end, 1 its right (top) end. onValueChanged
// fires in LateUpdate of a frame in which the content moved or either rectangle changed.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    enum class MovementType : int
    {
        Unrestricted = 0,
        Clamped = 2,
    };

    Event<Vector2> onValueChanged;

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // Null: its own rectangle.
    RectTransform* viewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    // Scrolling along each axis; off keeps the content still on that axis whatever the drag.
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType movementType() const { return _movement; }
    void SetMovementType(MovementType type) { _movement = type; }

    Vector2 normalizedPosition() const
    {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // The viewport's rectangle and the content's bounds, both in the viewport's local space.
    Rect viewBounds() const;
    Rect contentBounds() const;

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override { _dragging = false; }

private:
    RectTransform& viewRect() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentAnchoredPosition(Vector2 position);
    Vector2 ClampOffset(Vector2 delta) const;
    bool ViewLocal(Vector2 screen, Vector2& local) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movement = MovementType::Clamped;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    bool _hasPrevious = false;
    Vector2 _previousPosition;
    Rect _previousView;
    Rect _previousContent;
};

}  // namespace Engine
