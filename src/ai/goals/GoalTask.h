#pragma once

#include "ai/goals/LeastGoal.h"

// Carrying out the creature's task. For now the least goal: it completes on its first step, and
// its end hands a task the member still holds back to the task manager, so that the member is
// free and another may take it.
class GoalTask : public LeastGoal<GoalType::eTask> {
public:
    using LeastGoal::LeastGoal;

    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalTask)
