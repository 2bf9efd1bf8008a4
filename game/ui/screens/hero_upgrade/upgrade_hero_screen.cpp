/*
 * Shows the displayed hero's stats, passives, name and rarity, and lets the player select the hero
 * or raise its level. The screen and its stats, passives and info parts each follow the displayed
 * hero on their own through FollowDisplayedHero, without calling one another. A click goes out to
 * the user or the user API, and the outcome comes back through the hero's observable values, which
 * repaint the widgets. Load has to run before injection, since the injected methods attach click
 * handlers to buttons that Load has found.
 */
#include "game/ui/screens/hero_upgrade/upgrade_hero_screen.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/di/container.h"
#include "engine/rx/message_broker.h"
#include "engine/services/vibration.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_format.h"
#include "game/core/api/user_api.h"
#include "game/core/meta/displayed_hero_service.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/hero_passive.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/game_data_service.h"
#include "game/core/shared/broker_messages.h"
#include "game/data/registry/game_data.h"
#include "game/ui/core_ports.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/kit/hero_cards_bar.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/screen_widgets.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

using Widgets::Show;
using Widgets::Write;

// Each part of the screen binds itself to the hero on show while it is enabled.
template <class Bind>
void FollowDisplayedHero(Assets::Scripts::Services::DisplayedHeroService* service, Engine::Disposables& into,
                         Bind bind)
{
    // Clearing first means that enabling twice leaves one subscription, not two. It also drops the
    // old one when there is no service.
    into.Clear();
    if (service == nullptr)
        return;
    // Null heroes are filtered out here, which is why the bind functions of the parts can use the
    // hero without a check.
    service->DisplayedHero()
        .Where([](const std::shared_ptr<Hero>& hero) { return hero != nullptr; })
        .Subscribe(std::move(bind))
        .AddTo(into);
}

// Rounds up, so 2.25 with multiplier 10 gives 22.5 and shows 23. The product is stored as a float
// on purpose of the result: 1.1f times 100 rounds to exactly 110 there, while in double it would
// stay slightly above 110 and be shown as 111.
int DisplayedStat(float value, int multiplier)
{
    const float product = value * static_cast<float>(multiplier);
    return static_cast<int>(std::ceil(product));
}

// Maps the rarity at which a passive gets its first level to the hero level set for that rarity.
// Common, and a value outside the enum, give 1.
int UnlockLevel(const Data::HeroesSetting& settings, Rarity firstLevelRarity)
{
    switch (firstLevelRarity)
    {
        case Rarity::Rare:
            return settings.rareLevel;
        case Rarity::Epic:
            return settings.epicLevel;
        case Rarity::Legendary:
            return settings.legendaryLevel;
        case Rarity::Chromatic:
            return settings.chromaticLevel;
        case Rarity::Common:
            break;
    }
    return 1;
}

std::string RarityName(Rarity rarity)
{
    // The order must follow the numeric values of Rarity, as the value is the index: 2 gives
    // "Epic". A value outside the table is shown as its number, so 7 gives "7".
    static const char* const names[] = {"Common", "Rare", "Epic", "Legendary", "Chromatic"};
    const auto index = static_cast<int>(rarity);
    return index >= 0 && index < 5 ? names[index] : std::to_string(index);
}

}  // namespace Ostrik::UI

namespace Ostrik::Assets::Scripts::UI::Menu::Screens::UpgradeHero
{

void UpgradeHeroScreen::Construct(UserService& userService, IUiSound& audioService,
                                  Services::DisplayedHeroService& displayedHeroService,
                                  MainMenuScreensService& screensService)
{
    _userService = &userService;
    _audioService = &audioService;
    _displayedHeroService = &displayedHeroService;
    _screensService = &screensService;
    // Adds a handler on each call, so this has to run once per component; a second call would make
    // one click select and navigate twice.
    if (_selectHeroButton != nullptr)
        _selectHeroButton->onClick.Add([this] { OnSelectClick(); });
}

void UpgradeHeroScreen::OnSelectClick()
{
    // The conditional makes a temporary, which the const reference keeps alive until the method
    // ends.
    const auto& user = _userService != nullptr ? _userService->User() : nullptr;
    if (user && _hero)
    {
        // A hero that is already selected is not selected again. With no selection so far, the
        // hero on show is taken.
        const auto& selected = user->SelectedHero().Value();
        if (!selected || selected->Id() != _hero->Id())
            user->SelectHero(_hero->Id());
    }
    // The sound and the return to the main menu follow in either case, also when the selection did
    // not change.
    if (_audioService != nullptr)
        _audioService->Play(SoundId::Menu_Click);
    if (_screensService != nullptr)
        _screensService->ShowMainMenuScreen();
}

void UpgradeHeroScreen::OnEnable()
{
    Ostrik::UI::FollowDisplayedHero(_displayedHeroService, _displayedHeroDisposable,
                                    [this](const std::shared_ptr<Hero>& hero) { Subscribe(hero); });
}

void UpgradeHeroScreen::OnDisable()
{
    // The source of new heroes is cut before the current one is let go, so a disabled screen holds
    // neither.
    _displayedHeroDisposable.Clear();
    Unsubscribe();
}

void UpgradeHeroScreen::OnDestroy()
{
    // Clear leaves a set ready for the next OnEnable, while Dispose is kept for the end of the
    // component's life.
    _displayedHeroDisposable.Dispose();
    _isAvailiableDisposable.Dispose();
}

void UpgradeHeroScreen::Unsubscribe()
{
    _isAvailiableDisposable.Clear();
    _hero.reset();
}

void UpgradeHeroScreen::Subscribe(const std::shared_ptr<Hero>& hero)
{
    // Drops the previous hero's subscription first; otherwise a change in that hero's availability
    // would still repaint the button for the new one.
    Unsubscribe();
    _hero = hero;
    if (!hero)
        return;
    // Following the value instead of reading it once lets the button unlock while the screen is
    // open, as soon as the hero becomes available.
    hero->IsAvailable()
        .Subscribe(
            [this](bool owned)
            {
                if (_selectHeroButtonImage != nullptr)
                    _selectHeroButtonImage->SetSprite(owned ? _availableButton : _lockButton);
                // A locked hero's button cannot be pressed, which keeps OnSelectClick from
                // selecting a hero the user does not have.
                if (_selectHeroButton != nullptr)
                    _selectHeroButton->SetInteractable(owned);
                if (_buttonGradient != nullptr)
                    _buttonGradient->SetSprite(owned ? _availableGradient : _lockGradient);
                Ostrik::UI::Show(_lock, !owned);
                Ostrik::UI::Show(_buttonText, owned);
            })
        .AddTo(_isAvailiableDisposable);
}

void UpgradeHeroScreen::Load(const LayoutFields& f)
{
    LoadScreen(f);
    _lock = f.Object("_lock");
    _selectHeroButton = f.Ref<Engine::Button>("_selectHeroButton");
    // The image has no key of its own in the layout: it is taken from the button's game object, so
    // the button must be resolved first.
    _selectHeroButtonImage = _selectHeroButton != nullptr
                                 ? _selectHeroButton->gameObject().GetComponent<Engine::Image>()
                                 : nullptr;
    _buttonText = f.Object("_buttonText");
    _buttonGradient = f.Ref<Engine::Image>("_buttonGradient");
    _lockButton = f.Sprite("_lockButton");
    _availableButton = f.Sprite("_availableButton");
    _lockGradient = f.Sprite("_lockGradient");
    _availableGradient = f.Sprite("_availableGradient");
}

}  // namespace Ostrik::Assets::Scripts::UI::Menu::Screens::UpgradeHero

namespace Ostrik::UI
{

// --- UpgradeHeroScreenStats ---

void UpgradeHeroScreenStats::Cosntruct(UserService& userService, API::UserAPI& userApi,
                                       GameDataService& gameDataService,
                                       Assets::Scripts::Services::DisplayedHeroService& displayedHeroService,
                                       Engine::MessageBroker& broker, Engine::IVibration* vibration)
{
    _userService = &userService;
    _userAPI = &userApi;
    _gameDataService = &gameDataService;
    _displayerHeroService = &displayedHeroService;
    _broker = &broker;
    _vibration = vibration;

    // The bar limits come from the common hero settings, not from one hero, so they are set once
    // here. Without game data at this point the bars keep the limits they have.
    if (const auto& gameData = gameDataService.GD())
    {
        const Data::HeroesSetting& settings = gameData->HeroesSetting();
        const auto limits = [](UIHeroParameter* bar, int min, int max)
        {
            if (bar == nullptr)
                return;
            bar->SetMaxValue(max);
            bar->SetMinValue(min);
        };
        limits(_healthParameter, settings.minHealth, settings.maxHealth);
        limits(_damageParameter, settings.minDamagePercents, settings.maxDamagePercents);
        limits(_speedParameter, settings.minSpeed, settings.maxSpeed);
    }
    if (_upgradeButton != nullptr)
    {
        _upgradeButton->OnClick.Add([this] { UpgradeButton_OnClick(); });
        _upgradeButton->OnDisabledClick.Add(
            [this]
            {
                if (_broker != nullptr)
                    _broker->Publish(UpgradeHeroErrorMessage(HeroUpgradeErrorType::NotEnoughMoney));
            });
    }
    // Belongs to the component and not to a hero, hence _subscriptions. It can fire while no hero
    // is shown, and CheckUpgradeAvailiable returns at once in that case.
    if (const auto& user = userService.User())
        user->SoftCurrency().Subscribe([this](int) { CheckUpgradeAvailiable(); }).AddTo(_subscriptions);
}

void UpgradeHeroScreenStats::OnEnable()
{
    FollowDisplayedHero(_displayerHeroService, _displayedHeroDisposable,
                        [this](const std::shared_ptr<Hero>& hero) { SetHero(hero); });
}

void UpgradeHeroScreenStats::OnDisable()
{
    _displayedHeroDisposable.Clear();
    UnSubscribe();
}

void UpgradeHeroScreenStats::OnDestroy()
{
    _displayedHeroDisposable.Dispose();
    _disposable.Dispose();
    _subscriptions.Dispose();
}

void UpgradeHeroScreenStats::UnSubscribe()
{
    // Only what hangs on the hero is dropped. The currency subscription and a running upgrade call
    // sit in _subscriptions and go on.
    _disposable.Clear();
    _hero.reset();
}

void UpgradeHeroScreenStats::SetHero(const std::shared_ptr<Hero>& hero)
{
    // While this is false, OnLevelChanged sets the bars without animation, so a value delivered
    // during the subscribing below makes them jump to the new hero's figures. Later level changes
    // of the same hero animate.
    _heroInitialized = false;
    _disposable.Clear();
    _hero = hero;
    // Written for an available hero as well, with an empty text if there is none;
    // CheckUpgradeAvailiable decides whether it is visible.
    Write(_cardsAdvice, hero->Data().LockedText().value_or(""));
    // The values at the hero's top level do not depend on its present level, so they are set once
    // per hero and left out of OnLevelChanged.
    if (_healthParameter != nullptr)
        _healthParameter->SetMaxUpgradeValue(DisplayedStat(hero->MaxLevelHealth(), 1));
    if (_damageParameter != nullptr)
        _damageParameter->SetMaxUpgradeValue(DisplayedStat(hero->MaxLevelDamage(), _damageMultiplierToShow));
    if (_speedParameter != nullptr)
        _speedParameter->SetMaxUpgradeValue(DisplayedStat(hero->MaxLevelSpeed(), _speedMultiplierToShow));

    // The set was cleared above, so these callbacks belong to the current hero alone. The level
    // refreshes everything, the cards only the upgrade state, and the evolution cost only the
    // description.
    hero->Level().Subscribe([this](int level) { OnLevelChanged(level); }).AddTo(_disposable);
    hero->Cards().Subscribe([this](int) { CheckUpgradeAvailiable(); }).AddTo(_disposable);
    hero->NextEvolutionCardsCost().Subscribe([this](int) { UpdateCardsDescription(); }).AddTo(_disposable);
    if (_cardsBar != nullptr)
        _cardsBar->SetHero(std::make_shared<CoreHero>(hero));
    // Must come after the subscriptions, or the first fill of the bars would count as a level
    // change.
    _heroInitialized = true;
}

// The level passed in is not used: the figures are read from the hero, which also supplies those
// for the next level.
void UpgradeHeroScreenStats::OnLevelChanged(int)
{
    if (!_hero)
        return;
    const bool animated = _heroInitialized;
    if (_healthParameter != nullptr)
    {
        // Each bar gets the present value and the one after an upgrade. Both go through
        // DisplayedStat with the same multiplier, so they can be compared on the bar.
        _healthParameter->SetValue(DisplayedStat(_hero->Health().Value(), 1), animated);
        _healthParameter->SetUpgradeValue(DisplayedStat(_hero->NextLevelHealth(), 1));
    }
    if (_damageParameter != nullptr)
    {
        _damageParameter->SetValue(DisplayedStat(_hero->DamageMultiplier().Value(), _damageMultiplierToShow),
                                   animated);
        _damageParameter->SetUpgradeValue(DisplayedStat(_hero->NextLevelDamage(), _damageMultiplierToShow));
    }
    if (_speedParameter != nullptr)
    {
        _speedParameter->SetValue(DisplayedStat(_hero->Speed().Value(), _speedMultiplierToShow), animated);
        _speedParameter->SetUpgradeValue(DisplayedStat(_hero->NextLevelSpeed(), _speedMultiplierToShow));
    }
    if (_upgradeButton != nullptr)
        _upgradeButton->SetValue(static_cast<float>(_hero->UpgradeMoneyCost().Value()));
    // Availability, costs and the top-level state can all differ at the new level, so the texts
    // and the button are worked out again here.
    UpdateUpgradeTextVisibility();
    CheckUpgradeAvailiable();
    UpdateCardsDescription();
}

void UpgradeHeroScreenStats::UpdateUpgradeTextVisibility()
{
    if (!_hero)
        return;
    // The gain from an upgrade is shown only for an available hero that still has a level to
    // reach.
    const bool shown = _hero->IsAvailable().Value() && !_hero->IsMaxLevel();
    for (UIHeroParameter* bar : {_healthParameter, _damageParameter, _speedParameter})
        if (bar != nullptr)
            bar->SetUpgradeTextActive(shown);
}

// Picks the first case that applies: locked, at the top level, too few cards, and last the upgrade
// button. The order matters, because a locked hero should show its advice and not a count of
// cards, and the costs are compared only below the top level.
void UpgradeHeroScreenStats::CheckUpgradeAvailiable()
{
    if (!_hero)
        return;
    // Sets all four widgets in every case, so nothing stays visible from the case shown before.
    const auto warn = [this](bool button, bool panel, bool advice, bool cardsWarning)
    {
        Show(_upgradeButton, button);
        Show(_warningPanel, panel);
        Show(_cardsAdvice, advice);
        Show(_cardsWarning, cardsWarning);
    };
    // The advice shown here is the text that SetHero wrote for this hero.
    if (!_hero->IsAvailable().Value())
    {
        warn(false, true, true, false);
        return;
    }
    if (_hero->IsMaxLevel())
    {
        Write(_warningText, "Maximum level of batller progression reached");
        warn(false, true, false, true);
        return;
    }
    // Having exactly the cost is enough: with 8 cards of 10 the warning shows, with 10 of 10 the
    // button does.
    if (_hero->Cards().Value() < _hero->UpgradeCardsCost().Value())
    {
        Write(_warningText, "Not enough batller cards to increase rank");
        warn(false, true, false, true);
        return;
    }
    warn(true, false, false, false);
    if (_upgradeButton == nullptr)
        return;
    const auto& user = _userService != nullptr ? _userService->User() : nullptr;
    // Without a user the balance counts as 0, so any positive cost leaves the button disabled.
    const int money = user ? user->SoftCurrency().Value() : 0;
    // Lack of money disables the button but leaves it visible, unlike lack of cards. With a cost
    // of 500, 499 disables it and 500 enables it. The _upgrading flag keeps it disabled when a
    // change in money, cards or level arrives during a running call.
    _upgradeButton->SetDisabled(_upgrading || money < _hero->UpgradeMoneyCost().Value());
    SetUpgradeLook(_hero->IsRarityUpgradeLevel());
}

// Uses the button without a null check; the caller has to make sure it exists, as
// CheckUpgradeAvailiable does by returning early.
void UpgradeHeroScreenStats::SetUpgradeLook(bool evolution)
{
    _upgradeButton->SetText(evolution ? "Evolution" : "Level up");
    _upgradeButton->SetGradientImage(evolution ? _upgradeRarityGradientSprite : _upgradeGradientSprite);
    _upgradeButton->SetButtonImage(evolution ? _upgradeRaritySprite : _upgradeSprite);
}

void UpgradeHeroScreenStats::UpdateCardsDescription()
{
    if (!_hero)
        return;
    // At the top level there is no next rarity level to name, so the bar is hidden and a fixed
    // text takes its place.
    if (_hero->IsMaxLevel())
    {
        Write(_cardsDescription, "You have collected the maximum number of cards for this battler");
        Show(_cardsBar, false);
        return;
    }
    // Shown again explicitly, because a hero at the top level may have hidden the bar before.
    Show(_cardsBar, true);
    Write(_cardsDescription, Engine::TextFormat::Format("Train your hero to level {0} to increase his rank",
                                                        _hero->NextRarityLevel().Value()));
}

void UpgradeHeroScreenStats::UpgradeButton_OnClick()
{
    // The hero is also absent while the component is disabled, since OnDisable lets it go.
    if (!_hero || _userAPI == nullptr || _upgradeButton == nullptr)
        return;
    // Set before the request starts: if the answer came during Subscribe and the flag were set
    // afterwards, it would stay true and the button would remain disabled.
    _upgrading = true;
    _upgradeButton->SetDisabled(true);
    // The merged record brings the new level through OnLevelChanged while the call still counts as
    // running; the check after it enables the button when the money suffices.
    const auto ended = [this](bool merged)
    {
        // Has to be reset before CheckUpgradeAvailiable, which would otherwise disable the button
        // once more.
        _upgrading = false;
        if (merged && _vibration != nullptr)
            _vibration->Vibrate(100);
        CheckUpgradeAvailiable();
    };
    // Kept in _subscriptions and not in _disposable: showing another hero clears _disposable,
    // which would lose the answer and leave _upgrading set. Both callbacks hold their own copy of
    // ended, as the local is gone once this method returns.
    _userAPI->UpgradeHero(_hero->Id())
        .Subscribe([ended](const API::UserDtoPtr& record) { ended(record != nullptr); },
                   [ended](std::exception_ptr error)
                   {
                       // An exception_ptr cannot be read directly; rethrowing it is the way to get
                       // at the exception and log it.
                       try
                       {
                           std::rethrow_exception(error);
                       }
                       catch (const std::exception& e)
                       {
                           Engine::Debug::LogException(e);
                       }
                       // A failed call ends like one without a record: no vibration, and the
                       // button returns to the state that the cards and money allow.
                       ended(false);
                   })
        .AddTo(_subscriptions);
}

void UpgradeHeroScreenStats::Load(const LayoutFields& f)
{
    // The member's present value is passed along as the default, so a layout without this key
    // keeps the multiplier from the class.
    _speedMultiplierToShow = f.Int("_speedMultiplierToShow", _speedMultiplierToShow);
    _damageMultiplierToShow = f.Int("_damageMultiplierToShow", _damageMultiplierToShow);
    _healthParameter = f.Ref<UIHeroParameter>("_healthParameter");
    _damageParameter = f.Ref<UIHeroParameter>("_damageParameter");
    _speedParameter = f.Ref<UIHeroParameter>("_speedParameter");
    _cardsDescription = f.Ref<Engine::Text>("_cardsDescription");
    _cardsBar = f.Ref<HeroCardsBar>("_cardsBar");
    _upgradeButton = f.Ref<BaseButton>("_upgradeButton");
    _upgradeSprite = f.Sprite("_upgradeSprite");
    _upgradeGradientSprite = f.Sprite("_upgradeGradientSprite");
    _upgradeRaritySprite = f.Sprite("_upgradeRaritySprite");
    _upgradeRarityGradientSprite = f.Sprite("_upgradeRarityGradientSprite");
    _warningPanel = f.Object("_warningPanel");
    _cardsWarning = f.Object("_cardsWarning");
    _cardsAdvice = f.Ref<Engine::Text>("_cardsAdvice");
    _warningText = f.Ref<Engine::Text>("_warningText");
}

// --- HeroPassiveCard ---

void HeroPassiveCard::Init(const std::shared_ptr<HeroPassive>& passive)
{
    // A card is reused for one hero after another, so the level subscription of the earlier
    // passive must go first. After a null passive the card follows nothing, and
    // ShowUpgradePassiveScreen does nothing.
    _disposable.Clear();
    _passive = passive;
    if (!passive)
        return;
    Write(_title, passive->Title());
    if (_icon != nullptr)
        _icon->SetImage(passive->IconAddress());
    // Captured by value, since the callback runs long after this method has returned.
    const Rarity first = passive->FirstLevelRarity();
    passive->Level()
        .Subscribe(
            [this, first](int level)
            {
                // Level 0 means the passive is still locked. Following the level lets the card
                // switch from its locked to its available look while it is on screen.
                if (level > 0)
                {
                    if (_background != nullptr)
                        _background->SetSprite(_availableSprite);
                    Show(_lockIcon, false);
                    Write(_level, Engine::TextFormat::Format("Level {0}", level));
                    return;
                }
                if (_background != nullptr)
                    _background->SetSprite(_lockedSprite);
                Show(_lockIcon, true);
                const auto& gameData = _gameDataService != nullptr ? _gameDataService->GD() : nullptr;
                // For a passive that starts at Epic, with epicLevel at 20, the card reads "Unlocks
                // at Level 20". Without game data it falls back to 1, the level UnlockLevel gives
                // for Common.
                const int unlock = gameData ? UnlockLevel(gameData->HeroesSetting(), first) : 1;
                Write(_level, Engine::TextFormat::Format("Unlocks at Level {0}", unlock));
            })
        .AddTo(_disposable);
    Show(_upgradeIcon, false);
}

void HeroPassiveCard::ShowUpgradePassiveScreen()
{
    // The same passive that the card shows is handed on; a card without one ignores the tap.
    if (_passive && _screensService != nullptr)
        _screensService->ShowUpgradePassiveScreen(_passive);
}

void HeroPassiveCard::Load(const LayoutFields& f)
{
    _title = f.Ref<Engine::Text>("_title");
    _level = f.Ref<Engine::Text>("_level");
    _icon = f.Ref<AsyncImage>("_icon");
    _background = f.Ref<Engine::Image>("_background");
    _availableSprite = f.Sprite("_availableSprite");
    _lockedSprite = f.Sprite("_lockedSprite");
    _upgradeIcon = f.Object("_upgradeIcon");
    _lockIcon = f.Object("_lockIcon");
    _button = f.Ref<Engine::Button>("_button");
}

// --- UpgradeHeroScreenPassives ---

void UpgradeHeroScreenPassives::Construct(
    Assets::Scripts::Services::DisplayedHeroService& displayedHeroService)
{
    _displayedHeroService = &displayedHeroService;
}

void UpgradeHeroScreenPassives::OnEnable()
{
    FollowDisplayedHero(_displayedHeroService, _displayedHeroDisposable,
                        [this](const std::shared_ptr<Hero>& hero) { Subscribe(hero); });
}

void UpgradeHeroScreenPassives::Subscribe(const std::shared_ptr<Hero>& hero)
{
    _hero = hero;
    const auto& passives = hero->Passives();
    // Pairs passives and cards by position and stops at the shorter list: with 5 passives and 3
    // cards, the first 3 passives are shown. The level subscriptions live in the cards, so none is
    // kept here.
    for (std::size_t i = 0; i < passives.size() && i < _heroPassiveCards.size(); ++i)
        _heroPassiveCards[i]->Init(passives[i]);
}

void UpgradeHeroScreenPassives::Load(const LayoutFields& f)
{
    _heroPassiveCards = f.Refs<HeroPassiveCard>("_heroPassiveCards");
}

// --- UpgradeHeroScreenUserInfo ---

void UpgradeHeroScreenUserInfo::Construct(
    Assets::Scripts::Services::DisplayedHeroService& displayedHeroService)
{
    _displayedHeroService = &displayedHeroService;
}

void UpgradeHeroScreenUserInfo::OnEnable()
{
    FollowDisplayedHero(_displayedHeroService, _displayedHeroDisposable,
                        [this](const std::shared_ptr<Hero>& hero) { Subscribe(hero); });
}

void UpgradeHeroScreenUserInfo::OnDisable()
{
    // As in the other parts, the source of heroes is cut first and the current hero let go after
    // it.
    _displayedHeroDisposable.Clear();
    UnSubscribe();
}

void UpgradeHeroScreenUserInfo::OnDestroy()
{
    _displayedHeroDisposable.Dispose();
    _disposable.Dispose();
}

void UpgradeHeroScreenUserInfo::UnSubscribe()
{
    _disposable.Clear();
    _hero.reset();
}

void UpgradeHeroScreenUserInfo::Subscribe(const std::shared_ptr<Hero>& hero)
{
    // Without this the former hero's level and rarity would still write to the same widgets.
    UnSubscribe();
    _hero = hero;
    // The name is written once per hero, while level and rarity are followed.
    Write(_heroName, hero->Name());
    hero->Level().Subscribe([this](int) { UpdateHeroDescription(); }).AddTo(_disposable);
    hero->Rarity()
        .Subscribe(
            [this](Rarity rarity)
            {
                // The description holds both rarity and level, so each of the two subscriptions
                // rewrites it whole; the background depends on rarity alone.
                UpdateHeroDescription();
                SetRarityHeroBackground(rarity);
            })
        .AddTo(_disposable);
}

void UpgradeHeroScreenUserInfo::UpdateHeroDescription()
{
    // Reads both values from the hero, whichever of them changed. An Epic hero at level 12 gives
    // "Epic | Level 12".
    if (_hero)
        Write(_heroDescription,
              Engine::TextFormat::Format("{0} | Level {1}", RarityName(_hero->Rarity().Value()),
                                         _hero->Level().Value()));
}

void UpgradeHeroScreenUserInfo::SetRarityHeroBackground(Rarity rarity)
{
    // A negative value becomes a very large unsigned one, so the single upper bound check below
    // covers both ends. Outside the range the background stays as it is.
    const auto index = static_cast<std::size_t>(rarity);
    if (_heroRarityBackground != nullptr && index < _rarityBackgrounds.size())
        _heroRarityBackground->SetSprite(_rarityBackgrounds[index]);
}

void UpgradeHeroScreenUserInfo::Load(const LayoutFields& f)
{
    _heroDescription = f.Ref<Engine::Text>("_heroDescription");
    _heroName = f.Ref<Engine::Text>("_heroName");
    _heroRarityBackground = f.Ref<Engine::Image>("_heroRarityBackground");
    // The order must match the numeric values of Rarity, because SetRarityHeroBackground uses the
    // rarity as the index. The loop runs over _rarityBackgrounds, so that array may not have more
    // entries than there are keys here.
    const char* keys[] = {"_commonHeroBackground", "_rareHeroBackground", "_epicHeroBackground",
                          "_legendaryHeroBackground", "_chromaticHeroBackground"};
    for (std::size_t i = 0; i < _rarityBackgrounds.size(); ++i)
        _rarityBackgrounds[i] = f.Sprite(keys[i]);
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::Assets::Scripts::UI::Menu::Screens::UpgradeHero::UpgradeHeroScreen>;
template class Engine::Injectable<Ostrik::UI::UpgradeHeroScreenStats>;
template class Engine::Injectable<Ostrik::UI::HeroPassiveCard>;
template class Engine::Injectable<Ostrik::UI::UpgradeHeroScreenPassives>;
template class Engine::Injectable<Ostrik::UI::UpgradeHeroScreenUserInfo>;
