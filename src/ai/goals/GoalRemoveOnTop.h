#pragma once

#include "ai/framework/Goal.h"

// A fixed time of work, then, standing still, the object dies. Whatever the end, the worker's
// task goes with the goal.
class GoalRemoveOnTop : public Goal {
public:
    GoalRemoveOnTop(); // the loader's
    GoalRemoveOnTop(const boost::shared_ptr<Animal>& owner, int objectID, int duration);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    int m_objectID = -1;
    int m_ticks = 0;
    int m_duration = 0;
};

BOOST_CLASS_EXPORT_KEY(GoalRemoveOnTop)
