#pragma once

#include "ai/framework/GoalType.h"
#include "creatures/Animal.h"

#include <boost/shared_ptr.hpp>

// The tests the evaluators share, cheapest first in each evaluator.

// The brain's cooldown of the type (an entry of 0 ticks is added when it has none); false for a
// creature without a brain.
bool IsOnCooldown(const Animal& owner, GoalType::eGoal type);

// The first id of the creature's family, its herd's leader; -1 without a family or with an
// empty one.
int LeaderOf(const Animal& owner);

// A need goal's score: its desirability plus `keepGoing` while the goal runs; otherwise only on
// the 90-tick beat and off cooldown. The desirability is read last, as it costs the most.
template <class Desirability>
int EvaluateNeed(const Animal& owner, GoalType::eGoal type, int keepGoing,
                 Desirability desirability)
{
    constexpr int kNeedBeat = 90;
    if (owner.IsPursuingGoal(type))
        return desirability() + keepGoing;
    if (!owner.IsPeriod2(kNeedBeat) || IsOnCooldown(owner, type))
        return -1;
    return desirability();
}
