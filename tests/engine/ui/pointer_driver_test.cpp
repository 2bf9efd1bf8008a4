/*
 * Checks the driver that lets tests act on UI elements by path, as a player would with a pointer
 * or a keyboard. A path is first resolved to one active element; a tap then looks at what lies at
 * the chosen screen point and throws, naming the obstacle, if the element would not receive it.
 * Held pointers are told apart by id and keep their state between calls until released. Typing and
 * waiting run frames of the test world, so their results are checked against its clock and frame
 * count.
 */
#include "engine/ui/pointer_driver.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "ui_fixture.h"

namespace
{

using Engine::PointerDriverException;
using Engine::PointerEventData;
using Engine::Vector2;
using testing::HasSubstr;

class PointerDriverTest : public UiTest::UiFixture
{
protected:
    PointerDriverTest()
    {
        ui.AddCanvas("Canvas");
        // Two lots with the same inner names, as list items have.
        for (const char* lot : {"Lot", "Lot"})
        {
            // The parent is passed as an object because the name "Lot" stops being unique once the
            // second one exists. These are plain rectangles without a graphic, so they do not
            // cover the buttons that other tests put at the same spot.
            auto& rect = ui.AddRect(lot, &*ui.Find("Canvas"), {300, 200});
            ui.AddRect("Buy", &rect.gameObject(), {100, 50});
        }
    }
    Engine::PointerDriver& driver() { return ui.pointers(); }

    // Turns the driver's exception into its text for matching. When nothing is thrown the result
    // is "found", which fails a message check in a readable way. Other exception types pass
    // through and fail the test.
    std::string ErrorOf(const std::string& path)
    {
        try
        {
            driver().Get(path);
        }
        catch (const PointerDriverException& error)
        {
            return error.what();
        }
        return "found";
    }
    // Same idea for a tap, but with a side effect: where the tap goes through, the element is
    // really clicked, so callers also check their click counts.
    std::string TapError(const std::string& path)
    {
        try
        {
            driver().Tap(path);
        }
        catch (const PointerDriverException& error)
        {
            return error.what();
        }
        return "tapped";
    }
};

TEST_F(PointerDriverTest, PathsResolveByParentChildAndSiblingIndexAmongActiveNamesakes)
{
    Engine::GameObject& canvas = *ui.Find("Canvas");
    Engine::GameObject* first = canvas.children()[0];
    Engine::GameObject* second = canvas.children()[1];
    // A path may start below the root, as long as it leads to one element.
    EXPECT_EQ(&driver().Get("Lot[1]/Buy"), second->children()[0]);
    EXPECT_EQ(&driver().Get("Canvas/Lot[0]/Buy"), first->children()[0]);
    // An index is written only where active siblings share the name, so neither Canvas nor Buy
    // gets one.
    EXPECT_EQ(Engine::PointerDriver::PathOf(*second->children()[0]), "Canvas/Lot[1]/Buy");

    // An inactive namesake does not count: the other lot is the only one, index 0.
    first->SetActive(false);
    // Indices shift with activity: the object that was Lot[1] is now Lot[0], or just Lot. A path
    // kept across such a change may lead to another element.
    EXPECT_EQ(&driver().Get("Lot/Buy"), second->children()[0]);
    EXPECT_EQ(&driver().Get("Lot[0]"), second);
    EXPECT_EQ(Engine::PointerDriver::PathOf(*second), "Canvas/Lot");
    // Find answers a miss with null, where Get throws.
    EXPECT_EQ(driver().Find("Lot[1]"), nullptr);
}

TEST_F(PointerDriverTest, MissingAmbiguousAndMalformedPathsAreErrorsNamingThePath)
{
    struct Case
    {
        std::string path;
        // Pieces that must each appear somewhere in the message; their order is not checked.
        std::vector<std::string> says;
    };
    // Three kinds of failure are told apart: several matches, no match and a path that cannot be
    // parsed. "Lot[2]" is well formed but only indices 0 and 1 exist, so it counts as missing,
    // while an empty step or a non-numeric index is malformed.
    const std::vector<Case> cases = {
        {"Buy",
         {"Ambiguous element path 'Buy'", "2 active elements", "'Canvas/Lot[0]/Buy'", "'Canvas/Lot[1]/Buy'"}},
        {"Lot/Buy", {"Ambiguous"}},
        {"Lot[1]/Bye",
         {"No active element at 'Lot[1]/Bye'", "'Lot[1]' has no active child 'Bye'",
          "nearest: 'Canvas/Lot[1]/Buy'"}},
        {"Lott", {"no active element is named 'Lott'", "nearest: 'Canvas/Lot[0]'"}},
        {"Lot[2]", {"no active element is named 'Lot[2]'"}},
        {"Lot//Buy", {"Malformed element path"}},
        {"Lot[x]", {"Malformed element path", "sibling index"}},
    };
    for (const Case& c : cases)
        for (const std::string& part : c.says)
            EXPECT_THAT(ErrorOf(c.path), HasSubstr(part)) << c.path;

    // An inactive element is named as the nearest match, and said to be inactive.
    ui.Find("Canvas")->children()[1]->children()[0]->SetActive(false);
    EXPECT_THAT(ErrorOf("Lot[1]/Buy"), HasSubstr("nearest: 'Canvas/Lot[1]/Buy' (inactive)"));
}

TEST_F(PointerDriverTest, CheckedTapsFailNamingWhatCoversOrRefusesTheElement)
{
    // Placed at the middle of the 1920 by 1080 canvas, hence the point (960, 540) in the message
    // below.
    auto& ok = ui.AddButton("Ok", "Canvas", {200, 100});
    int clicks = 0;
    ok.onClick.Add([&] { ++clicks; });
    driver().Tap("Ok");
    EXPECT_EQ(clicks, 1);

    // A modal over it takes the press: the tap fails and the button is not clicked.
    auto& modal = ui.AddRect("SettingsModal", "Canvas", {1920, 1080});
    ui.AddImage("Backdrop", "SettingsModal", {1920, 1080});
    EXPECT_THAT(TapError("Ok"), HasSubstr("'Canvas/Ok' is covered at (960.0, 540.0) by "
                                          "'Canvas/SettingsModal/Backdrop'"));
    EXPECT_EQ(clicks, 1);
    modal.gameObject().SetActive(false);

    // Each obstacle is lifted before the next is set up, so that an error can have only one cause.
    ok.SetInteractable(false);
    EXPECT_THAT(TapError("Ok"), HasSubstr("'Canvas/Ok' is not interactable"));
    ok.SetInteractable(true);
    ok.gameObject().AddComponent<Engine::CanvasGroup>()->SetInteractable(false);
    EXPECT_THAT(TapError("Ok"), HasSubstr("non-interactable canvas group"));
    ok.gameObject().GetComponent<Engine::CanvasGroup>()->SetInteractable(true);

    ok.gameObject().SetActive(false);
    EXPECT_THAT(TapError("Ok"), HasSubstr("No active element at 'Ok'"));
    EXPECT_THAT(TapError("Ok"), HasSubstr("(inactive)"));
    EXPECT_EQ(clicks, 1);

    // Something that is no raycast target takes no pointers at all.
    EXPECT_THAT(TapError("Lot[0]"), HasSubstr("nothing there is a raycast target"));
}

TEST_F(PointerDriverTest, ATapReachesAChildWithoutHandlersAndAPointInsideTheElement)
{
    // The offset given to a tap is a fraction of the element's size measured from its centre:
    // 0.375 * 400 = 150, which from (960, 540) gives (1110, 690), the middle of the corner image.
    // The mirrored offset gives (810, 690), the middle of the close button.
    auto& card = ui.AddButton("Card", "Canvas", {400, 400});
    auto& corner = ui.AddImage("Corner", "Card", {100, 100}, {150, 150});
    auto& close = ui.AddButton("Close", "Card", {100, 100}, {-150, 150});
    int cards = 0;
    int closes = 0;
    card.onClick.Add([&] { ++cards; });
    close.onClick.Add([&] { ++closes; });

    // The corner image is the card's own picture: a tap there is the card's.
    driver().Tap("Card", {0.375f, 0.375f});
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(driver().ScreenPoint(corner.gameObject()), (Vector2{1110, 690}));
    // The close button inside it has a handler of its own: that is not a tap on the card.
    try
    {
        driver().Tap("Card", {-0.375f, 0.375f});
        // Reached only if the tap did not throw.
        ADD_FAILURE() << "tapped the card through its close button";
    }
    catch (const PointerDriverException& error)
    {
        EXPECT_THAT(error.what(), HasSubstr("covered at (810.0, 690.0) by 'Canvas/Card/Close'"));
    }
    driver().Tap("Card/Close");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(cards, 1);
    // 0.6 * 400 = 240 is past the half width of 200. A point outside the element is a wrong
    // argument, not a failed tap, and has its own exception type.
    EXPECT_THROW(driver().Tap("Card", {0.6f, 0.0f}), Engine::ArgumentException);
}

TEST_F(PointerDriverTest, TwoPointersHeldAtOnceDragEachTheirOwnElement)
{
    ui.AddImage("MoveStick", "Canvas", {300, 300}, {-600, -200});
    ui.AddImage("FireStick", "Canvas", {300, 300}, {600, -200});
    std::vector<std::string> events;
    for (const char* name : {"MoveStick", "FireStick"})
    {
        auto* handlers = ui.Get(name).AddComponent<Engine::PointerEvents>();
        // Copied by value into the handlers, since they run after this turn of the loop has ended.
        const std::string who = name;
        handlers->onDown.Add([&events, who](const PointerEventData& e)
                             { events.push_back(who + ":down" + std::to_string(e.pointerId)); });
        handlers->onDrag.Add([&events, who](const PointerEventData& e)
                             { events.push_back(who + ":drag" + std::to_string(e.pointerId)); });
        handlers->onUp.Add([&events, who](const PointerEventData& e)
                           { events.push_back(who + ":up" + std::to_string(e.pointerId)); });
    }

    driver().Hold("MoveStick", 0);
    driver().Hold("FireStick", 1);
    EXPECT_TRUE(driver().IsHeld(0) && driver().IsHeld(1));
    // A pointer that is already down cannot be pressed again before its release.
    EXPECT_THROW(driver().Hold("FireStick", 1), PointerDriverException);
    // The last argument splits the move into two steps, which is why two drag events are expected
    // for this stick and one for the other.
    driver().DragBy(0, {100, 0}, 2);
    driver().DragBy(1, {0, -60});
    // The stick's centre is (960 - 600, 540 - 200) = (360, 340), and the drag adds 100 to x.
    EXPECT_EQ(driver().PointerPosition(0), (Vector2{460, 340}));
    driver().Release(1);
    driver().Release(0);
    EXPECT_EQ(events, (std::vector<std::string>{"MoveStick:down0", "FireStick:down1", "MoveStick:drag0",
                                                "MoveStick:drag0", "FireStick:drag1", "FireStick:up1",
                                                "MoveStick:up0"}));
    EXPECT_THROW(driver().Release(0), PointerDriverException);
}

TEST_F(PointerDriverTest, TypingSendsOneCharacterAFrameAndRefusesAFieldThatTakesNoInput)
{
    ui.AddImage("Nickname", "Canvas", {400, 80});
    auto& field = *ui.Get("Nickname").AddComponent<Engine::InputField>();
    // The limit counts characters, so the two-byte "ë" uses one place of four. The "x" is the
    // fifth character: it is dropped and raises no event.
    field.SetCharacterLimit(4);
    std::vector<std::string> seen;
    std::vector<int> frames;
    field.onValueChanged.Add(
        [&](const std::string& text)
        {
            seen.push_back(text);
            frames.push_back(world.time().frameCount());
        });

    driver().Type("Nickname", "Zoë!x");
    EXPECT_EQ(seen, (std::vector<std::string>{"Z", "Zo", "Zoë", "Zoë!"}));
    EXPECT_EQ(field.text(), "Zoë!");
    // Frame numbers must rise by exactly one, so no two characters share a frame and none is
    // skipped between them.
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], frames[i - 1] + 1);

    field.SetInteractable(false);
    EXPECT_THROW(driver().Type("Nickname", "a"), PointerDriverException);
    EXPECT_THROW(driver().Type("Canvas", "a"), PointerDriverException);  // no field there
}

TEST_F(PointerDriverTest, WaitsRunFramesUntilThePredicateAndTimeOutNamingWhatTheyWaitedFor)
{
    const double start = world.time().realtimeSinceStartupAsDouble();
    const double waited = driver().WaitUntil(
        [&] { return world.time().realtimeSinceStartupAsDouble() - start >= 0.25; }, 1.0, "a quarter second");
    // The condition is looked at once a frame, so the wait may overshoot by up to one frame of
    // 1/60 s.
    EXPECT_NEAR(waited, 0.25, 1.0 / 60.0 + 1e-9);
    // The predicate is asked before any time passes: one that already holds succeeds even with a
    // timeout of zero.
    EXPECT_EQ(driver().WaitUntil([] { return true; }, 0.0, "nothing"), 0.0);

    const double before = world.time().realtimeSinceStartupAsDouble();
    try
    {
        driver().WaitUntil([] { return false; }, 0.5, "the heroes screen");
        ADD_FAILURE() << "the wait did not time out";
    }
    catch (const Engine::WaitTimeoutException& error)
    {
        // The whole text is compared, since the description passed in is what tells a reader which
        // wait failed.
        EXPECT_STREQ(error.what(), "Timed out after 0.5 s waiting for the heroes screen.");
    }
    EXPECT_NEAR(world.time().realtimeSinceStartupAsDouble() - before, 0.5, 1e-6);

    // An element that shows up later is waited for.
    auto& late = ui.AddImage("Late", "Canvas", {10, 10}).gameObject();
    late.SetActive(false);
    // An inactive element counts as absent, so the wait runs out although the object exists.
    EXPECT_THROW(driver().WaitFor("Late", 0.1), Engine::WaitTimeoutException);
    late.SetActive(true);
    EXPECT_EQ(&driver().WaitFor("Late", 0.1), &late);
}

}  // namespace
