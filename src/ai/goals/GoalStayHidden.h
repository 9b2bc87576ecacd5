#pragma once

#include "ai/framework/Goal.h"

// Staying where the creature is, without end; when it is ended the creature comes out of the
// building it is in. Kept for the goal catalogue and saved games: nothing in the game creates
// one.
class GoalStayHidden : public Goal {
public:
    GoalStayHidden(); // the loader's
    explicit GoalStayHidden(const boost::shared_ptr<Animal>& owner);

    // Leaves the goal inactive: it does nothing.
    void Activate() override {}
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalStayHidden)
