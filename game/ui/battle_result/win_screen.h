#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/di/lifecycle.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/tween/tweens.h"
#include "game/core/api/records.h"

namespace Engine
{
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrik
{
class GameFinishForPlayerData;
class IEndBattleObserver;
class ProgressBar;
namespace Assets::Scripts::Services::Ads
{
class IAdsService;
}
}  // namespace Ostrik

namespace Ostrik::UI
{

class IUiSound;
class LayoutFields;
class RewardScreen;

// What the result screen needs of the battle's end beyond the adverts: the doubled reward of the
// battle state's battle, the way back to the menu, the rate request, the user's name and the device's
// vibration (under the user's setting).
class IUiBattleEnd
{
public:
    virtual ~IUiBattleEnd() = default;
    // `BattleAPI.DoubleBattleReward`; yields null after a failure (already reported).
    virtual Engine::Observable<std::shared_ptr<const API::DoubleBattleReward>> DoubleBattleReward() = 0;
    virtual void EnterMainMenu() = 0;
    // `RateRequestService.TryShowRateRequest` when the battle-royale scene is loaded.
    virtual void TryShowRateRequest() = 0;
    virtual std::string UserName() const = 0;
    virtual void Vibrate(int milliseconds) = 0;
};

// The tutorial as the result screen reads it.
class IUiTutorial
{
public:
    virtual ~IUiTutorial() = default;
    virtual bool IsActive() const = 0;
    virtual std::string CurrentStep() const = 0;
    virtual void Next() = 0;
};

// One reward amount of the result screen with its icon.
class WinScreenReward final : public Engine::Component, public Engine::Injectable<WinScreenReward>
{
public:
    void Construct(IUiSound& audioService) { _audioService = &audioService; }
    // Hides the reward when the value is not above 0; never shows a hidden one again.
    void SetValue(int value);
    bool Enabled() const { return _enabled; }
    Engine::Sequence Animate();

    void Start() override;
    void Load(const LayoutFields& f);

private:
    Engine::Text* _value = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::RectTransform* _imageRect = nullptr;
    bool _enabled = false;
    IUiSound* _audioService = nullptr;
};

// The battle's result: place, win streak, the granted items on the reward screen and the three
// amounts, then collect (back to the menu, every second time after an interstitial) and the advert
// that doubles the amounts.
class WinScreen final : public Engine::Component, public Engine::Injectable<WinScreen>
{
public:
    using IAdsService = Assets::Scripts::Services::Ads::IAdsService;

    // Shows itself with the user's result for the lifetime of its object; a battle without an end
    // or a tutorial leaves those null.
    void Construct(IUiBattleEnd& battleEnd, IAdsService& adsService, IUiSound& audioService,
                   IEndBattleObserver* endBattleObserver, IUiTutorial* tutorialService);

    void Show(const GameFinishForPlayerData& data);
    void GoToMenu();
    void ShowAd();

    bool CollectInteractable() const;
    bool AdInteractable() const;
    // The collect control a finger taps; null in a layout without one.
    Engine::GameObject* CollectButton() const;

    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void InitValues(const GameFinishForPlayerData& data);
    Engine::Sequence AnimateTitle();
    Engine::Sequence AnimateWinStreak(const GameFinishForPlayerData& data);
    Engine::Sequence SecondSequence();
    void SetButtons(bool interactable);
    bool TutorialAt(const char* step) const;
    // Gives the buttons back when an advert has not reported within the time limit.
    Engine::Routine AdvertLimit(std::uint64_t advert);

    Engine::Text* _title = nullptr;
    Engine::Text* _titleShadowLeft = nullptr;
    Engine::Text* _titleShadowRight = nullptr;
    Engine::Image* _titleBg = nullptr;
    Engine::SpritePtr _winTitleSprite;
    Engine::SpritePtr _loseTitleSprite;
    Engine::RectTransform* _titleWrapper = nullptr;
    Engine::RectTransform* _titleRect = nullptr;
    Engine::RectTransform* _titleShadowLeftRect = nullptr;
    Engine::RectTransform* _titleShadowRightRect = nullptr;
    Engine::Text* _name = nullptr;
    Engine::Text* _winStreakTitle = nullptr;
    Engine::RectTransform* _winStreakTitleRect = nullptr;
    ProgressBar* _winStreakProgreesBar = nullptr;
    Engine::RectTransform* _progressBarRect = nullptr;
    Engine::RectTransform* _progressFillBack = nullptr;
    Engine::CanvasGroup* _progressBarCanvas = nullptr;
    Engine::Text* _winStreakValue = nullptr;
    Engine::Text* _rewardsTitle = nullptr;
    WinScreenReward* _softReward = nullptr;
    WinScreenReward* _hardReward = nullptr;
    WinScreenReward* _raitingReward = nullptr;
    RewardScreen* _rewardScreen = nullptr;
    Engine::RectTransform* _collectButtonRect = nullptr;
    Engine::RectTransform* _adButtonRect = nullptr;
    Engine::CanvasGroup* _collectButtonCanvas = nullptr;
    Engine::CanvasGroup* _adButtonCanvas = nullptr;
    // How long an advert may take to report before the buttons come back, in real seconds.
    float _advertTimeLimit = 60.0f;

    IUiBattleEnd* _battleEnd = nullptr;
    IAdsService* _adsService = nullptr;
    IUiSound* _audioService = nullptr;
    IUiTutorial* _tutorialService = nullptr;
    Engine::Disposables _subscriptions;
    Engine::Disposables _advert;
    // What a time limit does for the advert under way.
    std::function<void()> _advertTimeout;
    std::uint64_t _adverts = 0;
    bool _leaving = false;
};

}  // namespace Ostrik::UI
