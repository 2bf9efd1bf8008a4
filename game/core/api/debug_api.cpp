#include "game/core/api/debug_api.h"

#include "game/core/broker_messages.h"

namespace Ostrik::API::DebugScripts
{

DebugAPI::DebugAPI(std::shared_ptr<const ApiEnvironment> environment, Lazy<IUserService> userService,
                   Lazy<ITrophyRoadService> trophyRoadService)
    : ApiService(std::move(environment)), _userService(std::move(userService)),
      _trophyRoadService(std::move(trophyRoadService))
{
}

ApiObservable<UserDtoPtr> DebugAPI::Debug(ApiObservable<UserDtoPtr> call) const
{
    return Merged(call, _userService, "debug");
}

ApiObservable<UserDtoPtr> DebugAPI::ChangeSoftCurrency(int value) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/soft-currency", ValuePayload{value}));
}

ApiObservable<UserDtoPtr> DebugAPI::ChangeHardCurrency(int value) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/hard-currency", ValuePayload{value}));
}

ApiObservable<UserDtoPtr> DebugAPI::ChangeCardsCurrency(int value) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/cards-currency", ValuePayload{value}));
}

ApiObservable<UserDtoPtr> DebugAPI::ChangeEnergyCurrency(int value) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/energy-currency", ValuePayload{value}));
}

ApiObservable<UserDtoPtr> DebugAPI::UnlockAllHeroes() const { return Debug(Post<UserDtoPtr>("v1/debug/all-heroes")); }

ApiObservable<UserDtoPtr> DebugAPI::UnlockHero(const std::string& id) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/unlock-hero", HeroPayload{id}));
}

ApiObservable<UserDtoPtr> DebugAPI::RemoveHero(const std::string& id) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/remove-hero", HeroPayload{id}));
}

ApiObservable<UserDtoPtr> DebugAPI::SetHeroLvl(const std::string& id, int value) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/hero-lvl", HeroLevelPayload{id, value}));
}

ApiObservable<UserDtoPtr> DebugAPI::AddHeroCards(const std::string& id, int value) const
{
    return Debug(Post<UserDtoPtr>("v1/debug/add-hero-cards", HeroCardsPayload{id, value}));
}

ApiObservable<bool> DebugAPI::ResetShop() const { return Post("v1/debug/reset-shop"); }

ApiObservable<bool> DebugAPI::ResetTrophies() const { return Post("v1/debug/reset-trophies"); }

ApiObservable<TrophiesRoadDto> DebugAPI::ChangeRaiting(int value) const
{
    return Post<TrophiesRoadDto>("v1/debug/change-raiting", ValuePayload{value})
        .Then<TrophiesRoadDto>([road = _trophyRoadService](const TrophiesRoadDto& reply,
                                                           const ApiObserver<TrophiesRoadDto>& downstream) {
            road().Update(reply);
            downstream.OnNext(reply);
        });
}

ApiObservable<ReceivedItemsDto> DebugAPI::GetTestReward() const
{
    IMessagePublisher* broker = Environment().broker;
    return Get<ReceivedItemsDto>("v1/debug/test-reward")
        .Then<ReceivedItemsDto>([broker](const ReceivedItemsDto& reply, const ApiObserver<ReceivedItemsDto>& downstream) {
            if (reply.items && broker != nullptr)
            {
                broker->Publish(RewardItemsMessage(*reply.items));
            }
            downstream.OnNext(reply);
        });
}

} // namespace Ostrik::API::DebugScripts
