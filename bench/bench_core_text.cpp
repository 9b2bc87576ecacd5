// Figures for the log writer and the number conversions, which every subsystem calls from both
// threads. Later text hot paths add their benchmarks here.
#include "core/Conversions.h"
#include "core/Log.h"

#include "support/TempWorkDir.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LogEntry(benchmark::State& state)
{
    testing_support::TempWorkDir dir; // logs never go to the caller's folder
    for (auto _ : state)
        Log("ALERT: No task with ID", 17);
}
BENCHMARK(BM_LogEntry);

void BM_IntToString(benchmark::State& state)
{
    int value = -2147483647;
    for (auto _ : state)
        benchmark::DoNotOptimize(IntToString(value += 7919));
}
BENCHMARK(BM_IntToString);

void BM_FloatToString(benchmark::State& state)
{
    float value = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloatToString(value, 2));
        value += 1.37f;
    }
}
BENCHMARK(BM_FloatToString);

void BM_StringToInt(benchmark::State& state)
{
    const std::string text = "-1234567";
    for (auto _ : state)
        benchmark::DoNotOptimize(StringToInt(text, "bench"));
}
BENCHMARK(BM_StringToInt);

void BM_StringToFloat(benchmark::State& state)
{
    const std::string text = "1234.5678";
    for (auto _ : state)
        benchmark::DoNotOptimize(StringToFloat(text));
}
BENCHMARK(BM_StringToFloat);

} // namespace
