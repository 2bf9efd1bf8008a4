#pragma once

namespace Ostrik
{

// The match's component types for the battle's templates (units/template_values.h).
void AddMatchTemplateComponents();

}  // namespace Ostrik
