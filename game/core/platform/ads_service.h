#pragma once

#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_command.h"
#include "engine/services/ads.h"

namespace Ostrik::Assets::Scripts::Services::Ads
{

// Interstitial and rewarded adverts as observables.
class IAdsService
{
public:
    virtual ~IAdsService() = default;
    // Yields once when the interstitial has ended (closed or failed to show).
    virtual Engine::Observable<Engine::Unit> ShowInterstitialAd() = 0;
    // Every second call shows an interstitial; the others yield at once.
    virtual Engine::Observable<Engine::Unit> ShowInterstitialAfterBattle() = 0;
    // Yields whether the reward was earned; with the reset the next two leaves show no interstitial.
    virtual Engine::Observable<bool> ShowRewardedAd(bool resetBattleCounter) = 0;
};

class AdsService final : public IAdsService, public Engine::IInitializable
{
public:
    AdsService(Engine::IAdsMediation& mediation, Engine::MessageBroker& broker);

    // Builds the mediation manager and listens to its callbacks.
    void Initialize() override;

    Engine::Observable<Engine::Unit> ShowInterstitialAd() override;
    Engine::Observable<Engine::Unit> ShowInterstitialAfterBattle() override;
    Engine::Observable<bool> ShowRewardedAd(bool resetBattleCounter) override;

private:
    void Log(const std::string& text) const;
    void Error(const std::string& text) const;
    // The outcome is listened to before the advert is asked for, so an answer given within the
    // show call itself still arrives.
    template <class T>
    Engine::Observable<T> Show(Engine::AdType type, Engine::ReactiveCommand<T>& outcome);

    Engine::IAdsMediation* _manager;
    Engine::MessageBroker* _broker;
    Engine::ReactiveCommand<bool> _rewardEarned;
    Engine::ReactiveCommand<> _interstitialEnded;
    int _battleCount = 0;
};

}  // namespace Ostrik::Assets::Scripts::Services::Ads
