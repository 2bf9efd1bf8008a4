/*
 * Answers the reward views' questions about granted items. The document lookups pass straight
 * through to the shared game data helper, so a null result reaches the caller unchanged, while
 * HeroOf turns the user's live hero into a plain structure the views can show.
 */
#include "game/ui/screens/reward/reward_items.h"

#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/hero_passive.h"
#include "game/ui/core_ports.h"

namespace Ostrik::UI
{

const Data::Hero* CoreRewardItems::HeroDataFromItemId(const std::string& id) const
{
    return _helper->HeroDataFromItemId(id);
}

const Data::Hero* CoreRewardItems::HeroDataFromCardItemId(const std::string& id) const
{
    return _helper->HeroDataFromCardItemId(id);
}

const Data::Currency* CoreRewardItems::CurrencyFromItemId(const std::string& id) const
{
    return _helper->CurrencyFromItemId(id);
}

const Data::Box* CoreRewardItems::BoxFromItemId(const std::string& id) const
{
    return _helper->BoxFromItemId(id);
}

const Data::Item* CoreRewardItems::CommonCardsItem() const
{
    return _helper->CommonCardsItem();
}

// The name, rarity and passive texts are copied out, so the result can be read without going back
// to the hero; only the hero member still refers to it, through the user's view.
std::optional<UiRewardHero> CoreRewardItems::HeroOf(const Data::Hero& heroData) const
{
    const std::shared_ptr<Hero> hero = _helper->HeroFromHeroData(&heroData);
    if (hero == nullptr)
        return std::nullopt;
    UiRewardHero shown;
    shown.name = hero->Name();
    shown.rarity = hero->Rarity().Value();
    for (const auto& passive : hero->Passives())
        shown.passives.push_back(
            {passive->Title(), passive->FormattedDescription(1), passive->IconAddress()});
    shown.hero = _user.ViewOf(hero);
    return shown;
}

}  // namespace Ostrik::UI
