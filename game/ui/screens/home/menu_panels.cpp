/*
 * Keeps the money, energy and card panels in step with the user's amounts and with the screen on
 * display. MenuPanel::Start waits for the main menu to load and then runs the derived Init, which
 * subscribes to the amounts through Follow and to DisplayedScreen for the panel's visibility.
 * Construct has to run before Start, which returns without subscribing when there is no game loop.
 * The subscriptions are released in OnDestroy and not on disable, so a hidden panel still hears of
 * the screen that shows it again.
 */
#include "game/ui/screens/home/menu_panels.h"

#include <memory>

#include "engine/di/container.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/kit/money_view.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

// --- MenuPanel ---

void MenuPanel::ConstructPanel(IUiUser& userService, MainMenuScreensService& screensService,
                               IUiGameLoop& gameLoop)
{
    _userService = &userService;
    _screensService = &screensService;
    _gameLoop = &gameLoop;
}

void MenuPanel::Start()
{
    if (_rectTransform == nullptr)
        _rectTransform = gameObject().GetComponent<Engine::RectTransform>();
    // ConstructPanel sets the three services together, so once this test has passed Init can use
    // the other two without testing them.
    if (_gameLoop == nullptr)
        return;
    // First ends the subscription after one load; a second Init would follow each amount twice.
    _gameLoop->MainMenuLoaded()
        .First()
        .Subscribe([this](const Engine::Unit&) { Init(); })
        .AddTo(_subscriptions);
}

void MenuPanel::OnEnable()
{
    StartRoutine(RebuildNextFrame());
}

Engine::Routine MenuPanel::RebuildNextFrame()
{
    co_await Engine::SkipFrame();
    RebuildLayout();
}

void MenuPanel::RebuildLayout()
{
    if (_rectTransform != nullptr)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_rectTransform);
}

void MenuPanel::Follow(const Engine::ReadOnlyReactiveProperty<int>& amount, Ostrik::MoneyView* view,
                       std::function<void(int)> also)
{
    // Each amount is paired with the one before; the first with itself, so it is written as it is.
    auto previous = std::make_shared<std::optional<int>>();
    // The last amount sits in a shared cell made per call, so each followed amount has its own and
    // copies of the handler still use the same one.
    amount
        .Subscribe(
            [view, previous, also](int value)
            {
                // With 100 and then 80 the view gets SetValue(100, 100) and then SetValue(80,
                // 100).
                const int before = previous->value_or(value);
                *previous = value;
                if (view != nullptr)
                    view->SetValue(value, before);
                if (also)
                    also(value);
            })
        .AddTo(_subscriptions);
}

// --- MoneyPanel ---

void MoneyPanel::Construct(IUiUser& userService, MainMenuScreensService& screensService,
                           IUiGameLoop& gameLoop, Engine::MessageBroker& broker)
{
    ConstructPanel(userService, screensService, gameLoop);
    _broker = &broker;
}

// Names the exceptions, so a new screen type shows the money by default. On UpgradeHero both this
// panel and CommonCardsPanel are visible; on Heroes neither is.
bool MoneyPanel::ShownOn(const UIScreen* screen)
{
    if (screen == nullptr)
        return true;
    const UIMenuScreen type = screen->Type();
    return type != UIMenuScreen::Heroes && type != UIMenuScreen::Reward && type != UIMenuScreen::Survey;
}

void MoneyPanel::Init()
{
    Follow(_userService->SoftCurrency(), _moneyView);
    Follow(_userService->HardCurrency(), _realMoneyView);
    if (_broker != nullptr)
        _broker->Receive<UpgradeHeroErrorMessage>()
            .Where([](const UpgradeHeroErrorMessage& message)
                   { return message.Type() == HeroUpgradeErrorType::NotEnoughMoney; })
            .Subscribe([this](const UpgradeHeroErrorMessage&) { Pulse(); })
            .AddTo(_subscriptions);
    _screensService->DisplayedScreen()
        .Subscribe([this](UIScreen* screen) { gameObject().SetActive(ShownOn(screen)); })
        .AddTo(_subscriptions);
    RebuildLayout();
}

void MoneyPanel::Pulse()
{
    if (_rectTransform == nullptr)
        return;
    // The running pulse is ended first, so two sequences never drive the same scale. With the
    // defaults the panel grows to 1.1 in 0.125 and returns in another 0.125. The way back aims at
    // 1.0 and not at the scale it started from, so a pulse that interrupts another still ends at
    // normal size.
    _scaleSequence.Kill(false);
    const float half = _scaleAnimationDuration * 0.5f;
    _scaleSequence =
        Engine::Tweens::Of(world())
            .CreateSequence()
            .Append(Engine::Tweens::Scale(_rectTransform->transform(), _scaleAnimationValue, half))
            .Append(Engine::Tweens::Scale(_rectTransform->transform(), 1.0f, half))
            .SetLink(gameObject());
}

void MoneyPanel::ShowShop()
{
    if (_screensService != nullptr)
        _screensService->ShowShopScreen("money_panel");
}

void MoneyPanel::Load(const LayoutFields& f)
{
    _moneyView = f.Ref<Ostrik::MoneyView>("MoneyView");
    _realMoneyView = f.Ref<Ostrik::MoneyView>("RealMoneyView");
    _scaleAnimationValue = f.Float("_scaleAnimationValue", _scaleAnimationValue);
    _scaleAnimationDuration = f.Float("_scaleAnimationDuration", _scaleAnimationDuration);
    _rectTransform = f.Ref<Engine::RectTransform>("_rectTransform");
}

// --- EnergyPanel and CommonCardsPanel ---

void AmountPanel::Init()
{
    // Unlike in MoneyPanel, a null screen is filtered out: the visibility stays as it was, and
    // ShownOn can take a reference.
    _screensService->DisplayedScreen()
        .Where([](UIScreen* screen) { return screen != nullptr; })
        .Subscribe([this](UIScreen* screen) { gameObject().SetActive(ShownOn(*screen)); })
        .AddTo(_subscriptions);
    Follow(Amount(), _moneyView,
           [this](int value)
           {
               // Runs for the first amount too, so a panel that starts at 0 is dimmed from the
               // outset.
               if (_canvasGroup != nullptr)
                   _canvasGroup->SetAlpha(value == 0 ? 0.5f : 1.0f);
           });
}

void AmountPanel::Load(const LayoutFields& f)
{
    _moneyView = f.Ref<Ostrik::MoneyView>("_moneyView");
    _canvasGroup = f.Ref<Engine::CanvasGroup>("_canvasGroup");
    _rectTransform = f.Ref<Engine::RectTransform>("_rectTransform");
}

// EnergyPanel and CommonCardsPanel supply just an amount and a screen type; AmountPanel::Init
// subscribes through these overrides.
const Engine::ReadOnlyReactiveProperty<int>& EnergyPanel::Amount() const
{
    return _userService->Energy();
}

bool EnergyPanel::ShownOn(const UIScreen& screen) const
{
    return screen.Type() == UIMenuScreen::UpgradePassive;
}

const Engine::ReadOnlyReactiveProperty<int>& CommonCardsPanel::Amount() const
{
    return _userService->UpgradeCards();
}

bool CommonCardsPanel::ShownOn(const UIScreen& screen) const
{
    return screen.Type() == UIMenuScreen::UpgradeHero;
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::MoneyPanel>;
template class Engine::Injectable<Ostrik::UI::EnergyPanel>;
template class Engine::Injectable<Ostrik::UI::CommonCardsPanel>;
