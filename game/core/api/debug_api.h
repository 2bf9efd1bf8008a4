#pragma once

#include "game/core/api/api_service.h"

// The backend's development endpoints.
namespace Ostrik::API::DebugScripts
{

class DebugAPI : public ApiService
{
public:
    DebugAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService,
             Lazy<ITrophyRoadService> trophyRoadService);

    ApiObservable<UserDtoPtr> ChangeSoftCurrency(int value) const;
    ApiObservable<UserDtoPtr> ChangeHardCurrency(int value) const;
    ApiObservable<UserDtoPtr> ChangeCardsCurrency(int value) const;
    ApiObservable<UserDtoPtr> ChangeEnergyCurrency(int value) const;
    ApiObservable<UserDtoPtr> UnlockAllHeroes() const;
    ApiObservable<UserDtoPtr> UnlockHero(const std::string& id) const;
    ApiObservable<UserDtoPtr> RemoveHero(const std::string& id) const;
    ApiObservable<UserDtoPtr> SetHeroLvl(const std::string& id, int value) const;
    ApiObservable<UserDtoPtr> AddHeroCards(const std::string& id, int value) const;
    ApiObservable<bool> ResetShop() const;
    ApiObservable<bool> ResetTrophies() const;
    // Every reply, a failed call's default one included, goes to the trophy-road service.
    ApiObservable<TrophiesRoadDto> ChangeRaiting(int value) const;
    // Publishes the granted items; the user record is not merged.
    ApiObservable<ReceivedItemsDto> GetTestReward() const;

private:
    ApiObservable<UserDtoPtr> Debug(ApiObservable<UserDtoPtr> call) const;

    Lazy<IUserService> _userService;
    Lazy<ITrophyRoadService> _trophyRoadService;
};

} // namespace Ostrik::API::DebugScripts
