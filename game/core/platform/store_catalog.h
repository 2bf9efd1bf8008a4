#pragma once

namespace Engine
{
class LocalStore;
}

namespace Ostrik
{

class ContentReader;

// What the local store sells where there is no platform store: each product's store id and its
// price as the store tells it, from a file the way a store's console lists them
// ({"Products": [{"Id", "Price": "$0.99", "Currency": "USD", "Amount": "0.99"}]}).
struct StoreCatalog
{
    // A product without an id or price, an amount that is no plain decimal or an id listed twice is a
    // ContentException naming the member.
    static void Stock(Engine::LocalStore& store, const ContentReader& file);
};

}  // namespace Ostrik
