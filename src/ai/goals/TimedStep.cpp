#include "ai/goals/TimedStep.h"

#include "creatures/Animal.h"

bool TimedStep(Animal& owner, int& ticks, int duration)
{
    ++ticks;
    if (duration > 0)
        owner.SetProgress(static_cast<float>(ticks * 100 / duration));
    return ticks > duration;
}
