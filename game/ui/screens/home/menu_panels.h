#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/tween/tweens.h"

namespace Engine
{
class CanvasGroup;
class MessageBroker;
class RectTransform;
}  // namespace Engine

namespace Ostrik
{
class MoneyView;
class UIScreen;
}  // namespace Ostrik

namespace Ostrik::UI
{

class IUiGameLoop;
class IUiUser;
class LayoutFields;
class MainMenuScreensService;

// What the three panels share: they start once the main-menu state has loaded and re-lay their
// own rectangle a frame after each time they are enabled.
class MenuPanel : public Engine::Component
{
public:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override { _subscriptions.Dispose(); }

protected:
    void ConstructPanel(IUiUser& userService, MainMenuScreensService& screensService, IUiGameLoop& gameLoop);
    virtual void Init() = 0;
    void RebuildLayout();
    // Writes the first amount at once, then counts from each amount to the next.
    void Follow(const Engine::ReadOnlyReactiveProperty<int>& amount, MoneyView* view,
                std::function<void(int)> also = {});

    IUiUser* _userService = nullptr;
    MainMenuScreensService* _screensService = nullptr;
    IUiGameLoop* _gameLoop = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Disposables _subscriptions;

private:
    Engine::Routine RebuildNextFrame();
};

// The soft and hard currency, shown on every screen but the heroes, reward and survey screens; it
// pulses when an upgrade lacks the money.
class MoneyPanel final : public MenuPanel, public Engine::Injectable<MoneyPanel>
{
public:
    void Construct(IUiUser& userService, MainMenuScreensService& screensService, IUiGameLoop& gameLoop,
                   Engine::MessageBroker& broker);

    Ostrik::MoneyView* MoneyView() const { return _moneyView; }
    Ostrik::MoneyView* RealMoneyView() const { return _realMoneyView; }
    void ShowShop();
    // Shown while no screen is displayed yet.
    static bool ShownOn(const UIScreen* screen);

    void Load(const LayoutFields& f);

private:
    void Init() override;
    void Pulse();

    Ostrik::MoneyView* _moneyView = nullptr;
    Ostrik::MoneyView* _realMoneyView = nullptr;
    float _scaleAnimationValue = 1.1f;
    float _scaleAnimationDuration = 0.25f;
    Engine::Tween _scaleSequence;
    Engine::MessageBroker* _broker = nullptr;
};

// One amount of the user on one screen type, dimmed at zero: the energy panel on the passive
// upgrade screen, the common-cards panel on the hero upgrade screen.
class AmountPanel : public MenuPanel
{
public:
    void Load(const LayoutFields& f);

protected:
    virtual const Engine::ReadOnlyReactiveProperty<int>& Amount() const = 0;
    virtual bool ShownOn(const UIScreen& screen) const = 0;

private:
    void Init() override;

    Ostrik::MoneyView* _moneyView = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
};

class EnergyPanel final : public AmountPanel, public Engine::Injectable<EnergyPanel>
{
public:
    void Construct(IUiUser& userService, MainMenuScreensService& screensService, IUiGameLoop& gameLoop)
    {
        ConstructPanel(userService, screensService, gameLoop);
    }

private:
    const Engine::ReadOnlyReactiveProperty<int>& Amount() const override;
    bool ShownOn(const UIScreen& screen) const override;
};

class CommonCardsPanel final : public AmountPanel, public Engine::Injectable<CommonCardsPanel>
{
public:
    void Construct(IUiUser& userService, MainMenuScreensService& screensService, IUiGameLoop& gameLoop)
    {
        ConstructPanel(userService, screensService, gameLoop);
    }

private:
    const Engine::ReadOnlyReactiveProperty<int>& Amount() const override;
    bool ShownOn(const UIScreen& screen) const override;
};

}  // namespace Ostrik::UI
