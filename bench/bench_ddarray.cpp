// Figures for the integer grid's percentile queries, which the water spreading asks on a whole
// map layer.
#include "core/DDArray.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A 160 x 80 grid with a third of its cells excluded (-1), the rest levels 0..999.
DDArray WaterGrid()
{
    DDArray grid;
    grid.Resize(160, 80);
    std::mt19937 rng(7);
    for (int row = 0; row < 80; ++row) {
        for (int col = 0; col < 160; ++col) {
            grid.Set(col, row, rng() % 3 == 0 ? -1 : static_cast<int>(rng() % 1000));
        }
    }
    return grid;
}

void BM_ValueAtCountFromLowest(benchmark::State& state)
{
    DDArray grid = WaterGrid();
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.ValueAtCountFromLowest(-1, 400));
    }
}
BENCHMARK(BM_ValueAtCountFromLowest)->Unit(benchmark::kMicrosecond);

void BM_ValueAtCountFromHighest(benchmark::State& state)
{
    DDArray grid = WaterGrid();
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.ValueAtCountFromHighest(-1, 400));
    }
}
BENCHMARK(BM_ValueAtCountFromHighest)->Unit(benchmark::kMicrosecond);

void BM_BuildHistogram(benchmark::State& state)
{
    DDArray grid = WaterGrid();
    for (auto _ : state) {
        grid.BuildHistogram(-1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildHistogram)->Unit(benchmark::kMicrosecond);

} // namespace
