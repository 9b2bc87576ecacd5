#pragma once

// The test suite runs every benchmark once with DOZ_BENCH_SMOKE set (and the least time per
// benchmark), so that a benchmark that no longer runs fails there. The fixed counts of
// iterations and repetitions fall to one in such a run; a measured run keeps them.

#include <cstdlib>

namespace bench {

inline bool IsSmokeRun()
{
    static const bool smoke = std::getenv("DOZ_BENCH_SMOKE") != nullptr;
    return smoke;
}

inline int Iterations(int n)
{
    return IsSmokeRun() ? 1 : n;
}

inline int Repetitions(int n)
{
    return IsSmokeRun() ? 1 : n;
}

} // namespace bench
