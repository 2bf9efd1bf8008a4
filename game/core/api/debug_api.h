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

    Engine::Observable<UserDtoPtr> ChangeSoftCurrency(int value) const;
    Engine::Observable<UserDtoPtr> ChangeHardCurrency(int value) const;
    Engine::Observable<UserDtoPtr> ChangeCardsCurrency(int value) const;
    Engine::Observable<UserDtoPtr> ChangeEnergyCurrency(int value) const;
    Engine::Observable<UserDtoPtr> UnlockAllHeroes() const;
    Engine::Observable<UserDtoPtr> UnlockHero(const std::string& id) const;
    Engine::Observable<UserDtoPtr> RemoveHero(const std::string& id) const;
    Engine::Observable<UserDtoPtr> SetHeroLvl(const std::string& id, int value) const;
    Engine::Observable<UserDtoPtr> AddHeroCards(const std::string& id, int value) const;
    Engine::Observable<bool> ResetShop() const;
    Engine::Observable<bool> ResetTrophies() const;
    // The reply goes to the trophy-road service; a failed call ends with an error and leaves the
    // ratings as they were (its default record would zero them).
    Engine::Observable<TrophiesRoadDto> ChangeRaiting(int value) const;
    // Publishes the granted items; the user record is not merged.
    Engine::Observable<ReceivedItemsDto> GetTestReward() const;

private:
    Engine::Observable<UserDtoPtr> Debug(Engine::Observable<UserDtoPtr> call) const;

    Lazy<IUserService> _userService;
    Lazy<ITrophyRoadService> _trophyRoadService;
};

}  // namespace Ostrik::API::DebugScripts
