/*
 * Offers static factories that tween one property of a UI component from its present value to an
 * end value and return the Tweener.
 */
#pragma once

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/tween/tweens.h"

namespace Engine
{

// Forward declarations are enough, since the targets are taken by reference; a caller that has a
// component to pass includes its header.
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;

// Tweens of UI properties on the engine's tween runner; each is bound to its target's object.
struct UiTweens
{
    static Tweener<Vector2> AnchorPos(RectTransform& target, Vector2 end, float duration);
    // Leaves y alone, so it can run beside AnchorPosY. AnchorPos writes both coordinates and would
    // fight either of them on the same rectangle.
    static Tweener<float> AnchorPosX(RectTransform& target, float end, float duration);
    static Tweener<float> AnchorPosY(RectTransform& target, float end, float duration);
    static Tweener<Vector2> SizeDelta(RectTransform& target, Vector2 end, float duration);
    static Tweener<float> Fade(CanvasGroup& target, float alpha, float duration);
    static Tweener<float> Fade(Graphic& target, float alpha, float duration);
    static Tweener<Color> ToColor(Graphic& target, Color end, float duration);
    static Tweener<float> FillAmount(Image& target, float end, float duration);
    static Tweener<Vector2> NormalizedPos(ScrollRect& target, Vector2 end, float duration);
    static Tweener<float> VerticalNormalizedPos(ScrollRect& target, float end, float duration);
    static Tweener<float> HorizontalNormalizedPos(ScrollRect& target, float end, float duration);
};

}  // namespace Engine
