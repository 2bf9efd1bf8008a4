/*
 * Ties the string a layout uses for a battle HUD component to the C++ type behind it, one
 * registration per type. Each string here equals its class name, but the two are separate: after a
 * class is renamed, the old string still has to be registered for layouts that use it. The call
 * belongs before the reading of any layout that names one of these types.
 */
#include "game/ui/hud/aim_button.h"
#include "game/ui/hud/game_ui.h"
#include "game/ui/hud/killfeed.h"
#include "game/ui/hud/level_up.h"
#include "game/ui/hud/notifications.h"
#include "game/ui/hud/unit_bars.h"
#include "game/ui/hud/unit_panels.h"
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
    LayoutTypes::Register<PlayerInfo>("PlayerInfo");
    LayoutTypes::Register<ZombieInfo>("ZombieInfo");
    LayoutTypes::Register<PlayerInfoReloadBar>("PlayerInfoReloadBar");
    LayoutTypes::Register<Minimap>("Minimap");
    LayoutTypes::Register<BattleRoyaleTimer>("BattleRoyaleTimer");
    LayoutTypes::Register<HealthBar>("HealthBar");
    LayoutTypes::Register<ArmorBar>("ArmorBar");
    LayoutTypes::Register<DamageNumbers>("DamageNumbers");
    // A type of its own beside the plural above; swapping the two strings would bind each name to
    // the other's type.
    LayoutTypes::Register<DamageNumber>("DamageNumber");
    LayoutTypes::Register<WeaponInfo>("WeaponInfo");
    LayoutTypes::Register<LevelUpUi>("LevelUpUi");
    LayoutTypes::Register<BonusCard>("BonusCard");
    LayoutTypes::Register<LevelBar>("LevelBar");
    LayoutTypes::Register<Killfeed>("Killfeed");
    LayoutTypes::Register<CharacterDeathView>("CharacterDeathView");
    LayoutTypes::Register<SystemNotifications>("SystemNotifications");
    LayoutTypes::Register<PlayerTextNotifications>("PlayerTextNotifications");
    LayoutTypes::Register<BubbleNotification>("BubbleNotification");
    LayoutTypes::Register<DamageFadePanel>("DamageFadePanel");
}

}  // namespace Ostrik::UI
