// Figures for the whole game as a player runs it, on the largest map: a new game set up, and
// the mid-game world's logic pass.
#include "MidGameWorld.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MidGameLogicPass(benchmark::State& state)
{
    std::unique_ptr<midgame::MidGameWorld> world = midgame::MakeMidGameWorld();
    for (auto _ : state)
        world->Engine().LogicPass();
    state.counters["objects"] = static_cast<double>(world->Ptrs().m_gom->GetObjectCount());
}
BENCHMARK(BM_MidGameLogicPass)->Unit(benchmark::kMicrosecond);

} // namespace
