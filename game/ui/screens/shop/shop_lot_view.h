/*
 * Declares a shop lot's tile and the four panels that can fill it, one for each kind of reward.
 * The view owns the lot through a shared pointer and passes the lot's data to the chosen panel,
 * which keeps just a plain pointer to it. Widgets are plain pointers bound by Load and may be
 * null. The view and the cards panel hold stream subscriptions, which they dispose of in
 * OnDestroy.
 */
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/di/lifecycle.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"

namespace Engine
{
class Button;
class Container;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Ostrik
{

class GameDataHelper;
class Lot;
class PriceBlock;
class ProgressBar;
class ShopLotView;
class ShopService;
class UserService;
namespace Data
{
class ShopLot;
}
namespace UI
{
class AsyncImage;
class IUiSound;
class LayoutFields;
class ModalsService;
}  // namespace UI

// A soft, hard or energy pack: its amount and icon on the currency's background.
class MoneyLotContent final : public Engine::Component, public Engine::Injectable<MoneyLotContent>
{
public:
    void Construct(GameDataHelper& gameDataHelper) { _gameDataHelper = &gameDataHelper; }
    // Takes the view as well, because it changes the tile's background through Bg().
    void Init(const Data::ShopLot& lot, ShopLotView& baseView);
    void Load(const UI::LayoutFields& f);

private:
    // Not owned: valid only as long as the lot it was taken from.
    const Data::ShopLot* _lot = nullptr;
    Engine::Text* _countText = nullptr;
    UI::AsyncImage* _icon = nullptr;
    // One of these is picked by currency type.
    Engine::SpritePtr _hardBg;
    Engine::SpritePtr _softBg;
    Engine::SpritePtr _energyBg;
    GameDataHelper* _gameDataHelper = nullptr;
};

// A box lot: the title and icon of the box that the lot's item id leads to.
class BoxLotContent final : public Engine::Component, public Engine::Injectable<BoxLotContent>
{
public:
    void Construct(GameDataHelper& gameDataHelper) { _gameDataHelper = &gameDataHelper; }
    void Init(const Data::ShopLot& lot);
    void Load(const UI::LayoutFields& f);

private:
    const Data::ShopLot* _lot = nullptr;
    Engine::Text* _title = nullptr;
    UI::AsyncImage* _icon = nullptr;
    GameDataHelper* _gameDataHelper = nullptr;
};

// A hero's cards: how many the lot adds and how far the user's hero is to its next evolution.
class CardsLotContent final : public Engine::Component, public Engine::Injectable<CardsLotContent>
{
public:
    void Construct(GameDataHelper& gameDataHelper) { _gameDataHelper = &gameDataHelper; }
    // May be called again for another lot; it clears the earlier subscriptions first.
    void Init(const Data::ShopLot& lot);
    // The subscribed handlers write to the bar through a plain pointer, so they must stop when
    // this panel goes.
    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const UI::LayoutFields& f);

private:
    const Data::ShopLot* _lot = nullptr;
    Engine::Text* _valueText = nullptr;
    UI::AsyncImage* _portrait = nullptr;
    ProgressBar* _cardsBar = nullptr;
    GameDataHelper* _gameDataHelper = nullptr;
    Engine::Disposables _subscriptions;
};

// Cards not bound to one hero: just the amount, with a plus sign.
class CommonCardsLotContent final : public Engine::Component
{
public:
    void Init(const Data::ShopLot& lot);
    void Load(const UI::LayoutFields& f);

private:
    const Data::ShopLot* _lot = nullptr;
    Engine::Text* _valueText = nullptr;
};

// One lot of the shop. Daily and currency lots are bought at the tap, boxes through their
// confirmation.
class ShopLotView final : public Engine::Component, public Engine::Injectable<ShopLotView>
{
public:
    // Makes injected views from a template.
    class Factory
    {
    public:
        explicit Factory(Engine::Container& container) : _container(container) {}
        ShopLotView* Create(const Engine::Template& objectTemplate, Engine::Transform& parent);

    private:
        // A reference, so the container must outlive the factory.
        Engine::Container& _container;
    };

    void Construct(UI::IUiSound& audioService, ShopService& shopService, GameDataHelper& gameDataHelper,
                   UI::ModalsService& modalsService);

    // Shows a lot in place of the previous one. Null hides the panels and leaves the view without
    // a lot, after which taps do nothing.
    void Init(std::shared_ptr<Lot> lot);
    void OnClick();

    Engine::Image* Bg() const { return _bg; }
    // Null until Init has been given a lot.
    const std::shared_ptr<Lot>& Shown() const { return _lot; }
    // A direct purchase is under way: taps wait for its end.
    bool Purchasing() const { return _purchasing; }

    void OnDestroy() override { _subscriptions.Dispose(); }
    void Load(const UI::LayoutFields& f);

private:
    // Sets the claimed, price and free elements and the button from _lot and _purchasing; it must
    // follow each change of either.
    void Refresh();

    Engine::Button* _button = nullptr;
    Engine::Text* _discountText = nullptr;
    Engine::GameObject* _discountBlock = nullptr;
    PriceBlock* _priceBlock = nullptr;
    Engine::GameObject* _priceElement = nullptr;
    Engine::GameObject* _freeElement = nullptr;
    Engine::GameObject* _claimedElement = nullptr;
    MoneyLotContent* _moneyLotContent = nullptr;
    BoxLotContent* _boxLotContent = nullptr;
    CardsLotContent* _cardsLotContent = nullptr;
    CommonCardsLotContent* _commonCardsLotContent = nullptr;
    Engine::Image* _bg = nullptr;
    // May be empty, in which case common cards keep the background already there.
    Engine::SpritePtr _commonCardBg;

    // Shared with the confirmation modal when a tap opens it.
    std::shared_ptr<Lot> _lot;
    bool _purchasing = false;
    UI::IUiSound* _audioService = nullptr;
    ShopService* _shopService = nullptr;
    GameDataHelper* _gameDataHelper = nullptr;
    UI::ModalsService* _modalsService = nullptr;
    // Holds the lot's Received stream and any direct purchase; both call back into this view.
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik
