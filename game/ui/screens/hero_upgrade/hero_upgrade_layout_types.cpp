/*
 * Ties the names used in layouts to the hero upgrade components, and one handler name to a method.
 */
#include "game/ui/screens/area_layout_types.h"
#include "game/ui/screens/hero_upgrade/upgrade_hero_screen.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

void RegisterUpgradeHeroScreenTypes()
{
    using Assets::Scripts::UI::Menu::Screens::UpgradeHero::UpgradeHeroScreen;
    LayoutTypes::Register<UpgradeHeroScreen>("UpgradeHeroScreen");
    LayoutTypes::Register<UpgradeHeroScreenStats>("UpgradeHeroScreenStats");
    LayoutTypes::Register<UpgradeHeroScreenPassives>("UpgradeHeroScreenPassives");
    LayoutTypes::Register<HeroPassiveCard>("HeroPassiveCard");
    LayoutTypes::Register<UpgradeHeroScreenUserInfo>("UpgradeHeroScreenUserInfo");
    // The passive card's tap is bound by name from the layout; the select and upgrade buttons get
    // their handlers in code, during injection.
    LayoutTypes::RegisterHandler<HeroPassiveCard>("HeroPassiveCard", "ShowUpgradePassiveScreen",
                                                  &HeroPassiveCard::ShowUpgradePassiveScreen);
}

}  // namespace Ostrik::UI
