#pragma once

#include "ai/framework/GoalComposite.h"

// A goal with no behaviour of its own, which nothing chooses: one found in a saved game
// completes on its first step and, when it ends, brings its creature out of a building.
class GoalHide : public GoalComposite {
public:
    GoalHide(); // the loader's
    explicit GoalHide(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Leaves the building the creature is in, if any.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalHide)
