#pragma once

#include "game/core/api/records.h"

#include <functional>
#include <memory>
#include <string>

namespace Ostrik
{
class User;
}  // namespace Ostrik

// What the endpoint classes need of the services that sit on top of them; the user, tutorial and
// trophy-road services implement these.
namespace Ostrik::API
{

class IUserService
{
public:
    virtual ~IUserService() = default;
    // Merges a reply's user record into the one user.
    virtual void UpdateUser(const UserDto& record, const std::string& tag) = 0;
    // Renames the current user locally (`User.ChangeName`).
    virtual void ChangeUserName(const std::string& name) = 0;
};

class ITutorialService
{
public:
    virtual ~ITutorialService() = default;
    virtual void EndTutorial() = 0;
    virtual void Init(const std::string& step) = 0;
};

class ITrophyRoadService
{
public:
    virtual ~ITrophyRoadService() = default;
    virtual void Update(const TrophiesRoadDto& record) = 0;
};

// Builds the one `User` from the fetched record.
using UserFactory = std::function<std::shared_ptr<User>(const UserDto& record)>;

// Resolved at first use, which breaks the user service <-> user API construction cycle.
template <typename T>
using Lazy = std::function<T&()>;

}  // namespace Ostrik::API
