#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace Engine
{

// A device answers its requests later, on the main thread. The local stand-ins answer at once
// unless a test holds the answers back to play them out when it chooses.
class DeviceAnswers
{
public:
    void SetHeld(bool held) { _held = held; }
    bool Held() const noexcept { return _held; }

    // Runs the answer now, or queues it while answers are held.
    void Answer(std::function<void()> answer);

    // Plays the queued answers in order (also those queued while playing); returns how many ran.
    std::size_t Release();

    std::size_t Waiting() const noexcept { return _queue.size(); }

private:
    bool _held = false;
    std::deque<std::function<void()>> _queue;
};

}  // namespace Engine
