#pragma once

#include "ai/framework/GoalComposite.h"

// Running from the newest attacker, else from the threat within 5 steps, at a run; a creature
// with nowhere to go fights back instead (Flee).
class GoalRunAway : public GoalComposite {
public:
    GoalRunAway(); // the loader's
    explicit GoalRunAway(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Stops running.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalRunAway)
