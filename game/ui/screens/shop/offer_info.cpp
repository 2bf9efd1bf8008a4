/*
 * Runs a countdown label that refreshes once a second until the time is up. Init stores the
 * starting amount, draws the first value and starts the interval, and TimeTick works out the
 * remainder anew from the clock and stops the interval at zero.
 */
#include "game/ui/screens/shop/offer_info.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/rx/frame_timers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_format.h"
#include "game/core/meta/shop_service.h"
#include "game/ui/ui_layout.h"

namespace Ostrik
{

std::string OfferInfo::TimeText(int seconds)
{
    // 90061 seconds give 1 day, 25 % 24 = 1 hour and so "1d 01h"; 3720 give "1h 02m"; 59 give
    // "0m". Only the second unit is padded.
    const int days = seconds / 86400;
    const int hours = seconds / 3600 % 24;
    const int minutes = seconds / 60 % 60;
    const auto twoDigits = [](int value)
    { return Engine::TextFormat::Format(value < 10 ? "0{0}" : "{0}", value); };
    if (days > 0)
        return Engine::TextFormat::Format("{0}d {1}h", days, twoDigits(hours));
    if (hours == 0)
        return Engine::TextFormat::Format("{0}m", minutes);
    return Engine::TextFormat::Format("{0}h {1}m", hours, twoDigits(minutes));
}

void OfferInfo::Init(int timeLeft)
{
    _baseTimeLeft = timeLeft;
    // One countdown per label: a second Init must not leave the first one ticking beside it.
    _disposable.Clear();
    // Draws the label at once and sets _timeLeft, which the check below relies on to start no
    // interval for a time already over.
    TimeTick();
    if (_timeLeft == 0)
        return;
    Engine::Rx::Interval(world(), 1.0f).Subscribe([this](std::int64_t) { TimeTick(); }).AddTo(_disposable);
}

void OfferInfo::TimeTick()
{
    const double now = std::nearbyint(world().time().realtimeSinceStartupAsDouble());
    const int fetched = _shopService != nullptr ? _shopService->FetchDataTimestamp() : 0;
    // Computed from the clock instead of counted down, so late or skipped ticks add no error: 100
    // left at a fetch at 50 reads 90 when the clock is at 60.
    _timeLeft = _baseTimeLeft + fetched - static_cast<int>(now);
    if (_timeLeft < 1)
    {
        _timeLeft = 0;
        _disposable.Clear();
    }
    SetTimeText();
}

void OfferInfo::SetTimeText()
{
    if (_timerText != nullptr)
        _timerText->SetText(TimeText(_timeLeft));
}

void OfferInfo::SetLabelEnabled(bool value)
{
    if (_label != nullptr)
        _label->SetActive(value);
}

void OfferInfo::Load(const UI::LayoutFields& f)
{
    _timerText = f.Ref<Engine::Text>("_timerText");
    _label = f.Object("_label");
}

}  // namespace Ostrik

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::OfferInfo>;
