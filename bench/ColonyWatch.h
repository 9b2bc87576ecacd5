#pragma once

// A benchmark on a living world counts its tribe members and wild animals at the start and the
// end of its window, and stops with an error when either falls by more than a tenth: a colony
// that dies gives no figure of a living one.

#include "support/MidGameWorld.h"

#include <benchmark/benchmark.h>

namespace bench {

// The census at the window's start as counters; false (and the benchmark stopped) when the
// world holds no colony to measure.
inline bool CountAtStart(benchmark::State& state, const midgame::Census& start)
{
    state.counters["members_start"] = start.members;
    state.counters["animals_start"] = start.animals;
    if (start.members > 0)
        return true;
    state.SkipWithError("the world holds no living colony");
    return false;
}

// The census at the window's end; the benchmark stops with an error when the members or the
// animals fell by more than a tenth.
inline void CountAtEnd(benchmark::State& state, const midgame::Census& start,
                       const midgame::Census& end)
{
    state.counters["members_end"] = end.members;
    state.counters["animals_end"] = end.animals;
    const auto fell = [](int before, int after) { return 10 * after < 9 * before; };
    if (fell(start.members, end.members))
        state.SkipWithError("the colony died: its members fell by more than a tenth");
    else if (fell(start.animals, end.animals))
        state.SkipWithError("the animals died: they fell by more than a tenth");
}

} // namespace bench
