#pragma once

#include <chrono>

// The AI benchmark's stopwatch: while it is set, every creature's brain tick adds its time to
// it. The game sets none. Logic thread.
extern std::chrono::steady_clock::duration* brainClock;
