#pragma once

#include "engine/core/event.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/core/api/shop_api.h"
#include "game/core/meta/shop_item.h"
#include "game/core/platform/iap_service.h"
#include "game/core/shared/game_data_source.h"
#include "game/core/shared/game_loop_contracts.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostrik
{

class UserService;

// The player's shop as the backend serves it (offers, the day's and the standing lots, wheel spins
// left) and its purchases: in-game prices after a balance check, real money through the store first.
class ShopService final : public IShopService, public IPurchaseConfirmer
{
public:
    // `realTimeSinceStartup` gives the real seconds since start-up (the fetch time's clock).
    ShopService(std::shared_ptr<const API::ShopAPI> shopApi, UserService& userService,
                GameDataSource gameData, Engine::IStore& store, Engine::MessageBroker& broker,
                std::function<double()> realTimeSinceStartup);
    ShopService(const ShopService&) = delete;
    ShopService& operator=(const ShopService&) = delete;

    // Initialises the store, fetches the shop and rebuilds its items; a failed fetch fails it.
    Engine::Observable<bool> Init() override;
    Engine::Observable<API::ShopDataDto> FetchData();
    // True once the call is under way (real money: once the store has been asked).
    Engine::Observable<bool> PurchaseLot(const ShopItem& item, const std::string& from);
    // True on the backend's reply, false after a failed balance check; a failed call ends without a value.
    Engine::Observable<bool> PurchaseLotOnServer(const std::string& productId, const std::string& price,
                                                 const std::string& transactionId,
                                                 const std::string& receipt = {}) override;
    // A spin uses an attempt only when the backend granted it; its record is the wheel's to merge.
    Engine::Observable<API::WheelOfLuckDto> SpinWheelOfLuck();
    void SetShopOpenSource(const std::string& source) { _openFrom = source; }

    const std::vector<std::shared_ptr<Offer>>& Offers() const noexcept { return _specialOffers; }
    const std::vector<std::shared_ptr<Lot>>& Lots() const noexcept { return _lots; }
    const Engine::ReadOnlyReactiveProperty<int>& WheelOfLuckAttempts() const noexcept
    {
        return _wheelOfLuckAttempts;
    }
    const API::ShopDataDto& ShopData() const noexcept { return _shopData; }
    int FetchDataTimestamp() const noexcept { return _fetchDataTimestamp; }
    const std::optional<std::string>& OpenFrom() const noexcept { return _openFrom; }
    IAPService& Store() noexcept { return _iapService; }

    // Raised after a bought offer has left Offers.
    Engine::Event<> OnOfferRemoved;

private:
    void Rebuild();
    const Data::Product* FindProduct(const std::string& productId) const;
    void Complete(const API::PurchaseResultDto& reply, const std::string& productId);

    std::shared_ptr<const API::ShopAPI> _shopApi;
    UserService* _userService;
    GameDataSource _gameData;
    Engine::MessageBroker* _broker;
    std::function<double()> _realTime;
    std::shared_ptr<const Data::GameData> _gd;
    std::vector<std::shared_ptr<Offer>> _specialOffers;
    std::vector<std::shared_ptr<Lot>> _lots;
    Engine::ReactiveProperty<int> _wheelOfLuckAttempts{0};
    API::ShopDataDto _shopData;
    int _fetchDataTimestamp = 0;
    std::optional<std::string> _openFrom;
    std::optional<std::string> _lastPurchaseFrom;
    IAPService _iapService;
};

}  // namespace Ostrik
