/*
 * Registers the tutorial's overlay objects and its menu step logic with LayoutTypes, each under a
 * string equal to its class name. The work happens in the initialiser of a function-local static,
 * so repeated calls do not register twice.
 */
#include "game/tutorial/tutorial_installer.h"

#include "engine/di/container.h"
#include "game/core/platform/game_data_service.h"
#include "game/tutorial/menu/menu_tutorial_logic.h"
#include "game/tutorial/objects/talking_head.h"
#include "game/tutorial/objects/tutorial_hand.h"
#include "game/tutorial/objects/tutorial_hand_menu.h"
#include "game/tutorial/objects/ui_blocker.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::Tutorial
{

void RegisterTutorialLayoutTypes()
{
    // The value itself is not used; only the one-time initialiser matters. If a registration
    // throws, the static stays uninitialised and the next call runs the whole list again.
    static const bool registered = []
    {
        using UI::LayoutTypes;
        // The string is a key separate from the C++ type, so renaming a class does not change the
        // name it is registered under.
        LayoutTypes::Register<UI::TalkingHead>("TalkingHead");
        LayoutTypes::Register<UiBlocker>("UiBlocker");
        LayoutTypes::Register<TutorialHandMenu>("TutorialHandMenu");
        LayoutTypes::Register<TutorialHand>("TutorialHand");
        LayoutTypes::Register<TutorialMenuLogic>("TutorialMenuLogic");
        LayoutTypes::Register<EnterNameLogic>("EnterNameLogic");
        LayoutTypes::Register<TapTrophyRoadLogic>("TapTrophyRoadLogic");
        LayoutTypes::Register<ClaimTrophyRoadLogic>("ClaimTrophyRoadLogic");
        LayoutTypes::Register<OpenBoxLogic>("OpenBoxLogic");
        LayoutTypes::Register<CloseTrophyRoadLogic>("CloseTrophyRoadLogic");
        LayoutTypes::Register<TapHeroMenuLogic>("TapHeroMenuLogic");
        LayoutTypes::Register<TapSelectHeroLogic>("TapSelectHeroLogic");
        LayoutTypes::Register<TapUpgradeHeroLogic>("TapUpgradeHeroLogic");
        LayoutTypes::Register<CloseUpgradeHeroLogic>("CloseUpgradeHeroLogic");
        LayoutTypes::Register<TapBattleLogic>("TapBattleLogic");
        return true;
    }();
    (void)registered;
}

}  // namespace Ostrik::Tutorial
