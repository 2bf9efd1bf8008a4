#pragma once

#include "game/core/shared/item_documents.h"
#include "game/data/documents.h"

#include <memory>
#include <string>

namespace Ostrik
{

class GameDataService;
class Hero;
class UserService;

// Which hero, currency or box an item id names, and which of the user's heroes.
class GameDataHelper final : public IItemDocuments
{
public:
    GameDataHelper(std::shared_ptr<GameDataService> gameDataService,
                   std::shared_ptr<UserService> userService);

    // Null when no hero, currency or box carries the id.
    const Data::Hero* HeroDataFromItemId(const std::string& id) const override;
    const Data::Hero* HeroDataFromCardItemId(const std::string& id) const;
    std::shared_ptr<Hero> HeroFromHeroData(const Data::Hero* heroData) const;
    std::shared_ptr<Hero> HeroFromItemId(const std::string& id) const;
    std::shared_ptr<Hero> HeroFromCardItemId(const std::string& id) const;
    const Data::Currency* CurrencyFromItemId(const std::string& itemId) const override;
    // CurrencyType::None when no currency carries the id.
    Data::CurrencyType CurrencyTypeFromItemId(const std::string& itemId) const;
    const Data::Box* BoxFromItemId(const std::string& itemId) const override;
    // Null when the data set has no common-cards currency.
    const Data::Item* CommonCardsItem() const;

private:
    std::shared_ptr<GameDataService> _gameDataService;
    std::shared_ptr<UserService> _userService;
};

}  // namespace Ostrik
