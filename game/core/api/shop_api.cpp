#include "game/core/api/shop_api.h"

namespace Ostrik::API
{

ShopAPI::ShopAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService)
    : ApiService(std::move(environment)), _userService(std::move(userService))
{
}

ApiObservable<ShopDataDto> ShopAPI::FetchData() const { return Get<ShopDataDto>("v1/shop/personal"); }

ApiObservable<bool> ShopAPI::MarkViewed() const { return Post("v1/shop/mark-viewed"); }

ApiObservable<PurchaseResultDto> ShopAPI::PurchaseLot(const std::string& productId, const std::string& price,
                                                      const std::string& transactionId) const
{
    return Post<PurchaseResultDto>("v1/shop/purchase-lot", PurchasePayload{productId, price, transactionId})
        .Then<PurchaseResultDto>(
            [users = _userService](const PurchaseResultDto& reply, const ApiObserver<PurchaseResultDto>& downstream) {
                if (reply.isRestoreRequest || MergeUser(reply, users, "shop", downstream))
                {
                    downstream.OnNext(reply);
                }
            });
}

ApiObservable<WheelOfLuckDto> ShopAPI::SpinWheelOfLuck() const { return Get<WheelOfLuckDto>("v1/shop/spin-wheel-of-luck"); }

} // namespace Ostrik::API
