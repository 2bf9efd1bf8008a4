#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"

namespace Engine
{
class GameObject;
class Text;
}  // namespace Engine

namespace Ostrik
{

class ShopService;
namespace UI
{
class LayoutFields;
}

// The time left of the daily lots or of an offer, counted in real time from the shop's fetch.
class OfferInfo final : public Engine::Component, public Engine::Injectable<OfferInfo>
{
public:
    void Construct(ShopService& shopService) { _shopService = &shopService; }

    // A later call replaces the running tick.
    void Init(int timeLeft);
    void SetLabelEnabled(bool value);
    void TimeTick();
    void SetTimeText();
    int TimeLeft() const { return _timeLeft; }

    // "1d 01h", "1h 02m", "5m".
    static std::string TimeText(int seconds);

    void OnDestroy() override { _disposable.Dispose(); }
    void Load(const UI::LayoutFields& f);

private:
    Engine::Text* _timerText = nullptr;
    Engine::GameObject* _label = nullptr;
    int _baseTimeLeft = 0;
    int _timeLeft = 0;
    Engine::Disposables _disposable;
    ShopService* _shopService = nullptr;
};

}  // namespace Ostrik
