/*
 * Computes the loop's timing and autosave decisions from its arguments alone. No state is kept
 * between calls, so the caller must store the returned debt and slot and pass them in again.
 * FrameLimiterPass converts measured microseconds and hands over to FrameLimiterStep.
 */
#include "shell/LoopRules.h"

#include "core/Conversions.h"

#include <algorithm>

namespace {

const float kMaxDebtMs = 100.f;

} // namespace

LimiterStep FrameLimiterStep(int target, float workMs, float debt)
{
    LimiterStep step;
    step.debt = debt;
    if (target == 0) {
        return step;
    }
    const float period = 1000.f / static_cast<float>(target);
    const float slack = period - workMs;
    if (slack > 0.f) {
        // At 50 passes a second and 15 ms of work the slack is 5 ms: a debt of 7 leaves 2 and no
        // sleep, a debt of 3 is cleared and 5000 microseconds are slept.
        if (debt >= slack) {
            step.debt = debt - slack;
        } else {
            step.debt = 0.f;
            step.sleepUs = static_cast<int>(slack * 1000.f);
        }
    } else {
        step.debt = debt - slack;
    }
    step.debt = std::min(step.debt, kMaxDebtMs);
    return step;
}

LimiterStep FrameLimiterPass(int target, int elapsedUs, int plannedSleepUs, float debt)
{
    const int workUs = std::max(0, elapsedUs - plannedSleepUs);
    return FrameLimiterStep(target, static_cast<float>(workUs) / 1000.f, debt);
}

std::string AutosaveName(int slot)
{
    return "Autosave" + IntToString(slot);
}

AutosaveDecision AutosaveStep(int seconds, float elapsed, int slot)
{
    AutosaveDecision decision;
    decision.nextSlot = slot;
    if (seconds <= 0 || elapsed <= static_cast<float>(seconds)) {
        return decision;
    }
    decision.due = true;
    decision.name = AutosaveName(slot);
    decision.nextSlot = slot + 1 < kAutosaveSlots ? slot + 1 : 0;
    return decision;
}
