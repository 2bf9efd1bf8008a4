/*
 * Turns payment status messages into a dimmed wait with a spinner and a sliding failure notice.
 * Start subscribes to the broker: Processing opens the wait, Success closes it, and Error closes
 * it and shows the notice. The _pending flag links the parts, as it drives the spinner in Update
 * and tells the time limit whether anything is still awaited. Whichever comes first, a result or
 * the limit, ends the wait through HideBackground.
 */
#include "game/ui/screens/shop/payments_overlay.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/math/quaternion.h"
#include "engine/rx/frame_timers.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/ui_layout.h"

namespace Ostrik
{

std::string PaymentsOverlay::FailureText(PaymentErrorType error)
{
    switch (error)
    {
        case PaymentErrorType::NotEnoughCoins:
            return "not enough coins";
        case PaymentErrorType::NotEnoughBucks:
            return "not enough bucks";
        // Also covers ServerError, which the time limit reports.
        default:
            return "purchase failed";
    }
}

// Disables just the images, not their objects, so both stay hidden until the first Processing
// message.
void PaymentsOverlay::Awake()
{
    if (_background != nullptr)
        _background->SetEnabled(false);
    if (_preloader != nullptr)
        _preloader->SetEnabled(false);
}

void PaymentsOverlay::Start()
{
    if (_broker == nullptr)
        return;
    _broker->Receive<PaymentStatusMessage>()
        .Subscribe(
            [this](const PaymentStatusMessage& message)
            {
                switch (message.Status())
                {
                    case PaymentStatus::Processing:
                        ShowBackground();
                        break;
                    case PaymentStatus::Success:
                        HideBackground();
                        break;
                    case PaymentStatus::Error:
                        HideBackground();
                        ShowFailure(message.Error());
                        break;
                }
            })
        .AddTo(_subscription);
}

void PaymentsOverlay::OnDestroy()
{
    // Both subscriptions capture this, so they must end with the component.
    _subscription.Dispose();
    _limit.Dispose();
}

void PaymentsOverlay::ShowBackground()
{
    _pending = true;
    // A fade still running from an earlier wait would go on writing alpha against the new one. The
    // images then restart from 0, because the last wait may have left them at 0.6.
    _bgFadeTween.Kill(false);
    for (Engine::Image* image : {_background, _preloader})
        if (image != nullptr)
        {
            image->SetEnabled(true);
            Engine::Color color = image->color();
            color.a = 0.0f;
            image->SetColor(color);
        }
    // Nothing is visible for the first 0.2 s, so a quick purchase does not flash the dimming. Both
    // images then fade together and reach 0.6 alpha at 0.7 s.
    auto sequence = Engine::Tweens::Of(world()).CreateSequence().AppendInterval(0.2f);
    if (_background != nullptr)
        sequence.Append(Engine::UiTweens::Fade(*_background, 0.6f, 0.5f));
    if (_preloader != nullptr)
        sequence.Join(Engine::UiTweens::Fade(*_preloader, 0.6f, 0.5f));
    _bgFadeTween = sequence.SetLink(gameObject());

    // Each wait has its own limit, counted from its latest Processing.
    _limit.Clear();
    // Uses real time, so the limit does not depend on the game's time scale.
    Engine::Rx::Timer(world(), _timeLimit, Engine::TimeKind::Real)
        .Subscribe(
            [this](std::int64_t)
            {
                if (!_pending)
                    return;
                HideBackground();
                ShowFailure(PaymentErrorType::ServerError);
            })
        .AddTo(_limit);
}

void PaymentsOverlay::HideBackground()
{
    // Clearing _pending also stops the spinner, and dropping the limit keeps an answered purchase
    // from being reported as failed later.
    _pending = false;
    _limit.Clear();
    if (_background != nullptr)
        _background->SetEnabled(false);
    if (_preloader != nullptr)
        _preloader->SetEnabled(false);
}

void PaymentsOverlay::ShowFailure(PaymentErrorType error)
{
    if (_notificationText != nullptr)
        _notificationText->SetText(FailureText(error));
    if (_notificationIcon != nullptr)
        _notificationIcon->SetSprite(_errorIcon);
    if (_notification == nullptr)
        return;
    // A second failure during the slide cancels the first notice's motion and starts again from
    // the top, already with the new text.
    _notificationTween.Kill(false);
    _notification->SetAnchoredPosition({0.0f, 100.0f});
    // Slides from y 100 to -107 in 0.5 s, holds for 2 s and returns in 0.3 s, 2.8 s in total.
    _notificationTween =
        Engine::Tweens::Of(world())
            .CreateSequence()
            .Append(
                Engine::UiTweens::AnchorPosY(*_notification, -107.0f, 0.5f).SetEase(Engine::Ease::OutSine))
            .AppendInterval(2.0f)
            .Append(Engine::UiTweens::AnchorPosY(*_notification, 100.0f, 0.3f))
            .SetLink(gameObject());
}

void PaymentsOverlay::Update()
{
    if (!_pending || _preloader == nullptr)
        return;
    Engine::Transform& loader = _preloader->transform();
    // Scaling by the frame time keeps the speed at half a turn per second at any frame rate: a
    // 0.02 s frame turns it by -3.6 degrees.
    loader.SetLocalRotation(loader.localRotation() *
                            Engine::Quaternion::Euler(0.0f, 0.0f, -180.0f * world().time().deltaTime()));
}

void PaymentsOverlay::Load(const UI::LayoutFields& f)
{
    _background = f.Ref<Engine::Image>("_background");
    _preloader = f.Ref<Engine::Image>("_preloader");
    _notification = f.Ref<Engine::RectTransform>("_notification");
    _notificationIcon = f.Ref<Engine::Image>("_notificationIcon");
    _notificationText = f.Ref<Engine::Text>("_notificationText");
    _errorIcon = f.Sprite("_errorIcon");
    _timeLimit = f.Float("_timeLimit", _timeLimit);
}

}  // namespace Ostrik

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::PaymentsOverlay>;
