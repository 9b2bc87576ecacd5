// Figures for the creatures, headless: the creature tick of 1,000 wild animals of the shipped
// kinds on dry land of 160 x 80 for a game day (their brains choose nothing yet; no renderer or
// audio), and the search for the nearest enemy among 500 creatures over the same map.
#include "support/TestWorld.h"

#include "creatures/Mammal.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using testing_support::TestWorld;

constexpr int kWidth = 160;
constexpr int kHeight = 80;

// A dry 160 x 80 map of the shipped ground and sheets with `count` herd animals of the shipped
// kinds, each a grown animal of its own family at a cell of its own drawing.
class CreatureWorld {
public:
    explicit CreatureWorld(int count) : m_world(ShippedStart())
    {
        const ObjInfo kinds[] = {ObjInfo("Deer", "WhiteTailed"), ObjInfo("Deer", "Red"),
                                 ObjInfo("Boar", "Wild"),        ObjInfo("Wolf", "Grey"),
                                 ObjInfo("Bear", "Brown"),       ObjInfo("Rabbit", "Hare")};
        std::mt19937 place(2025);
        for (int i = 0; i < count; ++i) {
            const ObjInfo& kind = kinds[i % 6];
            const ObjInitParams params(static_cast<int>(place() % kWidth),
                                       static_cast<int>(place() % kHeight), kind.m_type,
                                       kind.m_name, m_world.Ptrs());
            // Old enough to be grown, young enough to live through the day.
            m_creatures.push_back(Mammal::Create(params, FamilyParams{nullptr, 3, i % 2 == 0}));
        }
    }

    GOM& Gom() { return m_world.Gom(); }
    Counter& Clock() { return m_world.Clock(); }
    const std::vector<boost::shared_ptr<Mammal>>& Creatures() const { return m_creatures; }

private:
    // The shipped sheets' catalogue on a "Default" map.
    static TestWorld::Start ShippedStart()
    {
        TestWorld::Start start;
        start.gameData = true;
        start.map = testing_support::Settings(kWidth, kHeight, "Default", 4242);
        start.catalogue = true;
        return start;
    }

    TestWorld m_world;
    std::vector<boost::shared_ptr<Mammal>> m_creatures;
};

// One iteration is one tick of the world's 1,000 creatures (their whole update and the removal
// pass); a run is a game day. The counter gives the time per creature and tick.
void BM_CreatureTick(benchmark::State& state)
{
    constexpr int kCreatures = 1000;
    CreatureWorld world(kCreatures);
    for (auto _ : state) {
        world.Gom().UpdateObjects();
        world.Gom().ProcessRemovals();
        world.Clock().Tick();
    }
    state.counters["per_creature_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCreatures,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreatureTick)
    ->Iterations(7200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One search per iteration, by the creatures in turn.
void BM_IsHostileNear(benchmark::State& state)
{
    CreatureWorld world(500);
    const std::vector<boost::shared_ptr<Mammal>>& creatures = world.Creatures();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(creatures[next % creatures.size()]->IsHostileNear());
        ++next;
    }
}
BENCHMARK(BM_IsHostileNear)->Unit(benchmark::kMicrosecond);

} // namespace
