#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/di/lifecycle.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "game/core/shared/rarity.h"
#include "game/ui/screens/ui_screen.h"

namespace Engine
{
class Button;
class IVibration;
class Image;
class MessageBroker;
class Text;
}  // namespace Engine

namespace Ostrik
{
namespace Data
{
class HeroesSetting;
}
class BaseButton;
class GameDataService;
class Hero;
class HeroPassive;
class UIHeroParameter;
class UserService;
namespace API
{
class UserAPI;
}
namespace Assets::Scripts::Services
{
class DisplayedHeroService;
}
}  // namespace Ostrik

namespace Ostrik::UI
{

class AsyncImage;
class HeroCardsBar;
class IUiSound;
class LayoutFields;
class MainMenuScreensService;

// The number a stat bar shows for a stat value: ceil(value x multiplier), the product taken in
// single precision (a multiplier of 1.1 at 100 shows 110).
int DisplayedStat(float value, int multiplier);

// The hero level at which a passive's first rarity is reached, from the data's rarity thresholds.
int UnlockLevel(const Data::HeroesSetting& settings, Rarity firstLevelRarity);

// Rarity names as the screens write them.
std::string RarityName(Rarity rarity);

}  // namespace Ostrik::UI

namespace Ostrik::Assets::Scripts::UI::Menu::Screens::UpgradeHero
{

using Ostrik::UI::IUiSound;
using Ostrik::UI::LayoutFields;
using Ostrik::UI::MainMenuScreensService;

// The screen of the hero on show: its stats, passives and cards, the upgrade and the button that
// makes it the selected hero (locked for a hero not owned).
class UpgradeHeroScreen final : public UIScreen, public Engine::Injectable<UpgradeHeroScreen>
{
public:
    void Construct(UserService& userService, IUiSound& audioService,
                   Services::DisplayedHeroService& displayedHeroService,
                   MainMenuScreensService& screensService);

    void Subscribe(const std::shared_ptr<Hero>& hero);
    void Unsubscribe();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void OnSelectClick();

    Engine::GameObject* _lock = nullptr;
    Engine::Button* _selectHeroButton = nullptr;
    Engine::Image* _selectHeroButtonImage = nullptr;
    Engine::GameObject* _buttonText = nullptr;
    Engine::Image* _buttonGradient = nullptr;
    Engine::SpritePtr _lockButton;
    Engine::SpritePtr _availableButton;
    Engine::SpritePtr _lockGradient;
    Engine::SpritePtr _availableGradient;
    Engine::Disposables _displayedHeroDisposable;
    Engine::Disposables _isAvailiableDisposable;
    std::shared_ptr<Hero> _hero;
    UserService* _userService = nullptr;
    IUiSound* _audioService = nullptr;
    Services::DisplayedHeroService* _displayedHeroService = nullptr;
    MainMenuScreensService* _screensService = nullptr;
};

}  // namespace Ostrik::Assets::Scripts::UI::Menu::Screens::UpgradeHero

namespace Ostrik::UI
{

// The stat bars with the next level's values, the cards towards the next rank and the upgrade button
// with its price or the reason there is none.
class UpgradeHeroScreenStats final : public Engine::Component,
                                     public Engine::Injectable<UpgradeHeroScreenStats>
{
public:
    void Cosntruct(UserService& userService, API::UserAPI& userApi, GameDataService& gameDataService,
                   Assets::Scripts::Services::DisplayedHeroService& displayedHeroService,
                   Engine::MessageBroker& broker, Engine::IVibration* vibration);

    void SetHero(const std::shared_ptr<Hero>& hero);
    void CheckUpgradeAvailiable();
    void UpdateCardsDescription();
    void UpdateUpgradeTextVisibility();
    void OnLevelChanged(int level);
    void UpgradeButton_OnClick();
    void UnSubscribe();

    BaseButton* UpgradeButton() const { return _upgradeButton; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    void SetUpgradeLook(bool evolution);

    int _speedMultiplierToShow = 10;
    int _damageMultiplierToShow = 100;
    UIHeroParameter* _healthParameter = nullptr;
    UIHeroParameter* _damageParameter = nullptr;
    UIHeroParameter* _speedParameter = nullptr;
    Engine::Text* _cardsDescription = nullptr;
    HeroCardsBar* _cardsBar = nullptr;
    BaseButton* _upgradeButton = nullptr;
    Engine::SpritePtr _upgradeSprite;
    Engine::SpritePtr _upgradeGradientSprite;
    Engine::SpritePtr _upgradeRaritySprite;
    Engine::SpritePtr _upgradeRarityGradientSprite;
    Engine::GameObject* _warningPanel = nullptr;
    Engine::GameObject* _cardsWarning = nullptr;
    Engine::Text* _cardsAdvice = nullptr;
    Engine::Text* _warningText = nullptr;
    std::shared_ptr<Hero> _hero;
    bool _heroInitialized = false;
    // An upgrade call is on its way: the button stays disabled until it ends, whatever else changes.
    bool _upgrading = false;
    Engine::Disposables _displayedHeroDisposable;
    Engine::Disposables _disposable;
    Engine::Disposables _subscriptions;
    UserService* _userService = nullptr;
    API::UserAPI* _userAPI = nullptr;
    GameDataService* _gameDataService = nullptr;
    Assets::Scripts::Services::DisplayedHeroService* _displayerHeroService = nullptr;
    Engine::MessageBroker* _broker = nullptr;
    Engine::IVibration* _vibration = nullptr;
};

// One passive of the hero on show: its title, icon and level, or the level that unlocks it.
class HeroPassiveCard final : public Engine::Component, public Engine::Injectable<HeroPassiveCard>
{
public:
    void Construct(GameDataService& gameDataService, MainMenuScreensService& screensService)
    {
        _gameDataService = &gameDataService;
        _screensService = &screensService;
    }

    void Init(const std::shared_ptr<HeroPassive>& passive);
    // Bound to the card's button in the content: the passive's own upgrade screen.
    void ShowUpgradePassiveScreen();

    void OnDestroy() override { _disposable.Dispose(); }
    void Load(const LayoutFields& f);

private:
    Engine::Text* _title = nullptr;
    Engine::Text* _level = nullptr;
    AsyncImage* _icon = nullptr;
    Engine::Image* _background = nullptr;
    Engine::SpritePtr _availableSprite;
    Engine::SpritePtr _lockedSprite;
    Engine::GameObject* _upgradeIcon = nullptr;
    Engine::GameObject* _lockIcon = nullptr;
    Engine::Button* _button = nullptr;
    std::shared_ptr<HeroPassive> _passive;
    Engine::Disposables _disposable;
    GameDataService* _gameDataService = nullptr;
    MainMenuScreensService* _screensService = nullptr;
};

class UpgradeHeroScreenPassives final : public Engine::Component,
                                        public Engine::Injectable<UpgradeHeroScreenPassives>
{
public:
    void Construct(Assets::Scripts::Services::DisplayedHeroService& displayedHeroService);
    void Subscribe(const std::shared_ptr<Hero>& hero);

    void OnEnable() override;
    void OnDisable() override { _displayedHeroDisposable.Clear(); }
    void OnDestroy() override { _displayedHeroDisposable.Dispose(); }
    void Load(const LayoutFields& f);

private:
    std::vector<HeroPassiveCard*> _heroPassiveCards;
    std::shared_ptr<Hero> _hero;
    Engine::Disposables _displayedHeroDisposable;
    Assets::Scripts::Services::DisplayedHeroService* _displayedHeroService = nullptr;
};

// The hero's name, rarity and level over the background of its rarity.
class UpgradeHeroScreenUserInfo final : public Engine::Component,
                                        public Engine::Injectable<UpgradeHeroScreenUserInfo>
{
public:
    void Construct(Assets::Scripts::Services::DisplayedHeroService& displayedHeroService);
    void Subscribe(const std::shared_ptr<Hero>& hero);
    void UpdateHeroDescription();
    void SetRarityHeroBackground(Rarity rarity);
    void UnSubscribe();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    Engine::Text* _heroDescription = nullptr;
    Engine::Text* _heroName = nullptr;
    Engine::Image* _heroRarityBackground = nullptr;
    // In rarity order: common, rare, epic, legendary, chromatic.
    std::array<Engine::SpritePtr, 5> _rarityBackgrounds;
    std::shared_ptr<Hero> _hero;
    Engine::Disposables _displayedHeroDisposable;
    Engine::Disposables _disposable;
    Assets::Scripts::Services::DisplayedHeroService* _displayedHeroService = nullptr;
};

}  // namespace Ostrik::UI
