/*
 * Writes a shop item's price and switches the currency icons beside it. Load binds the widgets
 * from the layout and has to run before Init, which skips whichever of them is null.
 */
#include "game/ui/screens/shop/price_block.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_format.h"
#include "game/core/meta/shop_item.h"
#include "game/ui/ui_layout.h"

namespace Ostrik
{

void PriceBlock::Init(const ShopItem& shopItem)
{
    const Data::Product& product = shopItem.Product();
    // Written for every currency type first; the Real case then replaces it with the store's own
    // string. An inGamePrice of 250 gives " 250", with a space in front.
    if (_priceText != nullptr)
        _priceText->SetText(Engine::TextFormat::Format(" {0}", product.inGamePrice));
    const auto showIcons = [this](bool element, bool hard, bool soft)
    {
        if (_currencyElement != nullptr)
            _currencyElement->SetEnabled(element);
        if (_hardIcon != nullptr)
            _hardIcon->SetActive(hard);
        if (_softIcon != nullptr)
            _softIcon->SetActive(soft);
    };
    switch (product.currencyType)
    {
        case Data::CurrencyType::Real:
            if (_priceText != nullptr)
                _priceText->SetText(shopItem.Price());
            showIcons(false, false, false);
            break;
        case Data::CurrencyType::Hard:
            showIcons(true, true, false);
            break;
        case Data::CurrencyType::Soft:
            showIcons(true, false, true);
            break;
        // An unlisted currency type keeps the in-game number and leaves the icons as they were.
        default:
            break;
    }
}

void PriceBlock::Load(const UI::LayoutFields& f)
{
    _priceText = f.Ref<Engine::Text>("_priceText");
    _hardIcon = f.Object("_hardIcon");
    _softIcon = f.Object("_softIcon");
    _currencyElement = f.Ref<Engine::LayoutElement>("_currencyElement");
}

}  // namespace Ostrik
