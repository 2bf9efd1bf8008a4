/*
 * Puts the trophy road's component types into the layout registry under the names that a layout's
 * "type" values use, then adds the click handlers that layouts can name.
 */
#include "engine/rx/message_broker.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/user_service.h"
#include "game/ui/screens/area_layout_types.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/trophy_road/trophy_road.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

void RegisterTrophyRoadTypes()
{
    using namespace Trophies;
    LayoutTypes::Register<TrophiesRoadButton>("TrophiesRoadButton");
    LayoutTypes::Register<TrophiesRoadScreen>("TrophiesRoadScreen");
    LayoutTypes::Register<RaitingBar>("RaitingBar");
    LayoutTypes::Register<TrophyCard>("TrophyCard");
    LayoutTypes::Register<TrophyCardBoxContent>("TrophyCardBoxContent");
    LayoutTypes::Register<TrophyCardCurrencyContent>("TrophyCardCurrencyContent");
    LayoutTypes::Register<TrophyCardHeroContent>("TrophyCardHeroContent");
    // Handlers come after the types: LayoutTypes::AddHandler throws for a type name that has no
    // entry yet.
    LayoutTypes::RegisterHandler<TrophiesRoadButton>("TrophiesRoadButton", "OnClick",
                                                     &TrophiesRoadButton::OnClick);
    LayoutTypes::RegisterHandler<TrophyCard>("TrophyCard", "Claim", &TrophyCard::Claim);
}

}  // namespace Ostrik::UI
