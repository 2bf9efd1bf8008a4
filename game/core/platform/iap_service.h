#pragma once

#include "engine/rx/message_broker.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/services/store.h"
#include "game/core/shared/game_data_source.h"

#include <string>

namespace Ostrik
{

// Where the store hands its deliveries: the shop, which books each with the backend.
class IPurchaseConfirmer
{
public:
    virtual ~IPurchaseConfirmer() = default;
    // True on the backend's reply; a failed call ends without a value.
    virtual Engine::Observable<bool> PurchaseLotOnServer(const std::string& productId,
                                                         const std::string& price,
                                                         const std::string& transactionId,
                                                         const std::string& receipt) = 0;
};

// The platform's in-app store for the shop: registers the real-money products of the game data,
// starts purchases and hands the store's deliveries to the shop, confirming each once the backend
// has answered.
class IAPService final : public Engine::IStoreListener
{
public:
    IAPService(IPurchaseConfirmer& shopService, GameDataSource gameData, Engine::IStore& store,
               Engine::MessageBroker& broker);
    IAPService(const IAPService&) = delete;
    IAPService& operator=(const IAPService&) = delete;

    // Yields true once the store has answered its first initialisation (at once after that).
    Engine::Observable<bool> Init();
    bool Initialized() const noexcept { return _initialized.Value(); }

    // Null without a store controller or for a product the store does not know.
    const Engine::Product* GetProductById(const std::string& id) const;
    std::string GetpriceString(const std::string& id) const;
    void Purchase(const std::string& id);

    void OnInitialized(Engine::IStoreController& controller) override;
    void OnInitializeFailed(Engine::InitializationFailureReason reason, const std::string& message) override;
    Engine::PurchaseProcessingResult ProcessPurchase(const Engine::Product& product) override;
    void OnPurchaseFailed(const Engine::Product& product, Engine::PurchaseFailureReason reason) override;

private:
    IPurchaseConfirmer* _shopService;
    GameDataSource _gameData;
    Engine::IStore* _store;
    Engine::MessageBroker* _broker;
    Engine::IStoreController* _controller = nullptr;
    Engine::ReactiveProperty<bool> _initialized{false};
};

}  // namespace Ostrik
