/*
 * Counts a goal's ticks and turns them into a percentage for the progress display.
 */
#include "ai/goals/TimedStep.h"

#include "core/IntRange.h"
#include "creatures/Animal.h"

#include <algorithm>
#include <limits>

bool TimedStep(Animal& owner, int& ticks, int duration)
{
    ticks = AddWithinInt(ticks, 1);
    if (duration > 0)
        owner.SetProgress(static_cast<float>(PercentOf(ticks, duration)));
    // From 0 ticks with a duration of 3, three calls return false (33, 66, 100 percent) and the
    // fourth returns true.
    return ticks > duration;
}

int PercentOf(int ticks, int duration)
{
    // In int, the product would overflow above 21474836 ticks. The duration must not be 0, which
    // TimedStep checks before calling.
    const long long percent = static_cast<long long>(ticks) * 100 / duration;
    return static_cast<int>(std::clamp<long long>(percent, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}
