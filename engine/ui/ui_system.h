#pragma once

#include <vector>

#include "engine/ui/event_system.h"

namespace Engine
{

class Canvas;
class LayoutGroup;
class World;

// The UI of one World: its canvases, layout groups and pointer handling. Made on first use; it
// hooks into the frame loop so that every frame starts with settled layouts and pointer events
// (input phase) and ends with settled layouts and rectangles (after LateUpdate).
class UiSystem
{
public:
    static UiSystem& Of(World& world);

    EventSystem& eventSystem() { return _events; }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Enabled root canvases, the one drawn on top first: overlays over camera canvases, then by
    // sorting order, then the later enabled.
    std::vector<Canvas*> RootCanvasesTopFirst() const;

    void Register(LayoutGroup& group);
    void Unregister(LayoutGroup& group);
    const std::vector<LayoutGroup*>& layoutGroups() const { return _groups; }

    // Rebuilds the layouts whose inputs changed or that were marked, then re-places the canvases.
    void Update();

private:
    std::vector<Canvas*> _canvases;
    // The canvases an update walks, which may enable or disable others meanwhile; kept between
    // updates (which never nest) so a frame allocates nothing.
    std::vector<Canvas*> _walked;
    std::vector<LayoutGroup*> _groups;
    EventSystem _events{*this};
    bool _updating = false;
};

}  // namespace Engine
