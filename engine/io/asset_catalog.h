#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine
{

// What content provides: every asset (sprite, sound, object template...) by its address. A loader
// runs when a load of its address completes, once per load however many owners share it; it may
// throw to fail the load.
class AssetCatalog
{
public:
    template <typename T>
    static void Add(std::string address, std::function<std::shared_ptr<T>()> loader)
    {
        AddErased(std::move(address), typeid(T),
                  [loader = std::move(loader)]() -> std::shared_ptr<void> { return loader(); });
    }
    // An asset made up front; each load hands out the same object.
    template <typename T>
    static void Add(std::string address, std::shared_ptr<T> asset)
    {
        Add<T>(std::move(address), std::function<std::shared_ptr<T>()>([asset] { return asset; }));
    }

    static bool Contains(std::string_view address);
    static void Remove(std::string_view address);
    static void Clear();

    struct Entry
    {
        std::type_index type = typeid(void);
        std::function<std::shared_ptr<void>()> loader;
    };
    // The entry at the address, or null.
    static const Entry* Find(std::string_view address);

private:
    static void AddErased(std::string address, std::type_index type,
                          std::function<std::shared_ptr<void>()> loader);
};

}  // namespace Engine
