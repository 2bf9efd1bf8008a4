#pragma once

#include "tools/dev-backend/dev_rules.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The player survey's outside form service, stood in for beside the backend: the game posts its form
// here when its settings name this address. It takes no key, as the real form service takes none.
namespace Ostrik::DevBackend
{

// Under the base address, like the backend's routes.
inline constexpr std::string_view SurveyFormPath = "forms/survey";

// The fields of a form-encoded body in their order; nothing when the encoding is broken.
std::optional<std::vector<std::pair<std::string, std::string>>> FormFields(std::string_view body);

// 200 for a form body carrying the survey's five fields, in the form's order, each once, the three
// ratings as counts of stars from 1 and the chosen answer not empty; 400 naming what is wrong.
Reply SurveyForm(std::string_view contentType, std::string_view body);

}  // namespace Ostrik::DevBackend
