/*
 * Signs the user in and keeps the one user object that later changes go through. Auth fetches it
 * with the social identifiers, stores it and raises the flag; until then updates, renames and the
 * rated mark find a null user and do nothing. The callbacks hold a bare this, so the service must
 * outlive its pending requests.
 */
#include "game/core/meta/user_service.h"

#include "engine/core/debug.h"
#include "engine/core/exceptions.h"
#include "game/core/api/user_api.h"

namespace Ostrik
{

UserService::UserService(SocialService& socialService, std::shared_ptr<const API::UserAPI> userApi)
    : _socialService(&socialService), _userApi(std::move(userApi))
{
}

API::UserFactory UserService::Guarded(Ostrik::User::Factory factory)
{
    return [factory = std::move(factory)](const API::UserDto& record) -> std::shared_ptr<Ostrik::User>
    {
        try
        {
            return factory.Create(record);
        }
        catch (const std::exception& error)
        {
            // The exception ends here as a null, which Auth turns back into an error for its
            // subscriber.
            Engine::Debug::LogError(std::string("the user cannot be built: ") + error.what());
            return nullptr;
        }
    };
}

Engine::Observable<bool> UserService::Auth()
{
    // The identifiers are read when Auth is called, not when its result is subscribed to.
    auto fetch = _userApi->FetchUser(_socialService->GoogleId(), _socialService->SocialName());
    return Engine::Observable<bool>(
        [this, fetch](Engine::Subscriber<bool> downstream)
        {
            return fetch.Subscribe(
                [this, downstream](const std::shared_ptr<Ostrik::User>& user)
                {
                    if (!user)
                    {
                        downstream.OnError(
                            std::make_exception_ptr(Engine::InvalidOperationException("no user was built")));
                        return;
                    }
                    // Stored before the flag is raised, so an observer reacting to true already
                    // finds the user.
                    _user = user;
                    _isUserSet.SetValue(true);
                    downstream.OnNext(true);
                    downstream.OnCompleted();
                },
                [downstream](std::exception_ptr error) { downstream.OnError(error); });
        });
}

void UserService::UpdateUser(const API::UserDto& record, const std::string& from)
{
    if (_user)
        _user->Update(record, from);
}

void UserService::ChangeUserName(const std::string& name)
{
    if (_user)
        _user->ChangeName(name);
}

void UserService::SendRate()
{
    _userApi->SendRate().Subscribe(
        [this](bool)
        {
            // Looked up when the answer arrives, so a user set after the request went out is still
            // marked.
            if (_user)
                _user->SetRated();
        });
}

}  // namespace Ostrik
