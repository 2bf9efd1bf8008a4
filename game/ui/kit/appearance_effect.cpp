/*
 * Slides a menu panel into place from the nearer side whenever its screen becomes the displayed
 * one. Start records the resting position and the side, then subscribes to the screens service,
 * whose notifications trigger Play.
 */
#include "game/ui/kit/appearance_effect.h"

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

void AppearanceEffect::Start()
{
    if (_rectTransform == nullptr)
        _rectTransform = &Engine::EnsureRect(gameObject());
    // The resting x must be read before subscribing, because a notification leads to Play, which
    // moves the rect away from it.
    _startPositionX = _rectTransform->anchoredPosition().x;
    const Engine::Vector2 onScreen =
        Engine::RectTransformUtility::WorldToScreenPoint(*_rectTransform, _rectTransform->position());
    _isRight = onScreen.x > static_cast<float>(Engine::Screen::Of(world()).width() / 2);
    if (_screensService == nullptr)
        return;
    _screensService->DisplayedScreen()
        .Subscribe(
            [this](UIScreen* screen)
            {
                if (screen != nullptr && screen->Type() == _screen)
                    Play();
            })
        .AddTo(_subscription);
}

void AppearanceEffect::Play()
{
    // The previous slide is ended first, since two sequences would write the same position and
    // scale.
    _sequence.Kill(false);
    Engine::RectTransform& rect = *_rectTransform;
    // A right-hand panel resting at x 200 starts from 500, and a left-hand one resting at -200
    // starts from -500.
    const float from = _startPositionX + (_isRight ? _startOffsetX : -_startOffsetX);
    rect.SetAnchoredPosition({from, rect.anchoredPosition().y});
    Engine::Vector3 scale = rect.localScale();
    scale.x = _startScaleX;
    rect.SetLocalScale(scale);
    Engine::Vector3 fullScale = scale;
    fullScale.x = 1.0f;
    _sequence = Engine::Tweens::Of(world())
                    .CreateSequence()
                    .Append(Engine::UiTweens::AnchorPosX(rect, _startPositionX, _animationDuration)
                                .SetEase(Engine::Ease::OutBack))
                    .Join(Engine::Tweens::Scale(rect.transform(), fullScale, _animationDuration)
                              .SetEase(Engine::Ease::OutBack))
                    .SetLink(gameObject());
}

void AppearanceEffect::Load(const LayoutFields& f)
{
    _screen = f.Enum("_screen", _screen);
    // A null rect is allowed here: Start then uses the one on its own game object.
    _rectTransform = f.Has("_rectTransform") ? f.Ref<Engine::RectTransform>("_rectTransform") : nullptr;
}

}  // namespace Ostrik::UI
