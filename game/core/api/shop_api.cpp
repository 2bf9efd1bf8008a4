/*
 * Sends the shop's backend calls and yields their replies as observables. PurchaseLot is the one
 * call here that updates the local user; the others pass their reply on untouched.
 */
#include "game/core/api/shop_api.h"

namespace Ostrik::API
{

ShopAPI::ShopAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService)
    : ApiService(std::move(environment)), _userService(std::move(userService))
{
}

Engine::Observable<ShopDataDto> ShopAPI::FetchData() const
{
    return Get<ShopDataDto>("v1/shop/personal");
}

Engine::Observable<bool> ShopAPI::MarkViewed() const
{
    return Post("v1/shop/mark-viewed");
}

Engine::Observable<PurchaseResultDto> ShopAPI::PurchaseLot(const std::string& productId,
                                                           const std::string& price,
                                                           const std::string& transactionId,
                                                           const std::string& receipt) const
{
    // The callback holds its own copy of the lazy user service, so it doesn't reach back into this
    // ShopAPI when the reply arrives.
    return Then<PurchaseResultDto>(
        Post<PurchaseResultDto>("v1/shop/purchase-lot",
                                PurchasePayload{productId, price, transactionId, receipt}),
        [users = _userService](const PurchaseResultDto& reply,
                               const Engine::Subscriber<PurchaseResultDto>& downstream)
        {
            // The restore test has to come first: the short circuit then skips MergeUser
            // altogether. Any other reply goes on only if MergeUser returns true.
            if (reply.isRestoreRequest || MergeUser(reply, users, "shop", downstream))
            {
                downstream.OnNext(reply);
            }
        });
}

Engine::Observable<WheelOfLuckDto> ShopAPI::SpinWheelOfLuck() const
{
    return Get<WheelOfLuckDto>("v1/shop/spin-wheel-of-luck");
}

}  // namespace Ostrik::API
