/*
 * Ties the shop's component classes to string names in LayoutTypes, then ties handler names on
 * four of them to member functions.
 */
#include "game/ui/screens/shop/shop_types.h"

#include "game/ui/screens/shop/offer_info.h"
#include "game/ui/screens/shop/payments_overlay.h"
#include "game/ui/screens/shop/price_block.h"
#include "game/ui/screens/shop/shop_lot_confirmation_modal.h"
#include "game/ui/screens/shop/shop_lot_view.h"
#include "game/ui/screens/shop/shop_navigation.h"
#include "game/ui/screens/shop/shop_screen.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

// The strings are the contract with the layouts. A class or method can be renamed in code while
// its string stays, but a changed string has to be changed in the layouts too.
void RegisterShopScreenTypes()
{
    LayoutTypes::Register<ShopScreen>("ShopScreen");
    LayoutTypes::Register<ShopLotView>("ShopLotView");
    LayoutTypes::Register<MoneyLotContent>("MoneyLotContent");
    LayoutTypes::Register<BoxLotContent>("BoxLotContent");
    LayoutTypes::Register<CardsLotContent>("CardsLotContent");
    LayoutTypes::Register<CommonCardsLotContent>("CommonCardsLotContent");
    LayoutTypes::Register<PriceBlock>("PriceBlock");
    LayoutTypes::Register<OfferInfo>("OfferInfo");
    LayoutTypes::Register<PaymentsOverlay>("PaymentsOverlay");
    LayoutTypes::Register<ShopLotConfirmationModal>("ShopLotConfirmationModal");
    LayoutTypes::Register<ShopNavigation>("ShopNavigation");
    LayoutTypes::Register<ShopNavigationButton>("ShopNavigationButton");

    // A handler is filed under its component's name and its own, so the first string has to match
    // the one the type is registered with above.
    LayoutTypes::RegisterHandler<ShopLotView>("ShopLotView", "OnClick", &ShopLotView::OnClick);
    LayoutTypes::RegisterHandler<ShopNavigationButton>("ShopNavigationButton", "Click",
                                                       &ShopNavigationButton::Click);
    // The layout's name and the method's name differ here: OnScrollValueChanged runs
    // ScrollViewMoved, so a search for the layout's name does not lead to the method.
    LayoutTypes::RegisterHandler<ShopNavigation>("ShopNavigation", "OnScrollValueChanged",
                                                 &ShopNavigation::ScrollViewMoved);
    LayoutTypes::RegisterHandler<ShopLotConfirmationModal>("ShopLotConfirmationModal", "Close",
                                                           &ShopLotConfirmationModal::Close);
    LayoutTypes::RegisterHandler<ShopLotConfirmationModal>("ShopLotConfirmationModal", "Cancel",
                                                           &ShopLotConfirmationModal::Cancel);
}

}  // namespace Ostrik::UI
