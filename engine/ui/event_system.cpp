/*
 * Turns the phases of each pointer into handler calls on UI objects. The hit test walks a root
 * canvas's tree in sibling order and takes the last hit as the topmost. Press stores the objects
 * it chose in a record for that pointer id; Move, Release and Cancel then work from this record
 * and do nothing for an id that has none. Handlers may call back into this class, so they get
 * copies, and a record is either erased before the calls or looked up again after them.
 */
#include "engine/ui/event_system.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine
{

namespace
{

template <class Handler>
bool HasHandler(const GameObject& object)
{
    // Disabled or inactive components do not count, so an event can pass over them to a parent
    // that has a live handler.
    for (Component* c : object.GetAllComponents())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c) != nullptr)
            return true;
    return false;
}

// The first object from `from` up through its parents with a live handler of the kind.
template <class Handler>
GameObject* FindHandler(GameObject* from)
{
    for (GameObject* at = from; at != nullptr; at = at->parent())
        if (HasHandler<Handler>(*at))
            return at;
    return nullptr;
}

// Calls every live handler of the kind on the object; a throw is logged and the rest still run.
template <class Handler, class Call>
void Execute(GameObject* target, Call&& call)
{
    if (target == nullptr)
        return;
    for (Component* c : target->GetAllComponents())
    {
        auto* handler = dynamic_cast<Handler*>(c);
        // Tested right before each call, so a handler that an earlier one on the same object has
        // disabled is skipped.
        if (handler == nullptr || !c->isActiveAndEnabled())
            continue;
        try
        {
            call(*handler);
        }
        catch (const std::exception& error)
        {
            Debug::LogException(error);
        }
    }
}

// Appends an object before its children and the children in order, so the back of the list lies on
// top. The gate from the ancestors comes in by value, so a group in one branch does not affect its
// siblings.
void CollectHits(GameObject& object, Vector3 worldPoint, bool blocks, std::vector<GameObject*>& hits)
{
    if (!object.activeInHierarchy())
        return;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->enabled())
            blocks =
                group->ignoreParentGroups() ? group->blocksRaycasts() : blocks && group->blocksRaycasts();
    if (const RectTransform* rect = object.GetComponent<RectTransform>())
    {
        const bool inside = rect->ContainsLocal(rect->WorldToLocal(worldPoint));
        const RectMask2D* mask = object.GetComponent<RectMask2D>();
        // Leaving here drops the whole subtree: a child that sticks out of the mask cannot be hit
        // there. Without a mask the children are still tested when the point misses their parent.
        if (mask != nullptr && mask->enabled() && !inside)
            return;
        if (blocks && inside)
        {
            for (const Graphic* graphic : object.GetComponents<Graphic>())
            {
                if (graphic->isActiveAndEnabled() && graphic->raycastTarget())
                {
                    hits.push_back(&object);
                    // One hit for each object, however many graphics it holds.
                    break;
                }
            }
        }
    }
    for (GameObject* child : object.children())
        CollectHits(*child, worldPoint, blocks, hits);
}

}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) const
{
    std::vector<GameObject*> all;
    for (Canvas* canvas : _ui.RootCanvasesTopFirst())
    {
        std::vector<GameObject*> hits;
        CollectHits(canvas->gameObject(), canvas->ScreenToWorld(screen), true, hits);
        // Canvases come top first but hits bottom first, so each list is reversed: a panel
        // followed by its button is added as button, panel.
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

GameObject* EventSystem::Raycast(Vector2 screen) const
{
    for (Canvas* canvas : _ui.RootCanvasesTopFirst())
    {
        std::vector<GameObject*> hits;
        CollectHits(canvas->gameObject(), canvas->ScreenToWorld(screen), true, hits);
        if (!hits.empty())
            return hits.back();
    }
    return nullptr;
}

void EventSystem::Process(const Input& input)
{
    if (!_enabled)
        return;
    for (const Pointer& p : input.Pointers())
    {
        switch (p.phase)
        {
            case PointerPhase::Began:
                // A move in the frame it went down is already in its position; press where it landed.
                Press(p.id, p.position - p.delta);
                // With position (110, 50) and delta (30, 0) the press lands at (80, 50), and this
                // move can start a drag in the same frame.
                if (!p.delta.IsZero())
                    Move(p.id, p.position);
                break;
            case PointerPhase::Moved:
                Move(p.id, p.position);
                break;
            case PointerPhase::Stationary:
                break;
            case PointerPhase::Ended:
                // Drag handlers see the last position before the release ends the drag.
                Move(p.id, p.position);
                Release(p.id, p.position);
                break;
            case PointerPhase::Canceled:
                Cancel(p.id);
                break;
        }
    }
}

void EventSystem::Press(int pointerId, Vector2 position)
{
    // A second press on a held id first ends the old one, with its release and end-of-drag calls.
    Cancel(pointerId);
    PointerEventData& data = _pointers[pointerId];
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;
    GameObject* hit = Raycast(position);
    data.pointerCurrentRaycast = hit;
    // The record stays, without targets: pointer() reports it as held, and later moves update its
    // position but call no handler.
    if (hit == nullptr || !CanvasGroup::AllowsInteraction(*hit))
        return;
    // Drag and press targets are looked up separately, so a press can go to a button while the
    // drag goes to the list around it.
    data.pointerDrag = FindHandler<IDragHandler>(hit);
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    // An object that handles only clicks is still remembered for the release; it gets no down
    // call, because pressed is null then.
    data.pointerPress = pressed != nullptr ? pressed : FindHandler<IPointerClickHandler>(hit);
    const PointerEventData snapshot = data;
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(snapshot); });
}

void EventSystem::Move(int pointerId, Vector2 position)
{
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    PointerEventData* data = &it->second;
    data->delta = position - data->position;
    data->position = position;
    if (data->delta.IsZero())
        return;
    GameObject* drag = data->pointerDrag.Get();
    if (drag == nullptr)
        return;
    // A handler may cancel or release this pointer: look it up again after each one.
    const auto held = [&]
    {
        it = _pointers.find(pointerId);
        data = it != _pointers.end() ? &it->second : nullptr;
        return data != nullptr;
    };
    if (!data->dragging)
    {
        // Measured from the press point, so slow small moves add up. At a threshold of 10, a
        // distance of exactly 10 starts the drag.
        if ((position - data->pressPosition).magnitude() < _dragThreshold)
            return;
        // Set before the call, so that a Cancel or Release from inside the handler also sends the
        // end of the drag.
        data->dragging = true;
        const PointerEventData begin = *data;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
        if (!held())
            return;
        if (data->pointerPress.Get() != drag)
        {
            GameObject* pressed = data->pointerPress.Get();
            // Cleared before the release is sent, so that a later Release or Cancel does not send
            // it again.
            data->eligibleForClick = false;
            data->pointerPress = nullptr;
            const PointerEventData up = *data;
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            if (!held())
                return;
        }
    }
    const PointerEventData snapshot = *data;
    Execute<IDragHandler>(snapshot.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(snapshot); });
}

void EventSystem::Release(int pointerId, Vector2 position)
{
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    PointerEventData data = it->second;
    // Erased before any handler runs: a nested Press with this id starts a new record, and a
    // nested Cancel finds nothing to end twice.
    _pointers.erase(it);
    data.delta = position - data.position;
    data.position = position;
    GameObject* hit = Raycast(position);
    data.pointerCurrentRaycast = hit;
    GameObject* pressed = data.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click target is resolved after the release handlers have run, so one that disables the
    // click handler prevents the click.
    if (pressed != nullptr && data.eligibleForClick && hit != nullptr &&
        CanvasGroup::AllowsInteraction(*hit) && FindHandler<IPointerClickHandler>(hit) == pressed)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::Cancel(int pointerId)
{
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    PointerEventData data = it->second;
    _pointers.erase(it);
    data.eligibleForClick = false;
    Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

const PointerEventData* EventSystem::pointer(int pointerId) const
{
    auto it = _pointers.find(pointerId);
    // Points into the map, so it is valid only until this id is released, canceled or pressed
    // again.
    return it != _pointers.end() ? &it->second : nullptr;
}

}  // namespace Engine
