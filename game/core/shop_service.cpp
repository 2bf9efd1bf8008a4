/*
 * Joins the backend's shop state with the game data and the store's products into lists of offers
 * and lots, and carries purchases through to their reward. Init has to be subscribed to before the
 * lists can be built: it takes the registry, starts the store service, then fetches and rebuilds.
 * Purchases in game currency go straight to the backend, while real-money ones start in the store
 * service. A backend reply to a purchase ends in Complete, which publishes the result, reports
 * payments and retires what was bought.
 */
#include "game/core/shop_service.h"

#include "engine/core/debug.h"
#include "engine/math/mathf.h"
#include "game/core/analytics.h"
#include "game/core/broker_messages.h"
#include "game/core/user_service.h"
#include "game/data/model/enum_names.h"

#include <algorithm>

namespace Ostrik
{
namespace
{

bool SameProduct(const Data::Product& product, const std::string& productId)
{
    return product.productId.value_or("") == productId;
}

}  // namespace

// Members are initialised in the order the class declares them, so _gameData has to be declared
// before _iapService, whose initialiser moves from the same parameter. The store service receives
// *this while this object is still being built.
ShopService::ShopService(std::shared_ptr<const API::ShopAPI> shopApi, UserService& userService,
                         GameDataSource gameData, Engine::IStore& store, Engine::MessageBroker& broker,
                         std::function<double()> realTimeSinceStartup)
    : _shopApi(std::move(shopApi)),
      _userService(&userService),
      _gameData(gameData),
      _broker(&broker),
      _realTime(std::move(realTimeSinceStartup)),
      _iapService(*this, std::move(gameData), store, broker)
{
}

Engine::Observable<bool> ShopService::Init()
{
    return Engine::Observable<bool>(
        [this](Engine::Subscriber<bool> downstream)
        {
            // Taken on each subscription, not in the constructor, because the source gives null
            // before the first load.
            _gd = _gameData();
            // Shared by the store callback, which adds the fetch subscription later, and by the
            // disposable returned below, which may have to end it.
            auto fetched = std::make_shared<Engine::Disposables>();
            // The store comes first because Rebuild asks it which real-money products it knows.
            // The value it emits is ignored, so the fetch follows either answer.
            auto store = _iapService.Init().Subscribe(
                [this, downstream, fetched](bool)
                {
                    FetchData()
                        .Subscribe(
                            [this, downstream](const API::ShopDataDto& reply)
                            {
                                // A failed fetch yields a record without the lists.
                                if (!reply.offers || !reply.dailyLots)
                                {
                                    // Leaving before Rebuild keeps the earlier offers and lots,
                                    // although FetchData has already stored this reply.
                                    downstream.OnError(std::make_exception_ptr(
                                        Engine::InvalidOperationException("shop not fetched")));
                                    return;
                                }
                                try
                                {
                                    // FetchData's own handler runs ahead of this one, so _shopData
                                    // already holds the reply. Rebuild throws without a registry,
                                    // and the catch turns that into an OnError for the subscriber.
                                    Rebuild();
                                }
                                catch (...)
                                {
                                    downstream.OnError(std::current_exception());
                                    return;
                                }
                                downstream.OnNext(true);
                                downstream.OnCompleted();
                            },
                            [downstream](std::exception_ptr error) { downstream.OnError(error); })
                        .AddTo(*fetched);
                });
            return Engine::Disposable(
                [store, fetched]() mutable
                {
                    store.Dispose();
                    fetched->Dispose();
                });
        });
}

// Storing the reply is a side effect of the stream, so it happens for each subscription that gets
// a reply, before the subscriber sees it.
Engine::Observable<API::ShopDataDto> ShopService::FetchData()
{
    return _shopApi->FetchData().Do(
        [this](const API::ShopDataDto& reply)
        {
            _shopData = reply;
            _wheelOfLuckAttempts.SetValue(reply.wheelOfLuckAttempts);
            // Halves go to the even neighbour: 12.5 is stored as 12 and 13.5 as 14. Without a
            // clock the timestamp is 0.
            _fetchDataTimestamp =
                static_cast<int>(Engine::Mathf::RoundHalfEven(_realTime ? _realTime() : 0.0));
        });
}

// Builds both lists anew from the last reply and the registry. They are cleared before the
// registry check, so a throw leaves them empty rather than stale.
void ShopService::Rebuild()
{
    _specialOffers.clear();
    _lots.clear();
    if (!_gd)
        throw Engine::InvalidOperationException("no game data to build the shop from");
    // Real-money items the store does not know cannot be bought; they are left out.
    const auto onSale = [this](const Data::Product* product)
    {
        if (product == nullptr)
            return false;
        // Products priced in game currency pass without asking the store.
        return product->currencyType != Data::CurrencyType::Real ||
               _iapService.GetProductById(product->productId.value_or("")) != nullptr;
    };

    // A missing list becomes an empty vector, so the loop simply does not run.
    for (const API::OfferDto& fetched : _shopData.offers.value_or(std::vector<API::OfferDto>{}))
    {
        const Data::Offer* offer = _gd->FindOffer(fetched.id);
        if (offer == nullptr)
        {
            Engine::Debug::LogWarning("shop: no offer " + fetched.id.value_or("(none)") +
                                      " in the game data; skipped");
            continue;
        }
        // The registry describes the offer, while the reply supplies its state: the time left and
        // whether it was viewed.
        if (onSale(offer->product.get()))
            _specialOffers.push_back(
                std::make_shared<Offer>(*offer, fetched.timeLeft, fetched.viewed, _iapService));
    }
    for (const API::DailyLotDto& fetched : _shopData.dailyLots.value_or(std::vector<API::DailyLotDto>{}))
    {
        const Data::ShopLot* lot = _gd->FindShopLot(fetched.id);
        if (lot == nullptr)
        {
            Engine::Debug::LogWarning("shop: no lot " + fetched.id.value_or("(none)") +
                                      " in the game data; skipped");
            continue;
        }
        if (onSale(lot->product.get()))
            _lots.push_back(std::make_shared<Lot>(*lot, _iapService, fetched.received));
    }
    std::vector<const Data::ShopLot*> standing;
    for (const auto& lot : _gd->GetShopLots(false))
    {
        // Daily lots are not taken here; they come from the reply above, with their received
        // state.
        const bool kind =
            lot->category == Data::ShopLotCategory::Boxes || lot->category == Data::ShopLotCategory::Currency;
        if (kind && lot->product && lot->product->enabled)
            standing.push_back(lot.get());
    }
    // Highest sortOrder first; the stable sort keeps ties in registry order, so 1, 5, 5 becomes 5,
    // 5, 1 with the two fives unswapped.
    std::stable_sort(standing.begin(), standing.end(),
                     [](const auto* a, const auto* b) { return a->sortOrder > b->sortOrder; });
    for (const Data::ShopLot* lot : standing)
        if (onSale(lot->product.get()))
            _lots.push_back(std::make_shared<Lot>(*lot, _iapService, false));
}

Engine::Observable<bool> ShopService::PurchaseLot(const ShopItem& item, const std::string& from)
{
    // Kept for Complete, which reports it as the purchase's origin when the payment succeeds; the
    // next call replaces it.
    _lastPurchaseFrom = from;
    const Data::Product& product = item.Product();
    const std::string productId = product.productId.value_or("");
    if (product.currencyType != Data::CurrencyType::Real)
        return PurchaseLotOnServer(productId, item.Price(), "", "");
    // The store purchase starts at once, unlike the server route, which waits for a subscriber.
    // The true returned below means only that it was started, not that anything was granted.
    _iapService.Purchase(productId);
    return Engine::Rx::Return(true);
}

const Data::Product* ShopService::FindProduct(const std::string& productId) const
{
    for (const auto& lot : _lots)
        if (SameProduct(lot->Product(), productId))
            return &lot->Product();
    for (const auto& offer : _specialOffers)
        if (SameProduct(offer->Product(), productId))
            return &offer->Product();
    return nullptr;
}

// The subscriber can see three endings: true once the backend has replied, false when the balance
// is too low and nothing was sent, and completion without a value when the request failed. A
// caller must therefore not take completion alone for success.
Engine::Observable<bool> ShopService::PurchaseLotOnServer(const std::string& productId,
                                                          const std::string& price,
                                                          const std::string& transactionId,
                                                          const std::string& receipt)
{
    return Engine::Observable<bool>(
        [this, productId, price, transactionId, receipt](Engine::Subscriber<bool> downstream)
        {
            // A delivery of a product the shop no longer lists is still sent: the store took the money.
            if (const Data::Product* product = FindProduct(productId))
            {
                const std::shared_ptr<User>& user = _userService->User();
                // Tests only the balance of the product's own currency and publishes the error
                // itself: a price of 50 Hard against 30 fails, against 50 passes. A Real product
                // passes both calls.
                const auto shortOf = [&](Data::CurrencyType type, int balance, PaymentErrorType error)
                {
                    if (product->currencyType != type || product->inGamePrice <= static_cast<float>(balance))
                        return false;
                    _broker->Publish(PaymentStatusMessage(PaymentStatus::Error, error));
                    Engine::Debug::Log("Purchase failed");
                    return true;
                };
                // Without a user both balances count as 0, so only a product with no positive
                // price gets through.
                const int hard = user ? user->HardCurrency().Value() : 0;
                const int soft = user ? user->SoftCurrency().Value() : 0;
                if (shortOf(Data::CurrencyType::Hard, hard, PaymentErrorType::NotEnoughBucks) ||
                    shortOf(Data::CurrencyType::Soft, soft, PaymentErrorType::NotEnoughCoins))
                {
                    downstream.OnNext(false);
                    downstream.OnCompleted();
                    return Engine::Disposable();
                }
            }
            // Published before subscribing, so that even an immediate reply puts its final status
            // after Processing. ServerError also accompanies Success, so listeners have to judge
            // by the status first.
            _broker->Publish(PaymentStatusMessage(PaymentStatus::Processing, PaymentErrorType::ServerError));
            return _shopApi->PurchaseLot(productId, price, transactionId, receipt)
                .Subscribe(
                    [this, downstream, productId](const API::PurchaseResultDto& reply)
                    {
                        // Runs before the value is passed on, so a subscriber that gets true finds
                        // the lists already updated.
                        Complete(reply, productId);
                        downstream.OnNext(true);
                        downstream.OnCompleted();
                    },
                    [this, downstream](std::exception_ptr)
                    {
                        Engine::Debug::LogError("purchase not completed by the backend");
                        _broker->Publish(
                            PaymentStatusMessage(PaymentStatus::Error, PaymentErrorType::ServerError));
                        Engine::Debug::Log("Purchase failed");
                        downstream.OnCompleted();
                    });
        });
}

void ShopService::Complete(const API::PurchaseResultDto& reply, const std::string& productId)
{
    const std::vector<API::ItemInfoDto> items = reply.items.value_or(std::vector<API::ItemInfoDto>{});
    // Nothing granted still ends the overlay; there is no reward to show.
    if (items.empty())
    {
        // This path skips the analytics and leaves the lot or offer in its list.
        _broker->Publish(PaymentStatusMessage(PaymentStatus::Success, PaymentErrorType::ServerError));
        return;
    }
    _broker->Publish(PaymentStatusMessage(PaymentStatus::Success, PaymentErrorType::ServerError));
    _broker->Publish(RewardItemsMessage(items));
    Engine::Debug::Log("Purchase completed");

    const Engine::Product* storeProduct = _iapService.GetProductById(productId);
    // Searched after the messages above are published, so a handler that changes the lists during
    // Publish cannot invalidate these iterators.
    const auto lot = std::find_if(_lots.begin(), _lots.end(),
                                  [&](const auto& l) { return SameProduct(l->Product(), productId); });
    const auto offer = std::find_if(_specialOffers.begin(), _specialOffers.end(),
                                    [&](const auto& o) { return SameProduct(o->Product(), productId); });
    // Only products the store knows are reported as payments; the price and currency come from its
    // metadata, not from the game data.
    if (storeProduct != nullptr)
    {
        Analytics::PaymentData payment;
        payment.productId = productId;
        if (lot != _lots.end())
            payment.productType = Data::EnumToString((*lot)->Data().category);
        else if (offer != _specialOffers.end())
            payment.productType = Data::EnumToString((*offer)->Data().offerCategory);
        payment.currency = storeProduct->metadata.isoCurrencyCode;
        payment.price = storeProduct->metadata.localizedPrice;
        payment.purchaseCart = _lastPurchaseFrom;
        Analytics::PaymentSucceed(payment, reply.totalPurchases, reply.totalApproximateRevenue);
        // The backend's total includes this purchase, so 1 marks the first, which is reported in
        // addition to the ordinary event.
        if (reply.totalPurchases == 1)
        {
            const std::shared_ptr<User>& user = _userService->User();
            Analytics::FirstPaymentSucceed(payment, user ? user->SoftCurrency().Value() : 0,
                                           user ? user->HardCurrency().Value() : 0);
        }
    }

    // A daily lot stays listed but is marked, while an offer is removed. Other lots can be bought
    // again and need no change.
    if (lot != _lots.end() && (*lot)->Data().category == Data::ShopLotCategory::Daily)
    {
        (*lot)->Recive();
    }
    else if (offer != _specialOffers.end())
    {
        // This copy keeps the offer alive through its own event and the erase, which drops the
        // list's reference.
        const std::shared_ptr<Offer> bought = *offer;
        bought->OnRemoved.Invoke();
        // Looked up again by pointer because OnRemoved handlers may have changed the vector; the
        // offer must still be in it. OnOfferRemoved follows the erase, so its listeners see the
        // shortened list.
        _specialOffers.erase(std::find(_specialOffers.begin(), _specialOffers.end(), bought));
        OnOfferRemoved.Invoke();
    }
}

Engine::Observable<API::WheelOfLuckDto> ShopService::SpinWheelOfLuck()
{
    // The count is lowered locally once a spin is answered, from 3 to 2 for example; a failed
    // request leaves it alone, and the next fetch overwrites it.
    return _shopApi->SpinWheelOfLuck().Do(
        [this](const API::WheelOfLuckDto&)
        { _wheelOfLuckAttempts.SetValue(_wheelOfLuckAttempts.Value() - 1); });
}

}  // namespace Ostrik
