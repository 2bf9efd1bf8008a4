/*
 * Ties the offers area's component classes to the string names under which the layout system knows
 * them, and ties named layout events to member functions. RegisterOffersTypes does all of it in
 * one call: component types first, then the handlers of the views that react to input, then the
 * close and cancel handlers both modals inherit. The service headers are included because
 * registering a type instantiates its injection, which needs those services as complete types.
 */
#include "game/ui/screens/area_layout_types.h"

// The types' services, for the injection their registration instantiates.
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/shop_service.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/ads_service.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/ui_services.h"

#include "game/ui/screens/offers/main_screen_offers.h"
#include "game/ui/screens/offers/offer_confirmation_modal.h"
#include "game/ui/screens/offers/wheel_of_luck.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

void RegisterOffersTypes()
{
    using OfferConfirmation::HeroOfferContent;
    using OfferConfirmation::LevelUpOfferContent;
    using OfferConfirmation::OfferConfirmationModal;
    using Shop::WheelItem;
    using Shop::WheelOfLuck;
    using Shop::WheelOfLuckBigOffer;
    using Shop::WheelOfLuckModal;

    // Each name is a plain string that the compiler does not check against the class, so renaming
    // a class leaves its key unchanged.
    LayoutTypes::Register<MainScreenOffers>("MainScreenOffers");
    LayoutTypes::Register<SmallOfferView>("SmallOfferView");
    LayoutTypes::Register<HeroOfferSmallContent>("HeroOfferSmallContent");
    LayoutTypes::Register<LevelUpOfferSmallContent>("LevelUpOfferSmallContent");
    LayoutTypes::Register<WheelOfLuckSmallContent>("WheelOfLuckSmallContent");
    LayoutTypes::Register<OfferConfirmationModal>("OfferConfirmationModal");
    LayoutTypes::Register<HeroOfferContent>("HeroOfferContent");
    LayoutTypes::Register<LevelUpOfferContent>("LevelUpOfferContent");
    LayoutTypes::Register<WheelOfLuckModal>("WheelOfLuckModal");
    LayoutTypes::Register<WheelOfLuck>("WheelOfLuck");
    LayoutTypes::Register<WheelItem>("WheelItem");
    LayoutTypes::Register<WheelOfLuckBigOffer>("WheelOfLuckBigOffer");

    // A handler is found by type name plus event name, so "Purchase" can be registered for two
    // contents without a clash.
    LayoutTypes::RegisterHandler<SmallOfferView>("SmallOfferView", "OnClick", &SmallOfferView::OnClick);
    LayoutTypes::RegisterHandler<HeroOfferContent>("HeroOfferContent", "Purchase",
                                                   &HeroOfferContent::Purchase);
    LayoutTypes::RegisterHandler<LevelUpOfferContent>("LevelUpOfferContent", "Purchase",
                                                      &LevelUpOfferContent::Purchase);
    LayoutTypes::RegisterHandler<WheelOfLuckModal>("WheelOfLuckModal", "ShowAd", &WheelOfLuckModal::ShowAd);
    LayoutTypes::RegisterHandler<WheelOfLuckBigOffer>("WheelOfLuckBigOffer", "OpenModal",
                                                      &WheelOfLuckBigOffer::OpenModal);
    // Close and Cancel are members of BaseModal, hence the base class as template argument, while
    // the key stays the concrete modal's name. A further modal here needs its name in this list as
    // well.
    for (const char* modal : {"OfferConfirmationModal", "WheelOfLuckModal"})
    {
        LayoutTypes::RegisterHandler<BaseModal>(modal, "Close", &BaseModal::Close);
        LayoutTypes::RegisterHandler<BaseModal>(modal, "Cancel", &BaseModal::Cancel);
    }
}

}  // namespace Ostrik::UI
