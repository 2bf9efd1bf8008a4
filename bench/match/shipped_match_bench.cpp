// The shipped match played to its end, its scene load included: how many times faster than real
// time it runs on one core (processor time of the running thread), how long the slowest fixed steps
// take, the most heap it holds and how many allocations a frame makes once it has warmed up.

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/match_run.h"
#include "bench/game_data/heap_counter.h"
#include "game/data/registry/game_data.h"

namespace
{

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The drop, the first fights and the pools' first fills come before the steady state.
constexpr std::size_t WarmUpFrames = 300;

void BM_ShippedMatch(benchmark::State& state)
{
    const auto data = std::make_shared<const Ostrik::Data::GameData>(
        std::make_shared<std::ifstream>(OSTRIK_SHIPPED_DATA, std::ios::binary),
        Ostrik::Data::GameData::Format::Json);
    double cpu = 0.0, game = 0.0;
    std::vector<double> steps;
    std::uint64_t hash = 0;
    std::size_t warmFrames = 0;
    std::size_t warmAllocations = 0;
    for (auto _ : state)
    {
        Ostrik::Bench::Heap::ResetPeak();
        Ostrik::MatchRun::Options options;
        options.seed = static_cast<std::uint32_t>(state.iterations() + 1);
        options.contentDir = OSTRIK_CONTENT_DIR;
        options.data = data;
        options.input = OSTRIK_CONTENT_DIR "/battle/input/Battle.input.json";
        const double start = ThreadSeconds();
        Ostrik::MatchRun match(options);
        for (std::size_t frame = 0;; ++frame)
        {
            const std::size_t allocations = Ostrik::Bench::Heap::Allocations();
            const double before = ThreadSeconds();
            const bool more = match.Frame();
            const double after = ThreadSeconds();
            if (frame >= WarmUpFrames)
            {
                ++warmFrames;
                warmAllocations += Ostrik::Bench::Heap::Allocations() - allocations;
            }
            steps.push_back(after - before);
            if (!more)
                break;
        }
        cpu += ThreadSeconds() - start;
        const auto result = match.GetResult();
        game += result.seconds;
        hash = result.hash;
        if (!result.finished)
            state.SkipWithError("the match did not finish");
    }
    std::sort(steps.begin(), steps.end());
    state.counters["realtime_x"] = game / cpu;
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["step_p99_us"] = steps[steps.size() * 99 / 100] * 1e6;
    state.counters["step_max_us"] = steps.back() * 1e6;
    state.counters["allocs_per_step"] =
        warmFrames > 0 ? static_cast<double>(warmAllocations) / static_cast<double>(warmFrames) : 0.0;
    state.counters["peak_heap_mb"] = static_cast<double>(Ostrik::Bench::Heap::Peak()) / (1024.0 * 1024.0);
    char label[40];
    std::snprintf(label, sizeof(label), "last hash %016" PRIx64, hash);
    state.SetLabel(label);
}
BENCHMARK(BM_ShippedMatch)->Iterations(3)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
