#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "ui_fixture.h"

namespace
{

using Engine::Vector2;
using Engine::Vector3;
using UiTest::ExpectNear;

class RectTransformTest : public UiTest::UiFixture
{
};

TEST_F(RectTransformTest, AnchoredPositionIsScreenPixelsOnAnOverlayCanvasAtScaleOne)
{
    ui.AddCanvas("Canvas");
    auto& panel = ui.AddRect("Panel", "Canvas", {200, 100});
    panel.SetAnchors({0, 0}, {0, 0});  // bottom-left corner of the screen
    panel.SetAnchoredPosition({300, 50});

    ExpectNear(ui.ScreenPosition("Panel"), {300, 50});
    const Vector3 pixel = panel.position();
    EXPECT_FLOAT_EQ(pixel.x, 300.0f);
    EXPECT_FLOAT_EQ(pixel.y, 50.0f);

    // And back: a world position set through the Transform reads as an anchored position.
    panel.transform().SetPosition({960, 540, 0});
    ExpectNear(panel.anchoredPosition(), {960, 540});
}

TEST_F(RectTransformTest, ScalerFactorTwoMapsCanvasUnitsToTwoPixels)
{
    ui.SetScreenSize(3840, 2160);
    auto& canvas = ui.AddCanvas("Canvas", {1920, 1080});
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    ExpectNear(canvas.canvasSize(), {1920, 1080});

    auto& stick = ui.AddRect("Stick", "Canvas", {100, 100});
    stick.SetAnchors({1, 0}, {1, 0});  // bottom-right
    stick.SetAnchoredPosition({-200, 150});
    // Canvas units: 1720 x 150 from the bottom left; pixels are twice that.
    ExpectNear(ui.ScreenPosition("Stick"), {3440, 300});
    EXPECT_FLOAT_EQ(stick.rect().width, 100.0f);
    const auto corners = stick.GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, 200.0f);  // 100 units, 200 pixels

    stick.SetPosition({3000, 1000, 0});
    ExpectNear(stick.anchoredPosition(), {1500 - 1920, 500});

    // A screen change re-places the rectangle; its anchored position stays.
    ui.SetScreenSize(1920, 1080);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    ExpectNear(stick.anchoredPosition(), {1500 - 1920, 500});
    ExpectNear(ui.ScreenPosition("Stick"), {1500, 500});
}

TEST_F(RectTransformTest, ScalerBlendsWidthAndHeightOnALogScale)
{
    auto& canvas = ui.AddCanvas("Canvas", {1280, 720});
    auto* scaler = canvas.GetComponent<Engine::CanvasScaler>();
    ui.SetScreenSize(2560, 720);  // width says 2, height says 1
    scaler->SetMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(canvas.scaleFactor(), std::sqrt(2.0f), 1e-5f);
    scaler->SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
}

TEST_F(RectTransformTest, StretchedRectFollowsItsParentThroughOffsets)
{
    ui.AddCanvas("Canvas");
    auto& parent = ui.AddRect("Parent", "Canvas", {400, 200});
    auto& child = ui.AddRect("Child", "Parent", {0, 0});
    child.SetAnchors({0, 0}, {1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    EXPECT_FLOAT_EQ(child.rect().width, 360.0f);
    EXPECT_FLOAT_EQ(child.rect().height, 140.0f);
    ExpectNear(child.offsetMin(), {10, 20});
    ExpectNear(child.offsetMax(), {-30, -40});

    parent.SetSizeDelta({600, 300});
    EXPECT_FLOAT_EQ(child.rect().width, 560.0f);
    EXPECT_FLOAT_EQ(child.rect().height, 240.0f);
    // Parent spans 660..1260 x 390..690 on screen; the child keeps its insets.
    const auto corners = child.GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 670.0f);
    EXPECT_FLOAT_EQ(corners[0].y, 410.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 1230.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 650.0f);
}

// Nothing re-places the tree each frame, so a new parent must place the moved rectangles at once.
TEST_F(RectTransformTest, ANewParentPlacesTheMovedRectanglesAtOnce)
{
    ui.AddCanvas("Canvas");
    auto& left = ui.AddRect("Left", "Canvas", {400, 200});
    left.SetAnchors({0, 0}, {0, 0});
    left.SetAnchoredPosition({300, 200});  // 100..500 x 100..300
    auto& right = ui.AddRect("Right", "Canvas", {800, 400});
    right.SetAnchors({1, 1}, {1, 1});
    right.SetAnchoredPosition({-500, -300});  // 1020..1820 x 580..980
    auto& panel = ui.AddRect("Panel", "Left", {0, 0});
    panel.SetAnchors({0, 0}, {1, 1});
    panel.SetOffsetMin({10, 10});
    panel.SetOffsetMax({-10, -10});
    auto& dot = ui.AddRect("Dot", "Panel", {20, 20});
    dot.SetAnchors({1, 1}, {1, 1});  // the panel's top right corner
    ExpectNear(ui.ScreenPosition("Dot"), {490, 290});

    panel.transform().SetParent(&right.transform(), false);
    const auto corners = panel.GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 1030.0f);
    EXPECT_FLOAT_EQ(corners[0].y, 590.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 1810.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 970.0f);
    ExpectNear(ui.ScreenPosition("Dot"), {1810, 970});
}

TEST_F(RectTransformTest, PivotRotationAndScaleShapeTheWorldCorners)
{
    ui.AddCanvas("Canvas");
    auto& rect = ui.AddRect("Rect", "Canvas", {100, 50});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({0, 0});
    // The pivot sits on the screen centre; the rectangle grows up and right of it.
    auto corners = rect.GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 960.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 1060.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 590.0f);

    rect.SetLocalScale({2, 2, 1});
    rect.SetLocalRotation(Engine::Quaternion::Euler({0, 0, 90}));
    corners = rect.GetWorldCorners();
    // Turned a quarter counter-clockwise about the pivot: the top-right corner lands at (-100, 200).
    EXPECT_NEAR(corners[2].x, 960.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 540.0f + 200.0f, 1e-3f);
}

TEST_F(RectTransformTest, APointGoesIntoAnotherRectsLocalSpace)
{
    ui.AddCanvas("Canvas");
    auto& view = ui.AddRect("View", "Canvas", {400, 400}, {-200, 0});
    auto& label = ui.AddRect("Label", "Canvas", {10, 10}, {150, 30});
    // The label's pivot in the view's local space: 350 right of the view's centre, 30 up.
    ExpectNear(view.WorldToLocal(label.position()), {350, 30});

    Vector2 local;
    ASSERT_TRUE(Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(view, {760, 540}, local));
    ExpectNear(local, {0, 0});
    EXPECT_TRUE(Engine::RectTransformUtility::RectangleContainsScreenPoint(view, {561, 740}));
    EXPECT_FALSE(Engine::RectTransformUtility::RectangleContainsScreenPoint(view, {559, 540}));
}

TEST_F(RectTransformTest, EdgeInsetPlacesAgainstTheParentEdge)
{
    ui.AddCanvas("Canvas");
    ui.AddRect("Parent", "Canvas", {400, 200});
    auto& child = ui.AddRect("Child", "Parent", {50, 50});
    child.SetInsetAndSizeFromParentEdge(Engine::RectTransform::Edge::Top, 20, 60);
    EXPECT_FLOAT_EQ(child.rect().height, 60.0f);
    const auto corners = child.GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[1].y, 540.0f + 100.0f - 20.0f);  // 20 below the parent's top edge
    EXPECT_FLOAT_EQ(corners[0].y, 540.0f + 100.0f - 80.0f);
}

}  // namespace

namespace
{

using Engine::Vector2;
using Engine::Vector3;
using UiTest::ExpectNear;

class CameraCanvasTest : public UiTest::UiFixture
{
};

TEST_F(CameraCanvasTest, SwitchingToTheUiCameraKeepsElementsOnTheSameScreenPixels)
{
    auto* eye = ui.scene().CreateGameObject("UiCamera");
    eye->transform().SetPosition({5, 2, -10});
    auto* camera = eye->AddComponent<Engine::Camera>();
    auto& canvas = ui.AddCanvas("Canvas", {1920, 1080});
    auto& button = ui.AddButton("Button", "Canvas", {200, 100}, {400, -300});
    const Vector2 overlayCenter = ui.ScreenCenter("Button");

    canvas.SetWorldCamera(camera);
    canvas.SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_FALSE(canvas.drawsAsOverlay());
    // Now in world units in front of the camera; the camera sees it where the overlay drew it.
    const Vector3 onPlane = button.transform().position();
    EXPECT_NEAR(onPlane.z, 90.0f, 1e-3f);
    const Vector3 seen = camera->WorldToScreenPoint(onPlane);
    EXPECT_NEAR(seen.x, overlayCenter.x, 0.05f);
    EXPECT_NEAR(seen.y, overlayCenter.y, 0.05f);

    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    ui.Tap(overlayCenter);
    EXPECT_EQ(clicks, 1);

    canvas.SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    ExpectNear(ui.ScreenCenter("Button"), overlayCenter);
    EXPECT_NEAR(button.transform().position().x, overlayCenter.x, 1e-3f);
}

// Moving the camera moves the plane on the next interface update; the tree on it keeps its shape.
TEST_F(CameraCanvasTest, TheCanvasFollowsItsCameraFromFrameToFrame)
{
    auto* eye = ui.scene().CreateGameObject("UiCamera");
    auto* camera = eye->AddComponent<Engine::Camera>();
    auto& canvas = ui.AddCanvas("Canvas", {1920, 1080});
    auto& button = ui.AddButton("Button", "Canvas", {200, 100}, {400, -300});
    canvas.SetWorldCamera(camera);
    canvas.SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    const Vector2 center = ui.ScreenCenter("Button");

    eye->transform().SetPosition({3, -4, 7});
    Engine::UiSystem::Of(world).Update();
    const Vector3 seen = camera->WorldToScreenPoint(button.transform().position());
    EXPECT_NEAR(seen.x, center.x, 0.05f);
    EXPECT_NEAR(seen.y, center.y, 0.05f);
    EXPECT_NEAR(button.transform().position().z, 7.0f + canvas.planeDistance(), 1e-3f);
}

}  // namespace
