/*
 * Simulates an in-app store inside the process and signs and checks the receipts it issues. A
 * successful initialisation builds the product list from what is both registered and in the
 * catalogue, then hands the store to the listener. A purchase gets a transaction id and a signed
 * receipt, waits in the pending list and goes to the listener, which completes it at once or
 * confirms it later. Results are sent through `answers`, so state set between a request and its
 * answer can still affect the outcome.
 */
#include "engine/services/store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>

#include "engine/core/fnv1a.h"

namespace Engine
{

std::string_view ToString(InitializationFailureReason reason)
{
    // Listed in the order of the enumerator values, which serve as indices; a new enumerator needs
    // its name at the same position.
    static constexpr std::array<std::string_view, 3> Names = {"PurchasingUnavailable", "NoProductsAvailable",
                                                              "AppNotKnown"};
    // The unsigned cast turns a negative value into a huge index, so the single upper bound check
    // covers both ends.
    auto index = static_cast<std::size_t>(reason);
    return index < Names.size() ? Names[index] : std::string_view("Unknown");
}

std::string_view ToString(PurchaseFailureReason reason)
{
    static constexpr std::array<std::string_view, 8> Names = {
        "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
        "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
    auto index = static_cast<std::size_t>(reason);
    return index < Names.size() ? Names[index] : std::string_view("Unknown");
}

namespace
{

constexpr std::string_view ReceiptPrefix = "local-store";
constexpr std::string_view ReceiptKey = "ostrik local store receipts";

// A keyed 64-bit FNV-1a over the key, then every part with a separator: enough for a local stand-in
// to refuse receipts it did not see signed, not a defence against an attacker.
std::string Signature(const std::string& productId, const std::string& transactionId)
{
    Fnv1a64 hash;
    auto mix = [&hash](std::string_view text)
    {
        hash.Text(text);
        // The separator keeps the boundary between parts in the hash: without it, product "ab"
        // with transaction "c" would hash the same as "a" with "bc".
        hash.Mix(0xff);
    };
    mix(ReceiptKey);
    mix(productId);
    mix(transactionId);
    // Sixteen hex digits and the terminating zero. The zero padding gives each signature the same
    // length, whatever its value.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.Value()));
    return text;
}

// Makes the random part of the transaction ids. The purchase counter starts at zero in each store
// object, so without this two runs would both issue the same first id.
std::string NewRun()
{
    std::random_device device;
    const std::uint64_t value = (static_cast<std::uint64_t>(device()) << 32) | device();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

std::string LocalReceipt::Sign(const std::string& productId, const std::string& transactionId)
{
    return std::string(ReceiptPrefix) + "|" + productId + "|" + transactionId + "|" +
           Signature(productId, transactionId);
}

// Splits at the first bar and at the last two, so a product id may itself contain bars: in
// "local-store|a|b|t|<signature>" the product is "a|b" and the transaction "t". A transaction id
// with a bar would be split in the wrong place and fail the signature comparison.
std::optional<LocalReceipt::Content> LocalReceipt::Verify(std::string_view receipt)
{
    const std::size_t first = receipt.find('|');
    const std::size_t last = receipt.rfind('|');
    if (first == std::string_view::npos || receipt.substr(0, first) != ReceiptPrefix || last <= first)
        return std::nullopt;
    // Since `last` is greater than `first`, `last - 1` cannot wrap and the search finds at least
    // the first bar. Finding just that one means a field is missing.
    const std::size_t middle = receipt.rfind('|', last - 1);
    if (middle <= first)
        return std::nullopt;
    Content content{std::string(receipt.substr(first + 1, middle - first - 1)),
                    std::string(receipt.substr(middle + 1, last - middle - 1))};
    // Two adjacent bars give an empty field, refused here even if the signature matches. The
    // signature is recomputed from the parsed ids rather than decoded.
    if (content.productId.empty() || content.transactionId.empty() ||
        receipt.substr(last + 1) != Signature(content.productId, content.transactionId))
        return std::nullopt;
    return content;
}

void StoreConfiguration::AddProduct(const std::string& id, ProductType type,
                                    std::map<std::string, std::string> storeIds)
{
    // Duplicate ids are kept here; LocalStore::Initialize lets the first one win.
    _products.push_back({id, type, std::move(storeIds)});
}

LocalStore::LocalStore() : _run(NewRun()) {}

// The scripted failure is copied when the call is made, so a later FailInitialization affects the
// next call, not this one. The registered list, in contrast, is read when the answer runs. The
// answer captures the store and the listener by reference, so both must still exist then.
void LocalStore::Initialize(IStoreListener& listener, const StoreConfiguration& configuration)
{
    ++_initializations;
    _registered = configuration.Products();
    auto failure = _initFailure;
    answers.Answer(
        [this, &listener, failure]
        {
            // Returns before the listener or product list is touched, so the result of an earlier
            // successful initialisation stays in force.
            if (failure)
            {
                listener.OnInitializeFailed(failure->first, failure->second);
                return;
            }
            _listener = &listener;
            // Rebuilding the list invalidates pointers handed out earlier by WithId.
            _products.clear();
            for (const auto& definition : _registered)
            {
                auto known = _catalog.find(definition.id);
                bool listed = std::any_of(_products.begin(), _products.end(),
                                          [&](const Product& p) { return p.definition.id == definition.id; });
                // Registered products missing from the catalogue are dropped without a report;
                // initialisation succeeds even if the list ends up empty.
                if (known != _catalog.end() && !listed)
                    _products.push_back({definition, known->second, {}});
            }
            // Called after the listener and the products are set, because the listener may use the
            // controller straight away.
            listener.OnInitialized(*this);
            // Purchases never confirmed come again, as a device store delivers them after a restart.
            auto unconfirmed = _pending;
            for (const auto& product : unconfirmed)
                Deliver(product);
        });
}

// The pointer refers into `_products` and lasts until the next successful initialisation rebuilds
// that list.
const Product* LocalStore::WithId(const std::string& id) const
{
    auto it = std::find_if(_products.begin(), _products.end(),
                           [&](const Product& p) { return p.definition.id == id; });
    return it == _products.end() ? nullptr : &*it;
}

std::vector<Product> LocalStore::All() const
{
    return _products;
}

// Records the request even if it is refused later. The checks run in the answer, and their order
// decides the reason reported: a scripted failure wins over a purchase already pending.
void LocalStore::InitiatePurchase(const std::string& productId)
{
    _purchaseRequests.push_back(productId);
    answers.Answer(
        [this, productId]
        {
            // Until an initialisation has succeeded there is nobody to tell, so the request ends
            // without a callback.
            if (!_listener)
                return;
            const Product* known = WithId(productId);
            if (!known)
            {
                // The listener still needs to know which product was meant, so it gets one with
                // just the id filled in.
                Product unknown;
                unknown.definition.id = productId;
                _listener->OnPurchaseFailed(unknown, PurchaseFailureReason::ProductUnavailable);
                return;
            }
            if (auto failing = _failingPurchases.find(productId); failing != _failingPurchases.end())
            {
                _listener->OnPurchaseFailed(*known, failing->second);
                return;
            }
            bool waiting = std::any_of(_pending.begin(), _pending.end(),
                                       [&](const Product& p) { return p.definition.id == productId; });
            if (waiting)
            {
                _listener->OnPurchaseFailed(*known, PurchaseFailureReason::ExistingPurchasePending);
                return;
            }
            // Works on a copy so that the listed product keeps its empty transaction id, which
            // ConfirmPendingPurchase relies on to tell the two apart.
            Product bought = *known;
            // The counter is raised first, so run "00000000000000ff" starts with
            // "local-00000000000000ff-1".
            bought.transactionId = "local-" + _run + "-" + std::to_string(++_transactions);
            bought.receipt = LocalReceipt::Sign(productId, bought.transactionId);
            // Must come before Deliver: a listener that completes or confirms during the callback
            // has to find the entry, or it would be added afterwards and stay pending.
            _pending.push_back(bought);
            Deliver(bought);
        });
}

// Needs `_listener` to be set, as both callers ensure. `product` must not refer into `_pending`,
// since the callback may erase entries there and the id is read again afterwards.
void LocalStore::Deliver(const Product& product)
{
    if (_listener->ProcessPurchase(product) == PurchaseProcessingResult::Complete)
        std::erase_if(_pending, [&](const Product& p) { return p.transactionId == product.transactionId; });
}

// A product taken from WithId or All has no transaction id and is matched by product id, which is
// unambiguous because InitiatePurchase refuses a second pending purchase of the same product. The
// confirmation is recorded even when nothing matches.
void LocalStore::ConfirmPendingPurchase(const Product& product)
{
    _confirmations.push_back({product.definition.id, product.transactionId});
    auto it = std::find_if(_pending.begin(), _pending.end(),
                           [&](const Product& p)
                           {
                               return product.transactionId.empty()
                                          ? p.definition.id == product.definition.id
                                          : p.transactionId == product.transactionId;
                           });
    if (it != _pending.end())
        _pending.erase(it);
}

// Products copy their metadata during initialisation, so a change here shows after the next
// successful one.
void LocalStore::SetCatalogProduct(const std::string& id, ProductMetadata metadata)
{
    _catalog[id] = std::move(metadata);
}

// Stays set, so later Initialize calls fail too, not just the next one.
void LocalStore::FailInitialization(InitializationFailureReason reason, std::string message)
{
    _initFailure = std::pair(reason, std::move(message));
}

// Looked up when the purchase is answered; a second call for the same product replaces the reason.
void LocalStore::FailPurchases(const std::string& productId, PurchaseFailureReason reason)
{
    _failingPurchases[productId] = reason;
}

void LocalStore::SucceedPurchases(const std::string& productId)
{
    _failingPurchases.erase(productId);
}

}  // namespace Engine
