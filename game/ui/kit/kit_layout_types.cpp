/*
 * Fills the LayoutTypes registry with the kit's components and with the methods that buttons may
 * call from a layout. Types are registered first and handlers after them, each handler under the
 * name of its component type and a method name. These strings are the link to the content:
 * renaming a C++ class does not require a change here, but changing a string breaks the layouts
 * that use it.
 */
#include "game/ui/ui_layout_types.h"

#include "game/ui/kit/appearance_effect.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/kit/hero_cards_bar.h"
#include "game/ui/kit/localized_field.h"
#include "game/ui/kit/money_view.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/kit/reward_animation.h"
#include "game/ui/kit/switcher.h"
#include "game/ui/kit/tooltips.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

// The widget kit's component types by the names the layouts use, with their handlers.
void RegisterKitLayoutTypes()
{
    LayoutTypes::Register<BaseButton>("BaseButton");
    LayoutTypes::Register<OstrikButton>("OstrikButton");
    // PriceButton needs an entry besides OstrikButton because each class has its own non-virtual
    // Load, so the concrete type has to be known.
    LayoutTypes::Register<PriceButton>("PriceButton");
    LayoutTypes::Register<Switcher>("Switcher");
    LayoutTypes::Register<SettingTab>("SettingTab");
    LayoutTypes::Register<Tooltip>("Tooltip");
    LayoutTypes::Register<StatsTooltip>("StatsTooltip");
    LayoutTypes::Register<TooltipTarget>("TooltipTarget");
    LayoutTypes::Register<ProgressBar>("ProgressBar");
    LayoutTypes::Register<ParameterBar>("ParameterBar");
    LayoutTypes::Register<CardsBar>("CardsBar");
    LayoutTypes::Register<RankBar>("RankBar");
    LayoutTypes::Register<UIHeroParameter>("UIHeroParameter");
    LayoutTypes::Register<LeaguePlayerPanel>("LeaguePlayerPanel");
    LayoutTypes::Register<HeroCardsBar>("HeroCardsBar");
    LayoutTypes::Register<MoneyView>("MoneyView");
    LayoutTypes::Register<AsyncImage>("AsyncImage");
    LayoutTypes::Register<LocalizedField>("LocalizedField");
    LayoutTypes::Register<AppearanceEffect>("AppearanceEffect");
    LayoutTypes::Register<UIAnimationReward>("UIAnimationReward");

    // Handlers that buttons call, bound in the layouts.
    LayoutTypes::RegisterHandler<Switcher>("Switcher", "Switch", &Switcher::Switch);
    // The handler receives an int where SetSelection takes a bool: 0 clears the selection, and any
    // other number, such as 1, sets it. The static_cast does no check at run time, so it relies on
    // the component being a SettingTab, as the registered type name says.
    LayoutTypes::AddValueHandler("SettingTab", "SetSelection",
                                 [](Engine::Component& c, int selected)
                                 { static_cast<SettingTab&>(c).SetSelection(selected != 0); });
    LayoutTypes::RegisterHandler<HeroCardsBar>("HeroCardsBar", "UseCards", &HeroCardsBar::UseCards);
    LayoutTypes::RegisterHandler<TooltipTarget>("TooltipTarget", "TryHideTooltip",
                                                &TooltipTarget::TryHideTooltip);
}

}  // namespace Ostrik::UI
