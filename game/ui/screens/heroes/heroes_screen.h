#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "game/core/shared/rarity.h"
#include "game/ui/screens/ui_screen.h"

namespace Engine
{
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Ostrik
{
class CardsBar;
class Hero;
class RankBar;
class UserService;
namespace Assets::Scripts::Services
{
class DisplayedHeroService;
}
}  // namespace Ostrik

namespace Ostrik::UI
{

class AsyncImage;
class IUiSound;
class LayoutFields;
class MainMenuScreensService;

// One hero of the heroes screen: portrait, name, rarity, level and cards, the lock of a hero not
// owned and the mark of one owned but not looked at yet. Re-bound to whichever hero its index shows.
class HeroCard final : public Engine::Component, public Engine::Injectable<HeroCard>
{
public:
    struct HeroCardBackground
    {
        Ostrik::Rarity Rarity = Ostrik::Rarity::Common;
        Engine::SpritePtr Sprite;
    };

    // Made from the card template with the menu's services injected.
    class Factory : public Engine::TemplateFactory<HeroCard>
    {
    public:
        using Engine::TemplateFactory<HeroCard>::TemplateFactory;
    };

    void Construct(MainMenuScreensService& screensService,
                   Assets::Scripts::Services::DisplayedHeroService& displayedHeroService,
                   IUiSound& audioService);

    void Init(const std::shared_ptr<Ostrik::Hero>& hero);
    void OnButtonClick();

    const std::string& HeroId() const { return _heroId; }

    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const LayoutFields& f);

private:
    RankBar* _rankBar = nullptr;
    CardsBar* _cardsBar = nullptr;
    Engine::GameObject* _locker = nullptr;
    Engine::Image* _background = nullptr;
    AsyncImage* _portrait = nullptr;
    Engine::GameObject* _newIcon = nullptr;
    Engine::GameObject* _lockText = nullptr;
    Engine::Text* _nameText = nullptr;
    Engine::GameObject* _lockedOverlay = nullptr;
    Engine::Text* _lockedText = nullptr;
    std::vector<HeroCardBackground> _cardBackgrounds;
    std::string _heroId;
    Engine::Disposables _subscriptions;
    MainMenuScreensService* _screensService = nullptr;
    Assets::Scripts::Services::DisplayedHeroService* _displayedHeroService = nullptr;
    IUiSound* _audioService = nullptr;
};

// Every hero of the game as a card, in the order of the user's hero list; the cards are made once
// and bound again by index each time the screen is displayed.
class HeroesScreen final : public UIScreen, public Engine::Injectable<HeroesScreen>
{
public:
    void Construct(UserService& userService, HeroCard::Factory& heroCardFactory,
                   MainMenuScreensService& screensService);

    const std::vector<HeroCard*>& HeroCards() const { return _heroCards; }

    void Start() override;
    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const LayoutFields& f);

private:
    void InitCards();
    void UpdateInfo();

    std::shared_ptr<const Engine::Template> _cardTemplate;
    Engine::Transform* _heroCardParent = nullptr;
    std::vector<HeroCard*> _heroCards;
    UserService* _userService = nullptr;
    HeroCard::Factory* _heroCardFactory = nullptr;
    MainMenuScreensService* _screensService = nullptr;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik::UI
