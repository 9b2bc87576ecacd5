// Figures for the debug panel: a run-time sample into a full list of 31 (five a frame and one a
// logic pass; headless, so the throttled row refresh stays out of the figure), and the item
// balance check on the shipped catalogue, which runs at every engine start.
#include "core/Counter.h"
#include "frontend/DebugPanel.h"
#include "support/TempWorkDir.h"
#include "support/TestWorld.h"
#include "ui/hud/UI.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AddRunTime(benchmark::State& state)
{
    testing_support::TempWorkDir dir;
    Counter counter;
    EnginePtrs ptrs;
    ptrs.m_counter = &counter;
    DebugPanel panel;
    panel.InitPtrs(ptrs);
    for (const char* name : {"TE:Overlay", "DrawUI", "Display", "DTShader", "DUI:DB", "TE:One"}) {
        for (int i = 0; i < 31; ++i)
            panel.AddRunTime(name, name);
    }
    for (auto _ : state)
        panel.AddRunTime("DrawUI", "DrawUI");
    benchmark::DoNotOptimize(panel.GetAverageRunTime("DrawUI"));
}
BENCHMARK(BM_AddRunTime);

void BM_CheckItemBalance(benchmark::State& state)
{
    testing_support::TestWorld world(testing_support::TestWorld::ShippedStart(64, 32, 5, false));
    DebugPanel& panel = world.Hud().m_debugPanel;
    for (auto _ : state)
        panel.CheckItemBalance();
}
BENCHMARK(BM_CheckItemBalance)->Unit(benchmark::kMillisecond);

} // namespace
