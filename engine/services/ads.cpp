/*
 * Plays an advert service in memory: each advert type has a slot holding its callbacks, its load
 * state and the scripted result of its shows. Initialize and Show pass their work through
 * `answers`, so it runs at once or waits for a release, while Load and Play act on the slot
 * directly. A show spends the loaded advert and then loads another, so the slot ends ready again
 * unless loads are scripted to fail.
 */
#include "engine/services/ads.h"

#include <utility>

namespace Engine
{
namespace
{

template <typename F, typename... Args>
void Call(const F& callback, Args&&... args)
{
    if (callback)
        callback(std::forward<Args>(args)...);
}

}  // namespace

std::string_view ToString(AdType type)
{
    return type == AdType::Rewarded ? "Rewarded" : "Interstitial";
}

void LocalAdsMediation::Initialize(std::function<void()> onInitialized)
{
    answers.Answer(
        [this, onInitialized = std::move(onInitialized)]
        {
            // Callbacks registered inside onInitialized are in place before the two loads report,
            // because the loads come after it.
            _initialized = true;
            Call(onInitialized);
            Load(AdType::Interstitial);
            Load(AdType::Rewarded);
        });
}

void LocalAdsMediation::SetCallbacks(AdType type, AdCallbacks callbacks)
{
    SlotOf(type).callbacks = std::move(callbacks);
}

bool LocalAdsMediation::IsReady(AdType type) const
{
    return _slots[static_cast<std::size_t>(type)].loaded;
}

void LocalAdsMediation::Show(AdType type)
{
    _shows.push_back(type);
    // The request is recorded at once, but readiness is judged only when Play runs, so a held show
    // can still succeed if the advert loads before the release.
    answers.Answer([this, type] { Play(type); });
}

void LocalAdsMediation::Load(AdType type)
{
    Slot& slot = SlotOf(type);
    if (slot.loadFails)
    {
        slot.loaded = false;
        Call(slot.callbacks.FailedToLoad, slot.loadError);
        return;
    }
    slot.loaded = true;
    Call(slot.callbacks.Loaded);
}

void LocalAdsMediation::Play(AdType type)
{
    Slot& slot = SlotOf(type);
    if (!slot.loaded)
    {
        Call(slot.callbacks.FailedToShow, std::string("Ad is not ready"));
        return;
    }
    if (slot.outcome == AdOutcome::FailsToShow)
    {
        Call(slot.callbacks.FailedToShow, slot.showError);
        return;
    }
    // Spent before the callbacks run, so IsReady is false during Opening, Clicked, Completed and
    // Closed. A show that fails returns earlier, keeping the advert loaded and the impression
    // number unchanged.
    slot.loaded = false;
    ++slot.shown;
    Call(slot.callbacks.Opening, std::string("{\"network\":\"local\",\"format\":\"") +
                                     std::string(ToString(type)) +
                                     "\",\"impression\":" + std::to_string(slot.shown) + "}");
    if (slot.clicks)
        Call(slot.callbacks.Clicked);
    if (type == AdType::Rewarded && slot.outcome == AdOutcome::Completed)
        Call(slot.callbacks.Completed);
    Call(slot.callbacks.Closed);
    // A shown advert is spent; the service fetches the next one at once.
    Load(type);
}

void LocalAdsMediation::FailLoads(AdType type, AdError error)
{
    Slot& slot = SlotOf(type);
    slot.loadFails = true;
    slot.loadError = std::move(error);
    // Drops a ready advert silently; FailedToLoad is reported by the next Load.
    slot.loaded = false;
}

void LocalAdsMediation::SucceedLoads(AdType type)
{
    SlotOf(type).loadFails = false;
    // Before initialization nothing is loaded here, since Initialize does the first loads.
    if (_initialized && !SlotOf(type).loaded)
        Load(type);
}

void LocalAdsMediation::SetOutcome(AdType type, AdOutcome outcome, std::string showError)
{
    SlotOf(type).outcome = outcome;
    SlotOf(type).showError = std::move(showError);
}

void LocalAdsMediation::SetClicks(AdType type, bool clicks)
{
    SlotOf(type).clicks = clicks;
}

}  // namespace Engine
