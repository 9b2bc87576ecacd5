// Figures for the whole game as a player runs it, on the largest map: a new game set up, and
// the mid-game world's logic pass, its save folder written and read back.
#include "SmokeRun.h"

#include "support/MidGameWorld.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// CPU time in seconds and page faults of this process or of its ended children (the trial reads
// of saves). In a virtual machine a page fault costs microseconds, so a load counts them.
struct Usage {
    double cpuSeconds = 0.;
    double faults = 0.;
};

Usage UsageOf(int who)
{
    rusage usage{};
    ::getrusage(who, &usage);
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
    };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime),
            double(usage.ru_minflt + usage.ru_majflt)};
}

// One mid-game world for the benchmarks of this file: it takes a game day to make.
midgame::MidGameWorld& MidGame()
{
    static std::unique_ptr<midgame::MidGameWorld> world = midgame::MakeMidGameWorld();
    return *world;
}

void BM_NewGame160x80(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<midgame::MidGameWorld>();
        state.ResumeTiming();
        world->NewGame();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewGame160x80)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));

// Each pass timed on its own, for the median and the slowest of the run.
void BM_MidGameLogicPass(benchmark::State& state)
{
    midgame::MidGameWorld& world = MidGame();
    std::vector<double> passes;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Engine().LogicPass();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        passes.push_back(took.count());
    }
    std::sort(passes.begin(), passes.end());
    state.counters["median_us"] = passes[passes.size() / 2] * 1e6;
    state.counters["p99_us"] = passes[passes.size() * 99 / 100] * 1e6;
    state.counters["max_us"] = passes.back() * 1e6;
    state.counters["objects"] = static_cast<double>(world.Ptrs().m_gom->GetObjectCount());
}
BENCHMARK(BM_MidGameLogicPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MidGameSave(benchmark::State& state)
{
    midgame::MidGameWorld& world = MidGame();
    for (auto _ : state)
        world.Engine().SaveGame("MidGame");
}
BENCHMARK(BM_MidGameSave)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(5));

// The save folder read back as the game loads a save, the trial read in a process of its own
// included, as the player waits for it; the loaded game replaces the mid-game one, which it
// equals.
// The trial read's own CPU time, which the CPU column (this thread's) leaves out, is counted
// apart, and so are the page faults of both processes.
void BM_MidGameLoad(benchmark::State& state)
{
    midgame::MidGameWorld& world = MidGame();
    world.Engine().SaveGame("MidGame");
    Usage game, trial;
    for (auto _ : state) {
        state.PauseTiming();
        world.EndGame();
        const Usage gameBefore = UsageOf(RUSAGE_SELF);
        const Usage trialBefore = UsageOf(RUSAGE_CHILDREN);
        state.ResumeTiming();
        world.LoadGame("MidGame");
        state.PauseTiming();
        const Usage gameAfter = UsageOf(RUSAGE_SELF);
        const Usage trialAfter = UsageOf(RUSAGE_CHILDREN);
        game.faults += gameAfter.faults - gameBefore.faults;
        trial.cpuSeconds += trialAfter.cpuSeconds - trialBefore.cpuSeconds;
        trial.faults += trialAfter.faults - trialBefore.faults;
        state.ResumeTiming();
    }
    const double loads = static_cast<double>(state.iterations());
    state.counters["trial_cpu_ms"] = trial.cpuSeconds * 1e3 / loads;
    state.counters["game_faults"] = game.faults / loads;
    state.counters["trial_faults"] = trial.faults / loads;
}
BENCHMARK(BM_MidGameLoad)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));

} // namespace
