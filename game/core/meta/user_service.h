#pragma once

#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/core/api/api_dependencies.h"
#include "game/core/meta/user.h"
#include "game/core/platform/social_service.h"

#include <memory>

namespace Ostrik
{

// Holds the one user: builds it at sign-in and merges every later reply's user record into it.
class UserService final : public API::IUserService
{
public:
    UserService(SocialService& socialService, std::shared_ptr<const API::UserAPI> userApi);

    // Fetches and builds the user; fails when no user came back or it could not be built.
    Engine::Observable<bool> Auth();
    // An absent record is the caller's to handle; this merges a present one.
    void UpdateUser(const API::UserDto& record, const std::string& from) override;
    void ChangeUserName(const std::string& name) override;
    // Tells the backend, then marks the user rated whatever it answered.
    void SendRate();

    // Null until the first successful Auth.
    const std::shared_ptr<Ostrik::User>& User() const noexcept { return _user; }
    const Engine::ReadOnlyReactiveProperty<bool>& IsUserSet() const noexcept { return _isUserSet; }

    // What the user fetch builds with: a record the user cannot be built from gives null, logged.
    static API::UserFactory Guarded(Ostrik::User::Factory factory);

private:
    SocialService* _socialService;
    std::shared_ptr<const API::UserAPI> _userApi;
    std::shared_ptr<Ostrik::User> _user;
    Engine::ReactiveProperty<bool> _isUserSet{false};
};

}  // namespace Ostrik
