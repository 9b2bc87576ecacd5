// Figures for the seeded random streams: every map object draws from them every tick, and a
// loaded game replays each stream's engine outputs.
#include "core/Archive.h"
#include "core/RandGen.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

void BM_Next(benchmark::State& state)
{
    RandUnit unit;
    unit.Seed(5489);
    for (auto _ : state) {
        benchmark::DoNotOptimize(unit.Next());
    }
}
BENCHMARK(BM_Next);

void BM_Chance(benchmark::State& state)
{
    RandUnit unit;
    unit.Seed(5489);
    for (auto _ : state) {
        benchmark::DoNotOptimize(unit.Chance(0.25f));
    }
}
BENCHMARK(BM_Chance);

void BM_Normal(benchmark::State& state)
{
    RandUnit unit;
    unit.Seed(5489);
    for (auto _ : state) {
        benchmark::DoNotOptimize(unit.Normal(0.0f, 1.0f));
    }
}
BENCHMARK(BM_Normal);

void BM_SeededNormal(benchmark::State& state)
{
    RandGen gen;
    int seed = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gen.SeededNormal(++seed, 10.0f, 2.0f));
    }
}
BENCHMARK(BM_SeededNormal);

// A unit whose saved record says it has taken `outputs` engine outputs since seeding.
struct UnitRecord {
    int format = 1;
    int seed = 5489;
    int calls = 0;
    std::uint64_t outputs = 0;

    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        ar& format& seed& calls& outputs;
    }
};

// Restore replays the unit's engine outputs: one at a time up to 10^7, by a jump beyond.
void BM_Restore(benchmark::State& state)
{
    UnitRecord record;
    record.outputs = static_cast<std::uint64_t>(state.range(0));
    record.calls = static_cast<int>(record.outputs / 2);
    std::stringstream text;
    {
        boost::archive::text_oarchive out(text);
        out << record;
    }
    RandUnit unit;
    {
        boost::archive::text_iarchive in(text);
        in >> unit;
    }
    for (auto _ : state) {
        unit.Restore();
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(record.outputs) + " outputs");
}
BENCHMARK(BM_Restore)->Arg(10000000)->Arg(2000000000)->Unit(benchmark::kMillisecond);

} // namespace
