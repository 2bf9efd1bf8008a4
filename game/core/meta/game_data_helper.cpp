/*
 * Finds game-data documents, and the user's own heroes, from item ids. Most lookups scan a list of
 * the current game data through FirstCarrying; the hero ones then go from the document's id to the
 * user's hero with the same id. A miss comes back as null or as CurrencyType::None.
 */
#include "game/core/meta/game_data_helper.h"

#include "game/core/meta/hero.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/game_data_service.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

namespace
{

// A document without an item, or an item without an id, simply does not match.
bool Carries(const std::shared_ptr<Data::Item>& item, const std::string& id)
{
    return item != nullptr && item->id && *item->id == id;
}

// The first document of the list whose item (picked by `itemOf`) carries the id.
template <typename List, typename ItemOf>
auto FirstCarrying(const List& list, const std::string& id, ItemOf itemOf) -> decltype(list[0].get())
{
    // With duplicates the earlier document wins. The elements must not be null.
    for (const auto& document : list)
    {
        if (Carries(itemOf(*document), id))
        {
            // The list's shared pointer keeps ownership; the caller gets a plain pointer that does
            // not extend the document's life.
            return document.get();
        }
    }
    return nullptr;
}

}  // namespace

GameDataHelper::GameDataHelper(std::shared_ptr<GameDataService> gameDataService,
                               std::shared_ptr<UserService> userService)
    : _gameDataService(std::move(gameDataService)), _userService(std::move(userService))
{
}

const Data::Hero* GameDataHelper::HeroDataFromItemId(const std::string& id) const
{
    return FirstCarrying(_gameDataService->GD()->GetHeros(false), id,
                         [](const Data::Hero& h) { return h.item; });
}

// A hero document has two items, the hero's own and its card's, and either id leads to the same
// document.
const Data::Hero* GameDataHelper::HeroDataFromCardItemId(const std::string& id) const
{
    return FirstCarrying(_gameDataService->GD()->GetHeros(false), id,
                         [](const Data::Hero& h) { return h.cardItem; });
}

std::shared_ptr<Hero> GameDataHelper::HeroFromHeroData(const Data::Hero* heroData) const
{
    const auto& user = _userService->User();
    // Null is accepted so that the lookups below can pass their result straight in.
    if (heroData == nullptr || !heroData->id || user == nullptr)
    {
        return nullptr;
    }
    for (const auto& hero : user->Heroes())
    {
        if (hero->Id() == *heroData->id)
        {
            return hero;
        }
    }
    return nullptr;
}

std::shared_ptr<Hero> GameDataHelper::HeroFromItemId(const std::string& id) const
{
    return HeroFromHeroData(HeroDataFromItemId(id));
}

std::shared_ptr<Hero> GameDataHelper::HeroFromCardItemId(const std::string& id) const
{
    return HeroFromHeroData(HeroDataFromCardItemId(id));
}

const Data::Currency* GameDataHelper::CurrencyFromItemId(const std::string& itemId) const
{
    return FirstCarrying(_gameDataService->GD()->GetCurrencies(false), itemId,
                         [](const Data::Currency& c) { return c.item; });
}

Data::CurrencyType GameDataHelper::CurrencyTypeFromItemId(const std::string& itemId) const
{
    const Data::Currency* currency = CurrencyFromItemId(itemId);
    // An unknown id and a currency whose type is None look the same to the caller.
    return currency != nullptr ? currency->currencyType : Data::CurrencyType::None;
}

const Data::Box* GameDataHelper::BoxFromItemId(const std::string& itemId) const
{
    return FirstCarrying(_gameDataService->GD()->GetBoxes(false), itemId,
                         [](const Data::Box& b) { return b.item; });
}

const Data::Item* GameDataHelper::CommonCardsItem() const
{
    // Searches by type, not by item id. Null can mean that no such currency exists or that it has
    // no item.
    for (const auto& currency : _gameDataService->GD()->GetCurrencies(false))
    {
        if (currency->currencyType == Data::CurrencyType::CommonCards)
        {
            return currency->item.get();
        }
    }
    return nullptr;
}

}  // namespace Ostrik
