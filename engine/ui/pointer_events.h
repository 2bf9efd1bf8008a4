#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace Engine
{

// One pointer (finger or mouse button) as the UI sees it; positions in screen pixels.
struct PointerEventData
{
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;                          // moved since the previous event of this pointer
    Vector2 pressPosition;                  // where it went down
    Ref<GameObject> pointerPress;           // receives the release and the click
    Ref<GameObject> pointerDrag;            // receives the drags
    Ref<GameObject> pointerCurrentRaycast;  // the element under the pointer at the last event
    bool dragging = false;
    bool eligibleForClick = false;
};

// Handlers: a component that derives from one of these receives that event. Events go to the
// first object, from the hit element up through its parents, with an active and enabled
// component of the kind; every such component of that object is called.
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// The four pointer events of an element as events, for content and callers that do not want a
// component of their own.
class PointerEvents : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IDragHandler
{
public:
    Event<const PointerEventData&> onDown;
    Event<const PointerEventData&> onUp;
    Event<const PointerEventData&> onClick;
    Event<const PointerEventData&> onDrag;

    void OnPointerDown(const PointerEventData& e) override { onDown.Invoke(e); }
    void OnPointerUp(const PointerEventData& e) override { onUp.Invoke(e); }
    void OnPointerClick(const PointerEventData& e) override { onClick.Invoke(e); }
    void OnDrag(const PointerEventData& e) override { onDrag.Invoke(e); }
};

}  // namespace Engine
