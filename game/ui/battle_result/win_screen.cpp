/*
 * Runs the end-of-battle screen: it fills the widgets from the finish data, plays the title,
 * streak and reward animations in turn, and handles the two buttons. A finish notification
 * subscribed in Construct calls Show, which chains AnimateTitle, AnimateWinStreak, an optional
 * reward screen and SecondSequence; the buttons stay disabled until that last part. GoToMenu and
 * ShowAd share the counter _adverts: an advert attempt takes a new number, and the first outcome
 * to arrive moves the counter on, so later ones do nothing. Widget pointers come from Load, which
 * has to run before Show, and are checked for null before use.
 */
#include "game/ui/battle_result/win_screen.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/core/platform/ads_service.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/screens/reward/reward_screen.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

namespace
{

std::string Ratio(int value, int target)
{
    return std::to_string(value) + "/" + std::to_string(target);
}

Engine::Vector3 Uniform(float scale)
{
    return Engine::Vector3(scale, scale, scale);
}

}  // namespace

// Hides the icon and the number through alpha alone, so the object stays active until Animate
// fades them in.
void WinScreenReward::Start()
{
    if (_icon != nullptr)
        _icon->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    if (_value != nullptr)
        _value->SetAlpha(0.0f);
}

void WinScreenReward::SetValue(int value)
{
    // A value of zero or less clears the flag, which makes SecondSequence skip this widget, and
    // switches the object off so that no empty reward is shown.
    _enabled = value > 0;
    if (_value != nullptr)
        _value->SetText(std::to_string(value));
    if (!_enabled)
        gameObject().SetActive(false);
}

// Lasts 0.6 seconds with all parts present: the image shrinks from double size while the icon
// fades in, and the number appears between 0.5 and 0.55. SecondSequence appends the result to its
// own sequence, so these times count from this reward's turn.
Engine::Sequence WinScreenReward::Animate()
{
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    if (_value != nullptr)
        sequence.Insert(0.5f, Engine::UiTweens::Fade(*_value, 1.0f, 0.05f).From(0.0f));
    if (_imageRect != nullptr)
        sequence.Insert(0.0f, Engine::Tweens::Scale(_imageRect->transform(), 1.0f, 0.6f).From(Uniform(2.0f)));
    if (_icon != nullptr)
        sequence.Insert(0.0f, Engine::UiTweens::Fade(*_icon, 1.0f, 0.6f).From(0.0f));
    // The service pointer is read when the callback runs, not when the sequence is built.
    sequence.InsertCallback(0.1f,
                            [this]
                            {
                                if (_audioService != nullptr)
                                    _audioService->Play(SoundId::Reward);
                            });
    sequence.SetEase(Engine::Ease::OutBack).SetLink(gameObject());
    return sequence;
}

void WinScreenReward::Load(const LayoutFields& f)
{
    _value = f.Ref<Engine::Text>("_value");
    _icon = f.Ref<Engine::Image>("_icon");
    _imageRect = f.Ref<Engine::RectTransform>("_imageRect");
}

// The three references are kept as pointers, so the services must outlive the screen. The other
// two may be null: without an observer nothing here triggers Show, and without a tutorial service
// the screen acts as if no tutorial were running.
void WinScreen::Construct(IUiBattleEnd& battleEnd, IAdsService& adsService, IUiSound& audioService,
                          IEndBattleObserver* endBattleObserver, IUiTutorial* tutorialService)
{
    _battleEnd = &battleEnd;
    _adsService = &adsService;
    _audioService = &audioService;
    _tutorialService = tutorialService;
    // Drops the earlier subscription, so constructing again does not make one finish call Show
    // twice.
    _subscriptions.Clear();
    if (endBattleObserver != nullptr)
        endBattleObserver->OnGameFinishForPlayer()
            .Subscribe([this](const GameFinishForPlayerData& data) { Show(data); })
            .AddTo(_subscriptions);
}

// The pending callbacks hold a raw this, so both sets of subscriptions have to end with the
// screen.
void WinScreen::OnDestroy()
{
    _subscriptions.Dispose();
    _advert.Dispose();
}

bool WinScreen::TutorialAt(const char* step) const
{
    return _tutorialService != nullptr && _tutorialService->IsActive() &&
           _tutorialService->CurrentStep() == step;
}

void WinScreen::Show(const GameFinishForPlayerData& data)
{
    const bool tutorial = _tutorialService != nullptr && _tutorialService->IsActive();
    // The advert button is hidden for the whole tutorial, and this is decided before the step
    // below moves the tutorial on.
    if (tutorial && _adButtonCanvas != nullptr)
        _adButtonCanvas->gameObject().SetActive(false);
    if (TutorialAt("first_show_battle"))
        _tutorialService->Next();
    if (data.IsWin())
    {
        _audioService->Play(SoundId::BattleUI_Victory);
        _battleEnd->TryShowRateRequest();
    }
    else
    {
        _audioService->Play(SoundId::BattleUI_Defeat);
    }
    _battleEnd->Vibrate(100);
    if (_rewardsTitle != nullptr)
        _rewardsTitle->SetAlpha(0.0f);
    // Both buttons start invisible and disabled; SecondSequence enables each one after its fade,
    // so they cannot be used while the results are still playing.
    for (Engine::CanvasGroup* group : {_collectButtonCanvas, _adButtonCanvas})
        if (group != nullptr)
        {
            group->SetInteractable(false);
            group->SetAlpha(0.0f);
        }
    // The values go in before the object is switched on, so the screen does not appear with old
    // texts.
    InitValues(data);
    gameObject().SetActive(true);

    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    sequence.Append(AnimateTitle());
    sequence.Append(AnimateWinStreak(data));
    const auto& items = data.Reward().items;
    if (items && !items->empty() && _rewardScreen != nullptr)
    {
        // Copied, because the callback runs after the title and streak animations, when the finish
        // data passed by reference may be gone.
        std::vector<API::ItemInfoDto> granted = *items;
        sequence.AppendCallback(
            [this, granted]
            {
                // Handlers added to OnHide are not removed here, so each showing carries its own
                // flag. The first hide after it starts SecondSequence; later hides find the flag
                // set and do nothing.
                auto shown = std::make_shared<bool>(false);
                // Added before the reward screen is shown, so that its hiding cannot be missed.
                _rewardScreen->OnHide.Add(
                    [this, shown]
                    {
                        if (*shown)
                            return;
                        *shown = true;
                        SecondSequence();
                    });
                _rewardScreen->Show(0.0f, 0.2f);
                _rewardScreen->ShowRewards(granted, true);
            });
    }
    else
    {
        sequence.AppendCallback([this] { SecondSequence(); });
    }
    sequence.SetLink(gameObject());
}

void WinScreen::InitValues(const GameFinishForPlayerData& data)
{
    const bool tutorial = _tutorialService != nullptr && _tutorialService->IsActive();
    if (_name != nullptr)
        _name->SetText(tutorial ? std::string() : _battleEnd->UserName());
    const std::string title = (data.IsWin() ? "You win #" : "You lose #") + std::to_string(data.Place());
    for (Engine::Text* text : {_title, _titleShadowLeft, _titleShadowRight})
        if (text != nullptr)
            text->SetText(title);
    if (_titleBg != nullptr)
        _titleBg->SetSprite(data.IsWin() ? _winTitleSprite : _loseTitleSprite);
    const API::BattleRewardDto& reward = data.Reward();
    // The streak starts one win back so that AnimateWinStreak can play the gain. With 3 wins of 5
    // the label first reads "2/5" and later "3/5"; with 0 wins it starts and stays at 0, never at
    // -1.
    const int start = reward.currentWins > 0 ? reward.currentWins - 1 : 0;
    if (_winStreakProgreesBar != nullptr)
        _winStreakProgreesBar->SetValues(start, reward.targetWins, false);
    if (_winStreakValue != nullptr)
        _winStreakValue->SetText(Ratio(start, reward.targetWins));
    // SetValue also decides which rewards SecondSequence will animate, so this has to come before
    // it.
    for (auto [widget, value] : {std::pair{_softReward, reward.soft}, std::pair{_hardReward, reward.hard},
                                 std::pair{_raitingReward, reward.rating}})
        if (widget != nullptr)
            widget->SetValue(value);
}

Engine::Sequence WinScreen::AnimateTitle()
{
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    if (_titleRect != nullptr)
        sequence.Append(Engine::Tweens::Scale(_titleRect->transform(), 1.0f, 0.4f)
                            .From(Uniform(0.0f))
                            .SetEase(Engine::Ease::OutSine));
    // The shadows slide in from the sides while the title fades in.
    Engine::Sequence shadows = Engine::Tweens::Of(world()).CreateSequence();
    for (auto [rect, text, from] : {std::tuple{_titleShadowLeftRect, _titleShadowLeft, -1000.0f},
                                    std::tuple{_titleShadowRightRect, _titleShadowRight, 1000.0f}})
    {
        if (rect != nullptr)
            shadows.Insert(0.0f, Engine::UiTweens::AnchorPos(*rect, Engine::Vector2(), 0.4f)
                                     .From(Engine::Vector2(from, 0.0f))
                                     .SetEase(Engine::Ease::OutSine));
        if (text != nullptr)
            shadows.Insert(0.0f, Engine::UiTweens::Fade(*text, 1.0f, 0.2f).From(0.0f));
    }
    // Starts at 0.35 and ends at 0.4, just as the shadows reach the centre.
    if (_title != nullptr)
        shadows.Insert(0.35f, Engine::UiTweens::Fade(*_title, 1.0f, 0.05f).From(0.0f));
    sequence.Append(shadows);
    sequence.AppendInterval(0.1f);
    if (_titleWrapper != nullptr)
        sequence.Append(Engine::Tweens::Scale(_titleWrapper->transform(), 1.0f, 0.3f)
                            .From(Uniform(2.0f))
                            .SetEase(Engine::Ease::OutSine));
    sequence.AppendInterval(0.3f);
    Engine::Sequence settle = Engine::Tweens::Of(world()).CreateSequence();
    if (_titleRect != nullptr)
    {
        // Read while the sequence is built, so the title comes to rest at the height it has at
        // that moment.
        const float y = _titleRect->anchoredPosition().y;
        settle.Insert(0.0f, Engine::UiTweens::AnchorPosY(*_titleRect, y, 0.4f)
                                .From(y - 300.0f)
                                .SetEase(Engine::Ease::OutSine));
    }
    // Each shadow moves down by its own amount in 0.1 seconds and is back at 0 after 0.4, together
    // with the end of the title's move.
    for (auto [rect, dip] : {std::pair{_titleShadowRightRect, 40.0f}, std::pair{_titleShadowLeftRect, 20.0f}})
        if (rect != nullptr)
        {
            settle.Insert(0.0f,
                          Engine::UiTweens::AnchorPosY(*rect, -dip, 0.1f).SetEase(Engine::Ease::OutCirc));
            settle.Insert(0.1f,
                          Engine::UiTweens::AnchorPosY(*rect, 0.0f, 0.3f).SetEase(Engine::Ease::OutBack));
        }
    sequence.Append(settle);
    if (_name != nullptr)
        sequence.Append(Engine::UiTweens::Fade(*_name, 1.0f, 0.3f).From(0.0f));
    return sequence;
}

// Ends after the bar has appeared if there are no wins; otherwise it goes on to fill the bar and
// update the label.
Engine::Sequence WinScreen::AnimateWinStreak(const GameFinishForPlayerData& data)
{
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    if (_winStreakTitleRect != nullptr)
    {
        const float y = _winStreakTitleRect->anchoredPosition().y;
        sequence.Insert(0.0f, Engine::UiTweens::AnchorPosY(*_winStreakTitleRect, y, 0.3f).From(y + 20.0f));
    }
    if (_winStreakTitle != nullptr)
        sequence.Insert(0.0f, Engine::UiTweens::Fade(*_winStreakTitle, 1.0f, 0.1f).From(0.0f));
    Engine::Sequence bar = Engine::Tweens::Of(world()).CreateSequence();
    // The tweens inserted at 0 run alongside this pause, so it delays none of them; it only keeps
    // the step at least 0.2 seconds long.
    bar.AppendInterval(0.2f);
    if (_progressBarRect != nullptr)
        bar.Insert(0.0f, Engine::Tweens::Scale(_progressBarRect->transform(), 1.0f, 0.3f)
                             .From(Uniform(1.5f))
                             .SetEase(Engine::Ease::OutSine));
    if (_progressBarCanvas != nullptr)
        bar.Insert(0.0f, Engine::UiTweens::Fade(*_progressBarCanvas, 1.0f, 0.1f).From(0.0f));
    sequence.Append(bar);
    // Plain copies for the callbacks below, which run after data may have gone.
    const int wins = data.Reward().currentWins;
    const int target = data.Reward().targetWins;
    if (wins > 0)
    {
        sequence.AppendInterval(0.1f);
        sequence.AppendCallback(
            [this, wins]
            {
                _audioService->Play(SoundId::Reward_progress);
                if (_winStreakProgreesBar != nullptr)
                {
                    // The back fill gets the final share first, then the bar moves up to it: 3
                    // wins with a maximum of 5 give 0.6. The lower bound of 1 prevents a division
                    // by zero.
                    if (_progressFillBack != nullptr)
                        _winStreakProgreesBar->SetFillView(
                            _progressFillBack,
                            static_cast<float>(wins) /
                                static_cast<float>(std::max(1, _winStreakProgreesBar->MaxValue())),
                            false);
                    _winStreakProgreesBar->SetValue(wins, true);
                }
            });
        // The label keeps the old count for a second after the bar starts to move, then takes the
        // new one.
        sequence.AppendInterval(1.0f);
        sequence.AppendCallback(
            [this, wins, target]
            {
                if (_winStreakValue != nullptr)
                    _winStreakValue->SetText(Ratio(wins, target));
            });
    }
    return sequence;
}

// Runs once the granted items have been dismissed, or straight after the streak if there were none
// to show. The enabled rewards play one after another, then the collect button appears, and the
// advert button last.
Engine::Sequence WinScreen::SecondSequence()
{
    Engine::Sequence sequence = Engine::Tweens::Of(world()).CreateSequence();
    if (_rewardsTitle != nullptr)
        sequence.Append(Engine::UiTweens::Fade(*_rewardsTitle, 1.0f, 0.3f).From(0.0f));
    for (WinScreenReward* reward : {_raitingReward, _softReward, _hardReward})
        if (reward != nullptr && reward->Enabled())
            sequence.Append(reward->Animate());
    for (auto [group, rect] :
         {std::pair{_collectButtonCanvas, _collectButtonRect}, std::pair{_adButtonCanvas, _adButtonRect}})
    {
        if (group == nullptr)
            continue;
        sequence.Append(Engine::UiTweens::Fade(*group, 1.0f, 0.5f).From(0.0f));
        if (rect != nullptr)
            sequence.Join(Engine::Tweens::Scale(rect->transform(), 1.0f, 0.5f)
                              .From(Uniform(1.5f))
                              .SetEase(Engine::Ease::OutBack));
        // Enabled only when its own fade has ended, so collecting is possible while the advert
        // button is still fading in.
        sequence.AppendCallback([group] { group->SetInteractable(true); });
    }
    sequence.SetLink(gameObject());
    return sequence;
}

void WinScreen::SetButtons(bool interactable)
{
    for (Engine::CanvasGroup* group : {_collectButtonCanvas, _adButtonCanvas})
        if (group != nullptr)
            group->SetInteractable(interactable);
}

bool WinScreen::CollectInteractable() const
{
    return _collectButtonCanvas != nullptr && _collectButtonCanvas->interactable();
}

Engine::GameObject* WinScreen::CollectButton() const
{
    return _collectButtonCanvas != nullptr ? &_collectButtonCanvas->gameObject() : nullptr;
}

// The active check is needed because the tutorial and a doubled reward hide this button by
// switching its object off, which leaves the group's interactable flag as it was.
bool WinScreen::AdInteractable() const
{
    return _adButtonCanvas != nullptr && _adButtonCanvas->gameObject().activeSelf() &&
           _adButtonCanvas->interactable();
}

// Leaves for the main menu after an interstitial, whichever comes first: its answer, its error or
// the time limit. During the two tutorial steps below a press only moves the tutorial on.
void WinScreen::GoToMenu()
{
    if (_leaving)
        return;
    SetButtons(false);
    if (TutorialAt("win_screen") || TutorialAt("win_screen_battle"))
    {
        _tutorialService->Next();
        return;
    }
    // Set after the tutorial branch, so a press spent on the tutorial does not block a later one
    // from leaving.
    _leaving = true;
    // If the counter was 0, this attempt is number 1. The first outcome finds 1 and moves the
    // counter to 2; a time-out that still carries 1 then no longer matches, so the menu is entered
    // once.
    const std::uint64_t advert = ++_adverts;
    const auto leave = [this, advert]
    {
        if (advert != _adverts)
            return;
        ++_adverts;
        _advert.Clear();
        _battleEnd->EnterMainMenu();
    };
    // Stored before subscribing, so the time limit has its action ready.
    _advertTimeout = leave;
    _adsService->ShowInterstitialAfterBattle()
        .First()
        .Subscribe([leave](const Engine::Unit&) { leave(); }, [leave](std::exception_ptr) { leave(); })
        .AddTo(_advert);
    // An answer may arrive during Subscribe itself; the counter has then moved on and no time
    // limit is needed.
    if (advert == _adverts)
        StartRoutine(AdvertLimit(advert));
}

// Offers the doubled reward for a rewarded advert. Both buttons are off while it runs; a refusal,
// an error or the time limit brings both back, so the user can try again or collect.
void WinScreen::ShowAd()
{
    SetButtons(false);
    const std::uint64_t advert = ++_adverts;
    const auto giveBack = [this, advert]
    {
        if (advert != _adverts)
            return;
        ++_adverts;
        _advert.Clear();
        SetButtons(true);
    };
    const auto doubled = [this](const std::shared_ptr<const API::DoubleBattleReward>& reply)
    {
        // Null stands for a failed request: the reward was not doubled, so both buttons return.
        if (reply == nullptr)
        {
            SetButtons(true);
            return;
        }
        if (_collectButtonCanvas != nullptr)
            _collectButtonCanvas->SetInteractable(true);
        // A successful doubling removes the offer, and only the collect button comes back.
        if (_adButtonCanvas != nullptr)
            _adButtonCanvas->gameObject().SetActive(false);
        for (auto [widget, value] : {std::pair{_softReward, reply->soft}, std::pair{_hardReward, reply->hard},
                                     std::pair{_raitingReward, reply->rating}})
            if (widget != nullptr)
                widget->SetValue(value);
    };
    _advertTimeout = giveBack;
    _adsService->ShowRewardedAd(true)
        .First()
        .Subscribe(
            [this, advert, giveBack, doubled](bool earned) mutable
            {
                // An answer that comes after the time limit neither requests the doubling nor
                // touches the buttons.
                if (advert != _adverts)
                    return;
                if (!earned)
                {
                    giveBack();
                    return;
                }
                // Retires the time limit before the request starts, so it cannot give the buttons
                // back while the reply is pending.
                ++_adverts;
                _battleEnd->DoubleBattleReward()
                    .First()
                    .Subscribe(doubled, [this](std::exception_ptr) { SetButtons(true); })
                    .AddTo(_subscriptions);
            },
            [giveBack](std::exception_ptr) { giveBack(); })
        .AddTo(_advert);
    if (advert == _adverts)
        StartRoutine(AdvertLimit(advert));
}

// The number is passed by value and so survives the wait. A routine left over from an earlier
// attempt fails the comparison and cannot run the newer attempt's action.
Engine::Routine WinScreen::AdvertLimit(std::uint64_t advert)
{
    co_await Engine::WaitRealtime(_advertTimeLimit);
    if (advert == _adverts && _advertTimeout)
        _advertTimeout();
}

void WinScreen::Load(const LayoutFields& f)
{
    _title = f.Ref<Engine::Text>("_title");
    _titleShadowLeft = f.Ref<Engine::Text>("_titleShadowLeft");
    _titleShadowRight = f.Ref<Engine::Text>("_titleShadowRight");
    _titleBg = f.Ref<Engine::Image>("_titleBg");
    _winTitleSprite = f.Sprite("_winTitleSprite");
    _loseTitleSprite = f.Sprite("_loseTitleSprite");
    _titleWrapper = f.Ref<Engine::RectTransform>("_titleWrapper");
    _titleRect = f.Ref<Engine::RectTransform>("_titleRect");
    _titleShadowLeftRect = f.Ref<Engine::RectTransform>("_titleShadowLeftRect");
    _titleShadowRightRect = f.Ref<Engine::RectTransform>("_titleShadowRightRect");
    _name = f.Ref<Engine::Text>("_name");
    _winStreakTitle = f.Ref<Engine::Text>("_winStreakTitle");
    _winStreakTitleRect = f.Ref<Engine::RectTransform>("_winStreakTitleRect");
    _winStreakProgreesBar = f.Ref<ProgressBar>("_winStreakProgreesBar");
    _progressBarRect = f.Ref<Engine::RectTransform>("_progressBarRect");
    _progressFillBack = f.Ref<Engine::RectTransform>("_progressFillBack");
    _progressBarCanvas = f.Ref<Engine::CanvasGroup>("_progressBarCanvas");
    _winStreakValue = f.Ref<Engine::Text>("_winStreakValue");
    _rewardsTitle = f.Ref<Engine::Text>("_rewardsTitle");
    _softReward = f.Ref<WinScreenReward>("_softReward");
    _hardReward = f.Ref<WinScreenReward>("_hardReward");
    _raitingReward = f.Ref<WinScreenReward>("_raitingReward");
    _rewardScreen = f.Ref<RewardScreen>("_rewardScreen");
    _collectButtonRect = f.Ref<Engine::RectTransform>("_collectButtonRect");
    _adButtonRect = f.Ref<Engine::RectTransform>("_adButtonRect");
    _collectButtonCanvas = f.Ref<Engine::CanvasGroup>("_collectButtonCanvas");
    _adButtonCanvas = f.Ref<Engine::CanvasGroup>("_adButtonCanvas");
    // The member's current value is passed as the default for this field.
    _advertTimeLimit = f.Float("_advertTimeLimit", _advertTimeLimit);
}

}  // namespace Ostrik::UI

// Injected wherever their vtables are emitted.
template class Engine::Injectable<Ostrik::UI::WinScreenReward>;
template class Engine::Injectable<Ostrik::UI::WinScreen>;
