/*
 * Makes tweens for UI components by pairing a getter and a setter with an end value and a
 * duration. Whole properties go through Tweens::Property, which is given the component's own
 * member functions. One coordinate of the anchored position goes through AnchorAxis instead, which
 * writes the pair as lambdas and links the tween to its target by hand. The Tweener is returned in
 * each case, so a caller can go on configuring it.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Engine
{

namespace
{
// One coordinate of the anchored position.
Tweener<float> AnchorAxis(RectTransform& target, std::size_t axis, float end, float duration)
{
    // The lambdas outlive this call, so they hold a Ref and test it on each use. Once it is null
    // the getter answers 0 and the setter does nothing.
    Ref<RectTransform> ref(&target);
    return Tweens::Of(target.world())
        .To<float>([ref, axis] { return ref ? ref->anchoredPosition()[axis] : 0.0f; },
                   [ref, axis](float v)
                   {
                       if (RectTransform* rect = ref.Get())
                       {
                           // Reads the position afresh at each step and replaces one coordinate,
                           // so an X and a Y tween can run on the same rectangle. With p = (10,
                           // 20), axis 0 and v = 15 it writes (15, 20).
                           Vector2 p = rect->anchoredPosition();
                           p[axis] = v;
                           rect->SetAnchoredPosition(p);
                       }
                   },
                   end, duration)
        .SetLink(target);
}
}  // namespace

Tweener<Vector2> UiTweens::AnchorPos(RectTransform& target, Vector2 end, float duration)
{
    return Tweens::Property(target, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition,
                            end, duration);
}

Tweener<float> UiTweens::AnchorPosX(RectTransform& target, float end, float duration)
{
    return AnchorAxis(target, 0, end, duration);
}

Tweener<float> UiTweens::AnchorPosY(RectTransform& target, float end, float duration)
{
    return AnchorAxis(target, 1, end, duration);
}

Tweener<Vector2> UiTweens::SizeDelta(RectTransform& target, Vector2 end, float duration)
{
    return Tweens::Property(target, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, end, duration);
}

Tweener<float> UiTweens::Fade(CanvasGroup& target, float alpha, float duration)
{
    return Tweens::Property(target, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

Tweener<float> UiTweens::Fade(Graphic& target, float alpha, float duration)
{
    return Tweens::Property(target, &Graphic::alpha, &Graphic::SetAlpha, alpha, duration);
}

Tweener<Color> UiTweens::ToColor(Graphic& target, Color end, float duration)
{
    return Tweens::Property(target, &Graphic::color, &Graphic::SetColor, end, duration);
}

Tweener<float> UiTweens::FillAmount(Image& target, float end, float duration)
{
    return Tweens::Property(target, &Image::fillAmount, &Image::SetFillAmount, end, duration);
}

Tweener<Vector2> UiTweens::NormalizedPos(ScrollRect& target, Vector2 end, float duration)
{
    // The cast picks the setter that takes a Vector2; a template argument cannot be deduced from
    // the bare name of an overloaded member.
    return Tweens::Property(target, &ScrollRect::normalizedPosition,
                            static_cast<void (ScrollRect::*)(Vector2)>(&ScrollRect::SetNormalizedPosition),
                            end, duration);
}

Tweener<float> UiTweens::VerticalNormalizedPos(ScrollRect& target, float end, float duration)
{
    return Tweens::Property(target, &ScrollRect::verticalNormalizedPosition,
                            &ScrollRect::SetVerticalNormalizedPosition, end, duration);
}

Tweener<float> UiTweens::HorizontalNormalizedPos(ScrollRect& target, float end, float duration)
{
    return Tweens::Property(target, &ScrollRect::horizontalNormalizedPosition,
                            &ScrollRect::SetHorizontalNormalizedPosition, end, duration);
}

}  // namespace Engine
