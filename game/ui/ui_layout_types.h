#pragma once

namespace Ostrik::UI
{

// Makes the interface's component types and their editor-callable handlers known to the layouts.
// Safe to call more than once.
void RegisterUiLayoutTypes();

// Each folder's own types and handlers, registered by RegisterUiLayoutTypes from a file beside them.
void RegisterKitLayoutTypes();            // kit/kit_layout_types.cpp
void RegisterScreenLayoutTypes();         // screens/screen_layout_types.cpp
void RegisterModalLayoutTypes();          // modals/modal_layout_types.cpp
void RegisterMenuModalLayoutTypes();      // modals/menu_modal_layout_types.cpp
void RegisterBattleLoadingLayoutTypes();  // battle_loading/battle_loading_layout_types.cpp
void RegisterRewardLayoutTypes();         // screens/reward/reward_layout_types.cpp
void RegisterResultLayoutTypes();         // battle_result/result_layout_types.cpp
void RegisterHudLayoutTypes();            // hud/hud_layout_types.cpp

}  // namespace Ostrik::UI
