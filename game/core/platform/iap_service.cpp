/*
 * Links the platform store to the shop. Init collects the game data's real-money products into a
 * configuration and hands it to the store with this object as listener. The store then answers
 * through OnInitialized or OnInitializeFailed; both release whoever waits on Init, but only the
 * first brings a controller, so the other methods test it for null. Deliveries go to the shop's
 * backend call first and are confirmed with the store on its reply.
 */
#include "game/core/platform/iap_service.h"

#include "engine/core/debug.h"
#include "game/core/shared/broker_messages.h"

namespace Ostrik
{
namespace
{

void AddRealMoneyProduct(Engine::StoreConfiguration& configuration, const Data::Product* product)
{
    // An offer or lot may have no product, hence the null test before the fields are read.
    if (product == nullptr || !product->enabled || product->currencyType != Data::CurrencyType::Real)
        return;
    const std::string id = product->productId.value_or("");
    // Whatever is not Consumable is registered as NonConsumable, a product type added later
    // included.
    const auto type = product->productType == Data::ProductType::Consumable
                          ? Engine::ProductType::Consumable
                          : Engine::ProductType::NonConsumable;
    configuration.AddProduct(id, type, {{"GooglePlay", id}});
}

}  // namespace

IAPService::IAPService(IPurchaseConfirmer& shopService, GameDataSource gameData, Engine::IStore& store,
                       Engine::MessageBroker& broker)
    : _shopService(&shopService), _gameData(std::move(gameData)), _store(&store), _broker(&broker)
{
}

Engine::Observable<bool> IAPService::Init()
{
    Engine::StoreConfiguration configuration;
    // Without game data the store is still initialised, with an empty configuration, so that Init
    // gets its answer.
    if (const auto data = _gameData())
    {
        for (const auto& offer : data->GetOffers(false))
            AddRealMoneyProduct(configuration, offer->product.get());
        for (const auto& lot : data->GetShopLots(false))
            AddRealMoneyProduct(configuration, lot->product.get());
    }
    _store->Initialize(*this, configuration);
    // The property keeps its value, so an answer that came before this subscription still counts.
    return _initialized.AsReadOnly()
        .First([](bool initialized) { return initialized; })
        .Select([](bool) { return true; });
}

const Engine::Product* IAPService::GetProductById(const std::string& id) const
{
    return _controller ? _controller->WithId(id) : nullptr;
}

std::string IAPService::GetpriceString(const std::string& id) const
{
    const Engine::Product* product = GetProductById(id);
    return product ? product->metadata.localizedPriceString : std::string();
}

void IAPService::Purchase(const std::string& id)
{
    Engine::Debug::Log("StartPurchase");
    if (_controller == nullptr)
    {
        Engine::Debug::LogError("OnPurchaseFailed: the store is not ready");
        _broker->Publish(PaymentStatusMessage(PaymentStatus::Error, PaymentErrorType::IAPError));
        return;
    }
    _controller->InitiatePurchase(id);
}

void IAPService::OnInitialized(Engine::IStoreController& controller)
{
    Engine::Debug::Log("IAP initialized");
    _controller = &controller;
    _initialized.SetValue(true);
}

void IAPService::OnInitializeFailed(Engine::InitializationFailureReason reason, const std::string& message)
{
    // The flag means "answered", not "usable": setting it here too keeps a failed store from
    // holding up those who wait on Init.
    _initialized.SetValue(true);
    Engine::Debug::LogError("IAP initialization failed: " +
                            (message.empty() ? std::string(Engine::ToString(reason)) : message));
}

Engine::PurchaseProcessingResult IAPService::ProcessPurchase(const Engine::Product& product)
{
    Engine::Debug::Log("ProcessPurchase");
    // Confirmed once the backend has answered; a failed call leaves it pending for the next delivery.
    _shopService
        ->PurchaseLotOnServer(product.definition.id, product.metadata.localizedPriceString,
                              product.transactionId, product.receipt)
        .Subscribe(
            [this, product](bool)
            {
                // The product was captured by value, since the reply may come after the store's
                // reference has ended.
                if (_controller)
                    _controller->ConfirmPendingPurchase(product);
            },
            [](std::exception_ptr) {});
    // Pending keeps the transaction open until ConfirmPendingPurchase closes it.
    return Engine::PurchaseProcessingResult::Pending;
}

void IAPService::OnPurchaseFailed(const Engine::Product&, Engine::PurchaseFailureReason)
{
    Engine::Debug::LogError("OnPurchaseFailed");
    _broker->Publish(PaymentStatusMessage(PaymentStatus::Error, PaymentErrorType::IAPError));
}

}  // namespace Ostrik
