#pragma once

#include "engine/math/decimal.h"
#include "engine/services/device_answers.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

enum class ProductType : int
{
    Consumable = 0,
    NonConsumable = 1,
};

enum class InitializationFailureReason : int
{
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2,
};

enum class PurchaseFailureReason : int
{
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

enum class PurchaseProcessingResult : int
{
    Complete = 0,
    Pending = 1,
};

std::string_view ToString(InitializationFailureReason reason);
std::string_view ToString(PurchaseFailureReason reason);

// A product as the game registers it: its id, type and its id in each named store.
struct ProductDefinition
{
    std::string id;
    ProductType type = ProductType::Consumable;
    std::map<std::string, std::string> storeIds;  // store name -> store's id

    bool operator==(const ProductDefinition&) const = default;
};

// What the store tells about a product, in the user's locale.
struct ProductMetadata
{
    std::string localizedPriceString;  // "$0.99"
    std::string isoCurrencyCode;       // "USD"
    Decimal localizedPrice;            // 0.99
};

struct Product
{
    ProductDefinition definition;
    ProductMetadata metadata;
    std::string transactionId;  // of the purchase being delivered; empty otherwise
};

// The products to register, collected before the store is initialised.
class StoreConfiguration
{
public:
    void AddProduct(const std::string& id, ProductType type, std::map<std::string, std::string> storeIds);
    const std::vector<ProductDefinition>& Products() const noexcept { return _products; }

private:
    std::vector<ProductDefinition> _products;
};

// Handed to the listener once the store is ready.
class IStoreController
{
public:
    virtual ~IStoreController() = default;
    // The product with that id, or null when the store does not know it.
    virtual const Product* WithId(const std::string& id) const = 0;
    virtual std::vector<Product> All() const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Ends a purchase left pending; until then the store delivers it again.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class IStoreListener
{
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// The platform's in-app store.
class IStore
{
public:
    virtual ~IStore() = default;
    // The listener must outlive the store's answers.
    virtual void Initialize(IStoreListener& listener, const StoreConfiguration& configuration) = 0;
};

// A store held in the process. Tests tell it which products exist, which purchases fail and
// whether initialisation fails; it keeps unconfirmed purchases and delivers them again at the
// next initialisation, as a device store does.
class LocalStore final : public IStore, public IStoreController
{
public:
    struct Confirmation
    {
        std::string productId;
        std::string transactionId;
    };

    void Initialize(IStoreListener& listener, const StoreConfiguration& configuration) override;

    const Product* WithId(const std::string& id) const override;
    std::vector<Product> All() const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Product& product) override;

    // Scripting.
    void SetCatalogProduct(const std::string& id, ProductMetadata metadata);
    void FailInitialization(InitializationFailureReason reason, std::string message);
    void FailPurchases(const std::string& productId, PurchaseFailureReason reason);
    void SucceedPurchases(const std::string& productId);
    DeviceAnswers answers;

    // What it was asked.
    int Initializations() const noexcept { return _initializations; }
    const std::vector<ProductDefinition>& Registered() const noexcept { return _registered; }
    const std::vector<std::string>& PurchaseRequests() const noexcept { return _purchaseRequests; }
    const std::vector<Confirmation>& Confirmations() const noexcept { return _confirmations; }
    // Purchases delivered and neither completed nor confirmed.
    const std::vector<Product>& Pending() const noexcept { return _pending; }

private:
    void Deliver(const Product& product);

    std::map<std::string, ProductMetadata> _catalog;
    std::map<std::string, PurchaseFailureReason> _failingPurchases;
    std::optional<std::pair<InitializationFailureReason, std::string>> _initFailure;
    IStoreListener* _listener = nullptr;
    std::vector<Product> _products;
    std::vector<ProductDefinition> _registered;
    std::vector<std::string> _purchaseRequests;
    std::vector<Confirmation> _confirmations;
    std::vector<Product> _pending;
    int _initializations = 0;
    int _transactions = 0;
};

}  // namespace Engine
