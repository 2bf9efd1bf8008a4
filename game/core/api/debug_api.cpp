/*
 * Sends the backend's development requests and passes the replies on to the services that hold the
 * player's state. Calls answered with a user record all run through Debug, which merges them under
 * one tag. The two resets return only a bool, and the remaining two calls use Then to act on the
 * reply before handing it downstream.
 */
#include "game/core/api/debug_api.h"

#include "game/core/api/api_messages.h"

namespace Ostrik::API::DebugScripts
{

DebugAPI::DebugAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService,
                   Lazy<ITrophyRoadService> trophyRoadService)
    : ApiService(std::move(environment)),
      _userService(std::move(userService)),
      _trophyRoadService(std::move(trophyRoadService))
{
}

// Calls that return a user record share this step; a new one that skips it would not pass its
// reply to the user service.
Engine::Observable<UserDtoPtr> DebugAPI::Debug(Engine::Observable<UserDtoPtr> call) const
{
    return Merged(call, _userService, "debug");
}

Engine::Observable<UserDtoPtr> DebugAPI::ChangeSoftCurrency(int value) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/soft-currency", ValuePayload{value}));
}

Engine::Observable<UserDtoPtr> DebugAPI::ChangeHardCurrency(int value) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/hard-currency", ValuePayload{value}));
}

Engine::Observable<UserDtoPtr> DebugAPI::ChangeCardsCurrency(int value) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/cards-currency", ValuePayload{value}));
}

Engine::Observable<UserDtoPtr> DebugAPI::ChangeEnergyCurrency(int value) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/energy-currency", ValuePayload{value}));
}

Engine::Observable<UserDtoPtr> DebugAPI::UnlockAllHeroes() const
{
    return Debug(Post<UserDtoPtr>("v1/debug/all-heroes"));
}

Engine::Observable<UserDtoPtr> DebugAPI::UnlockHero(const std::string& id) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/unlock-hero", HeroPayload{id}));
}

Engine::Observable<UserDtoPtr> DebugAPI::RemoveHero(const std::string& id) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/remove-hero", HeroPayload{id}));
}

Engine::Observable<UserDtoPtr> DebugAPI::SetHeroLvl(const std::string& id, int value) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/hero-lvl", HeroLevelPayload{id, value}));
}

Engine::Observable<UserDtoPtr> DebugAPI::AddHeroCards(const std::string& id, int value) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/add-hero-cards", HeroCardsPayload{id, value}));
}

Engine::Observable<bool> DebugAPI::ResetShop() const
{
    return Post("v1/debug/reset-shop");
}

Engine::Observable<bool> DebugAPI::ResetTrophies() const
{
    return Post("v1/debug/reset-trophies");
}

Engine::Observable<TrophiesRoadDto> DebugAPI::ChangeRaiting(int value) const
{
    return Then<TrophiesRoadDto>(
        PostOrFail<TrophiesRoadDto>("v1/debug/change-raiting", ValuePayload{value}),
        [road = _trophyRoadService](const TrophiesRoadDto& reply,
                                    const Engine::Subscriber<TrophiesRoadDto>& downstream)
        {
            // Update runs before OnNext, so a subscriber that reads the trophy-road service finds
            // this reply already applied. The Lazy is copied into the lambda and resolved only
            // here, when a reply arrives.
            road().Update(reply);
            downstream.OnNext(reply);
        });
}

Engine::Observable<ReceivedItemsDto> DebugAPI::GetTestReward() const
{
    // Read now and captured as a pointer, so the lambda needs nothing of this object later; the
    // broker itself must live until the reply comes.
    Engine::MessageBroker* broker = Environment().broker;
    return Then<ReceivedItemsDto>(
        Get<ReceivedItemsDto>("v1/debug/test-reward"),
        [broker](const ReceivedItemsDto& reply, const Engine::Subscriber<ReceivedItemsDto>& downstream)
        {
            // An absent list publishes nothing, while a present but empty one is still published;
            // the reply goes downstream either way.
            if (reply.items)
            {
                broker->Publish(RewardItemsMessage(*reply.items));
            }
            downstream.OnNext(reply);
        });
}

}  // namespace Ostrik::API::DebugScripts
