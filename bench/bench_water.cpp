// Figures for the generation of a new world and for the water's share of the map tick: a whole
// GenerateMap (ground, river and coast, and the settling day of 7200 layer updates) from the
// staged data, headless, with a fixed seed; and one layer update on a settled 160 x 80 map.
#include "SmokeRun.h"

#include "support/TestWorld.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>

namespace {

using testing_support::GameDataDir;
using testing_support::TestWorld;

// The value of the last "<key>: <n>" line of the log.
double LastLogged(const std::string& key)
{
    std::ifstream in("log.txt");
    double value = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, key.size() + 2, key + ": ") == 0)
            value = std::stod(line.substr(key.size() + 2));
    }
    return value;
}

MapData BenchSettings(int width, int height)
{
    return testing_support::Settings(width, height, "Default", 20240, true, true);
}

void BM_GenerateMap(benchmark::State& state, int width, int height)
{
    double mg2 = 0;
    double mg3 = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<TestWorld>(TestWorld::SheetsStart(GameDataDir()));
        state.ResumeTiming();
        world->Generate(BenchSettings(width, height));
        state.PauseTiming();
        mg2 += LastLogged("MG2");
        mg3 += LastLogged("MG3");
        world.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["MG2_ms"] = mg2 / runs;
    state.counters["MG3_us"] = mg3 / runs;
}

const bool kGenerateMapRegistered = [] {
    for (const auto& size : {std::make_pair(160, 80), std::make_pair(64, 32)}) {
        const std::string name =
            "BM_GenerateMap/" + std::to_string(size.first) + "x" + std::to_string(size.second);
        benchmark::RegisterBenchmark(name.c_str(), BM_GenerateMap, size.first, size.second)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(bench::Iterations(3));
    }
    return true;
}();

// One tick of the layers, averaged over a whole day of ticks on a settled map.
void BM_UpdateLayers(benchmark::State& state)
{
    static std::unique_ptr<TestWorld> world;
    if (!world) {
        world = std::make_unique<TestWorld>(TestWorld::SheetsStart(GameDataDir()));
        world->Generate(BenchSettings(160, 80));
    }
    for (auto _ : state) {
        world->Map().UpdateLayers();
        world->Clock().Tick();
    }
}
BENCHMARK(BM_UpdateLayers)->Unit(benchmark::kMicrosecond)->Iterations(bench::Iterations(7200));

} // namespace
