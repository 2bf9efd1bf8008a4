/*
 * Checks that an element's position relative to a target is the sum of anchored positions on the
 * way up to it. One small tree of rectangles serves both cases: a target above the element ends
 * the walk, and any other target lets it run to the root.
 */
#include "game/core/ui_extensions.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/ui_scene.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{

using Engine::Vector2;
using Ostrik::UiExtensions;

// Canvas > Content (0, -100) > Row (10, 20) > Item (1, 2), and a Side panel beside Content.
class RelativePosition : public ::testing::Test
{
protected:
    RelativePosition()
    {
        ui.SetScreenSize(1920, 1080);
        ui.AddCanvas("Canvas");
        ui.AddRect("Content", "Canvas", {400, 800}, {0, -100});
        ui.AddRect("Row", "Content", {400, 100}, {10, 20});
        ui.AddRect("Item", "Row", {50, 50}, {1, 2});
        ui.AddRect("Side", "Canvas", {100, 100}, {300, 300});
    }

    Vector2 From(const char* element, const Engine::RectTransform* target) const
    {
        return UiExtensions::GetRelativePostion(ui.Rect(element), target);
    }

    // The scene helper is built on the world, so the world is declared first.
    Engine::World world;
    OstrikTest::UiScene ui{world};
};

TEST_F(RelativePosition, SumsAncestorsBelowTheTarget)
{
    // Item and Row add up to (1 + 10, 2 + 20) = (11, 22). The target's own offset of -100 stays
    // out.
    const Vector2 toContent = From("Item", &ui.Rect("Content"));
    EXPECT_FLOAT_EQ(toContent.x, 11.0f);
    EXPECT_FLOAT_EQ(toContent.y, 22.0f);

    // The direct parent as target: the element's own position only.
    const Vector2 toRow = From("Item", &ui.Rect("Row"));
    EXPECT_FLOAT_EQ(toRow.x, 1.0f);
    EXPECT_FLOAT_EQ(toRow.y, 2.0f);
}

TEST_F(RelativePosition, ATargetThatIsNoAncestorWalksToTheRoot)
{
    // The canvas position is read and not assumed, since a walk to the root adds it too.
    const Vector2 canvas = ui.Rect("Canvas").anchoredPosition();
    // A sibling branch, the element itself and null are alike in that the walk up never meets
    // them. The sum then takes in Content as well: 2 + 20 - 100 = -78.
    const std::initializer_list<const Engine::RectTransform*> targets{&ui.Rect("Side"), &ui.Rect("Item"),
                                                                      nullptr};
    for (const Engine::RectTransform* target : targets)
    {
        const Vector2 got = From("Item", target);
        EXPECT_FLOAT_EQ(got.x, 11.0f + canvas.x);
        EXPECT_FLOAT_EQ(got.y, -78.0f + canvas.y);
    }
}

}  // namespace
