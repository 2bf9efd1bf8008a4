/*
 * Scrolls a view by set position, by drag and by tween, and compares the content's anchored
 * position with the normalized position each time. The fixture wires the view, the content and a
 * listener that appends to `reported`, then runs one frame, so tests begin with the top showing
 * and nothing reported. Setting a position moves the content at once, while the listener hears of
 * it only when a frame runs.
 */
#include "engine/ui/scroll_rect.h"

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace
{

using Engine::Vector2;
using UiTest::ExpectNear;

// A 400x400 view over 400x1400 content anchored to its top: 1000 units to scroll vertically.
class ScrollRectTest : public UiTest::UiFixture
{
protected:
    ScrollRectTest()
    {
        ui.AddCanvas("Canvas");
        auto& view = ui.AddImage("View", "Canvas", {400, 400});
        scroll = view.gameObject().AddComponent<Engine::ScrollRect>();
        content = &ui.AddRect("Content", "View", {400, 1400});
        // Anchor and pivot both sit on a top edge, so the anchored y is the distance scrolled: 0
        // shows the top, 1400 - 400 = 1000 the bottom.
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.Add([this](Vector2 v) { reported.push_back(v); });
        ui.RunFrames(1);
    }

    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    std::vector<Vector2> reported;
};

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentAndReportsOncePerFrame)
{
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // top showing
    EXPECT_TRUE(reported.empty());

    scroll->SetVerticalNormalizedPosition(0.25f);
    // Normalized 1 is the top, so 0.25 leaves (1 - 0.25) * 1000 = 750 units scrolled.
    ExpectNear(content->anchoredPosition(), {0, 750});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    EXPECT_TRUE(reported.empty());  // reported after LateUpdate
    ui.RunFrames(1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported[0].y, 0.25f);
    // A frame in which nothing moved must add no second report.
    ui.RunFrames(1);
    EXPECT_EQ(reported.size(), 1u);

    scroll->SetNormalizedPosition({0.5f, 0.0f});
    ExpectNear(content->anchoredPosition(), {0, 1000});
    // Content no wider than the view: horizontal position reads 0 and stays put.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, DraggingScrollsClampedAndNotWhenScrollingIsOff)
{
    ui.Press("View");
    ui.DragBy({0, 300});
    ExpectNear(content->anchoredPosition(), {0, 300});
    // Unclamped, this would reach 300 + 2000 = 2300, past the 1000 there is to scroll.
    ui.DragBy({0, 2000});
    ExpectNear(content->anchoredPosition(), {0, 1000});  // stops at the bottom end
    ui.Release();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_FALSE(reported.empty());

    // The fixture already turned the horizontal axis off, so now neither axis scrolls; a working
    // drag would have left 700.
    scroll->SetVertical(false);
    ui.Press("View");
    ui.DragBy({0, -300});
    ui.Release();
    ExpectNear(content->anchoredPosition(), {0, 1000});
}

TEST_F(ScrollRectTest, ADragThatStartsOnAButtonInsideScrollsAndCancelsItsClick)
{
    auto& button = ui.AddButton("Card", "Content", {200, 100});
    button.GetComponent<Engine::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    button.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -100});
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    ui.Press("Card");
    ui.DragBy({0, 100});
    ui.Release();
    EXPECT_EQ(clicks, 0);
    ExpectNear(content->anchoredPosition(), {0, 100});
    // A press without a drag still clicks, so the cancelled click belongs to that one press and
    // leaves the button usable.
    ui.Tap("Card");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, TweensTheNormalizedPosition)
{
    Engine::UiTweens::VerticalNormalizedPos(*scroll, 0.0f, 0.5f);
    ui.RunFor(0.6);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_FALSE(reported.empty());
}

}  // namespace
