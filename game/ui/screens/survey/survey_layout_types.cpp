/*
 * Registers the survey screen, its two kinds of answer row and the Send handler under the names
 * that the layouts use.
 */
#include "game/ui/screens/area_layout_types.h"
#include "game/ui/screens/survey/survey_screen.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

void RegisterSurveyTypes()
{
    LayoutTypes::Register<SurveyScreen>("SurveyScreen");
    LayoutTypes::Register<SurveyStars>("SurveyStars");
    LayoutTypes::Register<SurveySelector>("SurveySelector");
    LayoutTypes::RegisterHandler<SurveyScreen>("SurveyScreen", "Send", &SurveyScreen::Send);
}

}  // namespace Ostrik::UI
