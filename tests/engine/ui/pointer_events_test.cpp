/*
 * Checks how pointer presses, moves and releases find their way to UI elements. A press is sent to
 * the topmost raycast target at a point, or to its nearest ancestor with a handler, and that
 * element then owns the pointer until release. Sibling order, canvas sorting, groups, masks and
 * activity decide what is topmost. A recorder attached to named elements writes down the events it
 * gets, and the tests compare that list, so both the order of events and the absence of others are
 * covered.
 */
#include "engine/ui/pointer_events.h"

#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "ui_fixture.h"

namespace
{

using Engine::PointerEventData;
using Engine::PointerEvents;
using Engine::Vector2;
using UiTest::ExpectNear;

// Records every pointer event of the elements it is given, as "name:kind".
struct Recorder
{
    // One list for all watched elements, so the order between them can be compared too.
    std::vector<std::string> events;
    // Drag positions in order of arrival, without names; clearing the events does not clear these.
    std::vector<Vector2> drags;

    // The handlers keep a pointer to this recorder, so it must stay in place for as long as they
    // can fire. The name is copied into each. A begin-drag is not recorded, only down, up, click
    // and drag.
    void Watch(OstrikTest::UiScene& ui, const std::string& name)
    {
        auto* handlers = ui.Get(name).AddComponent<PointerEvents>();
        handlers->onDown.Add([this, name](const PointerEventData&) { events.push_back(name + ":down"); });
        handlers->onUp.Add([this, name](const PointerEventData&) { events.push_back(name + ":up"); });
        handlers->onClick.Add([this, name](const PointerEventData&) { events.push_back(name + ":click"); });
        handlers->onDrag.Add(
            [this, name](const PointerEventData& e)
            {
                events.push_back(name + ":drag");
                drags.push_back(e.position);
            });
    }
};

class PointerEventsTest : public UiTest::UiFixture
{
protected:
    PointerEventsTest() { ui.AddCanvas("Canvas"); }
    Engine::EventSystem& events() { return Engine::UiSystem::Of(world).eventSystem(); }

    Recorder recorder;
};

// Both images cover the same square, so sibling order alone decides. The lower one gets no event
// at all, and on a release over the pressed element the up comes before the click.
TEST_F(PointerEventsTest, LaterSiblingIsOnTopAndTakesThePress)
{
    ui.AddImage("Back", "Canvas", {200, 200});
    ui.AddImage("Front", "Canvas", {200, 200});
    recorder.Watch(ui, "Back");
    recorder.Watch(ui, "Front");

    ui.Press(Vector2{960, 540});
    ui.Release();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Front:down", "Front:up", "Front:click"}));

    recorder.events.clear();
    ui.Get("Back").transform().SetAsLastSibling();
    ui.Tap(Vector2{960, 540});
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Back:down", "Back:up", "Back:click"}));
    EXPECT_EQ(ui.SiblingIndex("Back"), 1);
}

TEST_F(PointerEventsTest, HitsSkipNonTargetsAndGoToTheNearestHandlerAbove)
{
    ui.AddImage("Panel", "Canvas", {400, 400});
    auto& icon = ui.AddImage("Icon", "Panel", {100, 100});
    auto& label = ui.AddText("Label", "Panel", "hi", {400, 400});
    label.SetRaycastTarget(false);  // lies on top but lets the pointer through
    recorder.Watch(ui, "Panel");

    EXPECT_EQ(events().Raycast({960, 540}), &icon.gameObject());
    // Hits are listed from top to bottom: the icon first, then the panel. The label is missing
    // because it is no raycast target.
    const auto all = events().RaycastAll({960, 540});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->name(), "Panel");

    // The icon has no handler of its own: its parent answers.
    ui.Tap(Vector2{960, 540});
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
    // The panel spans 760 to 1160 across and 340 to 740 up, so this point hits nothing.
    EXPECT_EQ(events().Raycast({100, 100}), nullptr);
}

TEST_F(PointerEventsTest, CanvasSortingOrderPutsACanvasOnTop)
{
    ui.AddImage("Under", "Canvas", {200, 200});
    // Without a sorting order set on either, the canvas added later is on top; -1 then puts it
    // below the first.
    auto& top = ui.AddCanvas("Popup");
    ui.AddImage("Over", "Popup", {200, 200});
    recorder.Watch(ui, "Under");
    recorder.Watch(ui, "Over");

    ui.Tap(Vector2{960, 540});
    EXPECT_EQ(recorder.events.front(), "Over:down");
    recorder.events.clear();
    top.SetSortingOrder(-1);
    ui.Tap(Vector2{960, 540});
    EXPECT_EQ(recorder.events.front(), "Under:down");
}

TEST_F(PointerEventsTest, GroupAlphasMultiplyAndANonInteractableGroupRefusesPresses)
{
    auto& outer = *ui.AddRect("Outer", "Canvas", {600, 600}).gameObject().AddComponent<Engine::CanvasGroup>();
    auto& inner = *ui.AddRect("Inner", "Outer", {600, 600}).gameObject().AddComponent<Engine::CanvasGroup>();
    auto& button = ui.AddButton("Ok", "Inner", {200, 100});
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    recorder.Watch(ui, "Ok");

    // Alphas along the parent chain multiply: 0.5 * 0.5 = 0.25. Once the inner group ignores its
    // parents, only its own 0.5 counts.
    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(ui.AlphaOf("Ok"), 0.25f);
    inner.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(ui.AlphaOf("Ok"), 0.5f);
    // Back to inheriting, so that the outer group's flag applies to the button in the next step.
    inner.SetIgnoreParentGroups(false);

    outer.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    // A bare point: the driver refuses a checked tap on an element that takes no input.
    ui.Tap(ui.ScreenCenter("Ok"));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(recorder.events.empty());
    // Refused, yet it still blocks what lies beneath.
    EXPECT_EQ(events().Raycast(ui.ScreenCenter("Ok")), &button.gameObject());

    // The same button works again as soon as the group allows it, which shows that the group alone
    // was refusing the press.
    outer.SetInteractable(true);
    ui.Tap("Ok");
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, AGroupThatBlocksNoRaycastsLetsPointersThrough)
{
    ui.AddImage("Behind", "Canvas", {300, 300});
    // The overlay is the later sibling and would take the tap if its group blocked raycasts.
    auto& overlay =
        *ui.AddImage("Overlay", "Canvas", {300, 300}).gameObject().AddComponent<Engine::CanvasGroup>();
    recorder.Watch(ui, "Behind");
    recorder.Watch(ui, "Overlay");
    overlay.SetBlocksRaycasts(false);
    ui.Tap(Vector2{960, 540});
    EXPECT_EQ(recorder.events.front(), "Behind:down");
}

TEST_F(PointerEventsTest, ButtonListenersRunInOrderOnlyWhileInteractable)
{
    auto& button = ui.AddButton("Play", "Canvas", {200, 80});
    std::vector<int> calls;
    button.onClick.Add([&] { calls.push_back(1); });
    button.onClick.Add([&] { calls.push_back(2); });
    ui.Tap("Play");
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    button.SetInteractable(false);
    // Tapped by point, as in the group test, so the press is really sent and the button itself has
    // to refuse it.
    ui.Tap(ui.ScreenCenter("Play"));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(PointerEventsTest, TwoPointersHoldTwoElementsAndEachDragReachesItsOwn)
{
    ui.AddImage("MoveStick", "Canvas", {300, 300}, {-600, -200});
    ui.AddImage("FireStick", "Canvas", {300, 300}, {600, -200});
    recorder.Watch(ui, "MoveStick");
    recorder.Watch(ui, "FireStick");
    ui.Press("MoveStick", 0);
    ui.Press("FireStick", 1);
    // Drops the two down events, so that the next comparison sees drags only.
    recorder.events.clear();

    // Past the move stick's own rectangle: the drag still belongs to it.
    ui.DragBy({400, 0}, 0);
    ui.DragBy({0, 50}, 1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"MoveStick:drag", "FireStick:drag"}));
    ExpectNear(recorder.drags[0], {360 + 400, 340});
    ExpectNear(recorder.drags[1], {1560, 390});
    // Asserted first because the next line follows the pointer: pointer data exists only while
    // that id is down.
    ASSERT_NE(events().pointer(0), nullptr);
    EXPECT_EQ(events().pointer(0)->pointerPress.Get(), &ui.Get("MoveStick"));

    recorder.events.clear();
    // Released in the opposite order to the presses, so neither pointer's end may depend on the
    // other's.
    ui.Release(1);
    ui.Release(0);
    // The fire stick is released over itself (click); the move stick away from itself (no click).
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"FireStick:up", "FireStick:click", "MoveStick:up"}));
    EXPECT_EQ(events().pointer(0), nullptr);
}

// The click is decided at release, by what lies under the pointer then. Leaving the element on the
// way does not spoil it: in the second half the pointer goes to B and comes back, and A still gets
// its click.
TEST_F(PointerEventsTest, ClickOnlyOnReleaseOverThePressedElement)
{
    ui.AddImage("A", "Canvas", {200, 200}, {-300, 0});
    ui.AddImage("B", "Canvas", {200, 200}, {300, 0});
    recorder.Watch(ui, "A");
    recorder.Watch(ui, "B");

    ui.Press("A");
    ui.DragTo("B");
    ui.Release();
    // Released over B: A gets its release, nobody a click, B nothing at all.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"A:down", "A:drag", "A:up"}));

    recorder.events.clear();
    ui.Press("A");
    ui.DragTo("B");
    ui.DragTo("A");
    ui.Release();
    EXPECT_EQ(recorder.events.back(), "A:click");
}

// Stands for a handler that gives the pointer up as the drag starts (a stick that hands over to a menu).
class CancelOnBeginDrag : public Engine::Component, public Engine::IBeginDragHandler
{
public:
    // Must be set before the first drag, since the handler uses it unchecked.
    Engine::EventSystem* events = nullptr;
    // Runs while the event system is still handling the move, so the pointer's data goes away in
    // the middle of that work.
    void OnBeginDrag(const PointerEventData& e) override { events->Cancel(e.pointerId); }
};

// The begin-drag comes before the first drag event, and after the cancel the move must not go on
// to send one. The later release finds no pointer and adds no click, leaving one down and one up.
TEST_F(PointerEventsTest, AHandlerThatCancelsItsPointerEndsTheMove)
{
    ui.AddImage("Stick", "Canvas", {200, 200});
    recorder.Watch(ui, "Stick");
    ui.Get("Stick").AddComponent<CancelOnBeginDrag>()->events = &events();
    ui.Press("Stick");
    ui.DragBy({50, 0});
    EXPECT_EQ(events().pointer(0), nullptr);
    ui.Release();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Stick:down", "Stick:up"}));
}

TEST_F(PointerEventsTest, SmallMovesBelowTheThresholdAreNoDrag)
{
    ui.AddImage("Card", "Canvas", {200, 200});
    recorder.Watch(ui, "Card");
    ui.Press("Card");
    // A move of 5 stays a press. The second one brings the distance from the press point to 11,
    // and the drag begins.
    ui.DragBy({5, 0});
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Card:down"}));
    ui.DragBy({6, 0});
    EXPECT_EQ(recorder.events.back(), "Card:drag");
}

TEST_F(PointerEventsTest, EventsFlowWhileTheTimeScaleIsZero)
{
    // A scale of zero is how a game is paused, and menus must still react then.
    world.time().SetTimeScale(0.0f);
    ui.AddImage("Stick", "Canvas", {200, 200});
    recorder.Watch(ui, "Stick");
    ui.Press("Stick");
    // Half of the stick's width is 100, so after 50 the pointer is still over it. A drag that ends
    // on its own element is therefore followed by a click.
    ui.DragBy({50, 0});
    ui.Release();
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"Stick:down", "Stick:drag", "Stick:up", "Stick:click"}));
}

TEST_F(PointerEventsTest, ARectMaskClipsHitsOutsideIt)
{
    // The mask covers 860 to 1060 across while the row reaches from 660 to 1260. The point at 1150
    // is on the row but outside the mask, so it hits nothing.
    ui.AddRect("Viewport", "Canvas", {200, 200}).gameObject().AddComponent<Engine::RectMask2D>();
    ui.AddImage("Row", "Viewport", {600, 50});  // sticks out on both sides
    EXPECT_NE(events().Raycast({960, 540}), nullptr);
    EXPECT_EQ(events().Raycast({1150, 540}), nullptr);
}

TEST_F(PointerEventsTest, InactiveAndDisabledElementsAreNotHit)
{
    auto& image = ui.AddImage("Image", "Canvas", {200, 200});
    image.SetEnabled(false);
    EXPECT_EQ(events().Raycast({960, 540}), nullptr);
    // Enabled again before it is deactivated, so the second miss can come only from the inactive
    // object.
    image.SetEnabled(true);
    image.gameObject().SetActive(false);
    EXPECT_EQ(events().Raycast({960, 540}), nullptr);
    EXPECT_FALSE(ui.IsActive("Image"));
}

TEST_F(PointerEventsTest, AThrowingHandlerIsLoggedAndTheOthersStillRun)
{
    ui.AddImage("Button", "Canvas", {200, 200});
    // This component is added before the recorder's, on the same element, so the recorder's down
    // event shows that the throw did not stop the handlers after it. The up and click show that
    // the press itself also went on.
    auto* first = ui.Get("Button").AddComponent<PointerEvents>();
    first->onDown.Add([](const PointerEventData&) { throw std::runtime_error("boom"); });
    recorder.Watch(ui, "Button");
    // Captures the log from here on, so the error can be counted: one throw gives exactly one
    // entry.
    Engine::ScopedLogCapture log;
    ui.Tap("Button");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));
}

}  // namespace
