#pragma once

#include "engine/io/http/http_client.h"
#include "engine/rx/observable.h"
#include "tests/support/http_pump.h"

#include <exception>
#include <functional>
#include <vector>

namespace OstrikTest
{

// What a backend call delivered.
template <typename T>
struct Outcome
{
    std::vector<T> values;
    std::exception_ptr error;
    bool completed = false;
    bool ended() const { return completed || error; }
};

// Subscribes, pumps `http` until the call ends, and returns what it delivered; `heard` runs at each
// value, for tests that order it against other events.
template <typename T>
Outcome<T> RunCall(Engine::HttpClient& http, const Engine::Observable<T>& call,
                   const std::function<void()>& heard = {})
{
    Outcome<T> outcome;
    call.Subscribe(
        [&](const T& v)
        {
            outcome.values.push_back(v);
            if (heard)
                heard();
        },
        [&](std::exception_ptr e) { outcome.error = e; }, [&] { outcome.completed = true; });
    PumpUntil(http, [&] { return outcome.ended(); });
    return outcome;
}

}  // namespace OstrikTest
