#pragma once

#include "engine/services/device_answers.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

enum class AdType : int
{
    Interstitial = 0,
    Rewarded = 1,
};

std::string_view ToString(AdType type);

struct AdError
{
    int code = 0;
    std::string message;
};

// What an advert reports, in the order a device reports it. `Completed` comes for rewarded adverts only.
struct AdCallbacks
{
    std::function<void()> Loaded;
    std::function<void(const AdError&)> FailedToLoad;
    std::function<void(const std::string& metadata)> Opening;
    std::function<void(const std::string& error)> FailedToShow;
    std::function<void()> Clicked;
    std::function<void()> Closed;
    std::function<void()> Completed;
};

// A mediation advertising service: built with a completion listener, loads its adverts by itself
// and shows them on request.
class IAdsMediation
{
public:
    virtual ~IAdsMediation() = default;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void SetCallbacks(AdType type, AdCallbacks callbacks) = 0;
    virtual bool IsReady(AdType type) const = 0;
    virtual void Show(AdType type) = 0;
};

// How a shown advert ends in the local service.
enum class AdOutcome : int
{
    Completed = 0,    // watched to the end (a rewarded advert earns its reward)
    ClosedEarly = 1,  // closed before the end
    FailsToShow = 2,
};

class LocalAdsMediation final : public IAdsMediation
{
public:
    void Initialize(std::function<void()> onInitialized) override;
    void SetCallbacks(AdType type, AdCallbacks callbacks) override;
    bool IsReady(AdType type) const override;
    void Show(AdType type) override;

    // Scripting: whether loads of a type fail, how its next shows end, whether the user clicks.
    void FailLoads(AdType type, AdError error);
    void SucceedLoads(AdType type);
    void SetOutcome(AdType type, AdOutcome outcome, std::string showError = "Ad failed to show");
    void SetClicks(AdType type, bool clicks);
    DeviceAnswers answers;

    bool Initialized() const noexcept { return _initialized; }
    const std::vector<AdType>& ShowRequests() const noexcept { return _shows; }

private:
    struct Slot
    {
        AdCallbacks callbacks;
        bool loaded = false;
        bool loadFails = false;
        AdError loadError;
        AdOutcome outcome = AdOutcome::Completed;
        std::string showError;
        bool clicks = false;
        int shown = 0;
    };

    Slot& SlotOf(AdType type) { return _slots[static_cast<std::size_t>(type)]; }
    void Load(AdType type);
    void Play(AdType type);

    std::array<Slot, 2> _slots;
    bool _initialized = false;
    std::vector<AdType> _shows;
};

}  // namespace Engine
