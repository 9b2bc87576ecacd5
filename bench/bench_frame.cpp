// One frame of the map view of the mid-game world at 1280 x 720, drawn with the game's art and
// shaders into an off-screen target and finished on the GPU: lit (a night with camp fires in
// view) and unlit (full daylight). It needs a display: run it under xvfb-run, as the window
// tests are.
#include "support/FrameWorld.h"

#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>

namespace {

midgame::FrameWorld& World()
{
    static midgame::FrameWorld world;
    return world;
}

void Frame(midgame::FrameWorld& world)
{
    world.Frame();
    glFinish();
}

void BM_MidGameFrame(benchmark::State& state)
{
    const bool lit = state.range(0) != 0;
    midgame::FrameWorld& world = World();
    world.SetDayFraction(lit ? 0.75f : 0.25f);
    Frame(world); // textures and caches settle outside the timing
    for (auto _ : state)
        Frame(world);
    state.SetLabel("window"); // needs a display, as the window tests do
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MidGameFrame)
    ->ArgName("lit")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
