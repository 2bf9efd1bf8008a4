#include "game/core/meta/displayed_hero_service.h"
#include "game/core/meta/user_service.h"
#include "game/ui/screens/area_layout_types.h"
#include "game/ui/screens/heroes/heroes_screen.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

// The card's factory brings the container in, so the services its Construct takes are complete here.

namespace Ostrik::UI
{

void RegisterHeroesScreenTypes()
{
    LayoutTypes::Register<HeroesScreen>("HeroesScreen");
    LayoutTypes::Register<HeroCard>("HeroCard");
    LayoutTypes::RegisterHandler<HeroCard>("HeroCard", "OnButtonClick", &HeroCard::OnButtonClick);
}

}  // namespace Ostrik::UI
