#pragma once

#include "engine/services/device_answers.h"

#include <functional>
#include <string>

namespace Engine
{

// The platform's games service: made the active social platform, then asked to sign the local
// user in; the id and name are there once a sign-in has succeeded.
class IGamesService
{
public:
    using AuthenticateCallback = std::function<void(bool success, const std::string& message)>;

    virtual ~IGamesService() = default;
    virtual void Activate() = 0;
    virtual void Authenticate(AuthenticateCallback onDone) = 0;
    virtual bool Authenticated() const = 0;
    virtual std::string LocalUserId() const = 0;
    virtual std::string LocalUserName() const = 0;
};

class LocalGamesService final : public IGamesService
{
public:
    void Activate() override { ++_activations; }
    void Authenticate(AuthenticateCallback onDone) override;
    bool Authenticated() const override { return _authenticated; }
    std::string LocalUserId() const override { return _authenticated ? _id : std::string(); }
    std::string LocalUserName() const override { return _authenticated ? _name : std::string(); }

    // Scripting: the account the next sign-in gets, or a refusal with its message.
    void SetAccount(std::string id, std::string name);
    void FailSignIn(std::string message);
    DeviceAnswers answers;

    int Activations() const noexcept { return _activations; }
    int SignInRequests() const noexcept { return _requests; }

private:
    std::string _id = "local-player";
    std::string _name = "Player";
    bool _fail = false;
    std::string _failMessage;
    bool _authenticated = false;
    int _activations = 0;
    int _requests = 0;
};

}  // namespace Engine
