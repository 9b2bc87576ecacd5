/*
 * Declares the evaluator that lets a creature's own migration score compete with its other goals.
 */
#pragma once

#include "ai/framework/GoalEvaluator.h"

// Migrating: the creature's own score, unchanged.
class MigrateEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
