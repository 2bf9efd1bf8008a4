#include "game/ui/hud/aim_button.h"
#include "game/ui/hud/game_ui.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"

namespace Ostrik::UI
{

// The battle HUD's component types by the names the layouts use.
void RegisterHudLayoutTypes()
{
    LayoutTypes::Register<GameUI>("GameUI");
    LayoutTypes::Register<AimButton>("AimButton");
    LayoutTypes::Register<AimChangeButton>("AimChangeButton");
}

}  // namespace Ostrik::UI
