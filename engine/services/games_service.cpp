/*
 * Simulates signing in, with the result delivered through `answers`.
 */
#include "engine/services/games_service.h"

#include <utility>

namespace Engine
{

void LocalGamesService::SetAccount(std::string id, std::string name)
{
    _id = std::move(id);
    _name = std::move(name);
    _fail = false;
}

void LocalGamesService::FailSignIn(std::string message)
{
    _fail = true;
    _failMessage = std::move(message);
}

void LocalGamesService::Authenticate(AuthenticateCallback onDone)
{
    ++_requests;
    // Copied now, so a script change made while the answer is held decides only later requests.
    bool fail = _fail;
    std::string message = fail ? _failMessage : std::string();
    answers.Answer(
        [this, onDone = std::move(onDone), fail, message]
        {
            // Set before the callback, so the id and name can be read inside it.
            if (!fail)
                _authenticated = true;
            if (onDone)
                onDone(!fail, message);
        });
}

}  // namespace Engine
