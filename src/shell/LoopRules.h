#pragma once

#include <atomic>
#include <string>

// The running game's loop rules that need no world: the logic thread's frame limiter, the single
// step while paused, and the autosave schedule.

// What the frame limiter does at the end of one logic pass.
struct LimiterStep {
    int sleepUs = 0;  // whole microseconds to sleep now
    float debt = 0.f; // overrun carried to later passes, in milliseconds, at most 100
};

// `target` passes per second (0: unlimited), `workMs` the milliseconds since the previous pass
// ended, `debt` the overrun carried so far. A pass with slack sleeps it unless the debt covers
// the whole slack; then it skips the sleep and pays the slack off. The debt is dropped, not taken
// from a sleep. An overrun adds to the debt. The times are kept to the microsecond: in whole
// milliseconds a period of 8.3 ms (120 passes a second) would lose up to a millisecond of work
// and one of sleep, and the fast speeds would fall well short of their rates.
LimiterStep FrameLimiterStep(int target, float workMs, float debt);

// The same step as the logic loop takes it: `elapsedUs` since the previous pass's sleep began,
// `plannedSleepUs` what that sleep asked for. The work counts from the moment the sleep was to
// end: a sleep wakes late, under load by a millisecond or more, and the next one makes up for it.
LimiterStep FrameLimiterPass(int target, int elapsedUs, int plannedSleepUs, float debt);

// The autosave writes "Autosave0" and "Autosave1" in turn.
constexpr int kAutosaveSlots = 2;
std::string AutosaveName(int slot);

// One step of a paused game. The main thread asks for it; the next paused tick uses it; an
// unpaused tick drops it, so a step asked for long ago never lets a later pause run on.
class StepGate {
public:
    void Request() { m_pending.store(1, std::memory_order_relaxed); }
    bool IsPending() const { return m_pending.load(std::memory_order_relaxed) > 0; }
    // Whether this tick runs: always when not paused, else only by using the pending step.
    bool Admit(bool paused)
    {
        if (!paused) {
            m_pending.store(0, std::memory_order_relaxed);
            return true;
        }
        return m_pending.exchange(0, std::memory_order_relaxed) > 0;
    }

private:
    std::atomic<int> m_pending{0};
};

struct AutosaveDecision {
    bool due = false;
    std::string name; // "Autosave0" or "Autosave1" when due
    int nextSlot = 0;
};

// `seconds` is the "autosave" option (0 or less: never), `elapsed` the seconds since the last
// autosave or the start of the game, `slot` the digit of the next autosave's name.
AutosaveDecision AutosaveStep(int seconds, float elapsed, int slot);
