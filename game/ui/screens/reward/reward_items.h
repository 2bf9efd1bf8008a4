#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/shared/rarity.h"
#include "game/ui/ui_services.h"

namespace Ostrik
{
class GameDataHelper;
namespace Data
{
class Box;
class Currency;
class Hero;
class Item;
}  // namespace Data
}  // namespace Ostrik

namespace Ostrik::UI
{

class CoreUser;

// One passive of a user's hero as a reward row shows it: the description is the first level's.
struct UiRewardPassive
{
    std::string title;
    std::string description;
    std::string iconAddress;
};

// The user's hero of a hero document, as the reward views show it.
struct UiRewardHero
{
    std::string name;
    Rarity rarity = Rarity::Common;
    std::vector<UiRewardPassive> passives;
    std::shared_ptr<IUiHero> hero;
};

// What the reward views read of granted items: their documents by item id and the user's heroes
// (`GameDataHelper` and `UserService`).
class IUiRewardItems
{
public:
    virtual ~IUiRewardItems() = default;
    // Null when no document carries the id.
    virtual const Data::Hero* HeroDataFromItemId(const std::string& id) const = 0;
    virtual const Data::Hero* HeroDataFromCardItemId(const std::string& id) const = 0;
    virtual const Data::Currency* CurrencyFromItemId(const std::string& id) const = 0;
    virtual const Data::Box* BoxFromItemId(const std::string& id) const = 0;
    // The item of the common-cards currency; null when the data set has none.
    virtual const Data::Item* CommonCardsItem() const = 0;
    // Empty when the user has no hero of the document.
    virtual std::optional<UiRewardHero> HeroOf(const Data::Hero& heroData) const = 0;
};

class CoreRewardItems final : public IUiRewardItems
{
public:
    CoreRewardItems(std::shared_ptr<const GameDataHelper> helper, const CoreUser& user)
        : _helper(std::move(helper)), _user(user)
    {
    }
    const Data::Hero* HeroDataFromItemId(const std::string& id) const override;
    const Data::Hero* HeroDataFromCardItemId(const std::string& id) const override;
    const Data::Currency* CurrencyFromItemId(const std::string& id) const override;
    const Data::Box* BoxFromItemId(const std::string& id) const override;
    const Data::Item* CommonCardsItem() const override;
    std::optional<UiRewardHero> HeroOf(const Data::Hero& heroData) const override;

private:
    std::shared_ptr<const GameDataHelper> _helper;
    const CoreUser& _user;
};

}  // namespace Ostrik::UI
