#pragma once

#include "game/core/api/api_service.h"

namespace Ostrik::API
{

inline constexpr std::size_t MaxUserIdLength = 128;
// An id the backend may hand out: 1 to MaxUserIdLength visible ASCII characters.
bool IsUsableUserId(std::string_view id);

class UserAPI : public ApiService
{
public:
    UserAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService,
            UserFactory userFactory, Lazy<ITutorialService> tutorialService);

    // Stores the user id, sets up or ends the tutorial, then builds and yields the user.
    Engine::Observable<std::shared_ptr<User>> FetchUser(const std::string& googleId,
                                                        const std::string& socialName) const;
    Engine::Observable<UserDtoPtr> UpgradeHero(const std::string& id) const;
    Engine::Observable<bool> MarkHeroViewed(const std::string& id) const;
    Engine::Observable<bool> SelectHero(const std::string& id) const;
    // Renames the local user once the backend has accepted the name.
    Engine::Observable<bool> ChangeName(const std::string& name) const;
    Engine::Observable<UserDtoPtr> UseCommonCards(const std::string& heroId) const;
    // True once the returned record is merged; false when the call failed.
    Engine::Observable<bool> UpgradePassive(const std::string& heroId, const std::string& passiveId) const;
    Engine::Observable<bool> SendRate() const;

private:
    Lazy<IUserService> _userService;
    UserFactory _userFactory;
    Lazy<ITutorialService> _tutorialService;
};

}  // namespace Ostrik::API
