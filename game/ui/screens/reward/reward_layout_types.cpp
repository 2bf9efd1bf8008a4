/*
 * Binds the type names written in layouts to the reward screen's C++ components, so a layout can
 * create them by name. The strings are the contract: a class can be renamed freely while its
 * string stays the same.
 */
#include "game/ui/ui_layout_types.h"

#include "game/ui/screens/reward/reward_card.h"
#include "game/ui/screens/reward/reward_contents.h"
#include "game/ui/screens/reward/reward_items.h"
#include "game/ui/screens/reward/reward_screen.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

// The reward screen's component types by the names the layouts use, with their handlers.
void RegisterRewardLayoutTypes()
{
    LayoutTypes::Register<RewardScreen>("RewardScreen");
    LayoutTypes::Register<RewardPage>("RewardPage");
    LayoutTypes::Register<RewardCard>("RewardCard");
    LayoutTypes::Register<HeroRewardContent>("HeroRewardContent");
    LayoutTypes::Register<RewardHeroSkillInfo>("RewardHeroSkillInfo");
    LayoutTypes::Register<CurrencyRewardContent>("CurrencyRewardContent");
    LayoutTypes::Register<CardsRewardContent>("CardsRewardContent");
    LayoutTypes::Register<BoxRewardContent>("BoxRewardContent");
    LayoutTypes::Register<SummaryRewardContent>("SummaryRewardContent");

    // Uses the same type name as the registration above, and lets a layout refer to the method by
    // the name Next.
    LayoutTypes::RegisterHandler<RewardScreen>("RewardScreen", "Next", &RewardScreen::Next);
}

}  // namespace Ostrik::UI
