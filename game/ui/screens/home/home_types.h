#pragma once

namespace Ostrik::UI
{

// The home screen's, the panels' and the hero preview's component types and handlers, by the names
// the layouts use.
void RegisterHomeScreenTypes();

}  // namespace Ostrik::UI
