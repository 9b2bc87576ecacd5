#pragma once

#include <boost/shared_ptr.hpp>

class Animal;

// A scorer of one kind of top-level goal. It keeps no state: both calls receive the creature.
// Owned by the brain, created by the species brain's InitPtrs and never saved. Logic thread.
class GoalEvaluator {
public:
    explicit GoalEvaluator(int bias) : m_bias(bias) {}
    GoalEvaluator(const GoalEvaluator&) = delete;
    GoalEvaluator& operator=(const GoalEvaluator&) = delete;
    virtual ~GoalEvaluator() = default;

    // The score: -1 not wanted; the best of 0 or more wins, a later evaluator on a tie.
    virtual int CalculateDesirability(const boost::shared_ptr<Animal>& owner) = 0;
    // The brain's add operation of this evaluator's goal.
    virtual void SetGoal(const boost::shared_ptr<Animal>& owner) = 0;

    int GetBias() const { return m_bias; }

private:
    int m_bias; // the species brain's number; nothing reads it yet
};
