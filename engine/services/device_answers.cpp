/*
 * Runs callbacks at once, or keeps them in a first-in, first-out queue until Release.
 */
#include "engine/services/device_answers.h"

#include <utility>

namespace Engine
{

void DeviceAnswers::Answer(std::function<void()> answer)
{
    if (!answer)
        return;
    if (_held)
    {
        _queue.push_back(std::move(answer));
        return;
    }
    answer();
}

std::size_t DeviceAnswers::Release()
{
    std::size_t ran = 0;
    while (!_queue.empty())
    {
        // Taken off the queue before it runs, since the answer may queue another.
        auto answer = std::move(_queue.front());
        _queue.pop_front();
        answer();
        ++ran;
    }
    return ran;
}

}  // namespace Engine
