#pragma once

#include "game/core/api/api_service.h"

namespace Ostrik::API
{

class ShopAPI : public ApiService
{
public:
    ShopAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService);

    Engine::Observable<ShopDataDto> FetchData() const;
    Engine::Observable<bool> MarkViewed() const;
    // Merged under "shop" unless the reply is a restored purchase, which goes on unmerged.
    Engine::Observable<PurchaseResultDto> PurchaseLot(const std::string& productId, const std::string& price,
                                                      const std::string& transactionId,
                                                      const std::string& receipt = {}) const;
    // Not merged here: the wheel merges the record when its spin ends.
    Engine::Observable<WheelOfLuckDto> SpinWheelOfLuck() const;

private:
    Lazy<IUserService> _userService;
};

}  // namespace Ostrik::API
