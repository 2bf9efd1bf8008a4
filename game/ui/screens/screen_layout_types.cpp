/*
 * Ties string names to C++ component types and member functions, so that a layout can refer to a
 * screen or a click action by text. The types shared by the screens are registered here directly,
 * followed by the actions they expose. The home, shop, hero, upgrade, trophy road, trials and
 * offers groups then add their own through the functions called at the end.
 */
#include "game/ui/ui_layout_types.h"

#include "game/ui/screens/area_layout_types.h"
#include "game/ui/screens/base_layout.h"
#include "game/ui/screens/home/home_types.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/shop/shop_types.h"
#include "game/ui/screens/ui_screen.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

// The screens' component types by the names the layouts use, with their handlers.
void RegisterScreenLayoutTypes()
{
    LayoutTypes::Register<UIScreen>("UIScreen");
    LayoutTypes::Register<GlobalUi>("GlobalUi");
    LayoutTypes::Register<MainMenuScreensService>("MainMenuScreensService");
    LayoutTypes::Register<BaseLayout>("BaseLayout");

    // A handler is keyed by two strings, the type's registered name and the action's name;
    // changing either one cuts off the layouts that use it.
    LayoutTypes::RegisterHandler<BaseLayout>("BaseLayout", "OnHomeNavigationClick",
                                             &BaseLayout::OnHomeNavigationClick);
    LayoutTypes::RegisterHandler<BaseLayout>("BaseLayout", "OnReturnNavigationClick",
                                             &BaseLayout::OnReturnNavigationClick);
    LayoutTypes::RegisterHandler<BaseLayout>("BaseLayout", "OnBackgroundClick",
                                             &BaseLayout::OnBackgroundClick);
    LayoutTypes::RegisterHandler<MainMenuScreensService>("MainMenuScreensService", "Back",
                                                         &MainMenuScreensService::Back);
    RegisterHomeScreenTypes();
    RegisterShopScreenTypes();
    RegisterHeroesScreenTypes();
    RegisterUpgradeHeroScreenTypes();
    RegisterUpgradePassiveScreenTypes();
    RegisterTrophyRoadTypes();
    RegisterTrialsTypes();
    RegisterOffersTypes();
}

}  // namespace Ostrik::UI
