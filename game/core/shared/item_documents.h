#pragma once

#include "game/data/documents.h"

#include <string>

namespace Ostrik
{

// Which game-data hero, box or currency an item id names (`GameDataHelper` answers); null for an id
// that no document's item carries.
class IItemDocuments
{
public:
    virtual ~IItemDocuments() = default;
    virtual const Data::Hero* HeroDataFromItemId(const std::string& id) const = 0;
    virtual const Data::Box* BoxFromItemId(const std::string& itemId) const = 0;
    virtual const Data::Currency* CurrencyFromItemId(const std::string& itemId) const = 0;
};

}  // namespace Ostrik
