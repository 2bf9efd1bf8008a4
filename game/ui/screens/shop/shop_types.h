#pragma once

namespace Ostrik::UI
{

// The shop screen's, its lots' and the lot confirmation's component types and handlers, by the names
// the layouts use.
void RegisterShopScreenTypes();

}  // namespace Ostrik::UI
