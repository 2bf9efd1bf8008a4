/*
 * Checks the engine's layout groups and size fitter by building small rectangle trees under a
 * canvas and reading back where the children land. A test sets up a group, gives its children
 * preferred sizes through a layout element, then lets a layout pass run, either by running a frame
 * or by forcing a rebuild of one rectangle. Positions are compared only after that pass, because
 * changing a setting or adding a child does not itself move anything the test can rely on. Most
 * tests then change one input and run another pass to see that the layout follows.
 */
#include "engine/ui/layout.h"

#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

namespace
{

using Engine::LayoutElement;
using Engine::RectTransform;
using Engine::Vector2;

class LayoutTest : public UiTest::UiFixture
{
protected:
    // Each test starts with a fresh canvas, the parent that its top rectangle names.
    LayoutTest() { ui.AddCanvas("Canvas"); }

    // A child with a preferred size.
    RectTransform& Child(const std::string& name, const std::string& parent, float width, float height)
    {
        // The rectangle starts at 10 by 10, unlike the preferred sizes in use, so a test that
        // reads 80 knows the group set it.
        auto& rect = ui.AddRect(name, parent, {10, 10});
        auto* element = rect.gameObject().AddComponent<LayoutElement>();
        element->SetPreferredWidth(width);
        element->SetPreferredHeight(height);
        return rect;
    }
    // Top edge and height of a rectangle, in its parent's local space measured down from the parent's top.
    static float TopInset(const RectTransform& child)
    {
        // Local position is the child's pivot and yMax is measured from a pivot, so the child's
        // top edge is their sum. In a 600 high parent with a centred pivot the top is 300; a 50
        // high child at y 255 has its top at 280, an inset of 20. The child must have a parent
        // rectangle, as the pointer is used unchecked.
        const float parentTop = child.parentRect()->rect().yMax();
        const auto p = child.transform().localPosition();
        return parentTop - (p.y + child.rect().yMax());
    }
};

TEST_F(LayoutTest, VerticalLayoutPlacesThreeChildrenAndFollowsASizeChange)
{
    auto& column = ui.AddRect("Column", "Canvas", {300, 600});
    auto* group = column.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    // The order is left, right, top, bottom: 10 and 10 narrow the 300 wide column to 280, and 20
    // is where the first child begins.
    group->SetPadding({10, 10, 20, 0});
    group->SetSpacing(5);
    // With forced expansion the spare height would be shared out among the children, and the
    // preferred heights below could not be read back.
    group->SetChildForceExpandHeight(false);
    auto& a = Child("A", "Column", 100, 50);
    auto& b = Child("B", "Column", 100, 80);
    auto& c = Child("C", "Column", 100, 30);
    ui.RunFrames(1);

    // Each top is the previous top plus that child's height plus the spacing: 20, then 20 + 50 + 5
    // = 75, then 75 + 80 + 5 = 160.
    EXPECT_FLOAT_EQ(TopInset(a), 20.0f);
    EXPECT_FLOAT_EQ(TopInset(b), 75.0f);
    EXPECT_FLOAT_EQ(TopInset(c), 160.0f);
    EXPECT_FLOAT_EQ(b.rect().height, 80.0f);
    // Width is controlled and expanded to the padded column.
    EXPECT_FLOAT_EQ(a.rect().width, 280.0f);
    // Axis 1 is the vertical one. The sum is 190 and comes from the children, not from the
    // column's own height of 600.
    EXPECT_FLOAT_EQ(group->preferredSize(1), 20.0f + 50 + 5 + 80 + 5 + 30);

    // A child grows: the ones after it move down on the next pass.
    a.GetComponent<LayoutElement>()->SetPreferredHeight(100);
    ui.RunFrames(1);
    EXPECT_FLOAT_EQ(TopInset(b), 125.0f);
    EXPECT_FLOAT_EQ(TopInset(c), 210.0f);

    // A hidden child leaves its place.
    b.gameObject().SetActive(false);
    ui.RunFrames(1);
    // The hidden child takes its spacing with it: 20 + 100 + 5 = 125, with one gap and not two.
    EXPECT_FLOAT_EQ(TopInset(c), 125.0f);
}

TEST_F(LayoutTest, HorizontalLayoutAlignsAndSharesFlexibleSpace)
{
    auto& row = ui.AddRect("Row", "Canvas", {500, 100});
    auto* group = row.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    group->SetSpacing(10);
    auto& a = Child("A", "Row", 100, 40);
    auto& b = Child("B", "Row", 100, 40);
    // Lays the row out on the spot, so the checks need no frame to run first.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);

    // 210 of 500 used, centred: starts 145 from the left.
    EXPECT_FLOAT_EQ(a.transform().localPosition().x + a.rect().x, -250.0f + 145.0f);
    EXPECT_FLOAT_EQ(b.transform().localPosition().x + b.rect().x, -250.0f + 255.0f);
    EXPECT_FLOAT_EQ(a.transform().localPosition().y, 0.0f);  // centred vertically

    // The only flexible child takes what is left over: 500 - 100 - 10 = 390. With no free space
    // remaining, centring has no effect and the first child starts at the row's left edge, -250.
    b.GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(b.rect().width, 390.0f);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x + a.rect().x, -250.0f);
}

TEST_F(LayoutTest, PaddingSetFromCodeIsPickedUpAndMarkingRebuildsInThePass)
{
    auto& row = ui.AddRect("Row", "Canvas", {400, 100});
    auto* group = row.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    auto& a = Child("A", "Row", 100, 40);
    ui.RunFrames(1);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x + a.rect().x, -200.0f);

    // The padding is written through a reference, so the row is then marked by hand for the next
    // pass. Negative padding is allowed and moves the child out past the row's left edge: -200 -
    // 37 = -237.
    group->padding().left = -37;
    Engine::LayoutRebuilder::MarkLayoutForRebuild(row);
    ui.RunFrames(1);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x + a.rect().x, -237.0f);

    // A disabled group leaves its children where they are.
    group->SetEnabled(false);
    // If the group still ran, this padding would bring the child back to -200.
    group->padding().left = 0;
    ui.RunFrames(1);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x + a.rect().x, -237.0f);
}

// A pass without layout changes must not write positions again, or animations that move a laid-out
// child would be undone every frame. Adding a sibling does cause a new layout, and that drops the
// offset of 1200.
TEST_F(LayoutTest, AChildMovedByCodeStaysUntilTheLayoutChanges)
{
    auto& column = ui.AddRect("Column", "Canvas", {200, 400});
    column.gameObject().AddComponent<Engine::VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    auto& a = Child("A", "Column", 100, 50);
    ui.RunFrames(1);
    const Vector2 laidOut = a.anchoredPosition();
    a.SetAnchoredPosition(laidOut + Vector2{1200, 0});  // an entrance slide
    ui.RunFrames(2);
    UiTest::ExpectNear(a.anchoredPosition(), laidOut + Vector2{1200, 0});
    Child("B", "Column", 100, 50);
    ui.RunFrames(1);
    UiTest::ExpectNear(a.anchoredPosition(), laidOut);
}

// Three cells and two gaps take 3 * 100 + 2 * 20 = 340, exactly the grid's width, so a rounding
// error in the column count would show here. Cell 4 is in column 1 and row 1, at x = 100 + 20 and
// y = 50 + 10. Two rows prefer 2 * 50 + 10 = 110.
TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft)
{
    auto& grid = ui.AddRect("Grid", "Canvas", {340, 400});
    auto* group = grid.gameObject().AddComponent<Engine::GridLayoutGroup>();
    group->SetCellSize({100, 50});
    group->SetSpacing({20, 10});
    for (int i = 0; i < 5; ++i)
        ui.AddRect("Cell" + std::to_string(i), "Grid", {1, 1});
    ui.RunFrames(1);

    // Three columns fit in 340; cell 4 is the second of the second row.
    const auto& cell4 = ui.Rect("Cell4");
    EXPECT_FLOAT_EQ(cell4.rect().width, 100.0f);
    EXPECT_FLOAT_EQ(cell4.transform().localPosition().x + cell4.rect().x, -170.0f + 120.0f);
    EXPECT_FLOAT_EQ(TopInset(cell4), 60.0f);
    EXPECT_FLOAT_EQ(group->preferredSize(1), 110.0f);
}

// The inner group has no layout element: its height of 30 + 40 = 70 comes from its own children
// and must be known before the outer group places what follows. Adding a child of 10 inside has to
// reach the outer group too, moving the last element to 80.
TEST_F(LayoutTest, NestedGroupsSizeFromTheirChildren)
{
    auto& outer = ui.AddRect("Outer", "Canvas", {400, 400});
    outer.gameObject().AddComponent<Engine::VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    auto& inner = ui.AddRect("Inner", "Outer", {10, 10});
    inner.gameObject().AddComponent<Engine::VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    Child("X", "Inner", 50, 30);
    Child("Y", "Inner", 50, 40);
    auto& after = Child("After", "Outer", 50, 20);
    ui.RunFrames(1);
    EXPECT_FLOAT_EQ(inner.rect().height, 70.0f);
    EXPECT_FLOAT_EQ(TopInset(after), 70.0f);

    Child("Z", "Inner", 50, 10);
    ui.RunFrames(1);
    EXPECT_FLOAT_EQ(TopInset(after), 80.0f);
}

TEST_F(LayoutTest, AFittedRowTakesItsPreferredWidthAndFollowsItsChildren)
{
    // A scroll view's content: anchored at the left, as wide as what the row holds.
    auto& row = ui.AddRect("Row", "Canvas", {0, 0});
    // Both horizontal anchors are at 0, so the width is the row's own and free for the fitter to
    // set, while the vertical anchors 0 and 1 stretch it to the canvas height.
    row.SetAnchorMin({0, 0});
    row.SetAnchorMax({0, 1});
    row.SetPivot({0, 0.5f});
    auto* group = row.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetPadding({20, 30, 0, 0});
    auto* fitter = row.gameObject().AddComponent<Engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& a = Child("A", "Row", 100, 40);
    Child("B", "Row", 150, 40);
    ui.RunFrames(1);
    EXPECT_FLOAT_EQ(row.rect().width, 20.0f + 100 + 10 + 150 + 30);
    // Children keep their preferred widths: the row is exactly as wide as it asks.
    EXPECT_FLOAT_EQ(a.rect().width, 100.0f);
    // The unfitted axis keeps its anchors' size.
    EXPECT_FLOAT_EQ(row.rect().height, Engine::EnsureRect(ui.Get("Canvas")).rect().height);

    Child("C", "Row", 50, 40);
    ui.RunFrames(1);
    EXPECT_FLOAT_EQ(row.rect().width, 20.0f + 100 + 10 + 150 + 10 + 50 + 30);
    a.gameObject().SetActive(false);
    ui.RunFrames(1);
    EXPECT_FLOAT_EQ(row.rect().width, 20.0f + 150 + 10 + 50 + 30);

    // Unfitted again: the width stays where the last pass left it.
    fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::Unconstrained);
    // Fitted, this child would widen the row from 260 to 320.
    Child("D", "Row", 50, 40);
    ui.RunFrames(1);
    EXPECT_FLOAT_EQ(row.rect().width, 20.0f + 150 + 10 + 50 + 30);
}

}  // namespace
