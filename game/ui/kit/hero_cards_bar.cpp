/*
 * Binds a progress bar and an optional spend button to the reactive values of one hero. SetHero
 * goes through Subscribe, which drops the previous hero's subscriptions before making new ones,
 * and the subscriptions then drive the bar, its colour and the button. UseCards sends the spend
 * request and lets RefreshSpendButton work out the button's state again from current values when
 * the answer comes.
 */
#include "game/ui/kit/hero_cards_bar.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

void HeroCardsBar::Construct(IUiUser& userService, IUiCardsApi& userApi, IUiGameData& gameDataService,
                             IUiSound& audioService)
{
    _userService = &userService;
    _userAPI = &userApi;
    _gameDataService = &gameDataService;
    _audioService = &audioService;
}

void HeroCardsBar::SetHero(std::shared_ptr<IUiHero> hero)
{
    Subscribe(std::move(hero));
}

void HeroCardsBar::Unsubscribe()
{
    _initiialized = false;
    // The subscriptions go before the hero, because their callbacks hold a plain reference to the
    // object that _hero keeps alive.
    _disposable.Clear();
    _hero.reset();
}

void HeroCardsBar::OnEnable()
{
    // A hero is present here when SetHero was called before the component was enabled; its
    // subscriptions are then replaced, not doubled.
    if (_hero)
        Subscribe(_hero);
}

// Disabling drops the hero as well as the subscriptions, so SetHero has to be called again
// afterwards.
void HeroCardsBar::OnDisable()
{
    Unsubscribe();
}

// The pointer is taken by value on purpose: OnEnable passes _hero itself, and Unsubscribe resets
// _hero before it is assigned again. A reference parameter would be empty by then. A null hero
// leaves the bar detached.
void HeroCardsBar::Subscribe(std::shared_ptr<IUiHero> hero)
{
    Unsubscribe();
    if (!hero || _progressBar == nullptr)
        return;
    _hero = hero;
    IUiHero& h = *_hero;
    // The cost is subscribed ahead of the cards so that the bar's maximum can be set before a card
    // count is shown against it.
    h.NextEvolutionCardsCost()
        .Subscribe([this](int cost) { _progressBar->SetMaxValue(cost); })
        .AddTo(_disposable);
    h.Cards()
        .Subscribe(
            [this, &h](int cards)
            {
                // At the maximum level the bar stays full on "MAX LVL" whatever the cards do.
                if (h.IsMaxLevel())
                    return;
                // _initiialized is still false for values delivered while Subscribe is running and
                // true for later ones, which lets the bar tell the first fill from a change.
                _progressBar->SetValue(cards, _initiialized);
            })
        .AddTo(_disposable);
    h.Level()
        .Subscribe(
            [this, &h](int)
            {
                if (!h.IsMaxLevel())
                {
                    if (_fillBar != nullptr)
                        _fillBar->SetColor(Engine::Color::white());
                    return;
                }
                _progressBar->SetValues(1, 1, false);
                _progressBar->SetText("MAX LVL");
                if (_fillBar != nullptr)
                    _fillBar->SetColor(_maxLvlBarColor);
            })
        .AddTo(_disposable);
    if (_spendButtonEnabled && _userService != nullptr)
    {
        // The generic parameter lets one lambda serve streams of different value types; the value
        // is ignored because RefreshSpendButton reads everything afresh.
        const auto refresh = [this](const auto&) { RefreshSpendButton(); };
        _userService->UpgradeCards().Subscribe(refresh).AddTo(_disposable);
        h.IsAvailable().Subscribe(refresh).AddTo(_disposable);
        h.Cards().Subscribe(refresh).AddTo(_disposable);
        h.Level().Subscribe(refresh).AddTo(_disposable);
    }
    _initiialized = true;
}

bool HeroCardsBar::SpendButtonEnabled() const
{
    return _spendCardsButton != nullptr && _spendCardsButton->interactable();
}

void HeroCardsBar::RefreshSpendButton()
{
    if (!_hero || _spendCardsButton == nullptr)
        return;
    int maxLevel = 0;
    if (_gameDataService != nullptr)
        if (const auto& gd = _gameDataService->GD().Value())
            maxLevel = gd->HeroesSetting().maxLevel;
    // Spending needs common cards in stock, an available hero, fewer cards than the next evolution
    // costs and a level other than the maximum. With 5 common cards, an available hero holding 3
    // of 10 and level 4 of 20 the button is on; at 10 of 10 it goes off.
    const bool enabled = _userService != nullptr && _userService->UpgradeCards().Value() != 0 &&
                         _hero->IsAvailable().Value() &&
                         _hero->Cards().Value() < _hero->NextEvolutionCardsCost().Value() &&
                         _hero->Level().Value() != maxLevel;
    if (_spendCardsIcon != nullptr)
        _spendCardsIcon->SetSprite(enabled ? _spendCardsEnabledSprite : _spendCardsDisabledSprite);
    _spendCardsButton->SetInteractable(enabled);
}

void HeroCardsBar::UseCards()
{
    if (!_hero || _userAPI == nullptr)
        return;
    // Locked while the request is under way, so a second tap does not send another one.
    if (_spendCardsButton != nullptr)
        _spendCardsButton->SetInteractable(false);
    if (_audioService != nullptr)
        _audioService->Play(SoundId::Menu_Click);
    // The button is refreshed whether the call succeeds or fails, so a failure never leaves it locked.
    const Engine::Ref<Engine::Component> self(this);
    const auto refresh = [self, this]
    {
        // The component is checked first, since _hero can only be read while it exists. The hero
        // may have been changed or dropped by the time the answer arrives; the refresh then uses
        // the present one or does nothing.
        if (self.Get() != nullptr && _hero)
            RefreshSpendButton();
    };
    _userAPI->UseCommonCards(_hero->Id())
        .First()
        .Subscribe([refresh](const API::UserDtoPtr&) { refresh(); },
                   [refresh](std::exception_ptr) { refresh(); })
        .AddTo(_calls);
}

void HeroCardsBar::Load(const LayoutFields& f)
{
    _progressBar = f.Ref<ProgressBar>("_progressBar");
    _fillBar = f.Ref<Engine::Image>("_fillBar");
    _maxLvlBarColor = f.ColorOf("_maxLvlBarColor", _maxLvlBarColor);
    _spendCardsIcon = f.Ref<Engine::Image>("_spendCardsIcon");
    _spendCardsButton = f.Ref<Engine::Button>("_spendCardsButton");
    _spendCardsEnabledSprite = f.Sprite("_spendCardsEnabledSprite");
    _spendCardsDisabledSprite = f.Sprite("_spendCardsDisabledSprite");
    _spendButtonEnabled = f.Bool("_spendButtonEnabled", _spendButtonEnabled);
    // The editor shows the spend button exactly when the bar offers it.
    if (_spendCardsButton != nullptr)
        _spendCardsButton->gameObject().SetActive(_spendButtonEnabled);
}

}  // namespace Ostrik::UI
