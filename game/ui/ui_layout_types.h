#pragma once

namespace Ostrik::UI
{

// Makes the interface's component types and their editor-callable handlers known to the layouts.
// Safe to call more than once.
void RegisterUiLayoutTypes();

}  // namespace Ostrik::UI
