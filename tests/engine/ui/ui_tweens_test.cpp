/*
 * Runs interface tweens on the world's clock and checks the values they leave on canvas groups,
 * rectangles and images. The tests step frames of known length, so a value part way through can be
 * worked out by hand.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

namespace
{

class UiTweensTest : public UiTest::UiFixture
{
protected:
    UiTweensTest() { ui.AddCanvas("Canvas"); }
};

TEST_F(UiTweensTest, AScreenFadesInFromHalfAlphaAndAFadeRunsOnRealTimeAtScaleZero)
{
    auto& group =
        *ui.AddRect("Screen", "Canvas", {800, 600}).gameObject().AddComponent<Engine::CanvasGroup>();
    Engine::UiTweens::Fade(group, 1.0f, 0.2f).From(0.5f).SetEase(Engine::Ease::Linear);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    // Two frames of 0.05 are half of the 0.2 second fade, and linear easing from 0.5 to 1 is then
    // at 0.75.
    ui.SetFrameTime(0.05);
    ui.RunFrames(2);
    EXPECT_NEAR(ui.AlphaOf("Screen"), 0.75f, 1e-4f);
    ui.RunFrames(2);
    EXPECT_FLOAT_EQ(ui.AlphaOf("Screen"), 1.0f);

    // Scaled time stands still from here, so only a tween on real time can finish.
    world.time().SetTimeScale(0.0f);
    Engine::UiTweens::Fade(group, 0.0f, 0.3f).SetRealTime();
    ui.RunFor(0.35);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
}

TEST_F(UiTweensTest, AnchoredPositionAndFillTweensDieWithTheirObject)
{
    auto& banner = ui.AddRect("Banner", "Canvas", {400, 100}, {0, 100});
    Engine::UiTweens::AnchorPosY(banner, -107.0f, 0.5f).SetEase(Engine::Ease::OutSine);
    auto& ring = ui.AddImage("Ring", "Canvas", {50, 50});
    ring.SetType(Engine::ImageType::Filled);
    ring.SetFillAmount(0.0f);
    Engine::UiTweens::FillAmount(ring, 1.0f, 1.0f);
    ui.RunFor(0.5);
    UiTest::ExpectNear(ui.AnchoredPosition("Banner"), {0, -107});
    EXPECT_GT(ui.FillAmount("Ring"), 0.5f);

    // `ring` dangles once the object is gone, so the check below looks it up by name.
    Engine::Destroy(&ring.gameObject());
    ui.RunFor(1.0);  // the fill tween ends with the ring, without touching it
    EXPECT_EQ(ui.Find("Ring"), nullptr);
}

}  // namespace
