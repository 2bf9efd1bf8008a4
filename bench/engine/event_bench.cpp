// A unit's event raised with the handful of listeners it has in play (HUD, sound, stats, AI).

#include <benchmark/benchmark.h>

#include "engine/core/event.h"

namespace
{

void BM_EventRaiseFourHandlers(benchmark::State& state)
{
    Engine::Event<int> event;
    int sum = 0;
    for (int i = 0; i < 4; ++i)
        event.Add([&sum, i](int damage) { sum += damage + i; });
    for (auto _ : state)
    {
        event.Invoke(3);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EventRaiseFourHandlers);

}  // namespace
