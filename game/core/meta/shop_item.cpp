/*
 * Builds what the shop shows for a lot or an offer by reading the documents behind it on each
 * call. The objects hold plain pointers to the document, its product and the store, so these must
 * outlive them.
 */
#include "game/core/meta/shop_item.h"

#include "engine/ui/text_format.h"
#include "game/core/platform/iap_service.h"
#include "game/data/model/enum_names.h"

namespace Ostrik
{

std::string ShopItem::Price() const
{
    if (_product->currencyType == Data::CurrencyType::Real)
        return _store->GetpriceString(_product->productId.value_or(""));
    return Engine::TextFormat::Format("{0} {1}", _product->inGamePrice,
                                      Data::EnumToString(_product->currencyType));
}

Lot::Lot(const Data::ShopLot& data, const IAPService& store, bool received)
    : ShopItem(*data.product, store), _data(&data), _recieved(received)
{
}

std::string Lot::ItemId() const
{
    // A lot without an item has an empty id and quantity 0; an item without a document still keeps
    // its quantity.
    const Data::ItemWithQuantity* item = _data->Item();
    const Data::Item* reward = item ? item->Item() : nullptr;
    return reward ? reward->id.value_or("") : std::string();
}

int Lot::Quantity() const
{
    const Data::ItemWithQuantity* item = _data->Item();
    return item ? item->quantity : 0;
}

Offer::Offer(const Data::Offer& data, int timeLeft, bool viewed, const IAPService& store)
    : ShopItem(*data.product, store), _data(&data), _timeLeft(timeLeft), _isNew(!viewed)
{
}

}  // namespace Ostrik
