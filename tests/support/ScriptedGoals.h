#pragma once

// Goals and evaluators with fixed behaviour, for tests that need a brain to pursue a type or
// to count its calls.

#include "ai/framework/GoalEvaluator.h"
#include "ai/framework/GoalThink.h"
#include "creatures/Animal.h"

namespace testing_support {

// A goal of any type that stays as its test sets it: Process returns the status, counting.
class HeldGoal : public GoalComposite {
public:
    HeldGoal(const boost::shared_ptr<Animal>& owner, int type, int status = eActive)
        : GoalComposite(owner), m_result(status)
    {
        m_type = type;
    }
    void Activate() override
    {
        m_status = eActive;
        ++m_activations;
    }
    int Process() override
    {
        ActivateIfInactive();
        ++m_processed;
        m_status = m_result;
        return m_status;
    }
    void Terminate() override { ++m_terminations; }

    int m_result;
    int m_activations = 0, m_processed = 0, m_terminations = 0;
};

inline boost::shared_ptr<Animal> Self(Animal& creature)
{
    return boost::static_pointer_cast<Animal>(creature.GetOwnPtr());
}

// The creature's brain pursues a held goal of the type, in place of whatever it pursued.
inline HeldGoal* Pursue(Animal& creature, int type)
{
    GoalThink* brain = creature.GetBrain();
    brain->RemoveAllSubgoals();
    auto* goal = new HeldGoal(Self(creature), type);
    brain->AddSubgoal(goal);
    return goal;
}

inline void PursueNothing(Animal& creature)
{
    creature.GetBrain()->RemoveAllSubgoals();
}

// An evaluator with a fixed score, counting its calls; when it wins it installs a held goal
// of its type (unless one runs).
class ScriptedEvaluator : public GoalEvaluator {
public:
    ScriptedEvaluator(int score, int type) : GoalEvaluator(0), m_score(score), m_type(type) {}
    int CalculateDesirability(const boost::shared_ptr<Animal>&) override
    {
        ++m_scored;
        return m_score;
    }
    void SetGoal(const boost::shared_ptr<Animal>& owner) override
    {
        ++m_chosen;
        if (owner->GetBrain()->IsNotPursuing(m_type))
            Pursue(*owner, m_type);
    }

    int m_score, m_type;
    int m_scored = 0, m_chosen = 0;
};

} // namespace testing_support
