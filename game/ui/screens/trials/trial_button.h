/*
 * Declares the widget for a single trial. Construct receives the services, Load takes a layout's
 * fields, and three change handlers take the current value, the target value and the completed
 * flag. The claim text scroll is a routine and the tooltip has its own tween, so the two can run
 * independently of each other. Subscriptions collect in one member that is released when the
 * component is destroyed.
 */
#pragma once

#include "engine/core/routine.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tweens.h"
#include "game/core/meta/trials_service.h"

namespace Engine
{
// Forward declarations are enough here because these types appear only as pointers. Code that uses
// their members must include the full headers.
class CanvasGroup;
class HorizontalLayoutGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrik
{
class GameDataService;
class OstrikButton;
class ProgressBar;
}  // namespace Ostrik

namespace Ostrik::UI
{

class AsyncImage;
class IUiSound;
class LayoutFields;

// One trial on the home screen: its chest and its progress; once completed a scrolling claim text,
// and a tap claims the chest. A tap on an incomplete trial explains it in a tooltip.
class TrialButton final : public Engine::Component, public Engine::Injectable<TrialButton>
{
public:
    // Holds a {0} placeholder, so it needs a number filled in before it is shown; the kills text
    // has none.
    static constexpr const char* WinsTooltip = "Win {0} times in battle and get a battle chest";
    static constexpr const char* KillsTooltip =
        "Kill opponents in the modes and get a chest with valuable rewards";

    // The services come in as references but are kept as plain pointers, null until this has run.
    void Construct(TrialsService& trialsService, IUiSound& audioService, GameDataService& gameDataService);

    void OnClick();
    void ShowTooltip();
    void HideTooltip();
    void OnCurrentValueChange(int value);
    void OnTargetValueChange(int value);
    void OnCompletedChange(bool completed);

    OstrikButton* Button() const { return _button; }
    bool Availiable() const { return _availiable; }

    void Start() override;
    void OnEnable() override;
    // Releasing the subscriptions here keeps their callbacks from reaching a destroyed button.
    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const LayoutFields& f);

private:
    Engine::Routine ScrollClaimText();
    void StartScrolling();

    TrialType _trialType = TrialType::Wins;
    OstrikButton* _button = nullptr;
    AsyncImage* _icon = nullptr;
    ProgressBar* _progressBar = nullptr;
    Engine::HorizontalLayoutGroup* _claimTextLayout = nullptr;
    Engine::RectTransform* _claimTextWrapper = nullptr;
    float _claimTextSpeed = 0.0f;
    Engine::RectTransform* _tooltipRect = nullptr;
    Engine::CanvasGroup* _tooltipCanvas = nullptr;
    Engine::Text* _tooltipText = nullptr;
    float _tooltipShowAnimationLength = 0.0f;
    float _tooltipHideAnimationLength = 0.0f;
    float _tooltipLifetime = 0.0f;
    bool _availiable = false;
    float _width = 0.0f;
    float _claimTextOffset = 0.0f;
    Engine::RoutineHandle _textAnimation;
    bool _scrolling = false;
    Engine::Tween _tooltipTween;
    float _tooltipY = 0.0f;
    TrialsService* _trialsService = nullptr;
    IUiSound* _audioService = nullptr;
    GameDataService* _gameDataService = nullptr;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik::UI
