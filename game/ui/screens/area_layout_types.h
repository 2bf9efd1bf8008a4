#pragma once

namespace Ostrik::UI
{

// Each menu area's component types and handlers, by the names the layouts use; each is defined in
// a `*_layout_types.cpp` beside the area's components.
void RegisterHeroesScreenTypes();          // heroes/
void RegisterUpgradeHeroScreenTypes();     // hero_upgrade/
void RegisterUpgradePassiveScreenTypes();  // passive_upgrade/
void RegisterTrophyRoadTypes();            // trophy_road/
void RegisterTrialsTypes();                // trials/
void RegisterOffersTypes();                // offers/

}  // namespace Ostrik::UI
