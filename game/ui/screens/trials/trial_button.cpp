/*
 * Drives a trial's button, which shows progress until the trial is completed and a running claim
 * text after that. Start subscribes to the service's kills or wins values, as _trialType says, and
 * the handlers pass them on to the progress bar, the tooltip and the button's colour. The
 * completion value is kept in _availiable, which decides whether a click claims the reward or
 * opens the tooltip. The claim text is moved by an endless routine, and StartScrolling stops the
 * previous one before it starts another.
 */
#include "game/ui/screens/trials/trial_button.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/di/container.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_format.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/platform/game_data_service.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/screens/area_layout_types.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

void TrialButton::Construct(TrialsService& trialsService, IUiSound& audioService,
                            GameDataService& gameDataService)
{
    _trialsService = &trialsService;
    _audioService = &audioService;
    _gameDataService = &gameDataService;
}

void TrialButton::Start()
{
    // Measured once; this width is the distance after which the scrolling text repeats.
    if (_claimTextWrapper != nullptr)
        _width = _claimTextWrapper->rect().width;
    if (_button != nullptr)
        _button->OnClickOld.Add([this] { OnClick(); });
    if (_tooltipRect != nullptr)
    {
        _tooltipRect->gameObject().SetActive(false);
        // The resting height is read before any animation. Read in ShowTooltip instead, it could
        // be a height from the middle of a tween, and the tooltip would drift.
        _tooltipY = _tooltipRect->anchoredPosition().y;
    }
    if (_trialsService == nullptr)
        return;
    // Read once for the three subscriptions and the icon, so the trial type has to be loaded
    // before Start.
    const bool kills = _trialType == TrialType::Kills;
    (kills ? _trialsService->CurrentKills() : _trialsService->CurrentWins())
        .Subscribe([this](int value) { OnCurrentValueChange(value); })
        .AddTo(_subscriptions);
    (kills ? _trialsService->TargetKills() : _trialsService->TargetWins())
        .Subscribe([this](int value) { OnTargetValueChange(value); })
        .AddTo(_subscriptions);
    (kills ? _trialsService->KillsTrialCompleted() : _trialsService->WinsTrialCompleted())
        .Subscribe([this](bool completed) { OnCompletedChange(completed); })
        .AddTo(_subscriptions);
    const auto& gameData = _gameDataService != nullptr ? _gameDataService->GD() : nullptr;
    if (gameData && _icon != nullptr)
    {
        const Data::TrialSettings& settings = gameData->TrialSettings();
        const Data::Box* box = kills ? settings.KillsTrialBox() : settings.WinTrialBox();
        if (box != nullptr && box->Icon() != nullptr)
            _icon->SetImage(box->Icon()->address.value_or(""));
    }
    // The kills text has no number in it and can be set now. The wins text needs the target and is
    // set in OnTargetValueChange.
    if (kills && _tooltipText != nullptr)
        _tooltipText->SetText(KillsTooltip);
}

// Starts the claim text again after the object was inactive. _scrolling may still be true then,
// although the routine has ended.
void TrialButton::OnEnable()
{
    // The frame loop ends a step-wise routine when its object goes inactive.
    if (_availiable)
        StartScrolling();
}

void TrialButton::OnCurrentValueChange(int value)
{
    if (_progressBar != nullptr)
        _progressBar->SetValue(value, true);
}

void TrialButton::OnTargetValueChange(int value)
{
    if (_progressBar != nullptr)
        _progressBar->SetMaxValue(value);
    if (_tooltipText != nullptr)
        _tooltipText->SetText(_trialType == TrialType::Kills
                                  ? std::string(KillsTooltip)
                                  : Engine::TextFormat::Format(WinsTooltip, value));
}

void TrialButton::OnCompletedChange(bool completed)
{
    _availiable = completed;
    if (completed)
    {
        if (_button != nullptr)
            _button->SetVariant(ButtonVariant::Green);
        // The text starts from its beginning at each completion, whereas OnEnable carries on from
        // the offset reached before.
        _claimTextOffset = 0.0f;
        if (_claimTextWrapper != nullptr)
            _claimTextWrapper->gameObject().SetActive(true);
        if (_progressBar != nullptr)
            _progressBar->gameObject().SetActive(false);
        StartScrolling();
        return;
    }
    if (_button != nullptr)
        _button->SetVariant(ButtonVariant::Gray);
    if (_claimTextWrapper != nullptr)
        _claimTextWrapper->gameObject().SetActive(false);
    if (_progressBar != nullptr)
        _progressBar->gameObject().SetActive(true);
    if (_scrolling)
        StopRoutine(_textAnimation);
    _scrolling = false;
}

void TrialButton::StartScrolling()
{
    // The flag can outlast the routine, so it cannot be read as "already running, nothing to do".
    // Stopping and starting anew covers both cases, and two routines at once would double the
    // speed.
    if (_scrolling)
        StopRoutine(_textAnimation);
    _textAnimation = StartRoutine(ScrollClaimText());
    _scrolling = true;
}

Engine::Routine TrialButton::ScrollClaimText()
{
    for (;;)
    {
        _claimTextOffset -= world().time().deltaTime() * _claimTextSpeed;
        // Adding the width keeps the remainder, where a reset to 0 would make the text jump. With
        // a width of 200, an offset of -199 and a step of 3, the offset reaches -202 and becomes
        // -2.
        if (_width > 0.0f && _claimTextOffset <= -_width)
            _claimTextOffset += _width;
        if (_claimTextWrapper != nullptr)
            Engine::LayoutRebuilder::MarkLayoutForRebuild(*_claimTextWrapper);
        if (_claimTextLayout != nullptr)
        {
            Engine::RectOffset padding = _claimTextLayout->padding();
            // Padding is a whole number, so the fraction stays in _claimTextOffset and slow speeds
            // still add up: steps of 0.4 give -0.4, shown as 0, then -0.8, shown as -1. The other
            // three sides keep their padding.
            padding.left = static_cast<int>(std::nearbyint(_claimTextOffset));
            _claimTextLayout->SetPadding(padding);
        }
        co_await Engine::SkipFrame();
    }
}

void TrialButton::OnClick()
{
    if (_availiable)
    {
        if (_audioService != nullptr)
            _audioService->Play(SoundId::Menu_reward);
        // The claim's handlers use _button unchecked, so it has to be tested before they are made.
        if (_button == nullptr || _trialsService == nullptr)
            return;
        // Disabled until the claim succeeds or fails, so that one reward is not claimed twice by
        // quick clicks. The response is not read: the button's look changes only when the
        // service's completion value does.
        _button->SetDisabled(true);
        _trialsService->ClaimReward(_trialType)
            .Subscribe([this](const API::TrialRewardDto&) { _button->SetDisabled(false); },
                       [this](std::exception_ptr) { _button->SetDisabled(false); })
            .AddTo(_subscriptions);
        return;
    }
    if (_audioService != nullptr)
        _audioService->Play(SoundId::Menu_Error);
    ShowTooltip();
}

void TrialButton::ShowTooltip()
{
    if (_tooltipRect == nullptr)
        return;
    _tooltipRect->gameObject().SetActive(true);
    // An earlier sequence left running would reach its last callback and hide the newly opened
    // tooltip too soon.
    _tooltipTween.Kill(false);
    Engine::Transform& tooltip = _tooltipRect->transform();
    tooltip.SetLocalScale(Engine::Vector3::zero());
    // Starts 10 units below the resting height: with _tooltipY at 40 it rises from 30 to 40 while
    // it grows from nothing.
    _tooltipRect->SetAnchoredPosition({_tooltipRect->anchoredPosition().x, _tooltipY - 10.0f});
    auto sequence = Engine::Tweens::Of(world()).CreateSequence();
    if (_tooltipCanvas != nullptr)
    {
        _tooltipCanvas->SetAlpha(0.0f);
        sequence.Join(Engine::UiTweens::Fade(*_tooltipCanvas, 1.0f, _tooltipShowAnimationLength));
    }
    // Fade, scale and rise run together, and the interval starts after them. With a show length of
    // 0.2, a lifetime of 2 and a hide length of 0.3, the tooltip is switched off at 2.5 seconds,
    // or at 2.2 without a canvas group, as there is no fade out.
    sequence
        .Join(
            Engine::Tweens::Scale(tooltip, 1.0f, _tooltipShowAnimationLength).SetEase(Engine::Ease::OutBack))
        .Join(Engine::UiTweens::AnchorPosY(*_tooltipRect, _tooltipY, _tooltipShowAnimationLength))
        .AppendInterval(_tooltipLifetime);
    if (_tooltipCanvas != nullptr)
        sequence.Append(Engine::UiTweens::Fade(*_tooltipCanvas, 0.0f, _tooltipHideAnimationLength));
    Engine::RectTransform* rect = _tooltipRect;
    sequence.AppendCallback([rect] { rect->gameObject().SetActive(false); });
    // Linked to this button's object, so the sequence does not run on after the object is
    // destroyed.
    _tooltipTween = sequence.SetLink(gameObject());
}

void TrialButton::HideTooltip()
{
    // Killing does not complete the sequence, so its hiding callback does not run and the object
    // is switched off here.
    _tooltipTween.Kill(false);
    if (_tooltipRect != nullptr)
        _tooltipRect->gameObject().SetActive(false);
}

void TrialButton::Load(const LayoutFields& f)
{
    _trialType = f.Enum("_trialType", _trialType);
    _button = f.Ref<OstrikButton>("_button");
    _icon = f.Ref<AsyncImage>("_icon");
    _progressBar = f.Ref<ProgressBar>("_progressBar");
    _claimTextLayout = f.Ref<Engine::HorizontalLayoutGroup>("_claimTextLayout");
    _claimTextWrapper = f.Ref<Engine::RectTransform>("_claimTextWrapper");
    _claimTextSpeed = f.Float("_claimTextSpeed", _claimTextSpeed);
    _tooltipRect = f.Ref<Engine::RectTransform>("_tooltipRect");
    _tooltipCanvas = f.Ref<Engine::CanvasGroup>("_tooltipCanvas");
    _tooltipText = f.Ref<Engine::Text>("_tooltipText");
    _tooltipShowAnimationLength = f.Float("_tooltipShowAnimationLength", _tooltipShowAnimationLength);
    _tooltipHideAnimationLength = f.Float("_tooltipHideAnimationLength", _tooltipHideAnimationLength);
    _tooltipLifetime = f.Float("_tooltipLifetime", _tooltipLifetime);
}

// Only HideTooltip can be reached by name from a layout; the click is wired in Start through the
// button's own event.
void RegisterTrialsTypes()
{
    LayoutTypes::Register<TrialButton>("TrialButton");
    LayoutTypes::RegisterHandler<TrialButton>("TrialButton", "HideTooltip", &TrialButton::HideTooltip);
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::TrialButton>;
