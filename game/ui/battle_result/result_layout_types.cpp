#include "game/ui/ui_layout_types.h"

#include "game/core/platform/ads_service.h"
#include "game/ui/battle_result/win_screen.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

// The battle result screen's component types by the names the layouts use, with their handlers.
void RegisterResultLayoutTypes()
{
    LayoutTypes::Register<WinScreen>("WinScreen");
    LayoutTypes::Register<WinScreenReward>("WinScreenReward");

    LayoutTypes::RegisterHandler<WinScreen>("WinScreen", "GoToMenu", &WinScreen::GoToMenu);
    LayoutTypes::RegisterHandler<WinScreen>("WinScreen", "ShowAd", &WinScreen::ShowAd);
}

}  // namespace Ostrik::UI
