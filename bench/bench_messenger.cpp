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

// A queue of telegrams that are not due yet, asked once a tick as the clock moves on, as every
// object's update asks (target: under 1 us for 100 telegrams). The first walk finds when the
// earliest comes due; the ticks before it ask no more of the queue.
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

} // namespace
