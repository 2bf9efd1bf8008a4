#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/di/lifecycle.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "game/ui/modals/base_modal.h"

namespace Engine
{
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ostrik
{
class GameDataHelper;
class Hero;
class HeroPassive;
class Offer;
class OfferInfo;
class PriceButton;
class ShopService;
class UserService;
}  // namespace Ostrik

namespace Ostrik::UI
{
class AsyncImage;
class IUiGameData;
class LayoutFields;
}  // namespace Ostrik::UI

namespace Ostrik::UI::OfferConfirmation
{

// A paid hero in detail: its picture, rarity and passive skills, one described at a time.
class HeroOfferContent final : public Engine::Component, public Engine::Injectable<HeroOfferContent>
{
public:
    void Construct(UserService& userService, IUiGameData& gameDataService);

    Engine::Event<> OnPurchaseClick;

    // False when the offer's hero is not among the user's heroes; the content is left unfilled.
    bool Init(const Offer& offer);
    void Purchase() { OnPurchaseClick.Invoke(); }
    void SelectPassive(const HeroPassive& passive);
    void LoadIcon(Engine::Image& image, const std::string& address);

    const std::shared_ptr<Hero>& Shown() const { return _hero; }

    void OnDestroy() override;
    void Load(const LayoutFields& f);

private:
    PriceButton* _priceButton = nullptr;
    Engine::Text* _name = nullptr;
    Engine::Text* _rarityText = nullptr;
    AsyncImage* _icon = nullptr;
    Engine::GameObject* _discountBlock = nullptr;
    Engine::Text* _discount = nullptr;
    Engine::Text* _skillName = nullptr;
    Engine::Text* _skillDescription = nullptr;
    std::vector<Engine::Image*> _skillIcons;
    std::vector<Engine::Image*> _skillButtonBg;
    std::vector<Engine::Button*> _skillButtons;
    Engine::Image* _rarityBg = nullptr;
    Engine::SpritePtr _commonRarityBg;
    Engine::SpritePtr _chromaticRarityBg;
    Engine::Color _commonBgColor = Engine::Color::white();
    Engine::Color _rareBgColor = Engine::Color::white();
    Engine::Color _epicBgColor = Engine::Color::white();
    Engine::Color _legendaryBgColor = Engine::Color::white();
    Engine::Color _commonColor = Engine::Color::white();
    Engine::Color _rareColor = Engine::Color::white();
    Engine::Color _epicColor = Engine::Color::white();
    Engine::Color _legendaryColor = Engine::Color::white();
    Engine::Color _chromaticColor = Engine::Color::white();

    std::vector<std::string> _iconAddresses;
    std::shared_ptr<Hero> _hero;
    Engine::Disposables _loads;
    UserService* _userService = nullptr;
    IUiGameData* _gameDataService = nullptr;
};

// A bundle in detail: its title, description and each of its items.
class LevelUpOfferContent final : public Engine::Component, public Engine::Injectable<LevelUpOfferContent>
{
public:
    void Construct(IUiGameData& gameDataService, GameDataHelper& gameDataHelper);

    Engine::Event<> OnPurchaseClick;

    // False at the first item that is neither currency nor a box; the items before it are shown.
    bool Init(const Offer& offer);
    void Purchase() { OnPurchaseClick.Invoke(); }

    void Load(const LayoutFields& f);

private:
    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    PriceButton* _priceButton = nullptr;
    Engine::GameObject* _discountBlock = nullptr;
    Engine::Text* _discount = nullptr;
    std::vector<AsyncImage*> _itemImages;
    std::vector<Engine::Text*> _itemTexts;
    Engine::SpritePtr _softCurrencyIcon;
    Engine::SpritePtr _hardCurrencyIcon;
    IUiGameData* _gameDataService = nullptr;
    GameDataHelper* _gameDataHelper = nullptr;
};

// A special offer in detail, bought with the price button of its content; opened from the shop and
// from the home screen's carousel.
class OfferConfirmationModal final : public BaseModal, public Engine::Injectable<OfferConfirmationModal>
{
public:
    void Construct(ShopService& shopService) { _shopService = &shopService; }

    void Init(std::shared_ptr<Offer> offer);
    void Purchase();

    // Whether a price button buys: only once the content has been filled.
    bool PurchaseAttached() const { return _purchaseAttached; }

    void Load(const LayoutFields& f);

private:
    HeroOfferContent* _heroOfferContent = nullptr;
    LevelUpOfferContent* _levelUpOfferContent = nullptr;
    OfferInfo* _offerInfo = nullptr;
    Engine::Image* _bg = nullptr;
    Engine::SpritePtr _levelUpOfferBg;

    std::shared_ptr<Offer> _offer;
    bool _purchaseAttached = false;
    ShopService* _shopService = nullptr;
};

}  // namespace Ostrik::UI::OfferConfirmation
