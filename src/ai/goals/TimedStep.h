#pragma once

class Animal;

// The counters of the goals below are saved, and a damaged save may hold any int in them: they
// step within the int range, so a counter held at its end still counts as done, and their shares
// are worked out wide.

// The count of a goal that spends a fixed time before it acts: one more tick, shown as the
// creature's progress (integer percent) when the duration is above 0. True once the time is
// over: on the first call with more ticks than the duration.
bool TimedStep(Animal& owner, int& ticks, int duration);

// The ticks as whole percent of a duration above 0, held within the int range.
int PercentOf(int ticks, int duration);
