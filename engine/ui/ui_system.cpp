/*
 * Tracks the canvases and layout groups of one World and brings them up to date around each frame.
 * Of hooks Update and pointer processing into the frame phases when the object is made. Canvases
 * and groups are held as plain pointers, so they must unregister before they go away.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace Engine
{

UiSystem& UiSystem::Of(World& world)
{
    return *world.Facility<UiSystem>(
        [](World& w)
        {
            // The frame callbacks capture plain references, so the shared pointer handed back has
            // to keep the object alive as long as they can run.
            auto made = std::make_shared<UiSystem>();
            UiSystem& ui = *made;
            Input& input = Input::Of(w);
            w.AddSystem(
                FramePhase::Input, [&ui] { ui.Update(); }, -500);
            w.AddSystem(
                FramePhase::Input, [&ui, &input] { ui.eventSystem().Process(input); }, -400);
            w.AddSystem(
                FramePhase::AfterLateUpdate, [&ui] { ui.Update(); }, 1000);
            return made;
        });
}

// Removing first rules out duplicates and moves a canvas registered again to the end, which puts
// it on top among equals.
void UiSystem::Register(Canvas& canvas)
{
    Unregister(canvas);
    _canvases.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas)
{
    std::erase(_canvases, &canvas);
}

std::vector<Canvas*> UiSystem::RootCanvasesTopFirst() const
{
    std::vector<Canvas*> roots;
    for (Canvas* c : _canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            roots.push_back(c);
    // Registration order breaks ties: the later enabled is on top.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b)
                     {
                         if (a->drawsAsOverlay() != b->drawsAsOverlay())
                             return !a->drawsAsOverlay();
                         return a->sortingOrder() < b->sortingOrder();
                     });
    // The sort runs bottom to top. Reversing also turns equal canvases around, so A registered
    // before B comes out as B, A.
    std::reverse(roots.begin(), roots.end());
    return roots;
}

void UiSystem::Register(LayoutGroup& group)
{
    Unregister(group);
    _groups.push_back(&group);
}

void UiSystem::Unregister(LayoutGroup& group)
{
    std::erase(_groups, &group);
}

void UiSystem::Update()
{
    // A call made during a running update returns at once, which keeps _walked from being
    // overwritten mid-loop.
    if (_updating)
        return;
    _updating = true;
    // Canvases first so that layouts see the current display size; layouts re-place what they move.
    _walked.assign(_canvases.begin(), _canvases.end());
    for (Canvas* c : _walked)
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            c->RefreshIfChanged();
    LayoutRebuilder::RebuildChanged(_groups);
    _updating = false;
}

}  // namespace Engine
