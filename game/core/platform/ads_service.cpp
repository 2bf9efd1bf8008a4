/*
 * Turns the mediation's advert callbacks into observables. Initialize ties each advert type to its
 * own command, and Show waits for the next value of that command, so without Initialize a shown
 * advert would never report its end. The after-battle and rewarded calls share a counter that
 * decides when an interstitial is due.
 */
#include "game/core/platform/ads_service.h"

#include "engine/core/debug.h"
#include "game/core/shared/broker_messages.h"

namespace Ostrik::Assets::Scripts::Services::Ads
{

AdsService::AdsService(Engine::IAdsMediation& mediation, Engine::MessageBroker& broker)
    : _manager(&mediation), _broker(&broker)
{
}

void AdsService::Log(const std::string& text) const
{
    Engine::Debug::Log("Ads log: \n" + text);
}

void AdsService::Error(const std::string& text) const
{
    Engine::Debug::LogError("Ads error: \n" + text);
    // Failures to show come through here and are also published; failures to load are only logged.
    _broker->Publish(ErrorMessage(text, ErrorMessageType::Ads));
}

void AdsService::Initialize()
{
    _manager->Initialize([] {});

    Engine::AdCallbacks interstitial;
    interstitial.Loaded = [this] { Log("Interstitial loaded"); };
    interstitial.FailedToLoad = [this](const Engine::AdError& error)
    { Log("Interstitial failed to load: " + error.message); };
    interstitial.Opening = [this](const std::string& metadata) { Log("Interstitial Ad " + metadata); };
    interstitial.FailedToShow = [this](const std::string& error)
    {
        // A failed show ends the wait just as closing does, so the caller's flow goes on without
        // the advert.
        _interstitialEnded.Execute();
        Error(error);
    };
    interstitial.Clicked = [this] { Log("Interstitial clicked"); };
    interstitial.Closed = [this]
    {
        _interstitialEnded.Execute();
        Log("Interstitial closed");
    };
    _manager->SetCallbacks(Engine::AdType::Interstitial, std::move(interstitial));

    Engine::AdCallbacks rewarded;
    rewarded.Loaded = [this] { Log("Rewarded loaded"); };
    rewarded.FailedToLoad = [this](const Engine::AdError& error)
    { Log("Rewarded failed to load: " + error.message); };
    rewarded.Opening = [this](const std::string& metadata) { Log("Rewarded ad " + metadata); };
    rewarded.FailedToShow = [this](const std::string& error)
    {
        _rewardEarned.Execute(false);
        Error(error);
    };
    rewarded.Clicked = [this] { Log("Rewarded ad clicked"); };
    rewarded.Completed = [this]
    {
        // Show takes one value, so this true wins and the false that Closed sends afterwards finds
        // that wait already over. Closing without completion leaves false as the answer.
        _rewardEarned.Execute(true);
        Log("The user earned the reward.");
    };
    rewarded.Closed = [this]
    {
        _rewardEarned.Execute(false);
        Log("Rewarded ad closed");
    };
    _manager->SetCallbacks(Engine::AdType::Rewarded, std::move(rewarded));
}

template <class T>
Engine::Observable<T> AdsService::Show(Engine::AdType type, Engine::ReactiveCommand<T>& outcome)
{
    Engine::Observable<T> first = outcome.Take(1);
    Engine::IAdsMediation* manager = _manager;
    // Nothing is shown until someone subscribes, and each subscription asks for an advert again.
    return Engine::Observable<T>(
        [first, manager, type](Engine::Subscriber<T> downstream)
        {
            auto listening = first.Subscribe([downstream](const T& value) { downstream.OnNext(value); }, {},
                                             [downstream] { downstream.OnCompleted(); });
            manager->Show(type);
            return listening;
        });
}

Engine::Observable<Engine::Unit> AdsService::ShowInterstitialAd()
{
    return Show(Engine::AdType::Interstitial, _interstitialEnded);
}

Engine::Observable<Engine::Unit> AdsService::ShowInterstitialAfterBattle()
{
    // From 0, the first call moves the counter to 1 and returns at once; the second finds 1,
    // resets it to 0 and shows.
    if (_battleCount <= 0)
    {
        ++_battleCount;
        return Engine::Rx::Return();
    }
    _battleCount = 0;
    return ShowInterstitialAd();
}

Engine::Observable<bool> AdsService::ShowRewardedAd(bool resetBattleCounter)
{
    // From -1 the next two calls count to 0 and 1, and the third shows. The reset happens at the
    // call, whatever the advert's outcome.
    if (resetBattleCounter)
        _battleCount = -1;
    return Show(Engine::AdType::Rewarded, _rewardEarned);
}

}  // namespace Ostrik::Assets::Scripts::Services::Ads
