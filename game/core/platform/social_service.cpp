/*
 * Starts a sign-in with the games service and keeps its outcome for later readers. Init returns a
 * stream that waits for the callback's flag; the flag keeps its value, so an answer given before
 * the subscription is not lost.
 */
#include "game/core/platform/social_service.h"

#include "engine/core/debug.h"

namespace Ostrik
{
namespace
{

// The platform's account id and name are personal: the log only tells whether there is one.
std::string Redacted(const std::string& text)
{
    return text.empty() ? "(empty)" : "(redacted, " + std::to_string(text.size()) + " bytes)";
}

}  // namespace

SocialService::SocialService(Engine::IGamesService& gamesService) : _gamesService(&gamesService) {}

Engine::Observable<bool> SocialService::Init()
{
    _gamesService->Activate();
    _gamesService->Authenticate(
        [this](bool success, const std::string& message)
        {
            if (success)
            {
                Engine::Debug::Log("Authenticated");
                Engine::Debug::Log("id = " + Redacted(_gamesService->LocalUserId()));
                Engine::Debug::Log("userName = " + Redacted(_gamesService->LocalUserName()));
                _authorized = true;
                _googleId = _gamesService->LocalUserId();
                _socialName = _gamesService->LocalUserName();
            }
            else
            {
                Engine::Debug::Log("Failed to authenticate: " + message);
            }
            // Set last and for both outcomes: whoever Init wakes can read Authorized and the id at
            // once, and a refused sign-in does not block them.
            _initialized.SetValue(true);
        });
    return _initialized.AsReadOnly()
        .First([](bool initialized) { return initialized; })
        .Select([](bool) { return true; });
}

}  // namespace Ostrik
