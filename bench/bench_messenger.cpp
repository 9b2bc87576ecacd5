// Figures for the message relay: every map object's update asks it for due telegrams every tick.
#include "core/Messenger.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DispatchDelayedEmpty(benchmark::State& state)
{
    Messenger relay;
    int now = 0;
    for (auto _ : state) {
        relay.DispatchDelayed(++now);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DispatchDelayedEmpty);

// A queue of telegrams that are not due yet, asked once a tick as the clock moves on: the
// ticks before the earliest due stamp (target: under 1 us for 100 telegrams). The clock goes
// back every 3000 ticks, which costs a walk of the whole queue, so the walks count too.
void BM_DispatchDelayedNotDue(benchmark::State& state)
{
    Messenger relay;
    for (int i = 0; i < state.range(0); ++i) {
        relay.Dispatch(5000 + i, 1, 2 + i, 11);
    }
    int tick = 0;
    for (auto _ : state) {
        relay.DispatchDelayed(1000 + tick);
        tick = (tick + 1) % 3000;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DispatchDelayedNotDue)->Arg(100);

// The walk itself: a tick before the last one always examines the whole queue.
void BM_DispatchDelayedWalk(benchmark::State& state)
{
    Messenger relay;
    for (int i = 0; i < state.range(0); ++i) {
        relay.Dispatch(5000 + i, 1, 2 + i, 11);
    }
    int tick = 0;
    for (auto _ : state) {
        relay.DispatchDelayed(1000 - tick);
        tick = (tick + 1) % 1000;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DispatchDelayedWalk)->Arg(100);

} // namespace
