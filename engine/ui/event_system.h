#pragma once

#include <map>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/ui/pointer_events.h"

namespace Engine
{

class GameObject;
class Input;
class UiSystem;

// Turns pointers into element events, each pointer id on its own (a move stick and a weapon stick
// held at once):
// - a press goes to the topmost raycast target under the point (later canvases and later siblings
//   are on top); when that element sits in a non-interactable canvas group the press is swallowed;
// - drags and the release go to the elements the press chose; once a drag starts on an element
//   other than the pressed one, the pressed one gets its release and no click;
// - a click fires on release when the element under the point resolves to the pressed element.
// Runs from the frame's input phase on the input facility's pointers, so it works at time scale 0.
class EventSystem
{
public:
    explicit EventSystem(UiSystem& ui) : _ui(ui) {}

    // Pixels a pointer must move from its press before drags start.
    float pixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(float pixels) { _dragThreshold = pixels < 0.0f ? 0.0f : pixels; }
    bool enabled() const { return _enabled; }
    void SetEnabled(bool value) { _enabled = value; }

    // The topmost raycast target under a screen point, or null.
    GameObject* Raycast(Vector2 screen) const;
    // Every raycast target under the point, topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screen) const;

    // One frame of the input facility's pointers.
    void Process(const Input& input);
    void Press(int pointerId, Vector2 position);
    void Move(int pointerId, Vector2 position);
    void Release(int pointerId, Vector2 position);
    void Cancel(int pointerId);

    // The state of a held pointer, or null.
    const PointerEventData* pointer(int pointerId) const;
    bool IsPointerOverGameObject(Vector2 screen) const { return Raycast(screen) != nullptr; }

private:
    UiSystem& _ui;
    std::map<int, PointerEventData> _pointers;
    float _dragThreshold = 10.0f;
    bool _enabled = true;
};

}  // namespace Engine
