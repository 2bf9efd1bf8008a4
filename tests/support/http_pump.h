#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "engine/io/http/http_client.h"

namespace OstrikTest
{

// Pumps an HTTP client as the frame loop would until `done` holds. The wall-clock bound only keeps a
// broken transfer from hanging the run; nothing in a test waits on it when the peer answers.
template <typename Pred>
void PumpUntil(Engine::HttpClient& client, Pred done,
               std::chrono::milliseconds wait = std::chrono::milliseconds(20))
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp)
    {
        client.WaitForActivity(wait);
        client.Poll();
    }
    ASSERT_TRUE(done());
}

}  // namespace OstrikTest
