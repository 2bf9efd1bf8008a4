/*
 * Fills the confirmation dialog for one lot and starts its purchase. ModalsService fetches the
 * modal and hands the lot to Init, which keeps it in _lot, writes the texts and picks a picture or
 * a cards bar by the reward's type. A press on the price button later reads that same _lot, buys
 * it and closes the dialog. Construct and Load supply the services and widgets, so they come
 * before Init.
 */
#include "game/ui/screens/shop/shop_lot_confirmation_modal.h"

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/ui/graphic.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/shop_item.h"
#include "game/core/meta/shop_service.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/kit/hero_cards_bar.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik
{

// Keeps plain addresses, so the three services must outlive the modal.
void ShopLotConfirmationModal::Construct(ShopService& shopService, GameDataHelper& gameDataHelper,
                                         UI::IUiUser& userService)
{
    _shopService = &shopService;
    _gameDataHelper = &gameDataHelper;
    _userService = &userService;
}

void ShopLotConfirmationModal::Init(std::shared_ptr<Lot> lot)
{
    Show();
    _lot = std::move(lot);
    if (!_lot)
        return;
    if (_priceButton != nullptr)
    {
        _priceButton->SetPrice(*_lot);
        _priceButton->OnClickOld.Add([this] { PriceButton_OnClick(); });
    }
    const Data::Product& product = _lot->Product();
    // A missing title or description is written as empty text, which clears what stood there
    // before.
    if (_title != nullptr)
        _title->SetText(product.Title().value_or(""));
    if (_description != nullptr)
        _description->SetText(product.Description().value_or(""));

    const Data::ItemWithQuantity* item = _lot->Data().Item();
    const Data::Item* reward = item != nullptr ? item->Item() : nullptr;
    const auto showIcon = [this](const Data::Icon* icon)
    {
        // Without a widget, an icon or an address the picture keeps its previous state.
        if (_icon == nullptr || icon == nullptr || !icon->address)
            return;
        _icon->gameObject().SetActive(true);
        (void)_icon->SetImage(*icon->address);
    };
    // A lot with no item or no reward counts as None and gets neither picture nor cards bar.
    switch (reward != nullptr ? reward->type : Data::ItemType::None)
    {
        case Data::ItemType::Currency:
            showIcon(_lot->Data().Icon());
            break;
        case Data::ItemType::Box:
            if (_gameDataHelper != nullptr)
                if (const Data::Box* box = _gameDataHelper->BoxFromItemId(_lot->ItemId()))
                    showIcon(box->Icon());
            break;
        case Data::ItemType::Card:
            // The card's item id leads to a hero, and the user's own view of that hero is then
            // found by id. With no match the bar is left alone.
            if (_cardsBar != nullptr && _gameDataHelper != nullptr && _userService != nullptr)
                if (const std::shared_ptr<Hero> hero = _gameDataHelper->HeroFromCardItemId(_lot->ItemId()))
                    for (const auto& view : _userService->Heroes())
                        if (view->Id() == hero->Id())
                        {
                            _cardsBar->gameObject().SetActive(true);
                            _cardsBar->SetHero(view);
                            break;
                        }
            break;
        default:
            break;
    }
}

void ShopLotConfirmationModal::PriceButton_OnClick()
{
    // Nothing here listens to the result; the dialog closes whether or not the purchase succeeds.
    if (_lot && _shopService != nullptr)
        _shopService->PurchaseLot(*_lot, "lot_modal").Subscribe();
    Close();
}

void ShopLotConfirmationModal::Load(const UI::LayoutFields& f)
{
    LoadModal(f);
    _priceButton = f.Ref<PriceButton>("_priceButton");
    _title = f.Ref<Engine::Text>("_title");
    _description = f.Ref<Engine::Text>("_description");
    _icon = f.Ref<UI::AsyncImage>("_icon");
    _cardsBar = f.Ref<UI::HeroCardsBar>("_cardsBar");
}

}  // namespace Ostrik

namespace Ostrik::UI
{

void ModalsService::ShowLotConfirmationModal(std::shared_ptr<Lot> lot)
{
    if (auto* modal = GetModal<ShopLotConfirmationModal>())
        modal->Init(std::move(lot));
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::ShopLotConfirmationModal>;
