/*
 * Carries the user and hero calls to the backend and applies their results to local state.
 * FetchUser comes first in the flow: it stores the id, settles the tutorial and builds the User.
 * Later calls either merge a returned record into the user service or yield just a success flag.
 * Callbacks capture copies of the lazy services and strings they need, because the reply arrives
 * after the method has returned.
 */
#include "game/core/api/user_api.h"

#include "engine/io/preferences.h"
#include "game/core/api/config.h"

#include <algorithm>

namespace Ostrik::API
{

// Bytes from 0x80 up fail whichever way char is signed: negative values are not above a space, and
// unsigned ones are not below 0x7f. So "user_1" passes, while "a b" and an empty id fail.
bool IsUsableUserId(std::string_view id)
{
    // It goes out in a header on every later call: no spaces, controls or line breaks.
    return !id.empty() && id.size() <= MaxUserIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}

UserAPI::UserAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService,
                 UserFactory userFactory, Lazy<ITutorialService> tutorialService)
    : ApiService(std::move(environment)),
      _userService(std::move(userService)),
      _userFactory(std::move(userFactory)),
      _tutorialService(std::move(tutorialService))
{
}

Engine::Observable<std::shared_ptr<User>> UserAPI::FetchUser(const std::string& googleId,
                                                             const std::string& socialName) const
{
    using Result = std::shared_ptr<User>;
    // Captured below as a plain pointer, which doesn't keep the object alive, so the preferences
    // must outlive a pending fetch.
    Engine::Preferences* preferences = Environment().preferences;
    return Then<Result>(Post<UserDtoPtr>("v1/users/my", FetchUserPayload{googleId, socialName, false}),
                        [preferences, factory = _userFactory, tutorial = _tutorialService](
                            const UserDtoPtr& record, const Engine::Subscriber<Result>& downstream)
                        {
                            if (!record)
                            {
                                downstream.OnError(std::make_exception_ptr(
                                    MissingUserRecordException("user fetch has no record")));
                                return;
                            }
                            // A missing id turns into an empty string, so it takes the same error
                            // path as a malformed one.
                            const std::string id = record->id.value_or("");
                            if (!IsUsableUserId(id))
                            {
                                Engine::Debug::LogError("user fetch: the backend's user id is unusable");
                                downstream.OnError(std::make_exception_ptr(RecordFormatException(
                                    "backend record: the user id must be 1 to " +
                                    std::to_string(MaxUserIdLength) + " visible ASCII characters")));
                                return;
                            }
                            // Written only after both checks, so a rejected reply leaves the
                            // stored id as it was.
                            preferences->SetString(Config::USER_ID_KEY, id);
                            // The local skip setting wins over the record: at 1 the tutorial ends
                            // even if the backend has it unfinished. Otherwise an unfinished one
                            // resumes at its recorded step, and a finished one needs neither call.
                            if (preferences->GetInt(Config::SKIP_TUTORIAL, 0) == 1)
                            {
                                tutorial().EndTutorial();
                            }
                            else if (!record->isTutorialPassed)
                            {
                                tutorial().Init(record->tutorialStep.value_or(""));
                            }
                            // Comes last, so the id and the tutorial are settled before the
                            // factory runs and subscribers get the user.
                            downstream.OnNext(factory(*record));
                        });
}

Engine::Observable<UserDtoPtr> UserAPI::UpgradeHero(const std::string& id) const
{
    return Merged(Post<UserDtoPtr>("v1/heroes/upgrade/" + EncodePathSegment(id)), _userService,
                  "upgrade_hero");
}

Engine::Observable<bool> UserAPI::MarkHeroViewed(const std::string& id) const
{
    // Yields only a flag and leaves the local user unchanged; SelectHero does the same.
    return Post("v1/heroes/viewed/" + EncodePathSegment(id));
}

Engine::Observable<bool> UserAPI::SelectHero(const std::string& id) const
{
    return Post("v1/heroes/select/" + EncodePathSegment(id));
}

Engine::Observable<bool> UserAPI::ChangeName(const std::string& name) const
{
    return Then<bool>(
        Post<bool>("v1/users/name", ChangeNamePayload{name}),
        [users = _userService, name](const bool& accepted, const Engine::Subscriber<bool>& downstream)
        {
            // A failed call yields false too: the local name stays as the backend has it.
            if (accepted)
            {
                users().ChangeUserName(name);
            }
            downstream.OnNext(accepted);
        });
}

Engine::Observable<UserDtoPtr> UserAPI::UseCommonCards(const std::string& heroId) const
{
    return Merged(Post<UserDtoPtr>("v1/heroes/use-common-cards/" + EncodePathSegment(heroId)), _userService,
                  "use_common_cards");
}

Engine::Observable<bool> UserAPI::UpgradePassive(const std::string& heroId,
                                                 const std::string& passiveId) const
{
    return Then<bool>(
        Post<UserDtoPtr>("v1/heroes/upgrade-passive/" + EncodePathSegment(heroId),
                         UpgradePassivePayload{passiveId}),
        [users = _userService](const UserDtoPtr& record, const Engine::Subscriber<bool>& downstream)
        {
            // Done by hand because callers want a bool: a null record becomes false here and
            // nothing is merged.
            if (record)
            {
                users().UpdateUser(*record, "upgrade_passive");
            }
            // Sent after the merge, so a subscriber that gets true already sees the upgraded user.
            downstream.OnNext(record != nullptr);
        });
}

Engine::Observable<bool> UserAPI::SendRate() const
{
    return Get("v1/users/send-rate");
}

}  // namespace Ostrik::API
