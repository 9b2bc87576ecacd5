#pragma once

class Animal;

// The count of a goal that spends a fixed time before it acts: one more tick, shown as the
// creature's progress (integer percent) when the duration is above 0. True once the time is
// over: on the first call with more ticks than the duration.
bool TimedStep(Animal& owner, int& ticks, int duration);
