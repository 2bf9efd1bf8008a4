// A match of the game's size, frame by frame: how many times faster than real time it runs on one
// core and how long the slowest frames take, in processor time of the running thread.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/game_data/heap_counter.h"
#include "bench/match/synthetic_match.h"

namespace
{

// Seconds of this thread's processor time: what one core spends, whatever else the machine runs.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_SyntheticMatch(benchmark::State& state)
{
    Synthetic::MatchOptions options;
    options.navBake = std::filesystem::temp_directory_path() / "ostrik_bench_match.navbake";
    Synthetic::Match match(options);
    for (int i = 0; i < 60; ++i)
        match.Frame();
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    const std::size_t allocations = Ostrik::Bench::Heap::Allocations();
    for (auto _ : state)
    {
        const double start = ThreadSeconds();
        match.Frame();
        frames.push_back(ThreadSeconds() - start);
    }
    const std::size_t made = Ostrik::Bench::Heap::Allocations() - allocations;
    std::sort(frames.begin(), frames.end());
    const double mean =
        std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    state.counters["realtime_x"] = (1.0 / 60.0) / mean;
    state.counters["frame_us"] = mean * 1e6;
    state.counters["p99_us"] = frames[frames.size() * 99 / 100] * 1e6;
    state.counters["max_us"] = frames.back() * 1e6;
    state.counters["allocs_per_step"] = static_cast<double>(made) / static_cast<double>(frames.size());
    state.counters["shots"] = match.shots();
    state.counters["kills"] = match.kills();
    state.counters["pickups"] = match.collected();
}
// One minute of play at 60 frames a second.
BENCHMARK(BM_SyntheticMatch)->Iterations(3600)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The same match with k times its units and zombies on the same arena (k = 1, 2, 4, 8): the frame
// time should grow no faster than the population.
void BM_SyntheticMatchScaled(benchmark::State& state)
{
    Synthetic::MatchOptions options;
    options.navBake = std::filesystem::temp_directory_path() / "ostrik_bench_match.navbake";
    options.units *= static_cast<int>(state.range(0));
    options.zombies *= static_cast<int>(state.range(0));
    Synthetic::Match match(options);
    for (int i = 0; i < 60; ++i)
        match.Frame();
    double total = 0.0;
    const int shots = match.shots();
    const std::size_t allocations = Ostrik::Bench::Heap::Allocations();
    for (auto _ : state)
    {
        const double start = ThreadSeconds();
        match.Frame();
        total += ThreadSeconds() - start;
    }
    const std::size_t made = Ostrik::Bench::Heap::Allocations() - allocations;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_us"] = total / frames * 1e6;
    state.counters["population"] = static_cast<double>(options.units + options.zombies);
    // The shooting grows faster than the population: more zombies come within a unit's reach.
    state.counters["shots_per_frame"] = static_cast<double>(match.shots() - shots) / frames;
    state.counters["allocs_per_step"] = static_cast<double>(made) / frames;
}
// Twenty seconds of play each.
BENCHMARK(BM_SyntheticMatchScaled)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

// The replay check in this build: the small match must come out at the pinned hash.
void BM_SyntheticMatchReplay(benchmark::State& state)
{
    for (auto _ : state)
    {
        Synthetic::Match match(Synthetic::ReplayOptions());
        for (int i = 0; i < Synthetic::ReplayFrames; ++i)
            match.Frame();
        char hash[32];
        std::snprintf(hash, sizeof(hash), "hash %016llx", static_cast<unsigned long long>(match.Hash()));
        state.SetLabel(hash);
        if (match.Hash() != Synthetic::ReplayHash)
            state.SkipWithError((std::string("replay hash differs: ") + hash).c_str());
    }
}
BENCHMARK(BM_SyntheticMatchReplay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
