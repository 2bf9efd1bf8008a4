/*
 * Keeps one process-wide map from address to typed loader, which all the static methods share;
 * nothing here locks it.
 */
#include "engine/io/asset_catalog.h"

#include <map>

namespace Engine
{
namespace
{
std::map<std::string, AssetCatalog::Entry, std::less<>>& Entries()
{
    // Built on first use, so it is ready even for calls made during static initialisation. The
    // transparent comparison lets a string_view be looked up without building a string.
    static std::map<std::string, AssetCatalog::Entry, std::less<>> entries;
    return entries;
}
}  // namespace

void AssetCatalog::AddErased(std::string address, std::type_index type,
                             std::function<std::shared_ptr<void>()> loader)
{
    // The last registration of an address wins.
    Entries().insert_or_assign(std::move(address), Entry{type, std::move(loader)});
}

bool AssetCatalog::Contains(std::string_view address)
{
    return Find(address) != nullptr;
}

void AssetCatalog::Remove(std::string_view address)
{
    auto& entries = Entries();
    if (const auto it = entries.find(address); it != entries.end())
    {
        entries.erase(it);
    }
}

void AssetCatalog::Clear()
{
    Entries().clear();
}

const AssetCatalog::Entry* AssetCatalog::Find(std::string_view address)
{
    const auto& entries = Entries();
    const auto it = entries.find(address);
    return it == entries.end() ? nullptr : &it->second;
}

}  // namespace Engine
