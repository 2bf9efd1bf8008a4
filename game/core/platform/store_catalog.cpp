/*
 * Fills the local store from the "Products" list of a content file, checking each entry before it
 * is added. Entries are stored one by one, so those ahead of a faulty one are already in the store
 * when the exception leaves.
 */
#include "game/core/platform/store_catalog.h"

#include <set>
#include <string>

#include "engine/services/store.h"
#include "game/core/shared/content_file.h"

namespace Ostrik
{

void StoreCatalog::Stock(Engine::LocalStore& store, const ContentReader& file)
{
    const ContentValues root(file, file.Root(), "");
    std::set<std::string> listed;
    root.Each("Products",
              [&](const ContentValues& product)
              {
                  const std::string id = product.RequiredText("Id");
                  // The insert reports false when the id is already in the set.
                  if (!listed.insert(id).second)
                      product.Fail("Id", "'" + id + "' is listed twice");
                  Engine::ProductMetadata metadata;
                  metadata.localizedPriceString = product.RequiredText("Price");
                  metadata.isoCurrencyCode = product.RequiredText("Currency");
                  const std::string amount = product.RequiredText("Amount");
                  // A parse error knows only the text, so it is turned into a content error at the
                  // "Amount" member.
                  try
                  {
                      metadata.localizedPrice = Engine::Decimal::Parse(amount);
                  }
                  catch (const Engine::Exception&)
                  {
                      product.Fail("Amount", "'" + amount + "' is not a plain decimal such as 0.99");
                  }
                  // Zero passes; only amounts below it are refused.
                  if (metadata.localizedPrice.IsNegative())
                      product.Fail("Amount", "'" + amount + "' is below zero");
                  store.SetCatalogProduct(id, std::move(metadata));
              });
}

}  // namespace Ostrik
