#pragma once

#include "engine/core/event.h"
#include "engine/rx/reactive_property.h"
#include "game/data/documents.h"

#include <string>

namespace Ostrik
{

class IAPService;

// A lot or offer as the shop screens show it.
class ShopItem
{
public:
    virtual ~ShopItem() = default;
    ShopItem(const ShopItem&) = delete;
    ShopItem& operator=(const ShopItem&) = delete;

    const Data::Product& Product() const noexcept { return *_product; }
    // The store's localized price for real money, else "<price> <currency>" ("150 Soft").
    std::string Price() const;

protected:
    ShopItem(const Data::Product& product, const IAPService& store) : _product(&product), _store(&store) {}

private:
    const Data::Product* _product;
    const IAPService* _store;
};

class Lot final : public ShopItem
{
public:
    // `data` has a product.
    Lot(const Data::ShopLot& data, const IAPService& store, bool received);

    const Data::ShopLot& Data() const noexcept { return *_data; }
    const Engine::ReadOnlyReactiveProperty<bool>& Received() const noexcept { return _recieved; }
    std::string ItemId() const;
    int Quantity() const;
    void Recive() { _recieved.SetValue(true); }

private:
    const Data::ShopLot* _data;
    Engine::ReactiveProperty<bool> _recieved;
};

// The shop's offer (the document is `Data::Offer`).
class Offer final : public ShopItem
{
public:
    // `data` has a product.
    Offer(const Data::Offer& data, int timeLeft, bool viewed, const IAPService& store);

    const Data::Offer& Data() const noexcept { return *_data; }
    int TimeLeft() const noexcept { return _timeLeft; }
    const Engine::ReadOnlyReactiveProperty<bool>& IsNew() const noexcept { return _isNew; }
    void MarkViewed() { _isNew.SetValue(false); }

    // Raised when the offer is bought.
    Engine::Event<> OnRemoved;

private:
    const Data::Offer* _data;
    int _timeLeft;
    Engine::ReactiveProperty<bool> _isNew;
};

}  // namespace Ostrik
