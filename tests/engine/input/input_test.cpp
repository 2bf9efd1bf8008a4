/*
 * Checks that input events are collected first and become visible when a frame begins. The tests
 * send key, axis and pointer events, call BeginFrame and read the state for that frame, so the
 * order of these three steps matters throughout. Key presses and releases are flagged for a single
 * frame, and pointers move through phases in the same rhythm. The last test lets a world's frames
 * do the stepping.
 */
#include "engine/input/input.h"
#include "engine/core/exceptions.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

TEST(Input, KeyboardAxesFollowHeldKeysAndGamepadAxesTheirValues)
{
    Input input;
    input.PressKey(KeyCode::D);
    input.PressKey(KeyCode::DownArrow);
    input.SetAxisValue(Input::HorizontalGamepad, -0.4f);
    // Beyond the range of an axis; it reads back as 1 below, while -0.4 passes unchanged.
    input.SetAxisValue(Input::VerticalGamepad, 3.0f);
    EXPECT_EQ(input.GetAxisRaw(Input::Horizontal), 0.0f) << "events show from the next frame";

    input.BeginFrame();
    EXPECT_EQ(input.GetAxisRaw(Input::Horizontal), 1.0f);
    // Down counts as negative on the vertical axis.
    EXPECT_EQ(input.GetAxisRaw(Input::Vertical), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis(Input::HorizontalGamepad), -0.4f);
    EXPECT_EQ(input.GetAxis(Input::VerticalGamepad), 1.0f);

    // D is still held from before, so right and left add up to 0.
    input.PressKey(KeyCode::A);  // both directions held cancel out
    input.ReleaseKey(KeyCode::DownArrow);
    input.BeginFrame();
    EXPECT_EQ(input.GetAxisRaw(Input::Horizontal), 0.0f);
    EXPECT_EQ(input.GetAxisRaw(Input::Vertical), 0.0f);

    EXPECT_THROW(input.GetAxis("Jump"), ArgumentException);
}

// Frame by frame: down and held, held alone, up and no longer held, then nothing.
TEST(Input, KeyDownAndUpLastOneFrame)
{
    Input input;
    input.PressKey(KeyCode::RightBracket);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::RightBracket));
    EXPECT_TRUE(input.GetKey(KeyCode::RightBracket));

    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::RightBracket));
    EXPECT_TRUE(input.GetKey(KeyCode::RightBracket));

    input.ReleaseKey(KeyCode::RightBracket);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::RightBracket));
    EXPECT_FALSE(input.GetKey(KeyCode::RightBracket));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::RightBracket));
}

TEST(Input, TwoPointersPressAndDragEachOnItsOwn)
{
    Input input;
    input.PointerDown(0, {100, 100});
    input.PointerDown(1, {900, 200});
    input.BeginFrame();
    ASSERT_EQ(input.PointerCount(), 2);
    EXPECT_EQ(input.GetPointer(0).phase, PointerPhase::Began);
    // GetPointer goes by position in the list, FindPointer by the id given with the event.
    EXPECT_EQ(input.GetPointer(1).id, 1);

    input.PointerMove(0, {130, 140});
    input.BeginFrame();
    const Pointer* move = input.FindPointer(0);
    const Pointer* aim = input.FindPointer(1);
    ASSERT_TRUE(move && aim);
    EXPECT_EQ(move->phase, PointerPhase::Moved);
    // The delta covers the move since the last frame: (130, 140) minus (100, 100).
    EXPECT_TRUE(ExactlyEqual(move->delta, Vector2(30, 40)));
    // A pointer without events of its own is stationary, whatever the other one does.
    EXPECT_EQ(aim->phase, PointerPhase::Stationary);

    input.PointerUp(1, {910, 200});
    input.BeginFrame();
    // A lifted pointer stays in the list for one frame, so that its end can be seen, and is
    // dropped in the next.
    EXPECT_EQ(input.FindPointer(1)->phase, PointerPhase::Ended);
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Stationary);

    input.BeginFrame();
    EXPECT_EQ(input.PointerCount(), 1);
    EXPECT_EQ(input.FindPointer(1), nullptr);
}

// Three events for one id arrive before a single frame. They are spread over three frames, one
// phase each, as merging them would lose the first tap.
TEST(Input, APressReleasedBetweenFramesIsStillSeen)
{
    Input input;
    input.PointerDown(3, {10, 10});
    input.PointerUp(3, {10, 10});
    input.PointerDown(3, {50, 50});

    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(3)->phase, PointerPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(3)->phase, PointerPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(3)->phase, PointerPhase::Began);
    // The second press brings its own position, not that of the first.
    EXPECT_TRUE(ExactlyEqual(input.FindPointer(3)->position, Vector2(50, 50)));
}

}  // namespace
}  // namespace Engine

#include "engine/core/headless_runner.h"
#include "engine/core/world.h"

namespace Engine
{
namespace
{

TEST(WorldInput, StartsEachFrameBeforeComponentsRunAndIsOwnedByItsWorld)
{
    {
        World world;
        HeadlessRunner runner(world);
        Input& input = Input::Of(world);
        EXPECT_EQ(&input, &Input::Of(world));
        input.PressKey(KeyCode::RightBracket);
        // The runner begins the input frame itself; the test never calls BeginFrame here.
        runner.RunFrames(1);
        EXPECT_TRUE(input.GetKeyDown(KeyCode::RightBracket));
        runner.RunFrames(1);
        EXPECT_FALSE(input.GetKeyDown(KeyCode::RightBracket));
        EXPECT_TRUE(input.GetKey(KeyCode::RightBracket));
    }
    // The key was still held when the first world was destroyed. This one may even get the same
    // address, so nothing may be left behind under it.
    World next;
    EXPECT_FALSE(Input::Of(next).GetKey(KeyCode::RightBracket)) << "a new world starts with fresh input";
}

}  // namespace
}  // namespace Engine
