#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/template.h"
#include "engine/di/lifecycle.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"

namespace Engine
{
class Container;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Ostrik
{

class GameDataHelper;
class Offer;
class OfferInfo;
class OfferView;
class PriceBlock;
class ShopService;

namespace UI
{
class AsyncImage;
class IUiSound;
class LayoutFields;
class ModalsService;

// The hero of a hero offer: its full-height picture on the background of the user's hero's rarity.
class HeroOfferContent final : public Engine::Component, public Engine::Injectable<HeroOfferContent>
{
public:
    void Construct(GameDataHelper& gameDataHelper) { _gameDataHelper = &gameDataHelper; }
    void Init(const Offer& offer, OfferView& baseView);
    void Load(const LayoutFields& f);

private:
    AsyncImage* _portrait = nullptr;
    Engine::SpritePtr _commonBgSprite, _rareBgSprite, _epicBgSprite, _legendaryBgSprite, _chromaticBgSprite;
    Engine::Color _commonHeaderColor, _rareHeaderColor, _epicHeaderColor, _legendaryHeaderColor,
        _chromaticHeaderColor;
    GameDataHelper* _gameDataHelper = nullptr;
};

// A bundle's items, one slot each: currencies by their icon and amount, boxes by their picture and
// title.
class LevelUpOfferContent final : public Engine::Component, public Engine::Injectable<LevelUpOfferContent>
{
public:
    void Construct(GameDataHelper& gameDataHelper) { _gameDataHelper = &gameDataHelper; }
    void Init(const Offer& offer, OfferView& baseView);
    void Load(const LayoutFields& f);

private:
    // Each slot's picture holds the address it shows and lets it go with the card.
    std::vector<AsyncImage*> _itemImages;
    std::vector<Engine::Text*> _itemTexts;
    Engine::SpritePtr _softCurrencyIcon;
    Engine::SpritePtr _hardCurrencyIcon;
    GameDataHelper* _gameDataHelper = nullptr;
};

}  // namespace UI

// A special offer's large card in the shop: title, price, discount, time left with the new-offer
// marker, and the hero or bundle it sells. It goes when its offer is bought.
class OfferView : public Engine::Component, public Engine::Injectable<OfferView>
{
public:
    // Makes injected cards from a template.
    class Factory
    {
    public:
        explicit Factory(Engine::Container& container) : _container(container) {}
        OfferView* Create(const Engine::Template& objectTemplate, Engine::Transform& parent);

    private:
        Engine::Container& _container;
    };

    void Construct(UI::IUiSound& audioService, ShopService& shopService, UI::ModalsService& modalsService);

    virtual void Init(std::shared_ptr<Offer> offer);
    void OnClick();

    Engine::Text* Name() const { return _name; }
    Engine::Image* Bg() const { return _bg; }
    Engine::Image* HeaderBg() const { return _headerBg; }
    const std::shared_ptr<Offer>& Shown() const { return _offer; }

    void OnDestroy() override;
    void Load(const UI::LayoutFields& f);

private:
    Engine::Text* _name = nullptr;
    Engine::Image* _bg = nullptr;
    Engine::Image* _headerBg = nullptr;
    OfferInfo* _offerInfo = nullptr;
    Engine::GameObject* _discountBlock = nullptr;
    Engine::Text* _discountText = nullptr;
    Engine::Text* _titile = nullptr;
    Engine::Image* _nameBg = nullptr;
    PriceBlock* _priceBlock = nullptr;
    UI::HeroOfferContent* _heroOfferContent = nullptr;
    UI::LevelUpOfferContent* _levelUpOfferContent = nullptr;
    Engine::SpritePtr _levelUpBgSprite;
    Engine::Color _levelUpHeaderColor;
    Engine::Color _levelUpOfferNameColor;
    Engine::Color _heroOfferNameColor;

    std::shared_ptr<Offer> _offer;
    Engine::EventConnection _removed = 0;
    UI::IUiSound* _audioService = nullptr;
    ShopService* _shopService = nullptr;
    UI::ModalsService* _modalsService = nullptr;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik
