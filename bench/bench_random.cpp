// Figures for the seeded random streams: every map object draws from them every tick, and a
// loaded game puts each stream's engine back where it was saved.
#include "core/Archive.h"
#include "core/RandGen.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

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

// A unit read from its saved record. An older save's record (format 1) is replayed from its seed
// by its count of engine outputs, one at a time up to 10^7 and by a jump beyond; the game's own
// saves keep the engine, and the same unit saved again is read from it.
void BM_LoadUnit(benchmark::State& state)
{
    UnitRecord record;
    record.outputs = static_cast<std::uint64_t>(state.range(0));
    record.calls = static_cast<int>(record.outputs / 2);
    std::stringstream old;
    {
        boost::archive::text_oarchive out(old);
        out << record;
    }
    std::string text = old.str();
    if (state.range(1) != 0) {
        RandUnit unit;
        {
            ArchiveIn in(text);
            SaveIn archive(in);
            archive >> unit;
        }
        std::ostringstream resaved;
        {
            boost::archive::text_oarchive out(resaved);
            out << unit;
        }
        text = resaved.str();
    }
    for (auto _ : state) {
        ArchiveIn in(text);
        SaveIn archive(in);
        RandUnit unit;
        archive >> unit;
        benchmark::DoNotOptimize(unit);
    }
}
BENCHMARK(BM_LoadUnit)
    ->ArgNames({"outputs", "saved_engine"})
    ->Args({10000000, 0})
    ->Args({2000000000, 0})
    ->Args({10000000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
